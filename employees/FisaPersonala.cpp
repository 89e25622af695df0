#include "employees/FisaPersonala.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "calculation/ImageColection.h"
#include "calculation/ValoriText.h"
#include "calculation/taxes/Contributii.h"
#include "data/Angajat.h"
#include "data/Configurare.h"
#include "data/Functii.h"
#include "data/LunaCurenta.h"
#include "data/Sporuri.h"
#include "employees/Advance.h"
#include "employees/CalculVechimeHelper.h"
#include "employees/CifreDec2009.h"
#include "employees/Imagini.h"
#include "employees/SelectConturi.h"
#include "employees/ZeceLinii.h"
#include "foundation/UVistaKey.h"
#include "foundation/WindowGuards.h"
#include "foundation/WindowPlacement.h"
#include "foundation/controls/FullControlEdit.h"
#include "foundation/controls/KytNumEdit.h"
#include "foundation/controls/MaskEdit.h"
#include "foundation/forms/SmartForm.h"
#include "platform/Exceptions.h"
#include "platform/Help.h"
#include "platform/MessageSink.h"
#include "platform/Registry.h"
#include "platform/SystemFacts.h"

namespace employees {

namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

ListaVecheFn& ListaVeche() {
  static ListaVecheFn f;
  return f;
}
PasGhidatFn& Pas() {
  static PasGhidatFn f;
  return f;
}

const char* kModuri[6] = {"Contract de munca", "Completare norma",    "Cumul intern",
                          "Cumul extern",      "Plata cu ora intern", "Plata cu ora extern"};
const char* kPrime[4] = {"Nu primeste", "2%", "10%", "5%"};
const char* kGrade[12] = {"Studii superioare,  grad didactic I",
                          "Studii superioare,  grad didactic II",
                          "Studii superioare,  definitiv",
                          "Studii superioare,  debutant",
                          "Studii superioare diminuate,  grad didactic I",
                          "Studii superioare diminuate,  grad didactic II",
                          "Studii superioare diminuate,  definitiv",
                          "Studii superioare diminuate,  debutant",
                          "Studii medii,  grad didactic I",
                          "Studii medii,  grad didactic II",
                          "Studii medii,  definitiv",
                          "Studii medii,  debutant"};
const char* kRudenie[11] = {"Soţ - soţie",
                            "Copil numărul 1",
                            "Copil numărul 2",
                            "Copil numărul 3",
                            "Copil numărul 4",
                            "Copil numărul 5",
                            "Copil numărul 6",
                            "Copil numărul 7",
                            "Altă persoană 1",
                            "Altă persoană 2",
                            "Persoană aflată în întreţinerea mai multor persoane."};
const char* kSanatate[3] = {"Sănătos", "Invalid gradul II, handicap accentuat", "Invalid gradul I, handicap grav"};

const QDate kZero(1899, 12, 30);
QDate DinTDateTime(platform::TDateTime d) { return kZero.addDays(static_cast<qint64>(d)); }
platform::TDateTime InTDateTime(const QDate& d) { return static_cast<double>(kZero.daysTo(d)); }

void Mesaj(const TMesajFisa& m) { platform::ShowMessage(m.Text, m.Titlu); }

QComboBox* ComboModuri(QWidget* p, const char* nume) {
  auto* c = new QComboBox(p);
  c->setObjectName(QLatin1String(nume));
  for (const char* m : kModuri) c->addItem(QString::fromLatin1(m));
  return c;
}

void SeteazaVizibil(QWidget* w, const std::optional<bool>& v) {
  if (w && v) w->setVisible(*v);
}

}  // namespace

void InregistreazaListaVeche(ListaVecheFn lista) { ListaVeche() = std::move(lista); }
void InregistreazaPasGhidat(PasGhidatFn pas) { Pas() = std::move(pas); }

// ------------------------------------------------------------ bonus list

TListaSporuriFisa::TListaSporuriFisa(QWidget* parent, int numar) : QListWidget(parent), numar_(numar) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

int32_t TListaSporuriFisa::Element(int rand) const { return item(rand)->data(Qt::UserRole).toInt(); }

void TListaSporuriFisa::SetElement(int rand, int32_t element, bool laUmplere) {
  QListWidgetItem* it = item(rand);
  it->setData(Qt::UserRole, element);
  it->setText(TextElementSpor(element, laUmplere));
  it->setCheckState(ElementAcordat(element) ? Qt::Checked : Qt::Unchecked);
}

std::vector<int32_t> TListaSporuriFisa::Elemente() const {
  std::vector<int32_t> out;
  for (int i = 0; i < count(); ++i) out.push_back(Element(i));
  return out;
}

void TListaSporuriFisa::Umple(const std::vector<int32_t>& oferite) {
  clear();
  for (int32_t s : oferite) {
    auto* it = new QListWidgetItem(this);
    it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    SetElement(count() - 1, ElementSpor(s, 0, false), true);
  }
  PotrivesteInaltimea();
}

void TListaSporuriFisa::Marcheaza(const std::vector<int32_t>& elemente) {
  for (int i = 0; i < count() && i < int(elemente.size()); ++i)
    SetElement(i, elemente[size_t(i)], !ElementAcordat(elemente[size_t(i)]));
}

void TListaSporuriFisa::PotrivesteInaltimea() {
  const int h = count() > 0 ? sizeHintForRow(0) * count() : 0;
  setFixedHeight(h + 2 * frameWidth() + 2);
}

void TListaSporuriFisa::mousePressEvent(QMouseEvent* e) {
  QListWidgetItem* it = itemAt(e->position().toPoint());
  if (!it) return QListWidget::mousePressEvent(e);
  const int rand = row(it);
  setCurrentRow(rand);
  if (e->button() == Qt::LeftButton) {
    // Only the grant changes; the text stays as it is.
    const int32_t v = Element(rand);
    const QString text = it->text();
    SetElement(rand, ElementAcordat(v) ? v - 1 : v + 1, false);
    it->setText(text);
  } else if (e->button() == Qt::RightButton) {
    Q_EMIT CereVarianta(rand, e->globalPosition().toPoint());
  }
}

// ------------------------------------------------------------ the window

struct TFisaPersonala::Legatura {
  std::function<void(const data::TAngajatV2&)> Incarca;
  std::function<void(TValoriFisa&)> Colecteaza;
};

struct TFisaPersonala::Sectiune {
  TAdvance* A = nullptr;
  QWidget* C = nullptr;
  QVBoxLayout* L = nullptr;
};

TFisaPersonala::Sectiune& TFisaPersonala::SectiuneNoua(const QString& titlu, const char* nume) {
  auto s = std::make_unique<Sectiune>();
  s->A = new TAdvance(continut_, 40);
  s->A->setObjectName(QLatin1String(nume));
  s->A->SetGroupName(titlu);
  s->A->ActiveHeight = true;
  s->A->SetImagini(TGlyphPair::Implicite(s->A));
  s->C = new QWidget(s->A);
  s->C->setObjectName(QLatin1String(nume) + QStringLiteral("_Continut"));
  s->L = new QVBoxLayout(s->C);
  s->L->setContentsMargins(12, 2, 6, 6);
  s->A->installEventFilter(this);
  Sectiuni.push_back(s->A);
  sectiuni_.push_back(std::move(s));
  return *sectiuni_.back();
}

void TFisaPersonala::PotrivesteSectiunile() {
  const int w = std::max(520, Scroll->viewport()->width());
  stivuire_ = true;
  for (const auto& s : sectiuni_) {
    s->C->layout()->activate();
    const int h = s->C->layout()->sizeHint().height();
    s->C->setGeometry(0, s->A->NoExtinsHeight + 2, w, h);
    s->A->resize(w, s->A->height());
    if (s->A->Extins())
      s->A->SetInaltime(s->A->NoExtinsHeight + 2 + h);
    else
      s->A->ExtinsHeight = s->A->NoExtinsHeight + 2 + h;
  }
  stivuire_ = false;
  Stivuieste();
}

void TFisaPersonala::Stivuieste() {
  if (stivuire_) return;
  stivuire_ = true;
  const int w = std::max(520, Scroll->viewport()->width());
  int y = 0;
  for (const auto& s : sectiuni_) {
    if (s->A->isHidden()) continue;
    s->A->setGeometry(0, y, w, s->A->height());
    y += s->A->height() + 4;
  }
  continut_->resize(w, y);
  stivuire_ = false;
}

bool TFisaPersonala::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::Resize || e->type() == QEvent::Show || e->type() == QEvent::Hide) {
    for (const auto& s : sectiuni_)
      if (s->A == o) {
        Stivuieste();
        break;
      }
  }
  if (Scroll && o == Scroll->viewport() && e->type() == QEvent::Resize && !stivuire_) PotrivesteSectiunile();
  if (e->type() == QEvent::FocusIn) {
    const int tag = o->property("Tag").toInt();
    if (tag != 0) PasGhidat(qobject_cast<QWidget*>(o), tag);
  }
  return QWidget::eventFilter(o, e);
}

void TFisaPersonala::PasGhidat(QWidget*, int tag) {
  if (Pas()) Pas()(tag);
}

TFisaPersonala::TFisaPersonala(QWidget* owner, Varianta varianta) : QWidget(owner, Qt::Window), varianta_(varianta) {
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName(Primarie() ? QStringLiteral("FisaPersonala_Primarie") : QStringLiteral("FisaPersonala"));
  setWindowTitle(QStringLiteral("Fisa Personala"));
  angajatNou_ = data::TAngajat::Create(calculation::StatDePlataCurent().Index());
  Angajat = angajatNou_.get();
  Construieste();
  Pregateste();
}

TFisaPersonala::~TFisaPersonala() = default;

