/*
 * Builds a printable bank slip from named components and pages it in millimetres. The constructor
 * calls Construieste, which fills Benzi with five bands; a caller then adjusts components by name,
 * sets the blank captions and fills AA before calling ShowModal. ShowModal has Pregateste paint
 * the bands into a report, saves that to a temporary file and gives the file to the preview.
 * DeseneazaBanda turns millimetres into device units and ValoareCamp supplies the field texts, so
 * changes made after Pregateste do not reach the pages. BitBtn3Click is a separate path: it asks
 * TForm32 for a payment date and passes the same AA records to GenereazaDischeta.
 */
#include "printing/TemplateDoc.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPen>
#include <QTimer>
#include <cstdio>

#include "calculation/ImageColection.h"
#include "data/Configurare.h"
#include "data/LunaCurenta.h"
#include "foundation/WinUtil.h"
#include "foundation/controls/KYTEdit.h"
#include "foundation/controls/NicePopUpMain.h"
#include "foundation/forms/ReportPreview.h"
#include "platform/Exceptions.h"
#include "platform/MessageSink.h"
#include "platform/Paths.h"
#include "platform/SystemFacts.h"
#include "printing/IdentitateUnitate.h"

namespace printing {

namespace {

// With the left margin of 10 this leaves 10 mm free at the right of a 210 mm wide A4 page. The
// columns of kColoane must add up to it: the last one starts at 165 and is 25 wide, which gives
// 190.
constexpr double kLatimeBanda = 190;  // mm between the margins
constexpr double kMarginaStanga = 10;
constexpr double kMarginaSus = 10;
constexpr double kMarginaJos = 10;

// The key is part of the component names callers look up: "Nume" yields LinieNume1, CaptieNume1,
// LinieNume2, CaptieNume2, LinieNume3 and CampNume. The field text must be one that ValoareCamp
// knows, or the column prints empty. Position and width are in millimetres from the band's left
// edge.
struct Coloana {
  const char* cheie;
  const char* captie;
  const char* camp;
  double x, latime;
  Qt::Alignment aliniere;
};

// The designed columns: each has a caption in the title band and in the page
// header, a field in the detail band and a line at its left in all three.
const Coloana kColoane[] = {
    {"Nr", "Nr.", "numar", 0, 8, Qt::AlignRight | Qt::AlignVCenter},
    {"Nume", "Numele si prenumele", "nume", 8, 40, Qt::AlignLeft | Qt::AlignVCenter},
    {"Cont", "Contul", "cont", 48, 46, Qt::AlignLeft | Qt::AlignVCenter},
    {"Serie", "Serie card", "serie", 94, 22, Qt::AlignLeft | Qt::AlignVCenter},
    {"Functie", "Functia", "func", 116, 24, Qt::AlignLeft | Qt::AlignVCenter},
    {"Cnp", "CNP", "cnp", 140, 25, Qt::AlignLeft | Qt::AlignVCenter},
    {"Suma", "Suma", "suma", 165, 25, Qt::AlignRight | Qt::AlignVCenter},
};

std::unique_ptr<TComponentaRaport> Comp(const QString& name, TComponentaRaport::Fel tip, double l, double t, double w,
                                        double h) {
  auto c = std::make_unique<TComponentaRaport>();
  c->Name = name;
  c->Tip = tip;
  c->Left = l;
  c->Top = t;
  c->Width = w;
  c->Height = h;
  return c;
}

std::unique_ptr<TComponentaRaport> TextTemplateDoc(const QString& name, const QString& caption, double l, double t,
                                                   double w, double h, double pt = 8, bool bold = false,
                                                   Qt::Alignment al = Qt::AlignLeft | Qt::AlignVCenter) {
  auto c = Comp(name, TComponentaRaport::Eticheta, l, t, w, h);
  c->Caption = caption;
  c->Puncte = pt;
  c->Ingrosat = bold;
  c->Alignment = al;
  return c;
}

// Starts as a caption with no text and is then switched to a field, so that font and alignment are
// set in one place. The text is looked up by NumeCamp only when the band is painted.
std::unique_ptr<TComponentaRaport> Camp(const QString& name, const QString& camp, double l, double t, double w,
                                        double h, double pt = 8, bool bold = false,
                                        Qt::Alignment al = Qt::AlignLeft | Qt::AlignVCenter) {
  auto c = TextTemplateDoc(name, QString(), l, t, w, h, pt, bold, al);
  c->Tip = TComponentaRaport::Camp;
  c->NumeCamp = camp;
  return c;
}

std::unique_ptr<TComponentaRaport> Linie(const QString& name, double l, double t, double w, double h) {
  return Comp(name, TComponentaRaport::Linie, l, t, w, h);
}

// The column captions with their frame at a height of a band.
void RandCaptii(TBandaRaport& b, int nr, double sus, double inaltime) {
  // The number keeps the names of the title band (1) apart from those of the page header (2).
  // Componenta returns the first match, so a shared name would leave the second row out of reach.
  const QString n = QString::number(nr);
  b.Componente.push_back(Linie("LinieSus" + n, 0, sus, kLatimeBanda, 0));
  b.Componente.push_back(Linie("LinieJos" + n, 0, sus + inaltime, kLatimeBanda, 0));
  for (const Coloana& c : kColoane) {
    b.Componente.push_back(Linie(QStringLiteral("Linie%1%2").arg(c.cheie).arg(nr), c.x, sus, 0, inaltime));
    // The text is inset by 1 mm on each side to stay clear of the column lines: the column at 8
    // with width 40 gets a caption from 9 to 47.
    b.Componente.push_back(TextTemplateDoc(QStringLiteral("Captie%1%2").arg(c.cheie).arg(nr), c.captie, c.x + 1, sus,
                                           c.latime - 2, inaltime, 8, true, Qt::AlignHCenter | Qt::AlignVCenter));
  }
  // Each column draws only its left line, so the right edge of the frame needs one of its own.
  b.Componente.push_back(Linie("LinieFinal" + n, kLatimeBanda, sus, 0, inaltime));
}

// Device units per millimetre, from a resolution per inch of 25.4 mm; a resolution of 254 would
// give 10.
double Dpmm(const platform::Report& r) { return r.Resolution() / 25.4; }

}  // namespace

TTemplateDoc::TTemplateDoc(QWidget* owner) : QDialog(owner) {
  setWindowTitle(QStringLiteral("Borderou conturi"));
  setObjectName(QStringLiteral("TemplateDoc"));
  auto* jos = new QHBoxLayout(this);
  BitBtn1 = new QPushButton(QStringLiteral("<<"), this);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  BitBtn2 = new QPushButton(QStringLiteral(">>"), this);
  BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
  BitBtn3 = new QPushButton(QStringLiteral("Copiaza pe discheta"), this);
  BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
  // The kind of diskette that BitBtn3Click passes on. A caller that shows the button sets the kind
  // here as well.
  BitBtn3->setProperty("Tag", 0);
  BitBtn3->hide();
  jos->addWidget(BitBtn1);
  jos->addWidget(BitBtn2);
  jos->addWidget(BitBtn3);
  connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
  Construieste();
}

TTemplateDoc::~TTemplateDoc() = default;

// Appends the bands in print order and moves each one into Benzi. The components are held by
// unique_ptr, so their addresses survive the moves and any growth of the vector; the addresses of
// the bands themselves do not.
void TTemplateDoc::Construieste() {
  using F = TComponentaRaport;
  const auto centru = Qt::AlignHCenter | Qt::AlignVCenter;
  const auto dreapta = Qt::AlignRight | Qt::AlignVCenter;

  TBandaRaport titlu;
  titlu.Name = QStringLiteral("BandaTitlu");
  titlu.Tip = TBandaRaport::Titlu;
  titlu.Height = 54;  // the first record joins the captions' frame
  // The three panels share one rectangle and start disabled, so none prints until a caller enables
  // it by name. Enabling two would print one over the other.
  for (auto [nume, text] : {std::pair{"PanelBCR", "BCR"}, {"PanelBRD", "BRD"}, {"PanelBancPost", "BancPost"}}) {
    auto p = Comp(nume, F::Panou, 0, 0, 60, 14);
    p->Caption = QString::fromLatin1(text);
    p->Puncte = 12;
    p->Ingrosat = true;
    p->Enabled = false;  // the caller shows the bank's own
    titlu.Componente.push_back(std::move(p));
  }
  // Field names starting with '@' are answered from the institution's identity and not from a
  // record, which is why they also work in bands painted without one.
  titlu.Componente.push_back(Camp("DenumireUnitate", "@DenumireUnitate", 65, 0, 125, 5, 9, true));
  titlu.Componente.push_back(Camp("AdresaUnitate", "@AdresaUnitate", 65, 6, 125, 5, 9));
  titlu.Componente.push_back(TextTemplateDoc("TitluDocument", QStringLiteral("CONSIMŢĂMÂNT CONT PERSONAL"), 0, 17,
                                             kLatimeBanda, 8, 14, true, centru));
  // This caption and LinieUnitate below stay blank until a caller sets their Caption.
  titlu.Componente.push_back(TextTemplateDoc("TitluBanca", QString(), 0, 26, kLatimeBanda, 6, 10, true, centru));
  titlu.Componente.push_back(TextTemplateDoc("LinieUnitate", QString(), 0, 33, kLatimeBanda, 5, 9, false, centru));
  // The captions start at 42 and are 12 high, so their frame ends at 54, exactly the band's
  // height. Changing one of these numbers alone opens a gap above the first record or makes them
  // overlap.
  RandCaptii(titlu, 1, 42, 12);
  Benzi.push_back(std::move(titlu));

  TBandaRaport antet;
  antet.Name = QStringLiteral("BandaAntet");
  antet.Tip = TBandaRaport::AntetPagina;
  antet.Height = 18;
  antet.Componente.push_back(
      TextTemplateDoc("EtichetaPagina", QStringLiteral("Pagina"), 160, 0, 15, 5, 8, false, dreapta));
  antet.Componente.push_back(Comp("NumarPagina", F::NumarPagina, 176, 0, 14, 5));
  // The same rule as in the title band: 6 plus 12 is the header's height of 18, so records on
  // later pages join the frame too.
  RandCaptii(antet, 2, 6, 12);
  Benzi.push_back(std::move(antet));

  TBandaRaport detaliu;
  detaliu.Name = QStringLiteral("BandaDetaliu");
  detaliu.Tip = TBandaRaport::Detaliu;
  detaliu.Height = 6;
  for (const Coloana& c : kColoane) {
    // The vertical lines run the full 6 mm of the band, so that those of successive records meet
    // and form unbroken columns.
    detaliu.Componente.push_back(Linie(QStringLiteral("Linie%1").arg(c.cheie) + "3", c.x, 0, 0, 6));
    detaliu.Componente.push_back(
        Camp(QStringLiteral("Camp%1").arg(c.cheie), c.camp, c.x + 1, 0.5, c.latime - 2, 5, 8, false, c.aliniere));
  }
  detaliu.Componente.push_back(Linie("LinieFinal3", kLatimeBanda, 0, 0, 6));
  // Each record draws its bottom line and no top line. The top comes from the captions' frame or
  // from the record before, and the last record is closed whatever follows it.
  detaliu.Componente.push_back(Linie("LinieJos3", 0, 6, kLatimeBanda, 0));
  Benzi.push_back(std::move(detaliu));

  TBandaRaport sumar;
  sumar.Name = QStringLiteral("BandaSumar");
  sumar.Tip = TBandaRaport::Sumar;
  sumar.Height = 40;
  sumar.Componente.push_back(
      TextTemplateDoc("EtichetaSumaTotala", QStringLiteral("Suma totala:"), 110, 3, 54, 6, 9, true, dreapta));
  // The total is a plain caption that a caller fills in; preparing the report does not add up the
  // records' amounts.
  sumar.Componente.push_back(TextTemplateDoc("EtichetaTotal", QString(), 165, 3, 24, 6, 9, true, dreapta));
  sumar.Componente.push_back(
      TextTemplateDoc("EtichetaFunctieDirector", QStringLiteral("Director,"), 5, 16, 55, 5, 9, true, centru));
  sumar.Componente.push_back(
      TextTemplateDoc("EtichetaFunctieContabil", QStringLiteral("Contabil sef,"), 68, 16, 55, 5, 9, true, centru));
  sumar.Componente.push_back(
      TextTemplateDoc("EtichetaFunctieIntocmit", QStringLiteral("Intocmit,"), 131, 16, 55, 5, 9, true, centru));
  sumar.Componente.push_back(TextTemplateDoc("EtichetaDirector", QString(), 5, 23, 55, 5, 9, false, centru));
  sumar.Componente.push_back(Camp("EtichetaContabil", "@ContabilUnitate", 68, 23, 55, 5, 9, false, centru));
  sumar.Componente.push_back(TextTemplateDoc("EtichetaIntocmit", QString(), 131, 23, 55, 5, 9, false, centru));
  sumar.Componente.push_back(TextTemplateDoc("EtichetaGoala", QString(), 68, 29, 55, 5, 9, false, centru));
  Benzi.push_back(std::move(sumar));

  TBandaRaport subsol;
  subsol.Name = QStringLiteral("BandaSubsol");
  subsol.Tip = TBandaRaport::SubsolPagina;
  // The band has no components of its own, but while it is enabled its height is kept free at the
  // bottom of every page.
  subsol.Height = 5;
  Benzi.push_back(std::move(subsol));
}

// Searches the bands in print order and returns the first match, or null when the name is absent.
// The band keeps ownership, and the pointer is good only until the component is removed.
TComponentaRaport* TTemplateDoc::Componenta(const QString& name) {
  for (auto& b : Benzi)
    for (auto& c : b.Componente)
      if (c->Name == name) return c.get();
  return nullptr;
}

// The pointer leads into the Benzi vector, so adding or removing bands can invalidate it. Null
// means there is no band of that name.
TBandaRaport* TTemplateDoc::Banda(const QString& name) {
  for (auto& b : Benzi)
    if (b.Name == name) return &b;
  return nullptr;
}

// Erasing destroys the component, so pointers obtained earlier from Componenta must not be used
// again. The erase also invalidates the loop's iterator, hence the immediate return; with
// duplicate names only the first goes.
bool TTemplateDoc::Elimina(const QString& name) {
  for (auto& b : Benzi)
    for (auto it = b.Componente.begin(); it != b.Componente.end(); ++it)
      if ((*it)->Name == name) {
        b.Componente.erase(it);
        return true;
      }
  return false;
}

namespace {

QString ValoareCamp(const QString& camp, const TInregistrareBorderou* r, const TIdentitateUnitate& id) {
  // The institution's lines: the heading typed on the configuration page,
  // else its name and address.
  if (camp == QLatin1String("@DenumireUnitate")) return platform::FromAnsi(id.PrimaLinie());
  if (camp == QLatin1String("@AdresaUnitate")) return platform::FromAnsi(id.ADouaLinie());
  if (camp == QLatin1String("@ContabilUnitate")) return platform::FromAnsi(id.ContabilUnitate);
  // The test comes after the '@' names because the title and summary bands are painted with no
  // record and still need them. Other fields are blank there.
  if (!r) return {};
  if (camp == QLatin1String("numar")) return QString::number(r->numar);
  // Picks the record's member by field name without copying it. An unknown name leaves null and
  // prints as empty text.
  const AnsiString* v = camp == QLatin1String("nume")    ? &r->nume
                        : camp == QLatin1String("cont")  ? &r->cont
                        : camp == QLatin1String("serie") ? &r->serie
                        : camp == QLatin1String("suma")  ? &r->suma
                        : camp == QLatin1String("cnp")   ? &r->cnp
                        : camp == QLatin1String("func")  ? &r->func
                                                         : nullptr;
  return v ? platform::FromAnsi(*v) : QString();
}

// The top position is in millimetres from the page's top edge and already includes the top margin,
// while the left margin is added here. A component at 8, 42 in a band at 10 is painted at 18 mm
// across and 52 mm down.
void DeseneazaBanda(QPainter& p, const TBandaRaport& b, double sus, double dpmm, const TInregistrareBorderou* r,
                    int pagina, const TIdentitateUnitate& id) {
  auto rect = [&](const TComponentaRaport& c) {
    return QRectF((kMarginaStanga + c.Left) * dpmm, (sus + c.Top) * dpmm, c.Width * dpmm, c.Height * dpmm);
  };
  for (const auto& cp : b.Componente) {
    const TComponentaRaport& c = *cp;
    if (!c.Enabled) continue;
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(c.Puncte);
    f.setBold(c.Ingrosat);
    p.setFont(f);
    switch (c.Tip) {
      case TComponentaRaport::Linie: {
        if (c.PenClar) break;
        p.setPen(QPen(Qt::black, 0.2 * dpmm));
        const QRectF z = rect(c);
        // One call serves both directions: a component of height 0 gives a horizontal line and one
        // of width 0 a vertical line.
        p.drawLine(z.topLeft(), QPointF(z.left() + z.width(), z.top() + z.height()));
        break;
      }
      case TComponentaRaport::Panou:
        p.setPen(QPen(Qt::black, 0.3 * dpmm));
        p.drawRect(rect(c));
        p.drawText(rect(c), Qt::AlignCenter, c.Caption);
        break;
      case TComponentaRaport::NumarPagina:
        p.setPen(Qt::black);
        p.drawText(rect(c), c.Alignment, QString::number(pagina));
        break;
      default: {
        // The tag is tested in this branch only, so a blanked column keeps its lines and the
        // table's frame stays whole.
        if (c.Tag == 3) break;  // the caller's way of blanking a column
        p.setPen(Qt::black);
        const QString text = c.Tip == TComponentaRaport::Camp ? ValoareCamp(c.NumeCamp, r, id) : c.Caption;
        platform::DrawTextFitted(p, rect(c), int(c.Alignment | Qt::TextSingleLine), text);
      }
    }
  }
}

}  // namespace

// Keeps a running height y in millimetres and starts a new page when the next band would pass the
// limit. The slip itself is not changed, so it can be prepared again after further adjustments.
platform::Report TTemplateDoc::Pregateste() const {
  platform::Report raport(QPageSize(QPageSize::A4), QPageLayout::Portrait);
  const double dpmm = Dpmm(raport);
  const double inaltimePagina = raport.PageRect().height() / dpmm;
  const TIdentitateUnitate id = IdentitateUnitate();
  // Finds the first enabled band of a kind. A disabled band comes back as null and so takes no
  // room either.
  auto banda = [&](TBandaRaport::Fel fel) -> const TBandaRaport* {
    for (const auto& b : Benzi)
      if (b.Tip == fel && b.Enabled) return &b;
    return nullptr;
  };
  const TBandaRaport* titlu = banda(TBandaRaport::Titlu);
  const TBandaRaport* antet = banda(TBandaRaport::AntetPagina);
  const TBandaRaport* detaliu = banda(TBandaRaport::Detaliu);
  const TBandaRaport* sumar = banda(TBandaRaport::Sumar);
  const TBandaRaport* subsol = banda(TBandaRaport::SubsolPagina);
  // The lowest point records and summary may reach. On a page 297 mm high it is 297 - 10 - 5 =
  // 282. The first page starts its records at 10 + 54 = 64 and holds 36 of them, ending at 280; a
  // later page starts at 28 and holds 42, also ending at 280.
  const double limita = inaltimePagina - kMarginaJos - (subsol ? subsol->Height : 0);

  int pagina = 1;
  // A pointer and not a reference, because each page begins with its own BeginPage call and the
  // painter has to be set anew.
  QPainter* p = &raport.BeginPage();
  double y = kMarginaSus;
  // Closes the current page before opening the next and puts y back to the top margin. The header
  // is painted here only, so the first page, which has the captions in its title band, goes
  // without it.
  auto paginaNoua = [&] {
    raport.EndPage();
    p = &raport.BeginPage();
    ++pagina;
    y = kMarginaSus;
    if (antet) {
      DeseneazaBanda(*p, *antet, y, dpmm, nullptr, pagina, id);
      y += antet->Height;
    }
  };
  if (titlu) {
    DeseneazaBanda(*p, *titlu, y, dpmm, nullptr, pagina, id);
    y += titlu->Height;
  }
  if (detaliu)
    for (const auto& r : AA) {
      // The room is checked before painting, so a record is not split between pages. With no
      // records the loop does nothing and the summary follows the title directly.
      if (y + detaliu->Height > limita) paginaNoua();
      DeseneazaBanda(*p, *detaliu, y, dpmm, &r, pagina, id);
      y += detaliu->Height;
    }
  if (sumar) {
    // The summary moves to a new page as a whole, which keeps the total and the signatures
    // together. At 40 mm high under a limit of 282 it needs y to be at most 242.
    if (y + sumar->Height > limita) paginaNoua();
    DeseneazaBanda(*p, *sumar, y, dpmm, nullptr, pagina, id);
  }
  // The footer has a fixed place just below the limit, so it does not depend on y, which is not
  // advanced after the summary.
  if (subsol) DeseneazaBanda(*p, *subsol, limita, dpmm, nullptr, pagina, id);
  raport.EndPage();
  return raport;
}

bool TTemplateDoc::ShowModal() {
  const QString fisier = platform::FromAnsi(foundation::NumeFisierTemporarUnic("kyt", "qrp"));
  // Removes the file and the preview on every way out, including an exception from preparing or
  // saving the report. The file may not exist yet at that point, so it is looked for first.
  // Resetting preview_ keeps Previzualizare from returning a deleted window.
  struct Curatenie {
    TTemplateDoc* self;
    QString fisier;
    ~Curatenie() {
      if (platform::FileExists(fisier)) platform::DeleteFile(fisier);
      delete self->preview_;
      self->preview_ = nullptr;
    }
  } curatenie{this, fisier};
  preview_ = new foundation::TVizualizareRaport(this);
  preview_->setWindowTitle(windowTitle());
  // isHidden reads the button's own state. isVisible would be false here, since this dialog itself
  // is not put on screen by ShowModal.
  preview_->ButonDischeta->setVisible(!BitBtn3->isHidden());
  connect(preview_->ButonDischeta, &foundation::TNiceButton::OnClick, this, [this] { BitBtn3Click(); });
  {
    // The inner block frees the prepared pages once they are saved; the preview works from the
    // file.
    const platform::Report raport = Pregateste();
    raport.SaveToFile(fisier);
  }
  if (platform::IsHeadless()) {
    std::fprintf(stderr, "WIN|%s\n", windowTitle().toUtf8().constData());
    // The timer fires when an event loop next runs, so it must be queued before the preview is
    // shown. Having the preview as its context cancels it if the window is deleted first.
    QTimer::singleShot(0, preview_, &QDialog::reject);
  }
  preview_->AfiseazaFisier(fisier);
  return true;
}

// Month 12 of year 2010 gives 5, 1 and 2011; month 11 gives 5, 12 and 2010. The month must be from
// 1 to 12, as only 12 wraps round.
void TTemplateDoc::DataImplicita(int LunaCurenta, int AnCurent, int& Zi, int& Luna, int& An) {
  Zi = 5;
  Luna = LunaCurenta + 1 == 13 ? 1 : LunaCurenta + 1;
  An = LunaCurenta + 1 == 13 ? AnCurent + 1 : AnCurent;
}

void TTemplateDoc::BitBtn3Click() {
  // This runs as a button's handler, and Qt does not support exceptions passing through its event
  // loop. Platform exceptions therefore end here as a message.
  try {
    int zi, luna, an;
    DataImplicita(calculation::DateLunaCurenta().Luna(), calculation::DateLunaCurenta().An(), zi, luna, an);
    TForm32 f(this);
    f.EditZi->SetIntValue(zi);
    f.EditLuna->SetIntValue(luna);
    f.EditAn->SetIntValue(an);
    // Cancelling leaves before any diskette file is requested.
    if (f.ShowModal() != QDialog::Accepted) return;
    zi = static_cast<int>(f.EditZi->IntValue());
    luna = static_cast<int>(f.EditLuna->IntValue());
    an = static_cast<int>(f.EditAn->IntValue());
    // The bank's settings are found by NumeBanca in the configured list, so the caller must set
    // that name before the button is used.
    const AnsiString setari = SetariBancaPentru(calculation::ConfigurareCurenta().ListaAsocieriBanci, NumeBanca);
    GenereazaDischeta(BitBtn3->property("Tag").toInt(), AA, setari, zi, luna, an);
  } catch (const platform::Exception& e) {
    platform::ShowMessage(e.Message());
  }
}

TForm32::TForm32(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("Form32"));
  setWindowTitle(QStringLiteral("Data lichidarii salariilor:"));
  auto* g = new QGridLayout(this);
  auto* titlu = new QLabel(QStringLiteral("Data lichidarii salariilor:"), this);
  g->addWidget(titlu, 0, 0, 1, 3);
  // Adds one label and its edit box in the same column, rows 1 and 2 of the grid, and returns the
  // box so that it can be kept in its member.
  auto edit = [&](const char* nume, const char* eticheta, int col) {
    auto* l = new QLabel(QString::fromLatin1(eticheta), this);
    auto* e = new foundation::TKYTEdit(this);
    e->setObjectName(QString::fromLatin1(nume));
    g->addWidget(l, 1, col);
    g->addWidget(e, 2, col);
    return e;
  };
  EditZi = edit("EditZi", "Zi:", 0);
  EditLuna = edit("EditLuna", "Luna:", 1);
  EditAn = edit("EditAn", "An:", 2);
  ButonOK = new QPushButton(QStringLiteral("OK"), this);
  ButonOK->setObjectName(QStringLiteral("ButonOK"));
  ButonOK->setDefault(true);
  ButonRenunt = new QPushButton(QStringLiteral("Renunt"), this);
  ButonRenunt->setObjectName(QStringLiteral("ButonRenunt"));
  g->addWidget(ButonOK, 3, 1);
  g->addWidget(ButonRenunt, 3, 2);
  // The button is not connected straight to accept, because Enter triggers it too and the date
  // must be checked first. Only an empty answer from VerificaDataPlatii closes the window.
  connect(ButonOK, &QPushButton::clicked, this, [this] {
    // A date that does not exist is refused here, and the window stays open.
    const QString problema = VerificaDataPlatii(int(EditZi->IntValue()), int(EditLuna->IntValue()),
                                                int(EditAn->IntValue()));
    if (!problema.isEmpty()) {
      platform::ShowMessage(problema, windowTitle());
      return;
    }
    accept();
  });
  connect(ButonRenunt, &QPushButton::clicked, this, &QDialog::reject);
}

int TForm32::ShowModal() {
  // No event loop is started here, so nobody can press a button; the values set by the caller
  // stand as the answer.
  if (platform::IsHeadless()) {
    std::fprintf(stderr, "WIN|%s\n", windowTitle().toUtf8().constData());
    return QDialog::Accepted;
  }
  return exec();
}

}  // namespace printing

#include "moc_TemplateDoc.cpp"
