/*
 * Works out an employee's medical leave: the income and days of six months and a percent give a
 * daily rate, and the rate times the days gives the amounts of the two funds. Editeaza fills the
 * window from the record when its inputs belong to the current month, otherwise from defaults;
 * each change then runs Recalculeaza, which shows the amounts in two disabled edits. accept checks
 * everything before it writes the inputs to the record. For the printout, Date copies the window's
 * values and TGeneratorCM computes again from that copy with the same CalculeazaCM. The employee
 * is set only by Editeaza, so Recalculeaza and accept test for it first.
 */
#include "employees/ConcediuMedical.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <string>

#include "calculation/ImageColection.h"
#include "calculation/ValoriText.h"
#include "calculation/rules/Rotunjiri.h"
#include "data/Angajat.h"
#include "data/Limite.h"
#include "data/LunaCurenta.h"
#include "data/StatementServices.h"
#include "employees/CampuriNumerice.h"
#include "employees/Modal.h"
#include "foundation/WinUtil.h"
#include "foundation/WindowPlacement.h"
#include "foundation/controls/KYTEdit.h"
#include "foundation/forms/ReportPreview.h"
#include "platform/Exceptions.h"
#include "platform/MessageSink.h"
#include "platform/Paths.h"

namespace employees {

namespace {

QString Grupat(int64_t v) { return platform::FromAnsi(calculation::ValoareInText(0, v)); }

// Amounts are added through CheckedAdd because six 64-bit values can pass the 64-bit range.
int64_t Suma(const std::array<int64_t, 6>& v) {
  int64_t s = 0;
  for (int64_t x : v) s = platform::CheckedAdd(s, x);
  return s;
}

// A plain sum is enough here: six 32-bit values reach at most 6 * 2147483647 = 12884901882, which
// needs the 64-bit total but cannot overflow it.
int64_t Suma(const std::array<int32_t, 6>& v) {
  int64_t s = 0;
  for (int32_t x : v) s += x;
  return s;
}

}  // namespace

// ---- Printout

QString TGeneratorCM::TextB() const {
  // Prints the formula with its own operands. An income of 12000 over 120 days at 75 percent gives
  // 12000, then "/ 120 * 75% =" and the rate, with the income formatted by Grupat.
  const int64_t S = Suma(date_.Venituri), M = Suma(date_.Zile);
  const TSumeCM s = CalculeazaCM(S, date_.Procent, M, date_.ZileFS, date_.ZileCAS);
  return Grupat(S) + QStringLiteral(" / ") + QString::number(M) + QStringLiteral(" * ") +
         QString::number(date_.Procent) + QStringLiteral("% = ") + TextTarifZilnic(s.Q);
}

QStringList TGeneratorCM::TextC() const {
  // Computed from the same inputs as TextB, so the rate quoted here is the one printed under (b).
  // The three lines have a fixed order, as Pregateste takes them by index, and TOTAL adds the two
  // amounts printed above it.
  const int64_t S = Suma(date_.Venituri), M = Suma(date_.Zile);
  const TSumeCM s = CalculeazaCM(S, date_.Procent, M, date_.ZileFS, date_.ZileCAS);
  const QString D = TextTarifZilnic(s.Q);
  return {QStringLiteral("Concediul medical din fond salarii = ") + QString::number(date_.ZileFS) +
              QStringLiteral(" zile * ") + D + QStringLiteral(" LEI/zi = ") + Grupat(s.FondSalarii) +
              QStringLiteral(" LEI."),
          QStringLiteral("Concediul medical din fond CAS = ") + QString::number(date_.ZileCAS) +
              QStringLiteral(" zile * ") + D + QStringLiteral(" LEI/zi = ") + Grupat(s.FondCAS) +
              QStringLiteral(" LEI."),
          QStringLiteral("TOTAL = ") + Grupat(s.FondSalarii + s.FondCAS)};
}

platform::Report TGeneratorCM::Pregateste() const {
  // The page is laid out downwards with `y` as the cursor. `scrie` writes at `y` without moving
  // it, so the columns of a row share one height, and each row ends with an explicit step by a
  // multiple of the font height.
  platform::Report r;
  QPainter& p = r.BeginPage();
  const QRectF pagina = r.PageRect();
  const double dpi = r.Resolution();
  // Dots per millimetre: at 300 dpi it is 300 / 25.4, about 11.8, so the 20 mm margin is about 236
  // dots. The 40 mm taken from the width leave the same margin on both sides.
  const double mm = dpi / 25.4;
  const double stanga = 20 * mm, latime = pagina.width() - 40 * mm;
  double y = 20 * mm;
  // Sets the painter's font and returns its line height measured on the report's own device, so
  // that the row steps follow the print resolution and not the screen's. Call it before writing,
  // as `scrie` uses whatever font was set last.
  auto font = [&](int pt, bool bold) {
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(pt);
    f.setBold(bold);
    p.setFont(f);
    return QFontMetricsF(f, p.device()).height();
  };
  // The 12 mm box only gives the text room below `y`; the distance between rows comes from the
  // steps of `y`, so the boxes of neighbouring rows overlap.
  auto scrie = [&](double x, double w, const QString& t, int aliniere = Qt::AlignLeft) {
    p.drawText(QRectF(x, y, w, 12 * mm), aliniere | Qt::AlignTop, t);
  };

  double h = font(16, true);
  scrie(stanga, latime, QStringLiteral("CONCEDIU MEDICAL"), Qt::AlignHCenter);
  y += h * 1.6;
  h = font(11, true);
  scrie(stanga, latime, date_.Nume, Qt::AlignHCenter);
  y += h * 2;

  // (a) the six months.
  h = font(11, true);
  scrie(stanga, 12 * mm, QStringLiteral("(a)"));
  scrie(stanga + 12 * mm, latime, QStringLiteral("Calculul salariului mediu pentru ultimele 6 luni"));
  y += h * 1.5;
  // The columns follow one another from 12 mm inside the margin: 12 + 45 + 75 + 30 = 162 mm in
  // all, which fits the 170 mm left on a page 210 mm wide.
  const double c1 = stanga + 12 * mm, w1 = 45 * mm, c2 = c1 + w1, w2 = 75 * mm, c3 = c2 + w2, w3 = 30 * mm;
  h = font(10, true);
  // Kept for the frame, which can be drawn only once the rows below have moved `y` to the bottom
  // of the table.
  const double susTabel = y;
  scrie(c1 + 2 * mm, w1, QStringLiteral("Luna"));
  scrie(c2, w2 - 2 * mm, QStringLiteral("Venit realizat, inclusiv prestatiile medicale"), Qt::AlignRight);
  scrie(c3, w3 - 2 * mm, QStringLiteral("Zile lucratoare"), Qt::AlignRight);
  y += h * 1.4;
  // `y` already stands at the first month's row, so the line is lifted by a fifth of the height to
  // fall between the heading and that row.
  p.drawLine(QPointF(c1, y - h * 0.2), QPointF(c3 + w3, y - h * 0.2));
  h = font(10, false);
  for (size_t i = 0; i < 6; ++i) {
    scrie(c1 + 2 * mm, w1, date_.Luni[i]);
    scrie(c2, w2 - 2 * mm, Grupat(date_.Venituri[i]), Qt::AlignRight);
    scrie(c3, w3 - 2 * mm, QString::number(date_.Zile[i]), Qt::AlignRight);
    y += h * 1.3;
  }
  p.drawLine(QPointF(c1, y - h * 0.15), QPointF(c3 + w3, y - h * 0.15));
  h = font(10, true);
  scrie(c1 + 2 * mm, w1, QStringLiteral("TOTAL"));
  scrie(c2, w2 - 2 * mm, Grupat(Suma(date_.Venituri)), Qt::AlignRight);
  scrie(c3, w3 - 2 * mm, QString::number(Suma(date_.Zile)), Qt::AlignRight);
  y += h * 1.3;
  // The frame starts 0.3 h above the heading. Its height adds only 0.1 h to the rows, so the
  // bottom edge lands 0.2 h above the current `y`, just under the TOTAL row.
  p.drawRect(QRectF(c1, susTabel - h * 0.3, c3 + w3 - c1, y - susTabel + h * 0.1));
  y += h * 1.5;

  // (b) the daily rate.
  h = font(11, true);
  scrie(stanga, 12 * mm, QStringLiteral("(b)"));
  scrie(stanga + 12 * mm, latime, QStringLiteral("Calculul salariului mediu pentru o zi de concediu medical"));
  y += h * 1.5;
  h = font(10, false);
  scrie(c1, 70 * mm, QStringLiteral("salariul pentru o zi de concediu ="));
  // The formula starts 70 mm after c1, which is itself 12 mm inside the margin; taking off 82 mm
  // ends its box at the right margin.
  scrie(c1 + 70 * mm, latime - 82 * mm, TextB());
  y += h * 2.5;

  // (c) the amounts.
  h = font(11, true);
  scrie(stanga, 12 * mm, QStringLiteral("(c)"));
  scrie(stanga + 12 * mm, latime, QStringLiteral("Calculul concediilor medicale cuvenite"));
  y += h * 1.5;
  const QStringList c = TextC();
  h = font(10, false);
  scrie(c1, latime, c[0]);
  y += h * 1.3;
  scrie(c1, latime, c[1]);
  y += h * 1.6;
  // Called only to make the total bold; the height is not needed, as nothing follows it on the
  // page. `p` came from BeginPage, so all drawing stays ahead of EndPage.
  font(10, true);
  scrie(c1, latime, c[2]);
  r.EndPage();
  return r;
}

// ---- Window

TEditCM::TEditCM(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("EditCM"));
  setWindowTitle(QStringLiteral("Concediu medical"));
  auto* l = new QVBoxLayout(this);
  Panel1 = new QLabel(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setAlignment(Qt::AlignCenter);
  QFont fb = Panel1->font();
  fb.setBold(true);
  fb.setPointSize(fb.pointSize() + 2);
  Panel1->setFont(fb);
  l->addWidget(Panel1);

  auto eticheta = [this](const QString& t) {
    auto* e = new QLabel(t, this);
    return e;
  };
  auto edit = [this](int n) {
    auto* e = new foundation::TKYTEdit(this);
    e->setObjectName(QStringLiteral("KYTEdit%1").arg(n));
    e->SetZecimale(0);
    e->setAlignment(Qt::AlignRight);
    e->setMinimumWidth(120);
    return e;
  };
  // The index is the field's meaning throughout: 0 to 5 are the incomes, 6 the percent, 7 and 8
  // the days paid by each fund, 9 and 10 the computed amounts. Object names count from 1, so the
  // percent, KYTEdit[6], is named "KYTEdit7".
  for (int i = 0; i < 11; ++i) KYTEdit[size_t(i)] = edit(i + 1);
  KYTEdit8 = KYTEdit[7];
  KYTEdit9 = KYTEdit[8];
  KYTEdit10 = KYTEdit[9];
  KYTEdit11 = KYTEdit[10];
  // The two amounts are results: they are disabled, get no guard below and are left out of the
  // recalculation signals.
  KYTEdit10->setEnabled(false);
  KYTEdit11->setEnabled(false);

  auto* a = new QGroupBox(QStringLiteral("a) Salariile pentru ultimele 6 luni   /   nr zile luna"), this);
  auto* ga = new QGridLayout(a);
  ga->addWidget(eticheta(QStringLiteral("zile lucratoare")), 0, 2);
  ga->addWidget(eticheta(QStringLiteral("zile cu contributie")), 0, 3);
  // Grid row 0 holds the column headings, hence i + 1. The object names run from Label2 to Label7
  // for the months and from Label16 to Label21 for the working days.
  for (int i = 0; i < 6; ++i) {
    LabelLuna[size_t(i)] = eticheta(QString());
    LabelLuna[size_t(i)]->setObjectName(QStringLiteral("Label%1").arg(i + 2));
    LabelZile[size_t(i)] = eticheta(QString());
    LabelZile[size_t(i)]->setObjectName(QStringLiteral("Label%1").arg(i + 16));
    LabelZile[size_t(i)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    KYTEditZile[size_t(i)] = new foundation::TKYTEdit(this);
    KYTEditZile[size_t(i)]->setObjectName(QStringLiteral("KYTEditZile%1").arg(i + 1));
    KYTEditZile[size_t(i)]->SetZecimale(0);
    KYTEditZile[size_t(i)]->setAlignment(Qt::AlignRight);
    KYTEditZile[size_t(i)]->setMaximumWidth(70);
    ga->addWidget(LabelLuna[size_t(i)], i + 1, 0);
    ga->addWidget(KYTEdit[size_t(i)], i + 1, 1);
    ga->addWidget(LabelZile[size_t(i)], i + 1, 2);
    ga->addWidget(KYTEditZile[size_t(i)], i + 1, 3);
    connect(KYTEditZile[size_t(i)], &QLineEdit::textChanged, this, &TEditCM::Recalculeaza);
  }
  l->addWidget(a);
  auto* b = new QGroupBox(QStringLiteral("b) procent pentru calculul concediului medical"), this);
  auto* gb = new QGridLayout(b);
  gb->addWidget(eticheta(QStringLiteral("procent:")), 0, 0);
  gb->addWidget(KYTEdit[6], 0, 1);
  l->addWidget(b);
  auto* c = new QGroupBox(QStringLiteral("c) Numarul de zile de concedii medicale"), this);
  auto* gc = new QGridLayout(c);
  gc->addWidget(eticheta(QStringLiteral("platite din fond salarii:")), 0, 0);
  gc->addWidget(KYTEdit8, 0, 1);
  gc->addWidget(eticheta(QStringLiteral("platite din fond cas:")), 1, 0);
  gc->addWidget(KYTEdit9, 1, 1);
  l->addWidget(c);
  auto* d = new QGroupBox(QStringLiteral("d) Sumele calculate pentru concediile medicale"), this);
  auto* gd = new QGridLayout(d);
  gd->addWidget(eticheta(QStringLiteral("din fond salarii:")), 0, 0);
  gd->addWidget(KYTEdit10, 0, 1);
  gd->addWidget(eticheta(QStringLiteral("din fond cas:")), 1, 0);
  gd->addWidget(KYTEdit11, 1, 1);
  l->addWidget(d);

  auto* jos = new QHBoxLayout;
  BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  BitBtn2 = new QPushButton(QStringLiteral("Renunt"), this);
  BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
  BitBtn3 = new QPushButton(QStringLiteral("Tipareste"), this);
  BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
  Button1 = new QPushButton(QStringLiteral("ErrTest"), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  jos->addWidget(Button1);
  jos->addStretch(1);
  jos->addWidget(BitBtn3);
  jos->addWidget(BitBtn1);
  jos->addWidget(BitBtn2);
  l->addLayout(jos);
  BitBtn1->setDefault(true);

  // The result edits are skipped because Recalculeaza writes to them: connected, each write would
  // start another calculation from inside the first.
  for (foundation::TKYTEdit* e : KYTEdit)
    if (e != KYTEdit10 && e != KYTEdit11) connect(e, &QLineEdit::textChanged, this, &TEditCM::Recalculeaza);
  // What the employee's record keeps of the leave, each within its range and
  // within what the leave's sums can be computed from: the month's amounts,
  // a percent up to 100 and the days of a month, so that the sums computed
  // always fit the 32 bits the statement keeps them in.
  for (int i = 0; i < 6; ++i)
    TGardaNumerica::Pune(KYTEdit[size_t(i)],
                         Restrans(DomeniuCampului("TAngajat", ("cm_salar_" + std::to_string(i + 1)).c_str(),
                                                  QStringLiteral("Salariul lunii %1").arg(i + 1)),
                                  0, data::kSumaMaxima));
  TGardaNumerica::Pune(KYTEdit[6],
                       Restrans(DomeniuCampului("TAngajat", "cm_procent", QStringLiteral("procent")), 0, 100));
  TGardaNumerica::Pune(KYTEdit8, Restrans(DomeniuCampului("TAngajat", "cm_zile_fs",
                                                          QStringLiteral("Numarul de zile platite din fond salarii")),
                                          0, data::kZileMaxim));
  TGardaNumerica::Pune(KYTEdit9, Restrans(DomeniuCampului("TAngajat", "cm_zile_cas",
                                                          QStringLiteral("Numarul de zile platite din fond cas")),
                                          0, data::kZileMaxim));
  connect(BitBtn1, &QPushButton::clicked, this, &TEditCM::accept);
  connect(BitBtn2, &QPushButton::clicked, this, &TEditCM::reject);
  // A platform exception from printing ends here as a message, because an exception must not
  // travel out of a slot through Qt's event loop.
  connect(BitBtn3, &QPushButton::clicked, this, [this] {
    try {
      Tipareste();
    } catch (const platform::Exception& e) {
      platform::ShowMessage(e.Message());
    }
  });
  connect(Button1, &QPushButton::clicked, this,
          [] { platform::ShowMessage(QStringLiteral("Aceasta este o eroare"), QStringLiteral("Exception")); });
  foundation::CentreazaFereastra(this, false);
}

int32_t TEditCM::VenitulLunii(int32_t cod) const {
  // The configured data folder is preferred; when it is empty, the folder of the current statement
  // is used.
  platform::AnsiString cale = data::CaleDate;
  if (cale.empty()) cale = calculation::StatDePlataCurent().DirectorDate;
  // The namespace has to be written out: inside the class the bare name finds this method, which
  // hides the free function. The employee is looked up by personal numeric code, so `angajat_`
  // must be set.
  return employees::VenitulLunii(cale, cod, angajat_->Inregistrare()->GetCodNumericPersonal1());
}

bool TEditCM::Editeaza(data::TAngajat* angajat) {
  // Set before anything else, since VenitulLunii and Recalculeaza read it. Only the pointer is
  // kept, so the employee must outlive the use of the window.
  angajat_ = angajat;
  const data::TAngajatV2& r = *angajat->Inregistrare();
  Panel1->setText(platform::FromAnsi(r.GetNume1()));
  const data::TLunaCurentaDB& luna = calculation::DateLunaCurenta();
  codCurent_ = CodLuna(luna.An(), luna.Luna());
  luni_ = LunileCalculului(codCurent_);
  for (size_t i = 0; i < 6; ++i) LabelLuna[i]->setText(EticheteLunii(luni_[i]));
  // Stored inputs count only when they were saved for the current month. With any other month code
  // the incomes are looked up again, the percent starts at 75 and the days paid by both funds at
  // 0.
  if (r.Getcm_cod_luna1() == codCurent_) {
    const int32_t salarii[6] = {r.Getcm_salar_11(), r.Getcm_salar_21(), r.Getcm_salar_31(),
                                r.Getcm_salar_41(), r.Getcm_salar_51(), r.Getcm_salar_61()};
    for (size_t i = 0; i < 6; ++i) KYTEdit[i]->SetIntValue(salarii[i]);
    KYTEdit[6]->SetIntValue(r.Getcm_procent1());
    KYTEdit8->SetIntValue(r.Getcm_zile_fs1());
    KYTEdit9->SetIntValue(r.Getcm_zile_cas1());
  } else {
    for (size_t i = 0; i < 6; ++i) KYTEdit[i]->SetIntValue(VenitulLunii(luni_[i]));
    KYTEdit[6]->SetIntValue(75);
    KYTEdit8->SetIntValue(0);
    KYTEdit9->SetIntValue(0);
  }
  totalZile_ = 0;
  // The limit on the days typed is the month's working days, legal holidays left out, so these
  // guards are set here and not in the constructor; a later call only replaces their range.
  for (size_t i = 0; i < 6; ++i) {
    zile_[i] = ZileLucratoareLuna(luni_[i], [&luna](platform::TDateTime d) { return luna.EsteSarbatoareLegala(d); });
    LabelZile[i]->setText(QString::number(zile_[i]));
    totalZile_ += zile_[i];
    // A month worked in part counts the days typed here, at most its working days.
    TGardaNumerica::Pune(KYTEditZile[i], Restrans(DomeniuCampului("TAngajat", "cm_zile_fs",
                                                                  QStringLiteral("Zilele cu contributie din ") +
                                                                      EticheteLunii(luni_[i])),
                                                  0, zile_[i]));
    // The month of the hiring counts its days from the hiring on.
    KYTEditZile[i]->SetIntValue(
        ZileContributieImplicite(luni_[i], r.GetAmDataAngajariiSanatate1() ? r.GetDataAngajariiSanatate1() : 0,
                                 [&luna](platform::TDateTime d) { return luna.EsteSarbatoareLegala(d); }));
  }
  // The days typed when the inputs of this month were accepted.
  if (r.Getcm_cod_luna1() == codCurent_)
    if (const auto z = ZileDinIndicator(r.Getcm_automat1(), zile_))
      for (size_t i = 0; i < 6; ++i) KYTEditZile[i]->SetIntValue((*z)[i]);
  // Loading the fields has already signalled changes and run the calculation on partly loaded
  // values. This call, made once every field is in place, settles the amounts and which day fields
  // are enabled, even if no text changed.
  Recalculeaza();
  return ArataModal(*this, QDialog::Rejected) == QDialog::Accepted;
}

// Position i is the same month in both arrays, so that the incomes can decide which days count.
// The result is the number of days the total income is divided by.
int64_t TEditCM::ZileLuate() const {
  std::array<int64_t, 6> venituri{}, zile{};
  for (size_t i = 0; i < 6; ++i) {
    venituri[i] = KYTEdit[i]->IntValue();
    zile[i] = KYTEditZile[i]->IntValue();
  }
  return ZileDeContributie(venituri, zile);
}

// Runs at every keystroke, before a guard has judged the text, so the amounts shown may come from
// a value that is refused later. Without an employee there is nothing to compute, as when a signal
// comes before Editeaza.
void TEditCM::Recalculeaza() {
  if (!angajat_) return;
  int64_t S = 0;
  for (size_t i = 0; i < 6; ++i) {
    S += KYTEdit[i]->IntValue();
    // A month without income is no month of contribution: its days do not count.
    KYTEditZile[i]->setEnabled(KYTEdit[i]->IntValue() != 0);
  }
  try {
    const TSumeCM s = CalculeazaCM(S, KYTEdit[6]->IntValue(), ZileLuate(), KYTEdit8->IntValue(), KYTEdit9->IntValue());
    KYTEdit10->SetIntValue(s.FondSalarii);
    KYTEdit11->SetIntValue(s.FondCAS);
  } catch (const platform::Exception&) {
    // Amounts beyond 64 bits: nothing sensible to show until the inputs change.
    KYTEdit10->setText(QString());
    KYTEdit11->setText(QString());
  }
}

void TEditCM::accept() {
  // Without an employee there is no record to write to, so the window just closes.
  if (!angajat_) return QDialog::accept();
  if (!VerificaCampurileNumerice(this)) return;
  // The record keeps 32-bit Integers: a value that does not fit is refused
  // before anything is written.
  std::array<int32_t, 9> v{};
  try {
    // All nine inputs are converted before the first setter below, so one that does not fit leaves
    // the record as it was. The positions in `v` are those of KYTEdit.
    for (size_t i = 0; i < 9; ++i) v[i] = calculation::ValoareTastata32(KYTEdit[i]->IntValue());
    // The two amounts are tested for 32 bits only; what the calls return is not used, and neither
    // amount is stored here.
    calculation::ValoareTastata32(KYTEdit10->IntValue());
    calculation::ValoareTastata32(KYTEdit11->IntValue());
  } catch (const platform::Exception& e) {
    platform::ShowMessage(e.Message());
    return;
  }
  data::TAngajatV2& r = *angajat_->Inregistrare();
  // Marks the inputs as belonging to this month. Editeaza compares this code at the next opening
  // to choose between them and the defaults.
  r.Setcm_cod_luna1(codCurent_);
  r.Setcm_salar_11(v[0]);
  r.Setcm_salar_21(v[1]);
  r.Setcm_salar_31(v[2]);
  r.Setcm_salar_41(v[3]);
  r.Setcm_salar_51(v[4]);
  r.Setcm_salar_61(v[5]);
  r.Setcm_procent1(v[6]);
  r.Setcm_zile_fs1(v[7]);
  r.Setcm_zile_cas1(v[8]);
  // The six day counts are packed into a single field of the record; Editeaza unpacks them with
  // ZileDinIndicator, given the working days of the same months. Disabled day fields are packed
  // too, with whatever they show.
  std::array<int64_t, 6> zile{};
  for (size_t i = 0; i < 6; ++i) zile[i] = KYTEditZile[i]->IntValue();
  r.Setcm_automat1(ZileInIndicator(zile));
  QDialog::accept();
}

// A copy of what the window shows now, accepted or not. A month with income 0 and 20 days typed is
// copied with 0 days, so the days total on paper leaves it out.
TDateCM TEditCM::Date() const {
  TDateCM d;
  d.Nume = Panel1->text();
  for (size_t i = 0; i < 6; ++i) {
    d.Luni[i] = LabelLuna[i]->text();
    d.Venituri[i] = KYTEdit[i]->IntValue();
    // The days the average was taken over: none for a month without income.
    d.Zile[i] = d.Venituri[i] != 0 ? static_cast<int32_t>(KYTEditZile[i]->IntValue()) : 0;
  }
  d.Procent = KYTEdit[6]->IntValue();
  d.ZileFS = KYTEdit8->IntValue();
  d.ZileCAS = KYTEdit9->IntValue();
  return d;
}

void TEditCM::Tipareste() {
  const QString fisier = platform::FromAnsi(foundation::NumeFisierTemporarUnic("cm", "qrp"));
  // Removes the temporary file on every way out, exceptions included. It is declared before the
  // preview, and locals are destroyed in reverse order, so the file goes only after the preview is
  // gone. The existence test covers a save that failed before creating it.
  struct Sterge {
    QString f;
    ~Sterge() {
      if (platform::FileExists(f)) platform::DeleteFile(f);
    }
  } sterge{fisier};
  // Made from the edits and not from the record, so the leave can be printed before OK is pressed.
  TGeneratorCM(Date()).Pregateste().SaveToFile(fisier);
  foundation::TVizualizareRaport v(this);
  v.setWindowTitle(QStringLiteral("Concediu medical"));
  if (platform::IsHeadless()) {
    // No modal window waits: the preview is reported and closes at once.
    platform::ShowMessage(QString(), v.windowTitle());
    // Queued before the preview is opened: a zero timer fires only once an event loop runs, so the
    // rejection reaches the preview after it has started.
    QTimer::singleShot(0, &v, &QDialog::reject);
  }
  v.AfiseazaFisier(fisier);
}

}  // namespace employees

#include "moc_ConcediuMedical.cpp"