void TFisaPersonala::Construieste() {
  auto* l = new QVBoxLayout(this);
  auto* sus = new QHBoxLayout;
  sus->addWidget(new QLabel(QStringLiteral("Numele Angajatului (NUMELE apoi PRENUMELE):"), this));
  EditNume = new QLineEdit(this);
  EditNume->setObjectName(QStringLiteral("EditNume"));
  EditNume->setProperty("Tag", 6);
  EditNume->installEventFilter(this);
  connect(EditNume, &QLineEdit::textChanged, this,
          [this](const QString& t) { setWindowTitle(QStringLiteral("Fisa personala: ") + t); });
  sus->addWidget(EditNume, 1);
  l->addLayout(sus);

  Pagini = new QStackedWidget(this);
  Pagini->setObjectName(QStringLiteral("Pagini"));
  Scroll = new QScrollArea(Pagini);
  Scroll->setObjectName(QStringLiteral("ScrollBox1"));
  continut_ = new QWidget;
  continut_->setObjectName(QStringLiteral("Continut"));
  Scroll->setWidget(continut_);
  Scroll->setWidgetResizable(false);
  Scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Scroll->viewport()->installEventFilter(this);
  Pagini->addWidget(Scroll);
  l->addWidget(Pagini, 1);

  auto* jos = new QHBoxLayout;
  BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  BitBtnRenunt = new QPushButton(QStringLiteral("Renunt"), this);
  BitBtnRenunt->setObjectName(QStringLiteral("BitBtnRenunt"));
  BitBtnAjutor = new QPushButton(QStringLiteral("Ajutor"), this);
  BitBtnAjutor->setObjectName(QStringLiteral("BitBtnAjutor"));
  BitBtnAmTerminat = new QPushButton(QStringLiteral("Am terminat"), this);
  BitBtnAmTerminat->setObjectName(QStringLiteral("BitBtnAmTerminat"));
  BitBtnAmTerminat->hide();
  jos->addStretch();
  for (QPushButton* b : {BitBtn1, BitBtnRenunt, BitBtnAjutor, BitBtnAmTerminat}) jos->addWidget(b);
  l->addLayout(jos);
  connect(BitBtn1, &QPushButton::clicked, this, &TFisaPersonala::BitBtn1Click);
  connect(BitBtnRenunt, &QPushButton::clicked, this, &QWidget::close);
  connect(BitBtnAjutor, &QPushButton::clicked, this,
          [] { platform::ShowHelpTopic(foundation::ApplicationHelpFile(), 1112, platform::HelpCommand::Context); });
  connect(BitBtnAmTerminat, &QPushButton::clicked, this, [this] { AltiIndicatori(false); });

  Meniu = new QMenu(this);
  Meniu->setObjectName(QStringLiteral("StandardHelpPopup"));

  auto camp = [this](std::function<void(const data::TAngajatV2&)> in, std::function<void(TValoriFisa&)> out) {
    legaturi_.push_back({std::move(in), std::move(out)});
  };
  auto text = [&](QWidget* p, QGridLayout* g, int rand, int col, const QString& titlu, const char* nume, const char* f,
                  int tag) {
    auto* e = new QLineEdit(p);
    e->setObjectName(QLatin1String(nume));
    if (tag) {
      e->setProperty("Tag", tag);
      e->installEventFilter(this);
    }
    g->addWidget(new QLabel(titlu, p), rand, col);
    g->addWidget(e, rand, col + 1);
    const std::string fn = f;
    camp([e, fn](const data::TAngajatV2& a) { e->setText(platform::FromAnsi(a.GetStringByName(fn))); },
         [e, fn](TValoriFisa& v) { v.Campuri.emplace_back(fn, platform::ToAnsi(e->text())); });
    return e;
  };
  auto bifa = [&](QWidget* p, QLayout* lay, const QString& titlu, const char* f, bool negat) {
    auto* c = new QCheckBox(titlu, p);
    c->setObjectName(QStringLiteral("Check") + QLatin1String(f));
    lay->addWidget(c);
    const std::string fn = f;
    camp([c, fn, negat](const data::TAngajatV2& a) { c->setChecked(a.GetBooleanByName(fn) != negat); },
         [c, fn, negat](TValoriFisa& v) { v.Campuri.emplace_back(fn, c->isChecked() != negat); });
    return c;
  };
  // Two choices of one Boolean field: the first stands for false.
  auto pereche = [&](QWidget* p, QLayout* lay, const QString& fals, const QString& adevarat, const char* f) {
    auto* box = new QWidget(p);
    auto* h = new QHBoxLayout(box);
    h->setContentsMargins(0, 0, 0, 0);
    auto* a = new QRadioButton(fals, box);
    auto* b = new QRadioButton(adevarat, box);
    a->setObjectName(QStringLiteral("Radio") + QLatin1String(f) + QStringLiteral("0"));
    b->setObjectName(QStringLiteral("Radio") + QLatin1String(f) + QStringLiteral("1"));
    h->addWidget(a);
    h->addWidget(b);
    h->addStretch();
    lay->addWidget(box);
    const std::string fn = f;
    camp(
        [a, b, fn](const data::TAngajatV2& r) {
          const bool v = r.GetBooleanByName(fn);
          a->setChecked(!v);
          b->setChecked(v);
        },
        [b, fn](TValoriFisa& v) { v.Campuri.emplace_back(fn, b->isChecked()); });
    return std::make_pair(a, b);
  };
  auto comboIndex = [&](QComboBox* c, const char* f, int offset) {
    const std::string fn = f;
    camp([c, fn, offset](const data::TAngajatV2& a) { c->setCurrentIndex(a.GetIntegerByName(fn) - offset); },
         [c, fn, offset](TValoriFisa& v) { v.Campuri.emplace_back(fn, int32_t(c->currentIndex() + offset)); });
  };
  auto cifre = [&](QWidget* p, QGridLayout* g, int rand, const QString& titlu, const char* f, int32_t gol, bool int64) {
    auto* e = new foundation::TFullControlEdit(p);
    e->setObjectName(QStringLiteral("Edit") + QLatin1String(f));
    e->SetFiltru(QStringLiteral("0123456789"));
    g->addWidget(new QLabel(titlu, p), rand, 0);
    g->addWidget(e, rand, 1);
    const std::string fn = f;
    camp(
        [e, fn, int64](const data::TAngajatV2& a) {
          e->setText(QString::number(int64 ? a.GetInt64ByName(fn) : a.GetIntegerByName(fn)));
        },
        [e, fn, gol, int64](TValoriFisa& v) {
          const qlonglong x = e->text().isEmpty() ? gol : e->text().toLongLong();
          if (int64)
            v.Campuri.emplace_back(fn, int64_t(x));
          else
            v.Campuri.emplace_back(fn, int32_t(x));
        });
    return e;
  };
  auto numar = [&](QWidget* p, QGridLayout* g, int rand, const QString& titlu, const char* f) {
    auto* e = new foundation::TKytNumEdit(p);
    e->setObjectName(QStringLiteral("Edit") + QLatin1String(f));
    e->SetNrCifreDupaVirgula(0);
    e->setMinimumSize(120, 22);
    g->addWidget(new QLabel(titlu, p), rand, 0);
    g->addWidget(e, rand, 1);
    const std::string fn = f;
    camp([e, fn](const data::TAngajatV2& a) { e->SetFaraZecimale(a.GetIntegerByName(fn)); },
         [e, fn](TValoriFisa& v) { v.Campuri.emplace_back(fn, int32_t(e->FaraZecimale())); });
    return e;
  };
  // A check with its date or edit, each enabled while the check is on.
  auto declaratie = [&](QWidget* p, QGridLayout* g, int rand, const QString& titlu, const char* fBifa,
                        const char* fValoare, bool data) {
    auto* c = new QCheckBox(titlu, p);
    c->setObjectName(QStringLiteral("Check") + QLatin1String(fBifa));
    g->addWidget(c, rand, 0);
    const std::string fb = fBifa, fv = fValoare;
    QWidget* w = nullptr;
    if (data) {
      auto* d = new QDateEdit(p);
      d->setObjectName(QStringLiteral("Date") + QLatin1String(fValoare));
      d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
      w = d;
      camp(
          [c, d, fb, fv](const data::TAngajatV2& a) {
            c->setChecked(a.GetBooleanByName(fb));
            d->setDate(a.GetBooleanByName(fb) ? DinTDateTime(a.GetTDateTimeByName(fv))
                                              : DinTDateTime(platform::Date()));
          },
          [c, d, fb, fv](TValoriFisa& v) {
            v.Campuri.emplace_back(fb, c->isChecked());
            v.Campuri.emplace_back(fv, double(InTDateTime(d->date())));
          });
    } else {
      auto* e = new QLineEdit(p);
      e->setObjectName(QStringLiteral("Edit") + QLatin1String(fValoare));
      w = e;
      camp(
          [c, e, fb, fv](const data::TAngajatV2& a) {
            c->setChecked(a.GetBooleanByName(fb));
            e->setText(a.GetBooleanByName(fb) ? platform::FromAnsi(a.GetStringByName(fv)) : QString());
          },
          [c, e, fb, fv](TValoriFisa& v) {
            v.Campuri.emplace_back(fb, c->isChecked());
            v.Campuri.emplace_back(fv, platform::ToAnsi(e->text()));
          });
    }
    g->addWidget(w, rand, 1);
    declaratie_.emplace_back(c, w);
    connect(c, &QCheckBox::toggled, this, [this] { ReguliDeclaratie(); });
  };
  auto grila = [](Sectiune& s) {
    auto* g = new QGridLayout;
    s.L->addLayout(g);
    return g;
  };

  // Personal data.
  {
    Sectiune& s = SectiuneNoua(Primarie() ? QStringLiteral("       Date de identificare personale (C.N.P, adresa ...)")
                                          : QStringLiteral("Datele personale pentru fisa fiscala (C.N.P, adresa ...)"),
                               "SectiuneDatePersonale");
    QGridLayout* g = grila(s);
    g->addWidget(new QLabel(QStringLiteral("Codul numeric personal:"), s.C), 0, 0);
    EditCNP = new foundation::TMaskEdit(s.C);
    EditCNP->setObjectName(QStringLiteral("EditCNP"));
    EditCNP->SetEditMask(QStringLiteral("9999999999999;1;*"));
    // The guided tour's keys: the name moves the tour to the sheet's steps,
    // the personal code and the address edits are its steps.
    EditCNP->setProperty("Tag", 16);
    EditCNP->installEventFilter(this);
    g->addWidget(EditCNP, 0, 1);
    const char* adrese[10][3] = {{"Localitatea:", "EditLocalitatea", "AdrLocalitatea"},
                                 {"Judetul:", "EditJudetul", "Judetul"},
                                 {"Strada:", "EditStrada", "Strada"},
                                 {"Numarul:", "EditNumar", "Numar"},
                                 {"Cod postal:", "EditCodPostal", "CodPostal"},
                                 {"Bloc:", "EditBloc", "Bloc"},
                                 {"Scara:", "EditScara", "Scara"},
                                 {"Etaj:", "EditEtaj", "Etaj"},
                                 {"Apartament:", "EditApartament", "Apartament"},
                                 {"Sector:", "EditSector", "Sector"}};
    for (int i = 0; i < 10; ++i)
      text(s.C, g, 1 + i / 2, (i % 2) * 2, QString::fromLatin1(adrese[i][0]), adrese[i][1], adrese[i][2], 17 + i);
    if (Primarie()) {
      s.L->addWidget(new QLabel(QStringLiteral("Informatii pentru declaratie de sanatate"), s.C));
    }
  }
  QWidget* gazdaDeclaratie = nullptr;
  QGridLayout* grilaDeclaratie = nullptr;
  if (Primarie()) {
    gazdaDeclaratie = sectiuni_.back()->C;
    grilaDeclaratie = grila(*sectiuni_.back());
  }

  // Seniority.
  if (!Primarie()) {
    Sectiune& s = SectiuneNoua(QStringLiteral("        Vechimea angajatului"), "SectiuneVechime");
    LabelVechimeTotala = new QLabel(s.C);
    LabelVechimeTotala->setObjectName(QStringLiteral("LabelVechimeTotala"));
    LabelVechimeInvatamant = new QLabel(s.C);
    LabelVechimeInvatamant->setObjectName(QStringLiteral("LabelVechimeInvatamant"));
    LabelVechimeCatedra = new QLabel(s.C);
    LabelVechimeCatedra->setObjectName(QStringLiteral("LabelVechimeCatedra"));
    s.L->addWidget(LabelVechimeTotala);
    s.L->addWidget(LabelVechimeInvatamant);
    s.L->addWidget(LabelVechimeCatedra);
    BitBtnModifica = new QPushButton(QStringLiteral("Modifica"), s.C);
    BitBtnModifica->setObjectName(QStringLiteral("BitBtnModifica"));
    s.L->addWidget(BitBtnModifica, 0, Qt::AlignLeft);
    connect(BitBtnModifica, &QPushButton::clicked, this, &TFisaPersonala::Modifica);
    s.L->addWidget(new QLabel(QStringLiteral("Angajatul este impozitat aici ?"), s.C));
    pereche(s.C, s.L, QStringLiteral("Nu"), QStringLiteral("Da"), "ImpozitatAici");
    EditVechimeLuni = EditVechimeAni = EditVechimeLuniRest = nullptr;
  } else {
    LabelVechimeTotala = LabelVechimeInvatamant = LabelVechimeCatedra = nullptr;
    BitBtnModifica = nullptr;
    Sectiune& s = SectiuneNoua(QStringLiteral("         Vechimea angajatului in munca"), "SectiuneVechime");
    auto* h = new QHBoxLayout;
    auto numarSimplu = [&](const char* nume) {
      auto* e = new foundation::TKytNumEdit(s.C);
      e->setObjectName(QLatin1String(nume));
      e->SetNrCifreDupaVirgula(0);
      e->setMinimumSize(70, 22);
      return e;
    };
    EditVechimeLuni = numarSimplu("EditVechimeLuni");
    EditVechimeAni = numarSimplu("EditVechimeAni");
    EditVechimeLuniRest = numarSimplu("EditVechimeLuniRest");
    h->addWidget(EditVechimeLuni);
    h->addWidget(new QLabel(QStringLiteral("luni"), s.C));
    h->addWidget(new QLabel(QStringLiteral(", adica in total:"), s.C));
    h->addWidget(new QLabel(QStringLiteral("Vechimea in munca. Ani:"), s.C));
    h->addWidget(EditVechimeAni);
    h->addWidget(new QLabel(QStringLiteral("luni:"), s.C));
    h->addWidget(EditVechimeLuniRest);
    h->addStretch();
    s.L->addLayout(h);
    // Only a change typed by the user spreads to the other edits.
    connect(EditVechimeLuni, &foundation::TKytNumEdit::OnChange, this, [this] {
      if (!EditVechimeLuni->hasFocus()) return;
      const long long t = EditVechimeLuni->FaraZecimale();
      EditVechimeAni->SetFaraZecimale(t / 12);
      EditVechimeLuniRest->SetFaraZecimale(t % 12);
    });
    auto inapoi = [this](foundation::TKytNumEdit* e) {
      if (!e->hasFocus()) return;
      EditVechimeLuni->SetFaraZecimale(EditVechimeAni->FaraZecimale() * 12 + EditVechimeLuniRest->FaraZecimale());
    };
    connect(EditVechimeAni, &foundation::TKytNumEdit::OnChange, this, [this, inapoi] { inapoi(EditVechimeAni); });
    connect(EditVechimeLuniRest, &foundation::TKytNumEdit::OnChange, this,
            [this, inapoi] { inapoi(EditVechimeLuniRest); });
  }

  // Health declaration and the school's further information.
  {
    QWidget* p = gazdaDeclaratie;
    QGridLayout* g = grilaDeclaratie;
    if (!Primarie()) {
      Sectiune& s = SectiuneNoua(QStringLiteral("Informatii suplimentare"), "SectiuneSuplimentare");
      p = s.C;
      g = grila(s);
    }
    comboDeclaratie_ = new QComboBox(p);
    comboDeclaratie_->setObjectName(QStringLiteral("ComboApareInDeclaratie"));
    for (const char* t : {"Salariat", "Colaborator", "Alta situatie", "Nu apare in declaratie"})
      comboDeclaratie_->addItem(QString::fromLatin1(t));
    g->addWidget(new QLabel(QStringLiteral("Apare in declaratie?"), p), 0, 0);
    g->addWidget(comboDeclaratie_, 0, 1);
    comboIndex(comboDeclaratie_, "ApareInDeclaratieSanatate", 0);
    connect(comboDeclaratie_, &QComboBox::currentIndexChanged, this, [this] { ReguliDeclaratie(); });
    declaratie(p, g, 1, QStringLiteral("Data angajarii:"), "AmDataAngajariiSanatate", "DataAngajariiSanatate", true);
    declaratie(p, g, 2,
               Primarie() ? QStringLiteral("Codul fiscal angajator anterior:")
                          : QStringLiteral("CF al locului de munca anterior:"),
               "AmCodFiscalAnterior", "CodFiscalAnterior", false);
    declaratie(p, g, 3, QStringLiteral("Data incetarii contractului:"), "AmDataIncetariiSanatate",
               "DataIncetariiSanatate", true);
    auto* vigneta = new QCheckBox(QStringLiteral("Solicit vigneta"), p);
    vigneta->setObjectName(QStringLiteral("CheckSolicitVigneta"));
    g->addWidget(vigneta, 4, 0);
    camp([vigneta](const data::TAngajatV2& a) { vigneta->setChecked(a.GetSolicitVigneta1()); },
         [vigneta](TValoriFisa& v) { v.Campuri.emplace_back("SolicitVigneta", vigneta->isChecked()); });
    if (!Primarie()) {
      const char* prime[3][3] = {{"Angajatul primeste prima calc. automat?", "ComboProcentPrima", "ProcentPrima"},
                                 {"Modul de calcul pentru a II-a prima", "ComboProcentPrima2", "ProcentPrima2"},
                                 {"Modul de calcul pentru a III-a prima", "ComboProcentPrima3", "ProcentPrima3"}};
      for (int i = 0; i < 3; ++i) {
        auto* c = new QComboBox(p);
        c->setObjectName(QLatin1String(prime[i][1]));
        for (const char* t : kPrime) c->addItem(QString::fromLatin1(t));
        g->addWidget(new QLabel(QString::fromLatin1(prime[i][0]), p), 5 + i, 0);
        g->addWidget(c, 5 + i, 1);
        const std::string fn = prime[i][2];
        camp(
            [c, fn](const data::TAngajatV2& a) {
              const int v = a.GetIntegerByName(fn);
              c->setCurrentIndex(v == 0 ? 0 : v == 10 ? 2 : v == 5 ? 3 : 1);
            },
            [c, fn](TValoriFisa& v) {
              const int i = c->currentIndex();
              v.Campuri.emplace_back(fn, int32_t(i == 0 ? 0 : i == 2 ? 10 : i == 3 ? 5 : 2));
            });
      }
      numar(p, g, 8, QStringLiteral("Procent spor de noapte:"), "ProcentSporNoapte");
    }
  }

  // Supplementary deduction.
  {
    Sectiune& s = SectiuneNoua(QStringLiteral("Informatii pentru stabilirea deducerii personale SUPLIMENTARE"),
                               "SectiuneDeducere");
    const char* stari[3] = {"Sanatos", "Invalid Gradul I, Handicap Grav", "Invalid Gradul II, Handicap Accentuat"};
    auto* grup = new QButtonGroup(s.C);
    for (int i = 0; i < 3; ++i) {
      stare_[size_t(i)] = new QRadioButton(QString::fromLatin1(stari[i]), s.C);
      stare_[size_t(i)]->setObjectName(QStringLiteral("RadioStare%1").arg(i));
      grup->addButton(stare_[size_t(i)], i);
      s.L->addWidget(stare_[size_t(i)]);
    }
    if (!Primarie()) {
      const char* surse[4] = {"Venituri din salarii, altele decât cele de la functia de baza",
                              "Venituri din activitati independente", "Venituri din cedarea folosintei bunurilor",
                              "Alte venituri"};
      for (int i = 0; i < 4; ++i) {
        venituri_[size_t(i)] = new QCheckBox(QString::fromUtf8(surse[i]), s.C);
        venituri_[size_t(i)]->setObjectName(QStringLiteral("CheckVenituri%1").arg(i));
        s.L->addWidget(venituri_[size_t(i)]);
      }
    }
    auto* h = new QHBoxLayout;
    BitBtnAdauga = new QPushButton(QStringLiteral("Adauga o persoana"), s.C);
    BitBtnAdauga->setObjectName(QStringLiteral("BitBtnAdauga"));
    BitBtnSterge = new QPushButton(QStringLiteral("Sterge persoana selectata"), s.C);
    BitBtnSterge->setObjectName(QStringLiteral("BitBtnSterge"));
    h->addWidget(BitBtnAdauga);
    h->addWidget(BitBtnSterge);
    h->addStretch();
    s.L->addLayout(h);
    PanouPersoane = new QWidget(s.C);
    PanouPersoane->setObjectName(QStringLiteral("PanouPersoane"));
    new QVBoxLayout(PanouPersoane);
    PanouPersoane->layout()->setContentsMargins(0, 0, 0, 0);
    s.L->addWidget(PanouPersoane);
    connect(BitBtnAdauga, &QPushButton::clicked, this, [this] {
      AdaugaPersoana();
      AranjeazaPersoanele();
    });
    connect(BitBtnSterge, &QPushButton::clicked, this, [this] {
      QMenu m(this);
      for (size_t k = 0; k < secvente_.size(); ++k) {
        QAction* a = m.addAction(U("Persoana numărul ") + QString::number(k + 1));
        connect(a, &QAction::triggered, this, [this, k] { StergePersoana(int(k)); });
      }
      if (!platform::IsHeadless()) m.exec(QCursor::pos());
    });
  }

  // Deductions.
  {
    Sectiune& s = SectiuneNoua(QStringLiteral("        Retineri"), "SectiuneRetineri");
    LabelRetineri = new QLabel(QStringLiteral("Selectati retinerile calculate pe care le plateste angajatul"), s.C);
    ListaRetineri = new QListWidget(s.C);
    ListaRetineri->setObjectName(QStringLiteral("ListaRetineri"));
    s.L->addWidget(LabelRetineri);
    s.L->addWidget(ListaRetineri);
  }

  // Special indicators.
  {
    Sectiune& s = SectiuneNoua(Primarie() ? QStringLiteral("        Informatii pentru casa de pensii:")
                                          : QStringLiteral("        Indicatori speciali"),
                               "SectiuneIndicatori");
    QVBoxLayout* lay = s.L;
    QWidget* p = s.C;
    if (Primarie()) {
      compensare829_ = bifa(p, lay, QStringLiteral("Angajatul NU primeste compensarea de 8,29%"),
                            "NuPrimesteCoeficientCompensare", true);
    }
    auto* grupAS = new QButtonGroup(p);
    const char* as[3] = {"Angajat cu contract de munca", Primarie() ? "Angajat cu conventie civila" : "Fara contract",
                         Primarie() ? "Angajat pensionar" : "Pensionar"};
    const char* asCamp[3] = {"AS1", "AS2", "AS3"};
    for (int i = 0; i < 3; ++i) {
      auto* r = new QRadioButton(QString::fromLatin1(as[i]), p);
      r->setObjectName(QStringLiteral("Radio") + QLatin1String(asCamp[i]));
      grupAS->addButton(r);
      lay->addWidget(r);
      const std::string fn = asCamp[i];
      camp([r, fn](const data::TAngajatV2& a) { r->setChecked(a.GetBooleanByName(fn)); },
           [r, fn](TValoriFisa& v) { v.Campuri.emplace_back(fn, r->isChecked()); });
      if (i == 0) contractMunca_ = r;
      connect(r, &QRadioButton::toggled, this, [this] { contractTemporar_->setEnabled(contractMunca_->isChecked()); });
    }
    contractTemporar_ = bifa(p, lay,
                             Primarie() ? QStringLiteral("Angajat cu contract de munca cu timp partial")
                                        : QStringLiteral("Contract de munca temporar (pe perioada limitata)"),
                             "BifatContractDeMuncaTemporar", false);
    if (Primarie()) lay->addWidget(new QLabel(QStringLiteral("Bifati calitatea asiguratului:"), p));
    pereche(p, lay, QStringLiteral("Angajatul NU este asigurat"), QStringLiteral("Asigurat"), "Asigurat");
    if (Primarie()) {
      Sectiune& s2 = SectiuneNoua(QStringLiteral("        Alti indicatori speciali"), "SectiuneAltiIndicatori");
      lay = s2.L;
      p = s2.C;
    }
    bifa(p, lay, QStringLiteral("Nu primeste sporul de vechime"), "PrimesteSporDeVechime", true);
    bifa(p, lay, QStringLiteral("Are cont personal"), "AreContPersonal", false);
    if (!Primarie()) {
      concediu_ = bifa(p, lay, QStringLiteral("Concediu copil mic:"), "ConcediuMaternitate", false);
      auto pc = pereche(p, lay, QStringLiteral("Copiii 1-2"), QStringLiteral("De la copilul 3 in sus"), "Copilul3");
      copii12_ = pc.first;
      copil3_ = pc.second;
      compensareConcediu_ =
          bifa(p, lay, QStringLiteral("Acord compensarea la concediu copil mic"), "ConcediuCopilMicCompensat", false);
      connect(concediu_, &QCheckBox::clicked, this, [this] { ReguliConcediu(true); });
      auto* alteScoli = bifa(p, lay, QStringLiteral("Realizeaza venituri suplimentare la alte scoli"),
                             "RealizeazaVenituriLaAlteScoli", false);
      alteScoli->hide();
    }
    fara050_ =
        bifa(p, lay, Primarie() ? QStringLiteral("Fara 1%") : QStringLiteral("Fara 0,50%"), "Fara1procent", false);
    fara5_ = bifa(p, lay, QStringLiteral("Fara 5%"), "Fara5procente", false);
    bifa(p, lay, QStringLiteral("Fara 7%"), "Fara7procente", false);
    bifa(p, lay, QStringLiteral("Fara deduceri"), "FaraDeduceri", false);
    bifa(p, lay, U("Nu apare în statul de functiuni"), "NuApareInStatulDeFunctiuni", false);
    if (!Primarie())
      compensare829_ = bifa(p, lay, QStringLiteral("Angajatul NU primeste compensarea de 8,29%"),
                            "NuPrimesteCoeficientCompensare", true);
    somajAngajator_ = bifa(p, lay, QStringLiteral("Angajatorul nu datoreaza 5% pentru acest angajat"),
                           "NuRetinSomajAngajator", false);
    if (!Primarie())
      pereche(p, lay, QStringLiteral("Datoreaza 2% som. + 0,25% garantare"), QStringLiteral("Datoreaza 2,25% som."),
              "NuRetinGarantareSalarii");
    reduc15_ = bifa(p, lay, QStringLiteral("Reduc 15%"), "BifatReducSalarCu15procente", false);
    if (Primarie()) bifa(p, lay, QStringLiteral("NU este impozitat"), "ImpozitatAici", true);
    auto* h = new QHBoxLayout;
    BitBtnAlti = new QPushButton(QStringLiteral("Alti indicatori speciali"), p);
    BitBtnAlti->setObjectName(QStringLiteral("BitBtnAlti"));
    BitBtnConturi = new QPushButton(QStringLiteral("CONTURI"), p);
    BitBtnConturi->setObjectName(QStringLiteral("BitBtnConturi"));
    h->addWidget(BitBtnAlti);
    h->addWidget(BitBtnConturi);
    h->addStretch();
    lay->addLayout(h);
    connect(BitBtnAlti, &QPushButton::clicked, this, [this] { AltiIndicatori(true); });
    connect(BitBtnConturi, &QPushButton::clicked, this, &TFisaPersonala::Conturi);
  }

  // Employment: base position and its norm.
  {
    Sectiune& s = SectiuneNoua(QStringLiteral("        Incadrarea angajatului"), "SectiuneIncadrare");
    QGridLayout* g = grila(s);
    g->addWidget(
        new QLabel(Primarie() ? QStringLiteral("Selectati functia de baza:") : QStringLiteral("Functia de baza:"), s.C),
        0, 0);
    ComboBaza = new QComboBox(s.C);
    ComboBaza->setObjectName(QStringLiteral("ComboBaza"));
    g->addWidget(ComboBaza, 0, 1);
    if (!Primarie()) {
      auto* mod = ComboModuri(s.C, "ComboModIncadrareBaza");
      g->addWidget(new QLabel(U("Modul de încadrare în functia de baza:"), s.C), 1, 0);
      g->addWidget(mod, 1, 1);
      comboIndex(mod, "ModIncadrareBaza", 0);
    }
    LabelNorma = new QLabel(QStringLiteral("0, 00"), s.C);
    LabelNorma->setObjectName(QStringLiteral("LabelNorma"));
    auto* titluNorma = new QLabel(QStringLiteral("Dimensiunea normei angajatului: "), s.C);
    g->addWidget(titluNorma, 2, 0);
    g->addWidget(LabelNorma, 2, 1);
    if (Primarie()) {
      titluNorma->hide();
      LabelNorma->hide();
    }
    connect(ComboBaza, &QComboBox::currentIndexChanged, this, [this] { Recalculeaza(); });
  }
  {
    Sectiune& s = SectiuneNoua(QStringLiteral("        Detalii despre functia de baza"), "SectiuneDetalii");
    SectiuneDetalii = s.A;
    PanouGrad = new QWidget(s.C);
    PanouGrad->setObjectName(QStringLiteral("PanouGrad"));
    auto* gg = new QGridLayout(PanouGrad);
    gg->setContentsMargins(0, 0, 0, 0);
    ComboGrad = new QComboBox(PanouGrad);
    ComboGrad->setObjectName(QStringLiteral("ComboGrad"));
    for (const char* t : kGrade) ComboGrad->addItem(QString::fromLatin1(t));
    gg->addWidget(new QLabel(QStringLiteral("Gradul didactic al angajatului:"), PanouGrad), 0, 0);
    gg->addWidget(ComboGrad, 0, 1);
    auto* ge = new QGridLayout;
    gg->addLayout(ge, 1, 0, 1, 2);
    int r = 0;
    for (const char* t : {"Specialitatea", "Continutul normei", "Titular, suplinitor, detasat"}) {
      static const char* campuri[3] = {"Specialitatea", "ContinutulNormei", "Titular"};
      static const char* nume[3] = {"EditSpecialitatea", "EditContinutulNormei", "EditTitular"};
      text(PanouGrad, ge, r, 0, QString::fromLatin1(t), nume[r], campuri[r], 0);
      ++r;
    }
    s.L->addWidget(PanouGrad);
    connect(ComboGrad, &QComboBox::currentIndexChanged, this, [this] { Recalculeaza(); });

    PanouNormaDidactica = new QWidget(s.C);
    PanouNormaDidactica->setObjectName(QStringLiteral("PanouNormaDidactica"));
    auto* gn = new QGridLayout(PanouNormaDidactica);
    gn->setContentsMargins(0, 0, 0, 0);
    gn->addWidget(new QLabel(QStringLiteral("Norma didactica introdusa (ore):"), PanouNormaDidactica), 0, 0);
    EditNorma = new foundation::TFullControlEdit(PanouNormaDidactica);
    EditNorma->setObjectName(QStringLiteral("EditNorma"));
    EditNorma->SetFiltru(QStringLiteral("0123456789,"));
    gn->addWidget(EditNorma, 0, 1);
    NormePeNivele = new TZeceLinii(PanouNormaDidactica);
    NormePeNivele->setObjectName(QStringLiteral("ZeceLinii"));
    gn->addWidget(NormePeNivele, 1, 0, 1, 2);
    gn->addWidget(new QLabel(QStringLiteral("Norma didactica calculata este "), PanouNormaDidactica), 2, 0);
    LabelNormaCalculata = new QLabel(PanouNormaDidactica);
    LabelNormaCalculata->setObjectName(QStringLiteral("LabelNormaCalculata"));
    gn->addWidget(LabelNormaCalculata, 2, 1);
    gn->addWidget(new QLabel(U("Salarul de încadrare calculat este de "), PanouNormaDidactica), 3, 0);
    LabelSalarBaza = new QLabel(PanouNormaDidactica);
    LabelSalarBaza->setObjectName(QStringLiteral("LabelSalarBaza"));
    gn->addWidget(LabelSalarBaza, 3, 1);
    s.L->addWidget(PanouNormaDidactica);
    connect(EditNorma, &QLineEdit::textEdited, this, [this](const QString& t) {
      QString x = t;
      x.replace(QLatin1Char('.'), QLatin1Char(','));
      // At most two decimals: a third is refused.
      const int v = int(x.indexOf(QLatin1Char(',')));
      if (v >= 0 && (x.size() - v - 1 > 2 || x.indexOf(QLatin1Char(','), v + 1) >= 0)) {
        x = EditNorma->property("ultim").toString();
      }
      if (x != t) {
        const QSignalBlocker b(EditNorma);
        EditNorma->setText(x);
      }
      EditNorma->setProperty("ultim", x);
      NormaSchimbata();
    });
    NormePeNivele->SetLaModificare([this](QObject*) { NormaSchimbata(); });

    PanouOre = new QWidget(s.C);
    PanouOre->setObjectName(QStringLiteral("PanouOre"));
    auto* go = new QGridLayout(PanouOre);
    go->setContentsMargins(0, 0, 0, 0);
    LabelOre = new QLabel(PanouOre);
    LabelOre->setObjectName(QStringLiteral("LabelOre"));
    go->addWidget(LabelOre, 0, 0, 1, 2);
    EditOre = new foundation::TFullControlEdit(PanouOre);
    EditOre->setObjectName(QStringLiteral("EditOre"));
    EditOre->SetFiltru(QStringLiteral("0123456789,"));
    go->addWidget(EditOre, 1, 0);
    RadioMetoda1 =
        new QRadioButton(U("Considera salarul pentru norma întreaga salarul specificat în fisa functiei"), PanouOre);
    RadioMetoda1->setObjectName(QStringLiteral("RadioMetoda1"));
    RadioMetoda2 = new QRadioButton(U("Salarul pentru norma întreaga este specificat aici:"), PanouOre);
    RadioMetoda2->setObjectName(QStringLiteral("RadioMetoda2"));
    go->addWidget(RadioMetoda1, 2, 0, 1, 2);
    go->addWidget(RadioMetoda2, 3, 0, 1, 2);
    PanouSalar = new QWidget(PanouOre);
    PanouSalar->setObjectName(QStringLiteral("PanouSalar"));
    auto* hs = new QHBoxLayout(PanouSalar);
    hs->setContentsMargins(0, 0, 0, 0);
    hs->addWidget(new QLabel(QStringLiteral("Salar:"), PanouSalar));
    EditSalar = new foundation::TFullControlEdit(PanouSalar);
    EditSalar->setObjectName(QStringLiteral("EditSalar"));
    EditSalar->SetFiltru(QStringLiteral("0123456789"));
    hs->addWidget(EditSalar);
    go->addWidget(PanouSalar, 4, 0, 1, 2);
    go->addWidget(new QLabel(QStringLiteral("Salarul calculat:"), PanouOre), 5, 0);
    LabelSalarCalculat = new QLabel(PanouOre);
    LabelSalarCalculat->setObjectName(QStringLiteral("LabelSalarCalculat"));
    go->addWidget(LabelSalarCalculat, 5, 1);
    if (Primarie()) {
      // The town hall's salary sits in the hours panel, always shown.
      RadioMetoda1->hide();
      RadioMetoda2->hide();
      hs->removeWidget(EditSalar);
      EditSalar->setParent(PanouOre);
      go->addWidget(new QLabel(QStringLiteral("Salar:"), PanouOre), 6, 0);
      go->addWidget(EditSalar, 6, 1);
    }
    s.L->addWidget(PanouOre);
    for (auto* e : {EditOre, EditSalar}) connect(e, &QLineEdit::textChanged, this, [this] { Recalculeaza(); });
    if (Primarie())
      // The town hall's salary is always shown: typing one means the salary
      // given here, whatever method the employee had.
      connect(EditSalar, &QLineEdit::textEdited, this, [this] {
        if (!RadioMetoda2->isChecked()) RadioMetoda2->setChecked(true);
      });
    for (auto* r : {RadioMetoda1, RadioMetoda2}) connect(r, &QRadioButton::toggled, this, [this] { Recalculeaza(); });

    LabelSporuri = new QLabel(Primarie() ? QStringLiteral("Bifati sporurile pe care le primeste angajatul: (a)")
                                         : QStringLiteral("Sporurile acordate angajatului:"),
                              s.C);
    s.L->addWidget(LabelSporuri);
    ListaSporuriBaza = new TListaSporuriFisa(s.C, 0);
    ListaSporuriBaza->setObjectName(QStringLiteral("ListaSporuriBaza"));
    s.L->addWidget(ListaSporuriBaza);

    PanouIntrebareCompletare = new QWidget(s.C);
    PanouIntrebareCompletare->setObjectName(QStringLiteral("PanouIntrebareCompletare"));
    auto* hc = new QHBoxLayout(PanouIntrebareCompletare);
    hc->setContentsMargins(0, 0, 0, 0);
    hc->addWidget(
        new QLabel(QStringLiteral("Angajatul completeaza norma la o alta scoala?"), PanouIntrebareCompletare));
    RadioCompletareDa = new QRadioButton(QStringLiteral("Da"), PanouIntrebareCompletare);
    RadioCompletareDa->setObjectName(QStringLiteral("RadioCompletareDa"));
    RadioCompletareNu = new QRadioButton(QStringLiteral("Nu"), PanouIntrebareCompletare);
    RadioCompletareNu->setObjectName(QStringLiteral("RadioCompletareNu"));
    RadioCompletareNu->setChecked(true);
    hc->addWidget(RadioCompletareDa);
    hc->addWidget(RadioCompletareNu);
    hc->addStretch();
    s.L->addWidget(PanouIntrebareCompletare);
    connect(RadioCompletareDa, &QRadioButton::clicked, this, [this] { CompletareSchimbata(true); });
    connect(RadioCompletareNu, &QRadioButton::clicked, this, [this] { CompletareSchimbata(false); });
  }
  {
    Sectiune& s = SectiuneNoua(QStringLiteral("        Detalii pentru completarea normei:"), "SectiuneCompletare");
    SectiuneCompletare = s.A;
    auto* g = grila(s);
    g->addWidget(new QLabel(QStringLiteral("Norma la completare (ore):"), s.C), 0, 0);
    EditCompletare = new foundation::TFullControlEdit(s.C);
    EditCompletare->setObjectName(QStringLiteral("EditCompletare"));
    EditCompletare->SetFiltru(QStringLiteral("0123456789,"));
    g->addWidget(EditCompletare, 0, 1);
    g->addWidget(new QLabel(U("Salarul de încadrare calculat este de "), s.C), 1, 0);
    LabelSalarCompletare = new QLabel(s.C);
    LabelSalarCompletare->setObjectName(QStringLiteral("LabelSalarCompletare"));
    g->addWidget(LabelSalarCompletare, 1, 1);
    panouSporuriCompletare_ = new QWidget(s.C);
    auto* lc = new QVBoxLayout(panouSporuriCompletare_);
    lc->setContentsMargins(0, 0, 0, 0);
    if (Primarie()) {
      auto* titlu =
          new QLabel(QStringLiteral("Alegeti sporurile pe care le primeste angajatul: (b)"), panouSporuriCompletare_);
      titlu->setObjectName(QStringLiteral("LabelSporuriB"));
      lc->addWidget(titlu);
    }
    ListaSporuriCompletare = new TListaSporuriFisa(panouSporuriCompletare_, 1);
    ListaSporuriCompletare->setObjectName(QStringLiteral("ListaSporuriCompletare"));
    lc->addWidget(ListaSporuriCompletare);
    s.L->addWidget(panouSporuriCompletare_);
    connect(EditCompletare, &QLineEdit::textEdited, this, [this](const QString& t) {
      normaCompletare_ = TextInNorma(t);
      Recalculeaza();
    });
    SectiuneCompletare->hide();
  }
  {
    Sectiune& s = SectiuneNoua(QStringLiteral("        Incadrarea secundara"), "SectiuneSecundara");
    PanouIntrebareSecundara = new QWidget(s.C);
    PanouIntrebareSecundara->setObjectName(QStringLiteral("PanouIntrebareSecundara"));
    auto* h = new QHBoxLayout(PanouIntrebareSecundara);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(new QLabel(U("Angajatul are o încadrare secundara ?"), PanouIntrebareSecundara));
    RadioSecundaraDa = new QRadioButton(QStringLiteral("Da"), PanouIntrebareSecundara);
    RadioSecundaraDa->setObjectName(QStringLiteral("RadioSecundaraDa"));
    RadioSecundaraNu = new QRadioButton(QStringLiteral("Nu"), PanouIntrebareSecundara);
    RadioSecundaraNu->setObjectName(QStringLiteral("RadioSecundaraNu"));
    RadioSecundaraNu->setChecked(true);
    h->addWidget(RadioSecundaraDa);
    h->addWidget(RadioSecundaraNu);
    h->addStretch();
    s.L->addWidget(PanouIntrebareSecundara);
    connect(RadioSecundaraDa, &QRadioButton::clicked, this, [this] { SecundaraSchimbata(true); });
    connect(RadioSecundaraNu, &QRadioButton::clicked, this, [this] { SecundaraSchimbata(false); });

    PanouFunctieSecundara = new QWidget(s.C);
    PanouFunctieSecundara->setObjectName(QStringLiteral("PanouFunctieSecundara"));
    auto* g = new QGridLayout(PanouFunctieSecundara);
    g->setContentsMargins(0, 0, 0, 0);
    ComboSecundara = new QComboBox(PanouFunctieSecundara);
    ComboSecundara->setObjectName(QStringLiteral("ComboSecundara"));
    g->addWidget(new QLabel(QStringLiteral("Functia secundara:"), PanouFunctieSecundara), 0, 0);
    g->addWidget(ComboSecundara, 0, 1);
    ComboModSecundar = ComboModuri(PanouFunctieSecundara, "ComboModIncadrareSecundar");
    g->addWidget(new QLabel(U("Modul de încadrare în functia secundara:"), PanouFunctieSecundara), 1, 0);
    g->addWidget(ComboModSecundar, 1, 1);
    comboIndex(ComboModSecundar, "ModIncadrareSecundar", 0);
    s.L->addWidget(PanouFunctieSecundara);
    connect(ComboSecundara, &QComboBox::currentIndexChanged, this, [this] { Recalculeaza(); });

    PanouNormaSecundara = new QWidget(s.C);
    PanouNormaSecundara->setObjectName(QStringLiteral("PanouNormaSecundara"));
    auto* gs = new QGridLayout(PanouNormaSecundara);
    gs->setContentsMargins(0, 0, 0, 0);
    LabelOreSecundar = new QLabel(PanouNormaSecundara);
    LabelOreSecundar->setObjectName(QStringLiteral("LabelOreSecundar"));
    gs->addWidget(LabelOreSecundar, 0, 0, 1, 2);
    EditOreSecundar = new foundation::TFullControlEdit(PanouNormaSecundara);
    EditOreSecundar->setObjectName(QStringLiteral("EditOreSecundar"));
    EditOreSecundar->SetFiltru(QStringLiteral("0123456789,"));
    gs->addWidget(EditOreSecundar, 1, 0);
    RadioMetodaSecundar1 = new QRadioButton(
        U("Proportional cu salarul implicit specificatîn baza de date cu functiile"), PanouNormaSecundara);
    RadioMetodaSecundar1->setObjectName(QStringLiteral("RadioMetodaSecundar1"));
    RadioMetodaSecundar2 = new QRadioButton(QStringLiteral("Cifra distincta, specificata aici:"), PanouNormaSecundara);
    RadioMetodaSecundar2->setObjectName(QStringLiteral("RadioMetodaSecundar2"));
    RadioMetodaSecundar1->setChecked(true);
    gs->addWidget(RadioMetodaSecundar1, 2, 0, 1, 2);
    gs->addWidget(RadioMetodaSecundar2, 3, 0, 1, 2);
    gs->addWidget(new QLabel(U("Salarul de încadrare calculat:"), PanouNormaSecundara), 5, 0);
    LabelSalarSecundar = new QLabel(PanouNormaSecundara);
    LabelSalarSecundar->setObjectName(QStringLiteral("LabelSalarSecundar"));
    gs->addWidget(LabelSalarSecundar, 5, 1);
    s.L->addWidget(PanouNormaSecundara);
    PanouSalarSecundar = new QWidget(s.C);
    PanouSalarSecundar->setObjectName(QStringLiteral("PanouSalarSecundar"));
    auto* hs = new QHBoxLayout(PanouSalarSecundar);
    hs->setContentsMargins(0, 0, 0, 0);
    hs->addWidget(new QLabel(QStringLiteral("Salar:"), PanouSalarSecundar));
    EditSalarSecundar = new foundation::TFullControlEdit(PanouSalarSecundar);
    EditSalarSecundar->setObjectName(QStringLiteral("EditSalarSecundar"));
    EditSalarSecundar->SetFiltru(QStringLiteral("0123456789"));
    hs->addWidget(EditSalarSecundar);
    s.L->addWidget(PanouSalarSecundar);
    ListaSporuriSecundare = new TListaSporuriFisa(s.C, 2);
    ListaSporuriSecundare->setObjectName(QStringLiteral("ListaSporuriSecundare"));
    s.L->addWidget(ListaSporuriSecundare);
    for (auto* e : {EditOreSecundar, EditSalarSecundar})
      connect(e, &QLineEdit::textChanged, this, [this] { Recalculeaza(); });
    for (auto* r : {RadioMetodaSecundar1, RadioMetodaSecundar2})
      connect(r, &QRadioButton::toggled, this, [this] { Recalculeaza(); });
    if (Primarie()) s.A->hide();
  }
  for (TListaSporuriFisa* lista : {ListaSporuriBaza, ListaSporuriCompletare, ListaSporuriSecundare})
    connect(lista, &TListaSporuriFisa::CereVarianta, this,
            [this, lista](int rand, QPoint p) { ArataVariante(lista, rand, p); });

  // The page of other indicators.
  {
    auto* pagina = new QScrollArea(Pagini);
    pagina->setObjectName(QStringLiteral("PaginaAltiIndicatori"));
    auto* w = new QWidget;
    auto* g = new QGridLayout(w);
    int r = 0;
    cifre(w, g, r++, QStringLiteral("Salarul de referinta pentru plata cu ora secundar:"), "SalarReferintaPlataCuOra",
          0, true);
    cifre(w, g, r++, QStringLiteral("Numarul de ore la care se raporteaza plata cu ora secundar:"), "NrOreReferinta", 1,
          false);
    auto sporuri = [&](const char* titlu, const char* fb, const char* fv) {
      auto* c = new QCheckBox(QString::fromLatin1(titlu), w);
      c->setObjectName(QStringLiteral("Check") + QLatin1String(fb));
      auto* e = new foundation::TFullControlEdit(w);
      e->setObjectName(QStringLiteral("Edit") + QLatin1String(fv));
      e->SetFiltru(QStringLiteral("0123456789"));
      g->addWidget(c, r, 0);
      g->addWidget(e, r, 1);
      g->addWidget(new QLabel(QStringLiteral("%"), w), r++, 2);
      connect(c, &QCheckBox::toggled, e, &QWidget::setEnabled);
      const std::string b = fb, v = fv;
      camp(
          [c, e, b, v](const data::TAngajatV2& a) {
            c->setChecked(a.GetBooleanByName(b));
            e->setText(QString::number(a.GetIntegerByName(v)));
            e->setEnabled(c->isChecked());
          },
          [c, e, b, v](TValoriFisa& x) {
            x.Campuri.emplace_back(b, c->isChecked());
            x.Campuri.emplace_back(v, int32_t(e->text().isEmpty() ? 0 : e->text().toInt()));
          });
    };
    sporuri("Acorda sporuri la plata cu ora 1:", "PrimesteSporuri1", "Sporuri1");
    sporuri("Acorda sporuri la plata cu ora 2:", "PrimesteSporuri2", "Sporuri2");
    auto* formula = new QWidget(w);
    auto* fl = new QVBoxLayout(formula);
    fl->setContentsMargins(0, 0, 0, 0);
    g->addWidget(formula, r++, 0, 1, 2);
    {
      auto* a = new QRadioButton(QStringLiteral("pt. profesori suplinitori"), formula);
      a->setObjectName(QStringLiteral("RadioFormula0"));
      auto* b = new QRadioButton(QStringLiteral("pentru TESA"), formula);
      b->setObjectName(QStringLiteral("RadioFormula1"));
      fl->addWidget(a);
      fl->addWidget(b);
      camp(
          [a, b](const data::TAngajatV2& x) {
            a->setChecked(x.GetFormula1() == 0);
            b->setChecked(x.GetFormula1() == 1);
          },
          [b](TValoriFisa& x) { x.Campuri.emplace_back("Formula", int32_t(b->isChecked() ? 1 : 0)); });
    }
    auto comboRand = [&](const QString& titlu, QComboBox* c, const char* f, bool ascuns) {
      auto* e = new QLabel(titlu, w);
      g->addWidget(e, r, 0);
      g->addWidget(c, r++, 1);
      comboIndex(c, f, 0);
      if (ascuns) {
        e->hide();
        c->hide();
      }
    };
    comboRand(U("Modul de încadrare la plata cu ora"), ComboModuri(w, "ComboModIncadrarePCO1"), "ModIncadrarePCO1",
              false);
    comboRand(U("Modul de încadrare la plata cu ora 2"), ComboModuri(w, "ComboModIncadrarePCO2"), "ModIncadrarePCO2",
              true);
    comboRand(U("Modul de încadrare pentru sumele introduse pe rubrica CUMUL"),
              ComboModuri(w, "ComboModIncadrareCumul"), "ModIncadrareCumul", false);
    auto* pco = new QComboBox(w);
    pco->setObjectName(QStringLiteral("ComboIncadrarePCO"));
    auto* cumul = new QComboBox(w);
    cumul->setObjectName(QStringLiteral("ComboIncadrareCumul"));
    comboRand(QStringLiteral("Functia pentru plata cu ora 2"), pco, "IncadrarePCO", false);
    comboRand(QStringLiteral("Functie pentru rubrica cumul de functii"), cumul, "IncadrareCumul", false);
    cifre(w, g, r++, QStringLiteral("Numarul de ore la care se raporteaza sporul special:"), "NrOreRaportSporSpecial",
          0, false);
    cifre(w, g, r++, QStringLiteral("Procentul pentru calculul sporului special:"), "ProcentSporSpecial", 8, false);
    {
      auto* a = new QRadioButton(QStringLiteral("Salar conform grilei (functiile didactice)"), w);
      a->setObjectName(QStringLiteral("RadioMetodaSporSpecial0"));
      auto* b = new QRadioButton(QStringLiteral("Salar specificat aici:"), w);
      b->setObjectName(QStringLiteral("RadioMetodaSporSpecial1"));
      g->addWidget(a, r++, 0);
      g->addWidget(b, r++, 0);
      auto* e = cifre(w, g, r++, QStringLiteral("Salarul la care se raporteaza sporul special:"), "SalarSporSpecial", 0,
                      false);
      connect(b, &QRadioButton::toggled, e, &QWidget::setEnabled);
      camp(
          [a, b, e](const data::TAngajatV2& x) {
            a->setChecked(x.GetMetodaSporSpecial1() == 0);
            b->setChecked(x.GetMetodaSporSpecial1() == 1);
            e->setEnabled(b->isChecked());
          },
          [b](TValoriFisa& x) { x.Campuri.emplace_back("MetodaSporSpecial", int32_t(b->isChecked() ? 1 : 0)); });
    }
    g->addWidget(new QLabel(U("În cazul în care angajatul nu este impozitat aici:"), w), r++, 0);
    {
      auto* c = new QCheckBox(QStringLiteral("Impozitez plata cu ora"), w);
      c->setObjectName(QStringLiteral("CheckImpozitezPlataCuOra"));
      g->addWidget(c, r++, 0);
      camp([c](const data::TAngajatV2& x) { c->setChecked(x.GetImpozitezPlataCuOra1()); },
           [c](TValoriFisa& x) { x.Campuri.emplace_back("ImpozitezPlataCuOra", c->isChecked()); });
    }
    {
      auto* c = new QComboBox(w);
      c->setObjectName(QStringLiteral("ComboIncadrareVenit"));
      for (const char* t : {"Conditii normale", "Conditii deosebite (40%)", "Conditii speciale (45%)"})
        c->addItem(QString::fromLatin1(t));
      comboRand(QStringLiteral("Tipul de venit:"), c, "IncadrareVenit", false);
    }
    {
      auto* c = new QCheckBox(QStringLiteral("Retin somaj pentru rubrica cumul de functii"), w);
      c->setObjectName(QStringLiteral("CheckRetinSomajDinCumul"));
      g->addWidget(c, r++, 0);
      camp([c](const data::TAngajatV2& x) { c->setChecked(x.GetRetinSomajDinCumul1()); },
           [c](TValoriFisa& x) { x.Campuri.emplace_back("RetinSomajDinCumul", c->isChecked()); });
    }
    numar(w, g, r++, QStringLiteral("Salariul pentru Ingrijire copil"), "SalarPentru85procente");
    pagina->setWidget(w);
    pagina->setWidgetResizable(true);
    Pagini->addWidget(pagina);
  }

  if (!Primarie()) {
    BitBtnDec1 = new QPushButton(QStringLiteral("Decembrie 2009"), sectiuni_[size_t(sectiuni_.size() - 4)]->C);
    BitBtnDec1->setObjectName(QStringLiteral("BitBtnDec1"));
    sectiuni_[size_t(sectiuni_.size() - 4)]->L->addWidget(BitBtnDec1, 0, Qt::AlignLeft);
    BitBtnDec2 = new QPushButton(QStringLiteral("Decembrie 2009"), sectiuni_.back()->C);
    BitBtnDec2->setObjectName(QStringLiteral("BitBtnDec2"));
    sectiuni_.back()->L->addWidget(BitBtnDec2, 0, Qt::AlignLeft);
    connect(BitBtnDec1, &QPushButton::clicked, this, [this] { Decembrie(1); });
    connect(BitBtnDec2, &QPushButton::clicked, this, [this] { Decembrie(2); });
  } else {
    BitBtnDec1 = BitBtnDec2 = nullptr;
  }
  resize(820, 640);
}

// ------------------------------------------------------------ preparation

void TFisaPersonala::Pregateste() {
  const data::TStructuraConfigurare& c = calculation::ConfigurareCurenta();
  if (!Primarie())
    fara5_->setText(
        c.Inregistrare()->GetDataCalculSalarii1() > 0
            ? QStringLiteral("Fara ") +
                  platform::FromAnsi(calculation::ValoareInText(2, c.Inregistrare()->GetCoeficientContributieCas1())) +
                  QStringLiteral("%")
            : QStringLiteral("Fara 5%"));
  BitBtnConturi->setVisible(!c.ListaBanci.empty());
  maximizeazaLaActivare_ = false;
  // Positions for the per-hour and plurality combos.
  const data::TListaFunctii& f = calculation::ListaFunctiiCurenta();
  if (auto* pco = findChild<QComboBox*>(QStringLiteral("ComboIncadrarePCO"))) {
    auto* cumul = findChild<QComboBox*>(QStringLiteral("ComboIncadrareCumul"));
    pco->addItem(QStringLiteral("Functia de baza(din fisa personala)"));
    cumul->addItem(QStringLiteral("Nedefinit"));
    for (int32_t i = 0; i < f.NumarFunctii(); ++i) {
      pco->addItem(platform::FromAnsi(f.GetFunctie(i)->Nume));
      cumul->addItem(platform::FromAnsi(f.GetFunctie(i)->Nume));
    }
    cumul->setCurrentIndex(0);
  }
  CitesteRegistrul();
  {
    const QSignalBlocker b1(ComboBaza), b2(ComboSecundara);
    for (int32_t i = 0; i < f.NumarFunctii(); ++i) {
      const data::TFunctie* fn = f.GetFunctie(i);
      const QIcon icon = ImagineDinLista(ImaginiMaiMici(), fn->Imagine);
      if (!Primarie() || !fn->EsteDidactica()) ComboBaza->addItem(icon, platform::FromAnsi(fn->Nume), i);
      if (!fn->EsteDidactica()) ComboSecundara->addItem(icon, platform::FromAnsi(fn->Nume), i);
    }
    ComboBaza->setCurrentIndex(-1);
    ComboSecundara->setCurrentIndex(-1);
  }
  {
    const QSignalBlocker b(ComboGrad);
    ComboGrad->setCurrentIndex(11);
  }
  IncarcaAngajatul();
  const std::vector<int32_t> oferite = SporuriOferite();
  ListaSporuriBaza->Umple(oferite);
  ListaSporuriCompletare->Umple(oferite);
  ListaSporuriSecundare->Umple(oferite);
  panouSporuriCompletare_->setVisible(!c.Inregistrare()->GetRetin1si5Alba1());
  ListaRetineri->clear();
  const data::TListaRetineriDB& r = calculation::ListaRetineriCurenta();
  for (int32_t i = 0; i < r.Count(); ++i) {
    const auto* x = r.GetRetinere(i)->Inregistrare();
    if (x->GetModDeCalcul1() == data::crValoareFixa && x->GetValoriFixeDistincte1()) continue;
    auto* it = new QListWidgetItem(platform::FromAnsi(x->GetNumeleRetinerii1()), ListaRetineri);
    it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    it->setCheckState(Qt::Unchecked);
  }
  ListaRetineri->setVisible(ListaRetineri->count() > 0);
  LabelRetineri->setVisible(ListaRetineri->count() > 0);
  ListaRetineri->setFixedHeight(std::max(1, ListaRetineri->count()) * 20 + 6);
  Recalculeaza();
}

void TFisaPersonala::CitesteRegistrul() {
  platform::TRegistry reg(foundation::CheiaRadacina());
  if (reg.OpenKey(QStringLiteral("Software\\Morvane\\Quendel\\Fisa Personala"), false)) {
    QRect g = geometry();
    if (reg.ValueExists(QStringLiteral("Left"))) g.moveLeft(reg.ReadInteger(QStringLiteral("Left")));
    if (reg.ValueExists(QStringLiteral("Top"))) g.moveTop(reg.ReadInteger(QStringLiteral("Top")));
    if (reg.ValueExists(QStringLiteral("Width"))) g.setWidth(reg.ReadInteger(QStringLiteral("Width")));
    if (reg.ValueExists(QStringLiteral("Height"))) g.setHeight(reg.ReadInteger(QStringLiteral("Height")));
    setGeometry(g);
    if (reg.ValueExists(QStringLiteral("Max")) && reg.ReadInteger(QStringLiteral("Max")) == 1)
      maximizeazaLaActivare_ = true;
    reg.CloseKey();
  }
  if (reg.OpenKey(QStringLiteral("Software\\Morvane\\Quendel\\General"), true)) {
    const QString track =
        reg.ValueExists(QStringLiteral("Track")) ? reg.ReadString(QStringLiteral("Track")) : QString();
    if (track != QLatin1String("True") && track != QLatin1String("False"))
      reg.WriteString(QStringLiteral("Track"), QStringLiteral("False"));
    Scroll->verticalScrollBar()->setTracking(track == QLatin1String("True"));
    reg.CloseKey();
  }
}

void TFisaPersonala::ScrieRegistrul() {
  platform::TRegistry reg(foundation::CheiaRadacina());
  if (!reg.OpenKey(QStringLiteral("Software\\Morvane\\Quendel\\Fisa Personala"), true)) return;
  const QRect g = isMaximized() ? normalGeometry() : geometry();
  reg.WriteInteger(QStringLiteral("Left"), g.left());
  reg.WriteInteger(QStringLiteral("Top"), g.top());
  reg.WriteInteger(QStringLiteral("Width"), g.width());
  reg.WriteInteger(QStringLiteral("Height"), g.height());
  reg.WriteInteger(QStringLiteral("Max"), isMaximized() ? 1 : 0);
}

// ------------------------------------------------------------ loading

void TFisaPersonala::IncarcaAngajatul() {
  inIncarcare_ = true;
  const data::TAngajatV2& a = *Angajat->Inregistrare();
  const data::TStructuraConfigurare& c = calculation::ConfigurareCurenta();
  const data::TLunaCurentaDB& luna = calculation::DateLunaCurenta();
  const int an = luna.FAn;
  if (!Primarie()) {
    if (an >= 2005) {
      compensare829_->hide();
      copii12_->hide();
      copil3_->hide();
      compensareConcediu_->hide();
      somajAngajator_->setText(QStringLiteral("Angajatorul nu datoreaza 3% pentru acest angajat"));
    }
    if (an >= 2007) somajAngajator_->setText(QStringLiteral("Angajatorul nu datoreaza 2% pentru acest angajat"));
    if (an >= 2010) somajAngajator_->setText(QStringLiteral("Angajatorul nu datoreaza somaj pentru acest angajat"));
    const bool dec = an >= 2010 && !c.Inregistrare()->GetNuAplicOrdinul42din20101();
    BitBtnDec1->setVisible(dec);
    BitBtnDec2->setVisible(dec);
    fara050_->setText(
        QStringLiteral("Fara ") +
        platform::FromAnsi(calculation::ValoareInText(2, calculation::taxes::ProcentSomaj(an * 100 + luna.FLuna))) +
        QStringLiteral("%"));
  } else if (an >= 2005) {
    compensare829_->hide();
    somajAngajator_->setText(QStringLiteral("Angajatorul nu datoreaza 2,5% pentru acest angajat"));
  }
  acceptata_ = false;
  if (!Primarie()) {
    sablonBaza_.Citeste(a, 1);
    sablonSecundar_.Citeste(a, 2);
  }
  for (const Legatura& l : legaturi_) l.Incarca(a);
  const int st = std::clamp(int(a.GetStare1()), 0, 2);
  stare_[size_t(st)]->setChecked(true);
  if (!Primarie())
    for (int i = 0; i < 4; ++i) venituri_[size_t(i)]->setChecked(a.GetVenituri1().Contains(data::TSurseDeVenit(i)));
  reduc15_->setVisible(c.Inregistrare()->GetAfisezBifaPentruReducere15procente1());
  ReguliDeclaratie();
  if (!Primarie()) {
    compensareConcediu_->setChecked(a.GetConcediuMaternitate1() ? a.GetConcediuCopilMicCompensat1()
                                                                : c.Inregistrare()->GetImplicit2aniCompensat1());
    ReguliConcediu(false);
  }
  contractTemporar_->setEnabled(contractMunca_->isChecked());
  EditCNP->SetText(platform::FromAnsi(a.GetCodNumericPersonal1()));

  NormePeNivele->Aranjeaza();
  const bool peNivele = NormePeNivele->NumarNivele() >= 2;
  NormePeNivele->setVisible(peNivele);
  EditNorma->setVisible(!peNivele);
  AltiIndicatori(false);
  listaDiferenteInitiala_ = &Angajat->ListaDiferente();

  while (!secvente_.empty()) StergePersoana(int(secvente_.size()) - 1);
  const auto* persoane = a.GetListaPersoaneIntretinute1();
  for (int i = 0; i < persoane->Count(); ++i) {
    const auto* p = persoane->GetElem(i);
    AdaugaPersoana();
    TSecventa& s = *secvente_.back();
    s.Nume->setText(platform::FromAnsi(p->GetNume1()));
    s.Prenume->setText(platform::FromAnsi(p->GetPrenume1()));
    s.CNP->SetText(platform::FromAnsi(p->GetCNP1()));
    s.Grad->setCurrentIndex(p->GetGradRudenie1());
    s.Stare->setCurrentIndex(p->GetStareSanatate1());
    if (p->GetFactor1() != -1) s.Coeficient->SetText(employees::TextCoeficient(p->GetFactor1()));
  }
  AranjeazaPersoanele();
  for (int i = 0; i < int(secvente_.size()); ++i) ActualizeazaCoeficientul(i);

  for (int i = 0; i < ListaRetineri->count(); ++i) {
    QListWidgetItem* it = ListaRetineri->item(i);
    const bool bifat = std::find(Angajat->ListaRetineri.begin(), Angajat->ListaRetineri.end(),
                                 platform::ToAnsi(it->text())) != Angajat->ListaRetineri.end();
    it->setCheckState(bifat ? Qt::Checked : Qt::Unchecked);
  }

  vechimeInitiala_ = data::TCalculVechime::CreateCopie(*Angajat->Vechime());
  if (!Primarie()) {
    ScrieTexteleVechimii(false);
  } else {
    const int32_t m = Angajat->Vechime()->VechimeTotala();
    EditVechimeLuni->SetFaraZecimale(m);
    EditVechimeAni->SetFaraZecimale(m / 12);
    EditVechimeLuniRest->SetFaraZecimale(m % 12);
  }
  EditNume->setText(platform::FromAnsi(a.GetNume1()));
  setWindowTitle(QStringLiteral("Fisa personala: ") + EditNume->text());
  IncarcaIncadrarea();
  {
    const QSignalBlocker b(ComboGrad);
    if (a.GetGradDidactic1() >= 1 && a.GetGradDidactic1() <= 12) ComboGrad->setCurrentIndex(a.GetGradDidactic1() - 1);
  }
  inIncarcare_ = false;
  Recalculeaza();
}

void TFisaPersonala::ScrieTexteleVechimii(bool efectiva) {
  data::TCalculVechime& v = *Angajat->Vechime();
  LabelVechimeTotala->setText(TextLuni(v.VechimeTotala()));
  LabelVechimeInvatamant->setText(TextLuni(v.VechimeInInvatamant()));
  LabelVechimeCatedra->setText((efectiva ? U("Vechimea efectivă la catedră: ") : U("Vechimea la catedră: ")) +
                               TextLuni(v.VechimeLaCatedra()));
}

void TFisaPersonala::IncarcaIncadrarea() {
  const QSignalBlocker b1(ComboBaza), b2(ComboSecundara), b3(RadioCompletareDa), b4(RadioSecundaraDa);
  data::TAngajat& a = *Angajat;
  const data::TListaFunctii& f = calculation::ListaFunctiiCurenta();
  auto indexCombo = [](QComboBox* c, const AnsiString& nume, const data::TListaFunctii& lista) {
    int gasit = -1;
    for (int i = 0; i < c->count(); ++i)
      if (lista.GetFunctie(c->itemData(i).toInt())->Nume == nume) gasit = i;
    return gasit;
  };
  ComboBaza->setCurrentIndex(-1);
  ComboSecundara->setCurrentIndex(-1);
  normaIntrodusa_ = 0;
  normaCompletare_ = 0;
  EditNorma->clear();
  EditCompletare->clear();
  EditOre->clear();
  EditSalar->clear();
  EditOreSecundar->clear();
  EditSalarSecundar->clear();
  RadioCompletareNu->setChecked(true);
  RadioSecundaraNu->setChecked(true);
  RadioMetoda2->setChecked(true);
  RadioMetodaSecundar1->setChecked(true);
  const data::TTipIncadrare tip = a.Inregistrare()->GetTipIncadrare1();
  if (tip == data::tiNedefinit) return;
  const std::vector<int32_t> oferite = SporuriOferite();
  ListaSporuriBaza->Umple(oferite);
  ListaSporuriCompletare->Umple(oferite);
  ListaSporuriSecundare->Umple(oferite);
  if (a.EsteDidactic()) {
    const data::TIncadrareDidacticaSimpla* baza = a.GetFunctiaDidacticaBaza();
    ComboBaza->setCurrentIndex(indexCombo(ComboBaza, baza->NumeFunctie(), f));
    if (ComboBaza->currentIndex() >= 0) {
      normaIntrodusa_ = baza->NormaTotala();
      EditNorma->setText(platform::FromAnsi(calculation::ValoareInText(2, normaIntrodusa_)));
      EditNorma->setProperty("ultim", EditNorma->text());
      if (NormePeNivele->NumarNivele() >= 2) {
        for (int i = 0; i < NormePeNivele->NumarNivele(); ++i) NormePeNivele->SetValoare(i, baza->GetNormaNivel(i));
        NormePeNivele->Aspect(true);
      }
      ListaSporuriBaza->Marcheaza(MarcheazaSporurile(oferite, baza->Sporuri));
    }
    if (a.EsteCompletat()) {
      RadioCompletareDa->setChecked(true);
      const data::TIncadrareDidacticaSimpla* c = a.GetFunctiaDidacticaCompletare();
      normaCompletare_ = c->NormaTotala();
      EditCompletare->setText(TextOre(normaCompletare_));
      ListaSporuriCompletare->Marcheaza(MarcheazaSporurile(oferite, c->Sporuri));
    }
  } else if (tip == data::tiNondidactica || tip == data::tiNondidacticaSecondata) {
    const data::TIncadrareNondidactica* n = a.GetFunctiaNondidacticaBaza();
    ComboBaza->setCurrentIndex(indexCombo(ComboBaza, n->NumeFunctie(), f));
    EditOre->setText(platform::FromAnsi(calculation::ValoareInText(2, n->Inregistrare()->GetDimensiuneNorma1())));
    if (n->Inregistrare()->GetMetodaCalcul1() == data::mcProportional)
      RadioMetoda1->setChecked(true);
    else
      RadioMetoda2->setChecked(true);
    EditSalar->setText(QString::number(n->Inregistrare()->GetValoareAsociata1()));
    ListaSporuriBaza->Marcheaza(MarcheazaSporurile(oferite, n->Sporuri));
  }
  if (a.EsteSecondat() && !Primarie()) {
    const data::TIncadrareNondidactica* s = a.GetFunctiaNondidacticaSecundara();
    ComboSecundara->setCurrentIndex(indexCombo(ComboSecundara, s->NumeFunctie(), f));
    EditOreSecundar->setText(
        platform::FromAnsi(calculation::ValoareInText(2, s->Inregistrare()->GetDimensiuneNorma1())));
    if (s->Inregistrare()->GetMetodaCalcul1() == data::mcProportional)
      RadioMetodaSecundar1->setChecked(true);
    else
      RadioMetodaSecundar2->setChecked(true);
    EditSalarSecundar->setText(QString::number(s->Inregistrare()->GetValoareAsociata1()));
    ListaSporuriSecundare->Marcheaza(MarcheazaSporurile(oferite, s->Sporuri));
    RadioSecundaraDa->setChecked(true);
  }
}

// ------------------------------------------------------------ recomputation

const data::TFunctie* TFisaPersonala::FunctieBaza() const {
  if (ComboBaza->currentIndex() < 0) return nullptr;
  return calculation::ListaFunctiiCurenta().GetFunctie(ComboBaza->currentData().toInt());
}

const data::TFunctie* TFisaPersonala::FunctieSecundara() const {
  if (ComboSecundara->currentIndex() < 0) return nullptr;
  return calculation::ListaFunctiiCurenta().GetFunctie(ComboSecundara->currentData().toInt());
}

bool TFisaPersonala::Recalculeaza() {
  if (inIncarcare_) return true;
  inIncarcare_ = true;
  TIntrariRecalculare in;
  in.Baza = FunctieBaza();
  if (in.Baza) in.NumeBaza = in.Baza->Nume;
  in.Vechime = Angajat->Vechime()->VechimeInInvatamant();
  in.Grad = ComboGrad->currentIndex() + 1;
  in.ReferintaDidactici = calculation::ConfigurareCurenta().Inregistrare()->GetReferintaDidactici1();
  in.CalculezInRON = calculation::ConfigurareCurenta().Inregistrare()->GetCalculezInRON1();
  in.NormaIntrodusa = normaIntrodusa_;
  in.Completare = RadioCompletareDa->isChecked();
  in.NormaCompletare = normaCompletare_;
  in.TextOre = EditOre->text();
  // The town hall hides the two methods: they keep the employee's own.
  in.SalarSpecificat = RadioMetoda2->isChecked();
  in.TextSalar = EditSalar->text();
  in.Secundara = RadioSecundaraDa->isChecked();
  in.FunctieSecundara = FunctieSecundara();
  in.TextOreSecundar = EditOreSecundar->text();
  in.SalarSecundarSpecificat = RadioMetodaSecundar2->isChecked();
  in.TextSalarSecundar = EditSalarSecundar->text();
  in.Primarie = Primarie();
  in.TextNormaAnterior = LabelNorma->text();
  const TRezultatRecalculare r = employees::Recalculeaza(in);
  AplicaRecalcularea(r);
  // Cleared on every way out, the failure included: a sheet left loading
  // would never recompute again.
  inIncarcare_ = false;
  if (r.Eroare.isEmpty()) return true;
  platform::ShowMessage(r.Eroare, QStringLiteral("Quendel"));
  return false;
}

void TFisaPersonala::AplicaRecalcularea(const TRezultatRecalculare& r) {
  LabelNorma->setText(r.TextNorma);
  SeteazaVizibil(SectiuneDetalii, r.Detalii);
  if (!r.TitluDetalii.isEmpty()) SectiuneDetalii->SetGroupName(r.TitluDetalii);
  SeteazaVizibil(PanouNormaDidactica, r.PanouNormaDidactica);
  SeteazaVizibil(PanouGrad, r.PanouGrad);
  SeteazaVizibil(ListaSporuriBaza, r.Sporuri);
  SeteazaVizibil(LabelSporuri, r.Sporuri);
  SeteazaVizibil(PanouIntrebareCompletare, r.IntrebareCompletare);
  SeteazaVizibil(SectiuneCompletare, r.SectiuneCompletare);
  SeteazaVizibil(PanouOre, r.PanouOre);
  SeteazaVizibil(PanouSalar, r.PanouSalar);
  SeteazaVizibil(PanouIntrebareSecundara, Primarie() ? std::optional<bool>(false) : r.IntrebareSecundara);
  SeteazaVizibil(PanouFunctieSecundara, r.PanouFunctieSecundara);
  SeteazaVizibil(PanouNormaSecundara, r.PanouNormaSecundara);
  SeteazaVizibil(PanouSalarSecundar, r.PanouSalarSecundar);
  SeteazaVizibil(ListaSporuriSecundare, r.SporuriSecundare);
  if (!r.TextNormaCalculata.isEmpty()) LabelNormaCalculata->setText(r.TextNormaCalculata);
  if (!r.TextSalarBaza.isEmpty()) LabelSalarBaza->setText(r.TextSalarBaza);
  if (!r.TextSalarCompletare.isEmpty()) LabelSalarCompletare->setText(r.TextSalarCompletare);
  if (!r.TextOreNondidactic.isEmpty()) LabelOre->setText(r.TextOreNondidactic);
  if (!r.TextMetoda1.isEmpty()) RadioMetoda1->setText(r.TextMetoda1);
  if (!r.TextSalarNondidactic.isEmpty()) LabelSalarCalculat->setText(r.TextSalarNondidactic);
  if (!r.TextOreSecundar.isEmpty()) LabelOreSecundar->setText(r.TextOreSecundar);
  if (!r.TextMetodaSecundar.isEmpty()) RadioMetodaSecundar1->setText(r.TextMetodaSecundar);
  if (!r.TextSalarSecundar.isEmpty()) LabelSalarSecundar->setText(r.TextSalarSecundar);
  if (r.PanouNormaDidactica.value_or(false)) {
    normaCalculata_ = r.NormaCalculata;
    QPalette p = EditNorma->palette();
    p.setColor(QPalette::Text, r.NormaRosie ? Qt::red : QApplication::palette().color(QPalette::Text));
    p.setColor(QPalette::Base, r.NormaRosie ? QColor(Qt::lightGray) : QApplication::palette().color(QPalette::Base));
    EditNorma->setPalette(p);
    QPalette pc = EditCompletare->palette();
    pc.setColor(QPalette::Text, r.CompletareRosie ? Qt::red : QApplication::palette().color(QPalette::Text));
    pc.setColor(QPalette::Base,
                r.CompletareRosie ? QColor(Qt::lightGray) : QApplication::palette().color(QPalette::Base));
    EditCompletare->setPalette(pc);
  }
  if (r.MaximCompletare >= 0) maximCompletare_ = r.MaximCompletare;
  if (r.Completare != RadioCompletareDa->isChecked()) {
    const QSignalBlocker b(RadioCompletareDa);
    (r.Completare ? RadioCompletareDa : RadioCompletareNu)->setChecked(true);
  }
  if (r.Secundara != RadioSecundaraDa->isChecked()) {
    const QSignalBlocker b(RadioSecundaraDa);
    (r.Secundara ? RadioSecundaraDa : RadioSecundaraNu)->setChecked(true);
  }
  AplicaMesaje(r.Mesaje);
  PotrivesteSectiunile();
}

void TFisaPersonala::AplicaMesaje(const std::vector<TMesajFisa>& m) {
  for (const TMesajFisa& x : m) Mesaj(x);
}

void TFisaPersonala::NormaSchimbata() {
  normaIntrodusa_ = NormePeNivele->NumarNivele() >= 2 ? NormePeNivele->Total() : TextInNorma(EditNorma->text());
  const TSchimbareNorma s = employees::NormaSchimbata(normaIntrodusa_, normaCalculata_, RadioCompletareDa->isChecked());
  if (s.MaximCompletare >= 0) {
    maximCompletare_ = s.MaximCompletare;
    EditCompletare->setText(TextOre(normaCompletare_));
  }
  if (s.CompletareAnulata) {
    const QSignalBlocker b(RadioCompletareDa);
    RadioCompletareNu->setChecked(true);
    SectiuneCompletare->hide();
  }
  if (s.Mesaj) Mesaj(*s.Mesaj);
  Recalculeaza();
  if (NormePeNivele->NumarNivele() >= 2) NormePeNivele->Aspect(!(normaCalculata_ < normaIntrodusa_));
}

void TFisaPersonala::CompletareSchimbata(bool da) {
  if (da) {
    if (normaIntrodusa_ == normaCalculata_) {
      Mesaj({QStringLiteral("Nu se poate"),
             QStringLiteral("Angajatul are norma maxima pentru categoria sa de studii si vechime"), true});
      const QSignalBlocker b(RadioCompletareDa);
      RadioCompletareNu->setChecked(true);
      return;
    }
    maximCompletare_ = normaCalculata_ - normaIntrodusa_;
    EditCompletare->setText(TextOre(normaCompletare_));
    SectiuneCompletare->show();
  } else {
    SectiuneCompletare->hide();
  }
  Recalculeaza();
}

void TFisaPersonala::SecundaraSchimbata(bool da) {
  if (!da) {
    const QSignalBlocker b(ComboSecundara);
    ComboSecundara->setCurrentIndex(-1);
  }
  Recalculeaza();
}

// ------------------------------------------------------------ bonus variants

void TFisaPersonala::ArataVariante(TListaSporuriFisa* lista, int rand, QPoint global) {
  // The window's popup: its help items, a separator, then the variants.
  Meniu->clear();
  Meniu->addAction(QStringLiteral("Ce-i asta?"), this, [] {
    platform::ShowHelpTopic(foundation::ApplicationHelpFile(), 1140, platform::HelpCommand::Context);
  });
  Meniu->addAction(QStringLiteral("Ce face aceasta pagina?"), this, [] {
    platform::ShowHelpTopic(foundation::ApplicationHelpFile(), 1112, platform::HelpCommand::Context);
  });
  Meniu->addSeparator();
  const int32_t element = lista->Element(rand);
  const data::TSpor* s = calculation::ListaSporuriCurenta().GetSpor(SporulElementului(element));
  for (size_t v = 0; v < s->Variante.size(); ++v) {
    QAction* a = Meniu->addAction(platform::FromAnsi(s->Variante[v]->Inregistrare()->GetNumeMetoda1()));
    a->setCheckable(true);
    a->setChecked(int(v) == VariantaElementului(element));
    a->setData(int(v) + rand * 1000 + lista->Numar() * 100);
    connect(a, &QAction::triggered, this, [lista, rand, v] {
      const int32_t e = lista->Element(rand);
      lista->SetElement(rand, ElementSpor(SporulElementului(e), int32_t(v), ElementAcordat(e)), false);
    });
  }
  if (!platform::IsHeadless()) Meniu->popup(global);
}

// ------------------------------------------------------------ dependants

void TFisaPersonala::AdaugaPersoana() {
  auto s = std::make_unique<TSecventa>();
  s->Panou = new QFrame(PanouPersoane);
  s->Panou->setObjectName(QStringLiteral("Secventa"));
  s->Panou->setFrameShape(QFrame::StyledPanel);
  auto* g = new QGridLayout(s->Panou);
  s->Nume = new QLineEdit(s->Panou);
  s->Nume->setObjectName(QStringLiteral("SecventaNume"));
  s->Prenume = new QLineEdit(s->Panou);
  s->Prenume->setObjectName(QStringLiteral("SecventaPrenume"));
  s->CNP = new foundation::TMaskEdit(s->Panou);
  s->CNP->setObjectName(QStringLiteral("SecventaCNP"));
  s->CNP->SetEditMask(QStringLiteral("9999999999999;1;*"));
  s->CNP->setMaxLength(13);
  s->CNP->SetText(QString(13, QLatin1Char(' ')));
  s->Grad = new QComboBox(s->Panou);
  s->Grad->setObjectName(QStringLiteral("SecventaGrad"));
  for (const char* t : kRudenie) s->Grad->addItem(QString::fromUtf8(t));
  s->Stare = new QComboBox(s->Panou);
  s->Stare->setObjectName(QStringLiteral("SecventaStare"));
  for (const char* t : kSanatate) s->Stare->addItem(QString::fromUtf8(t));
  s->Coeficient = new foundation::TMaskEdit(s->Panou);
  s->Coeficient->setObjectName(QStringLiteral("SecventaCoeficient"));
  s->Coeficient->SetEditMask(QStringLiteral("9,99999;1;*"));
  s->Coeficient->setMaxLength(8);
  s->Coeficient->SetText(employees::TextCoeficient(calculation::ConfigurareCurenta().DeduceriSuplimentare(2, 1)));
  s->Coeficient->setEnabled(false);
  const char* etichete[6] = {"Numele persoanei aflate în întreţinere:",
                             "Prenumele persoanei aflate în întreţinere:",
                             "Codul numeric personal al persoanei aflate în întreţinere:",
                             "Gradul de rudenie faţă de persoana aflată în întreţinere:",
                             "Starea de sănătate a persoanei aflate în întreţinere:",
                             "Coeficientul de deducere suplimentară pentru persoana aflată în întreţinere:"};
  QWidget* controale[6] = {s->Nume, s->Prenume, s->CNP, s->Grad, s->Stare, s->Coeficient};
  for (int i = 0; i < 6; ++i) {
    auto* eticheta = new QLabel(QString::fromUtf8(etichete[i]), s->Panou);
    eticheta->setWordWrap(true);
    g->addWidget(eticheta, i, 0);
    g->addWidget(controale[i], i, 1);
  }
  g->setColumnStretch(0, 3);
  g->setColumnStretch(1, 2);
  TSecventa* p = s.get();
  for (QComboBox* c : {s->Grad, s->Stare})
    connect(c, &QComboBox::currentIndexChanged, this, [this, p] {
      for (size_t i = 0; i < secvente_.size(); ++i)
        if (secvente_[i].get() == p) ActualizeazaCoeficientul(int(i));
    });
  PanouPersoane->layout()->addWidget(s->Panou);
  // Shown now, so that the section measures it at once.
  s->Panou->show();
  secvente_.push_back(std::move(s));
  ActualizeazaCoeficientul(int(secvente_.size()) - 1);
}

void TFisaPersonala::StergePersoana(int k) {
  if (k < 0 || k >= int(secvente_.size())) return;
  delete secvente_[size_t(k)]->Panou;
  secvente_.erase(secvente_.begin() + k);
  AranjeazaPersoanele();
}

void TFisaPersonala::AranjeazaPersoanele() {
  for (size_t i = 0; i < secvente_.size(); ++i) {
    const TSecventa& s = *secvente_[i];
    for (QWidget* w :
         {static_cast<QWidget*>(s.Nume), static_cast<QWidget*>(s.Prenume), static_cast<QWidget*>(s.CNP),
          static_cast<QWidget*>(s.Grad), static_cast<QWidget*>(s.Stare), static_cast<QWidget*>(s.Coeficient)})
      w->setProperty("Tag", int(i));
  }
  if (!inIncarcare_) PotrivesteSectiunile();
}

void TFisaPersonala::ActualizeazaCoeficientul(int rand) {
  TSecventa& s = *secvente_[size_t(rand)];
  QPalette p = s.Coeficient->palette();
  if (s.Grad->currentIndex() > 9) {
    s.Coeficient->setEnabled(true);
    p.setColor(QPalette::Base, Qt::white);
  } else {
    s.Coeficient->SetText(employees::TextCoeficient(calculation::ConfigurareCurenta().DeduceriSuplimentare(
        s.Grad->currentIndex() + 2, s.Stare->currentIndex() + 1)));
    s.Coeficient->setEnabled(false);
    p.setColor(QPalette::Base, QColor(Qt::lightGray));
  }
  // Read-only, the configuration's coefficient is still read by the user:
  // dark text on the grey, not the disabled grey on grey.
  p.setColor(QPalette::Disabled, QPalette::Base, QColor(Qt::lightGray));
  p.setColor(QPalette::Disabled, QPalette::Text, QColor(Qt::black));
  s.Coeficient->setPalette(p);
}

// ------------------------------------------------------------ rules of enabling

void TFisaPersonala::ReguliDeclaratie() {
  const bool apare = comboDeclaratie_->currentIndex() != 3;
  for (auto& [c, w] : declaratie_) {
    c->setEnabled(apare);
    w->setEnabled(apare && c->isChecked());
  }
}

void TFisaPersonala::ReguliConcediu(bool clic) {
  const bool da = concediu_->isChecked();
  copii12_->setEnabled(da);
  copil3_->setEnabled(da);
  compensareConcediu_->setEnabled(da);
  if (clic && da) {
    copii12_->setChecked(true);
    compensareConcediu_->setChecked(true);
  }
}

void TFisaPersonala::AltiIndicatori(bool arata) {
  Pagini->setCurrentIndex(arata ? 1 : 0);
  BitBtn1->setVisible(!arata);
  BitBtnRenunt->setVisible(!arata);
  BitBtnAjutor->setVisible(!arata);
  BitBtnAmTerminat->setVisible(arata);
}

// ------------------------------------------------------------ commands

void TFisaPersonala::Modifica() {
  TCalculVechimeHelper asistent(this);
  std::unique_ptr<data::TCalculVechime> nou = asistent.Editeaza(*Angajat->Vechime());
  if (nou) {
    Angajat->SetVechime(std::move(nou));
    ScrieTexteleVechimii(true);
  }
  Recalculeaza();
}

void TFisaPersonala::Conturi() { EditeazaConturile(*Angajat->Inregistrare(), this); }

void TFisaPersonala::Decembrie(int set) {
  TCifreDec2009 d(this);
  d.Editeaza(SablonDec2009(set));
}

TValoriFisa TFisaPersonala::Valori() const {
  TValoriFisa v;
  for (const Legatura& l : legaturi_) l.Colecteaza(v);
  v.Nume = platform::ToAnsi(EditNume->text());
  v.CNP = platform::ToAnsi(EditCNP->Text());
  for (int i = 0; i < 3; ++i)
    if (stare_[size_t(i)]->isChecked()) v.Stare = data::TStareDeSanatate(i);
  if (!Primarie())
    for (int i = 0; i < 4; ++i)
      if (venituri_[size_t(i)]->isChecked()) v.Venituri.Include(data::TSurseDeVenit(i));
  for (int i = 0; i < ListaRetineri->count(); ++i)
    if (ListaRetineri->item(i)->checkState() == Qt::Checked)
      v.Retineri.push_back(platform::ToAnsi(ListaRetineri->item(i)->text()));
  for (const auto& s : secvente_)
    v.Persoane.push_back({platform::ToAnsi(s->Nume->text()), platform::ToAnsi(s->Prenume->text()),
                          platform::ToAnsi(s->CNP->Text()), s->Grad->currentIndex(), s->Stare->currentIndex(),
                          s->Coeficient->EditText()});
  v.IndexBaza = ComboBaza->currentIndex() >= 0 ? ComboBaza->currentData().toInt() : -1;
  v.Grad = ComboGrad->currentIndex() + 1;
  v.NormaIntrodusa = normaIntrodusa_;
  v.NormaCalculata = normaCalculata_;
  if (NormePeNivele->NumarNivele() >= 2)
    for (int i = 0; i < NormePeNivele->NumarNivele(); ++i) v.NormeNivele.push_back(NormePeNivele->Valoare(i));
  v.IntrebareCompletareVizibila = !PanouIntrebareCompletare->isHidden();
  v.Completare = RadioCompletareDa->isChecked();
  v.NormaCompletare = normaCompletare_;
  v.TextOre = EditOre->text();
  v.TextSalar = EditSalar->text();
  v.SalarSpecificat = RadioMetoda2->isChecked();
  v.IntrebareSecundaraVizibila = !PanouIntrebareSecundara->isHidden() && RadioSecundaraDa->isChecked();
  v.IndexSecundara = ComboSecundara->currentIndex() >= 0 ? ComboSecundara->currentData().toInt() : -1;
  v.TextOreSecundar = EditOreSecundar->text();
  v.TextSalarSecundar = EditSalarSecundar->text();
  v.SalarSecundarSpecificat = RadioMetodaSecundar2->isChecked();
  v.SporuriBaza = ListaSporuriBaza->Elemente();
  v.SporuriCompletare = ListaSporuriCompletare->Elemente();
  v.SporuriSecundare = ListaSporuriSecundare->Elemente();
  if (!Primarie()) {
    v.Dec1 = &sablonBaza_;
    v.Dec2 = &sablonSecundar_;
  }
  v.Primarie = Primarie();
  if (Primarie()) v.VechimeTastata = static_cast<int32_t>(EditVechimeLuni->FaraZecimale());
  return v;
}

void TFisaPersonala::BitBtn1Click() {
  if (ComboBaza->currentIndex() < 0) {
    platform::ShowMessage(QStringLiteral("Nu este selectata functia de baza ..."), QStringLiteral("Problema"));
    return;
  }
  // A recomputation that fails stops OK: nothing is stored.
  if (!Recalculeaza()) return;
  const TRezultatAcceptare r = AcceptaFisa(Valori(), *Angajat, listaDiferenteInitiala_);
  if (!r.Acceptata) return;
  // A sheet of a new employee owned it; the list holds the accepted copy now.
  IDeschizatorFisa* d = dynamic_cast<IDeschizatorFisa*>(deschizator_.data());
  if (!d && !deschizator_ && ListaVeche()) d = ListaVeche()();
  if (d) d->ActualizeazaLista();
  acceptata_ = true;
  close();
}

void TFisaPersonala::SetDeschizator(QWidget* deschizator) { deschizator_ = deschizator; }

void TFisaPersonala::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  PotrivesteSectiunile();
  if (maximizeazaLaActivare_) {
    maximizeazaLaActivare_ = false;
    showMaximized();
  }
}

void TFisaPersonala::closeEvent(QCloseEvent* e) {
  if (!acceptata_) {
    platform::Question q;
    q.Caption = QStringLiteral("Confirmare");
    q.Lines = QStringList{QStringLiteral(
        "Daca inchideti fisa personala altfel decat utilizand butonul OK, toate modificarile efectuate de "
        "dumneavoastra "
        "vor fi pierdute.\n\rSigur doriti sa inchideti fisa si sa anulati toate modificarile introduse?\n\r\n\rApasati "
        "butonul renunt daca nu este aceasta intentia dumneavoastra")};
    q.Buttons = QStringList{QStringLiteral("OK"), QStringLiteral("Cancel"), QStringLiteral("Help")};
    q.DefaultButton = 1;
    if (platform::Ask(q) != 1) {
      e->ignore();
      return;
    }
    // The assistant wrote into the shown employee: put the loaded seniority back.
    Angajat->SetVechime(data::TCalculVechime::CreateCopie(*vechimeInitiala_));
  }
  ScrieRegistrul();
  e->accept();
  IDeschizatorFisa* d = dynamic_cast<IDeschizatorFisa*>(deschizator_.data());
  if (!d && !deschizator_ && ListaVeche()) d = ListaVeche()();
  if (d) d->ArataDinNou();
}

TFisaPersonala* DeschideFisaPersonala(data::TAngajat* angajat, QWidget* deschizator, bool primarie) {
  TFisaPersonala* f = primarie ? new TFisaPersonala_Primarie() : new TFisaPersonala();
  if (angajat) {
    f->Angajat = angajat;
    f->IncarcaAngajatul();
  }
  f->SetDeschizator(deschizator);
  foundation::CentreazaFereastra(f, false);
  f->show();
  if (deschizator) foundation::GiveWay(deschizator);
  return f;
}

}  // namespace employees
