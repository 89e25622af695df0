/*
 * Builds, shows, edits, prints and hands over a 13th-salary statement made from a past year's
 * archived salaries. Records go from the current configuration's Stat13 through RandurileS13 into
 * rows that feed both the screen grid and the printed document, so both have the same order and
 * totals. TS13W computes a new statement into its own Stat13, and TS13F copies it into the live
 * one once the wizard finishes. TS13W2 hands the chosen way of payment to TransferaSalariul13. The
 * window's rows hold references to live records beside formatted text, so Umple must run after the
 * statement changes. In headless mode the windows write their title to stderr and return at once.
 */
#include "month/Salariul13.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "calculation/GrupeFunctii.h"
#include "calculation/GrupePersonal.h"
#include "calculation/ImageColection.h"
#include "calculation/ValoriText.h"
#include "data/Angajat.h"
#include "data/Configurare.h"
#include "data/LunaCurenta.h"
#include "foundation/controls/KYTEdit.h"
#include "foundation/controls/NumarTastat.h"
#include "month/RegulileStatului.h"
#include "month/Salariul13Transfer.h"
#include "platform/Exceptions.h"
#include "platform/MessageSink.h"
#include "platform/Paradox.h"
#include "printing/DeviceContext.h"
#include "printing/IdentitateUnitate.h"
#include "printing/PrinterInfo.h"
#include "printing/SmartBloc.h"
#include "printing/SuperStringGrid.h"

namespace month {

namespace {

// Group key with a title of its own: RandurileS13 tests for it first, so this group's total never
// takes its name from NumeGrupaInStatulCurent.
constexpr int32_t kPlecatiSalariul13 = 1024;
// Index 0 is January. The first text names the month in headings, in print and for the editor; the
// second becomes the lower line of the grid heading.
const char* const kLuniSalariul13[12][2] = {{"Ianuarie", "a-I-a"},  {"Februarie", "a-II-a"}, {"Martie", "a-III-a"},
                                            {"Aprilie", "a-IV-a"},  {"Mai", "a-V-a"},        {"Iunie", "a-VI-a"},
                                            {"Iulie", "a-VII-a"},   {"August", "a-VIII-a"},  {"Septembrie", "a-IX-a"},
                                            {"Octombrie", "a-X-a"}, {"Noiembrie", "a-XI-a"}, {"Decembrie", "a-XII-a"}};

// Stands in for a modal loop when nobody is there to close a window. The flush puts the line out
// before the caller goes on.
void HeadlessSalariul13(const QString& titlu) {
  std::fprintf(stderr, "WIN|%s\n", titlu.toUtf8().constData());
  std::fflush(stderr);
}

AnsiString Text0(int64_t v) { return calculation::ValoareInText(0, v); }

// Fixes the order that the other tables depend on: indexes 0 to 11 are the months, 12 to 20 the
// computed amounts. A value sits two columns further right in the grid and three in print, so
// Total, index 12, is grid column 14 and printed column 15. A change here must be made in
// AnteteS13 and in the Definitii of DocumentulS13 too.
std::array<int64_t, 21> Valorile(const data::TInregistrare13& r) {
  std::array<int64_t, 21> v{};
  for (int m = 1; m <= 12; ++m) v[size_t(m - 1)] = r.Luna(m);
  v[12] = r.Total();
  v[13] = r.Media();
  v[14] = r.Sanatate();
  v[15] = r.Somaj();
  v[16] = r.CAS();
  v[17] = r.BazaImpozabila();
  v[18] = r.Impozit();
  v[19] = r.TotalRetineri();
  v[20] = r.RestDePlata();
  return v;
}

// The empty second cell stands under "Functia" and keeps the amounts in their columns. No record
// is set in Inreg, so code that follows Inreg must check Tip first.
TRandS13 RandTotal(TRandS13::TTip tip, const AnsiString& eticheta, const std::array<int64_t, 21>& suma) {
  TRandS13 r;
  r.Tip = tip;
  r.Valori = suma;
  r.Celule.push_back(eticheta);
  r.Celule.push_back("");
  for (int64_t v : suma) r.Celule.push_back(Text0(v));
  return r;
}

int32_t CoeficientCas() { return calculation::ConfigurareCurenta().Inregistrare()->GetCoeficientContributieCas1(); }

}  // namespace

// ------------------------------------------------------------ grid content

std::vector<AnsiString> AnteteS13(int32_t Coef) {
  // Gives 23 headings, 2 texts and 21 amounts, in the order of the cells made by RandurileS13. A
  // "|" marks where the window's drawing code breaks a heading into two lines.
  std::vector<AnsiString> a = {"Numele si|Prenumele", "Functia"};
  for (const auto& l : kLuniSalariul13) a.push_back(AnsiString(l[0]) + "|" + l[1]);
  for (const char* t : {"Total an", "Salar|mediu", "5,5%|Sanatate", "0,5%|Somaj"}) a.push_back(t);
  a.push_back(calculation::ValoareInText(2, Coef) + "%|Pensii");
  for (const char* t : {"Venit|impozabil", "Impozit", "Total|rezerva", "Rest de|plata"}) a.push_back(t);
  return a;
}

// Walks the groups in their stored order and puts a total row after the records of each group that
// has any. The general total comes last even for an empty statement, so the result has at least
// one row.
std::vector<TRandS13> RandurileS13(const data::TStat13& Stat) {
  std::vector<TRandS13> randuri;
  std::array<int64_t, 21> general{};
  for (int32_t g = 0; g < Stat.Count(); ++g) {
    const data::TGrupa13& grupa = *Stat.Grupa(g);
    // An empty group leaves no trace, not even a total row of zeros.
    if (grupa.Count() == 0) continue;
    std::array<int64_t, 21> suma{};
    for (int32_t i = 0; i < grupa.Count(); ++i) {
      TRandS13 r;
      r.Inreg = grupa.Inregistrare(i);
      r.Valori = Valorile(*r.Inreg);
      r.Celule = {r.Inreg->Nume, r.Inreg->Functia};
      // All 21 amounts are summed alike, so under the average column a total is the sum of the
      // averages above it. With January amounts of 100 and 200 in one group and 50 in the next,
      // the group totals are 300 and 50, and the general total is 350.
      for (size_t k = 0; k < 21; ++k) {
        r.Celule.push_back(Text0(r.Valori[k]));
        suma[k] += r.Valori[k];
      }
      randuri.push_back(std::move(r));
    }
    for (size_t k = 0; k < 21; ++k) general[k] += suma[k];
    // The name is turned into a QString for the upper case because QString also converts letters
    // outside ASCII.
    const AnsiString eticheta =
        grupa.Cheie == kPlecatiSalariul13
            ? AnsiString("TOTAL PLECATI DIN UNITATE")
            : "TOTAL " +
                  platform::ToAnsi(platform::FromAnsi(calculation::NumeGrupaInStatulCurent(grupa.Cheie)).toUpper());
    randuri.push_back(RandTotal(TRandS13::TotalGrupa, eticheta, suma));
  }
  randuri.push_back(RandTotal(TRandS13::TotalGeneral, "TOTAL GENERAL", general));
  return randuri;
}

// Turns the rows into what the printing code takes: column definitions, a text grid, a block of
// numbers and heading texts. There are 26 definitions, and each printed row has 26 cells: the
// number, the 23 cells of the row, an empty signature cell and the number again. Adding a column
// means changing both sides.
TDocumentS13 DocumentulS13(const std::vector<TRandS13>& Randuri, int32_t Coef, int32_t An) {
  TDocumentS13 d;
  d.Definitii.push_back({"Nr||", 0});
  d.Definitii.push_back({"*Numele si prenumele||", 0});
  d.Definitii.push_back({"*Functia||", 0});
  for (int m = 0; m < 12; ++m)
    d.Definitii.push_back({AnsiString(kLuniSalariul13[m][0]) + "|SALARII LUNARE|", m == 0 ? 1 : m == 11 ? 10 : 0});
  d.Definitii.push_back({"Total an||", 0});
  d.Definitii.push_back({"Media||", 10});
  d.Definitii.push_back({"5,5% Sanatate|REZERVA RETINERI|", 0});
  d.Definitii.push_back({"0,5% Somaj|REZERVA RETINERI|", 0});
  d.Definitii.push_back({calculation::ValoareInText(2, Coef) + "% Pensii|REZERVA RETINERI|", 0});
  for (const char* t : {"Venit impozabil|REZERVA RETINERI|", "Impozit|REZERVA RETINERI|",
                        "Total rezerva|REZERVA RETINERI|", "Rest de plata||", "*Semnatura||", "Nr||"})
    d.Definitii.push_back({t, 0});

  // One block column for each amount, and one row more than the grid because the amounts start at
  // block row 1.
  d.Bloc = std::make_unique<printing::TSmartBloc>(21);
  d.Bloc->SetRowCount(int32_t(Randuri.size()) + 1);
  int nr = 0;
  for (size_t i = 0; i < Randuri.size(); ++i) {
    const TRandS13& r = Randuri[i];
    const bool total = r.Tip != TRandS13::Inregistrare;
    // The counter moves only on records, so numbering runs on across groups and total rows stay
    // without a number.
    const AnsiString numar = total ? AnsiString() : std::to_string(++nr);
    std::vector<AnsiString> rand;
    rand.push_back(numar);
    for (const AnsiString& c : r.Celule) rand.push_back(c);
    rand.push_back("");
    rand.push_back(numar);
    // Blanks are filled before the star is added, so an empty cell on a total row becomes a star
    // and two spaces. In the other order the test for empty would fail on total rows.
    for (AnsiString& c : rand) {
      if (c.empty()) c = "  ";
      if (total) c = "*" + c;
    }
    d.Grila.push_back(std::move(rand));
    // Total rows are left out of the block, so it holds no amount that is already a sum of others.
    // Their row index is still used up: with two records and then a total, rows 1 and 2 are set
    // and row 3 is not.
    if (!total)
      for (int k = 0; k < 21; ++k) d.Bloc->SetValoare(k, int32_t(i) + 1, r.Valori[size_t(k)]);
  }
  const printing::TIdentitateUnitate id = printing::IdentitateUnitate();
  // The printing code receives these texts by position only, so their order must stay as it is.
  d.Texte = {std::to_string(An),
             "--",
             id.DenumireUnitate,
             id.AdresaUnitate,
             id.DirectorUnitate,
             id.IntocmitDe,
             platform::ToAnsi(platform::FromAnsi(id.TitluConducator).toUpper()) + ", "};
  return d;
}

// The 13th salary pays for the year before the current month: a month in 2010 gives 2009. The
// wizard uses this to preselect a year, and the printed heading falls back on it when no year was
// recorded.
int32_t AnulSalariilor13(int32_t AnulLunii) { return AnulLunii - 1; }

TDocumentS13 DocumentulS13Curent() {
  calculation::TImageColection& s = calculation::StatDePlataCurent();
  const auto* c = s.Configurare()->Inregistrare();
  const data::TStat13& s13 = s.Configurare()->Stat13();
  // The heading names the year the take-over took, not one guessed from the month.
  const int32_t an = s13.AnPreluat > 0 ? s13.AnPreluat : AnulSalariilor13(s.DateLunaCurenta().FAn);
  return DocumentulS13(RandurileS13(s13), c->GetCoeficientContributieCas1(), an);
}

void TiparesteStatul13() {
  const TDocumentS13 d = DocumentulS13Curent();
  // The document keeps ownership of the block and lends a plain pointer, so d must live until this
  // call returns.
  printing::TiparesteDocumentDinGrid(d.Grila, d.Definitii, d.Texte, 4, 3, d.Bloc.get(),
                                     printing::IdentitateUnitate());
}

// ----------------------------------------------------------- error list

TForm40::TForm40(const std::vector<AnsiString>& Linii, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Form40"));
  setWindowTitle(QStringLiteral("Lista cu erori"));
  auto* l = new QVBoxLayout(this);
  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setReadOnly(true);
  QStringList t;
  for (const AnsiString& x : Linii) t << platform::FromAnsi(x);
  Memo1->setPlainText(t.join(QLatin1Char('\n')));
  l->addWidget(Memo1);
  auto* b = new QHBoxLayout;
  Button1 = new QPushButton(QStringLiteral("TIPARESTE"), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button2 = new QPushButton(QStringLiteral("INCHIDE"), this);
  Button2->setObjectName(QStringLiteral("Button2"));
  b->addStretch();
  b->addWidget(Button1);
  b->addWidget(Button2);
  l->addLayout(b);
  connect(Button1, &QPushButton::clicked, this, &TForm40::Tipareste);
  connect(Button2, &QPushButton::clicked, this, &QDialog::accept);
  resize(640, 480);
}

// Headless mode returns Accepted, the same result the close button gives.
int TForm40::ShowModal() {
  if (platform::IsHeadless()) {
    HeadlessSalariul13(windowTitle());
    return QDialog::Accepted;
  }
  return exec();
}

// Takes the lines back from the memo, which is read-only and so still holds the constructor's
// text. An empty list comes back as one empty line. Printing failures are shown here and leave the
// list open.
void TForm40::Tipareste() {
  std::vector<AnsiString> linii;
  for (const QString& l : Memo1->toPlainText().split(QLatin1Char('\n'))) linii.push_back(platform::ToAnsi(l));
  try {
    TiparesteText("Lista cu erori salariul 13", linii);
  } catch (const platform::Exception& e) {
    platform::ShowMessage(e.Message());
  }
}

// Prints plain lines on as many pages as they need, with the title repeated at the top of each
// page.
void TiparesteText(const AnsiString& Titlu, const std::vector<AnsiString>& Linii) {
  printing::PrinterInfo info(123456);
  std::unique_ptr<printing::TDeviceContext> dc = info.CreateA4DC(0);
  const int x = info.ScaleX(15);
  const int sus = int(info.ScaleY(15));
  const int jos = info.VertRes - int(info.ScaleY(15));
  // Line pitch is the font height plus a fifth: a height of 50 gives 60. The product is formed
  // before the division to lose less to integer rounding.
  const int h = info.FontText->Height * 6 / 5;
  dc->StartDoc(platform::FromAnsi(Titlu), AnsiString());
  size_t i = 0;
  // The test stands at the end so that an empty list still gives one page with the title.
  do {
    dc->StartPage();
    dc->SelectFont(info.FontBold12);
    dc->TextOut(x, sus, Titlu);
    dc->SelectFont(info.FontText);
    // The index i lives outside the page loop, so each page goes on where the last one stopped. A
    // line is drawn only if its full pitch fits above the bottom margin.
    for (int y = sus + info.FontBold12->Height * 2; i < Linii.size() && y + h <= jos; y += h)
      dc->TextOut(x, y, Linii[i++]);
    dc->EndPage();
  } while (i < Linii.size());
  dc->EndDoc();
}

// ------------------------------------------------------------ TS13W

namespace {

// The page gets a vertical layout with the text on top, and callers add their controls below it
// through layout(). The panel belongs to the wizard passed in.
foundation::TWizardPanel* Pagina(foundation::TKyWizardForm* w, const QString& text) {
  auto* p = new foundation::TWizardPanel(w);
  auto* l = new QVBoxLayout(p);
  auto* e = new QLabel(text, p);
  e->setWordWrap(true);
  l->addWidget(e);
  return p;
}

// Busy cursor for the work of a page.
struct Ocupat {
  // Qt keeps override cursors on a stack, so each of these must be matched by one restore. Tying
  // the pair to a scope restores the cursor on an early return or an exception too.
  Ocupat() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~Ocupat() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

TS13W::TS13W(QWidget* parent) : foundation::TKyWizardForm(parent) {
  setObjectName(QStringLiteral("S13W"));
  setWindowTitle(QStringLiteral("Preia date din arhiva"));
  new foundation::TWizardPageControl(this);
  auto* p1 = Pagina(this, QStringLiteral("Acest asistent preia din arhiva salariile de baza ale unui an si "
                                         "calculeaza salariul al XIII-lea."));
  auto* p2 = Pagina(this, QStringLiteral("Alegeti anul pentru care se acorda salariul al XIII-lea:"));
  ComboAn = new QComboBox(p2);
  ComboAn->setObjectName(QStringLiteral("ComboAn"));
  for (int an = 2000; an <= 2016; ++an) ComboAn->addItem(QString::number(an));
  p2->layout()->addWidget(ComboAn);
  // The cast holds because Pagina gives its panels a QVBoxLayout; addStretch is not part of
  // QLayout.
  static_cast<QVBoxLayout*>(p2->layout())->addStretch();
  auto* p3 = Pagina(this, QStringLiteral("Persoane gasite in arhiva care nu mai sunt angajate in unitate:"));
  ListaPlecati = new QListWidget(p3);
  ListaPlecati->setObjectName(QStringLiteral("ListaPlecati"));
  p3->layout()->addWidget(ListaPlecati);
  auto* p4 = Pagina(this, QStringLiteral("Angajati care nu primesc salariul al XIII-lea:"));
  ListaFaraSalariu = new QListWidget(p4);
  ListaFaraSalariu->setObjectName(QStringLiteral("ListaFaraSalariu"));
  p4->layout()->addWidget(ListaFaraSalariu);
  auto* p5 = Pagina(this, QStringLiteral("Apasati butonul de finalizare pentru a prelua datele din arhiva."));
  p1->PrimaPagina = true;
  p1->PaginaUrmatoare = p2;
  p2->PaginaUrmatoare = p3;
  p3->PaginaUrmatoare = p4;
  p4->PaginaUrmatoare = p5;
  p5->UltimaPagina = true;
  // The year's work hangs on leaving the second page, so AnAles and both lists are ready before
  // the later pages and the finish handler need them.
  p2->OnPaginaUrmatoare = [this](QObject*) { PaginaAnului(); };
  p5->OnFinish = [this](QObject*) { Finalizeaza(); };
  // The year of the salaries a 13th salary made now pays.
  const int an = AnulSalariilor13(calculation::DateLunaCurenta().FAn);
  // The list runs from 2000 to 2016. For a year outside it findText gives -1, which leaves nothing
  // selected, and PaginaAnului then refuses to go on until the user picks one.
  ComboAn->setCurrentIndex(ComboAn->findText(QString::number(an)));
  resize(560, 400);
}

TS13W::~TS13W() = default;

// Headless mode reports a cancelled wizard, so PreiaDinArhiva leaves the live statement as it is.
int TS13W::ShowModal() {
  if (platform::IsHeadless()) {
    HeadlessSalariul13(windowTitle());
    return foundation::kRezultatRenuntare;
  }
  return foundation::TKyWizardForm::ShowModal();
}

// Compares the personal codes found in the archive for the chosen year with those of today's
// employees. Codes only in the archive go to the list of people who left, codes only among
// employees to the list of those without a 13th salary.
void TS13W::PaginaAnului() {
  // Thrown before anything is read or stored, so an earlier choice in AnAles stays as it was.
  if (ComboAn->currentIndex() < 0) throw platform::Exception(QStringLiteral("Nu ati selectat anul!"));
  Ocupat o;
  AnAles = platform::ToAnsi(ComboAn->currentText());
  const AnsiString cale = calculation::StatDePlataCurent().CaleDate();
  randuri_ = CitesteArhiva13(cale);
  const platform::ParadoxTable persoane = platform::ParadoxTable::Read(platform::FromAnsi(cale + "persoane.DB"));
  const std::vector<AnsiString> A = CoduriDinAn(randuri_, AnAles);
  std::set<AnsiString> curenti;
  const std::vector<TAngajat13> angajati = AngajatiCurenti13();
  for (const TAngajat13& a : angajati) curenti.insert(a.CNP);
  const std::set<AnsiString> dinArhiva(A.begin(), A.end());
  // The page can be left more than once, for instance after going back to choose another year;
  // without clearing, names would pile up.
  ListaPlecati->clear();
  for (size_t i = 0; i < persoane.Rows().size(); ++i) {
    const AnsiString cnp = persoane.Value(i, "CNP").AsText();
    // Keeps a person who is in the year's archive and no longer employed. The names come from the
    // persons table, so a code missing there gets no line.
    if (!dinArhiva.count(cnp) || curenti.count(cnp)) continue;
    auto* item = new QListWidgetItem(platform::FromAnsi(persoane.Value(i, "Nume").AsText() + " " +
                                                        persoane.Value(i, "Prenume").AsText() + " (" + cnp + ")"),
                                     ListaPlecati);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Checked);
  }
  ListaFaraSalariu->clear();
  for (const TAngajat13& a : angajati)
    if (!dinArhiva.count(a.CNP)) ListaFaraSalariu->addItem(platform::FromAnsi(a.Nume + " (" + a.CNP + ")"));
}

// Reads the archive again, computes the 13th salaries for AnAles and builds the result in the
// wizard's own Stat13. The live 13th-salary statement is replaced later, by AplicaPreluarea.
void TS13W::Finalizeaza() {
  Ocupat o;
  const AnsiString cale = calculation::StatDePlataCurent().CaleDate();
  const std::vector<TRandArhiva13> randuri = CitesteArhiva13(cale);
  const std::map<AnsiString, AnsiString> nume = CitestePersoane13(cale);
  const std::unique_ptr<TPreluare13> p = PreiaSalariul13(randuri, AnAles);
  // Errors are reported but do not stop the take-over: once the list is closed, the statement is
  // built from what was computed.
  if (p->NumarErori > 0) {
    TForm40 f(RaportErori13(*p, nume), this);
    f.ShowModal();
  }
  calculation::StatDePlataCurent().ActualizeazaColoanele(0, false);
  ConstruiesteStatul13(*p, nume, AngajatiCurenti13(), Stat13);
}

// ------------------------------------------------------------ TS13W2

TS13W2::TS13W2(QWidget* parent) : foundation::TKyWizardForm(parent) {
  setObjectName(QStringLiteral("S13W2"));
  setWindowTitle(QStringLiteral("Transfera datele in salarii"));
  new foundation::TWizardPageControl(this);
  auto* p1 = Pagina(this, QStringLiteral("Acest asistent trece salariul al XIII-lea in statul de plata al lunii "
                                         "curente."));
  auto* p2 = Pagina(this, QStringLiteral("Alegeti modul in care se acorda salariul al XIII-lea:"));
  RadioAvans = new foundation::TWizardRadioButton(QStringLiteral("Salariul 13 este acordat sub forma de avans"), p2);
  RadioAvans->setObjectName(QStringLiteral("RadioAvans"));
  RadioLichidare =
      new foundation::TWizardRadioButton(QStringLiteral("Salariul 13 este acordat odata cu lichidarea lunii."), p2);
  RadioLichidare->setObjectName(QStringLiteral("RadioLichidare"));
  p2->layout()->addWidget(RadioAvans);
  p2->layout()->addWidget(RadioLichidare);
  auto* p3 = Pagina(this, QStringLiteral("Salariul al XIII-lea va fi trecut in coloana \"Prima anuala\", iar restul "
                                         "de plata in coloana \"Avans alte venituri\"."));
  auto* p4 = Pagina(this, QStringLiteral("Salariul al XIII-lea va fi trecut in coloana \"Prima anuala\" si va fi "
                                         "platit odata cu lichidarea lunii."));
  auto* p5 = Pagina(this, QStringLiteral("Persoanele care au plecat din unitate vor fi adaugate cu functia "
                                         "\"Salar 13\". Ele trebuie sterse manual in luna urmatoare."));
  auto* p6 = Pagina(this, QStringLiteral("Apasati butonul de finalizare pentru a trece datele in statul de plata."));
  // Checked before the toggled handler is connected, so the handler does not run for it. That is
  // why the second page's next page is set by hand below to the one for this choice.
  RadioLichidare->setChecked(true);
  RadioAvans->JumpPage = p3;
  RadioLichidare->JumpPage = p4;
  p1->PrimaPagina = true;
  p1->PaginaUrmatoare = p2;
  p2->PaginaUrmatoare = p4;
  p3->PaginaUrmatoare = p5;
  p4->PaginaUrmatoare = p5;
  p5->PaginaUrmatoare = p6;
  p6->UltimaPagina = true;
  // Listening to one button is enough: radio buttons with the same parent exclude each other, so
  // choosing either one toggles RadioAvans. Both branches meet again on the fifth page.
  connect(RadioAvans, &QRadioButton::toggled, this, [p2, this] {
    p2->PaginaUrmatoare = RadioAvans->isChecked() ? RadioAvans->JumpPage : RadioLichidare->JumpPage;
  });
  p6->OnFinish = [this](QObject*) { Finalizeaza(); };
  resize(560, 400);
}

int TS13W2::ShowModal() {
  if (platform::IsHeadless()) {
    HeadlessSalariul13(windowTitle());
    return foundation::kRezultatRenuntare;
  }
  return foundation::TKyWizardForm::ShowModal();
}

// The flag is true for payment as an advance and false for payment with the month's settlement.
void TS13W2::Finalizeaza() {
  Ocupat o;
  TransferaSalariul13(RadioAvans->isChecked());
}

// -------------------------------------------------------------- window

TS13F::TS13F(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("S13F"));
  setWindowTitle(QStringLiteral("Salariul 13"));
  auto* l = new QVBoxLayout(this);
  auto* b = new QHBoxLayout;
  Button1 = new QPushButton(QStringLiteral("Preia date din arhiva"), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button2 = new QPushButton(QStringLiteral("Transfera datele in salarii"), this);
  Button2->setObjectName(QStringLiteral("Button2"));
  Button3 = new QPushButton(QStringLiteral("TIPARESTE"), this);
  Button3->setObjectName(QStringLiteral("Button3"));
  for (QPushButton* x : {Button1, Button2, Button3}) {
    // In a QDialog an auto-default button can be clicked by Enter, a key this window needs for
    // opening and closing the cell editor.
    x->setAutoDefault(false);
    b->addWidget(x);
  }
  b->addStretch();
  l->addLayout(b);
  Stat = new printing::TSuperStringGrid(this);
  Stat->setObjectName(QStringLiteral("Stat"));
  l->addWidget(Stat, 1);
  // A child of the viewport, so the cell rectangle used in Editeaza can serve directly as its
  // geometry and the editor is clipped to the cell area.
  Editor = new foundation::TKYTEdit(Stat->viewport());
  Editor->setObjectName(QStringLiteral("Editor"));
  Editor->SetZecimale(0);
  Editor->hide();
  Editor->installEventFilter(this);
  Stat->installEventFilter(this);
  // The name stays in sight sideways; a double click or a typed key opens
  // the month cell's editor, the key replacing the amount.
  Stat->SetFixedCols(1);
  Stat->SetFixedRows(1);
  // Editeaza works on the current cell, not on the one clicked, so the click counts only when the
  // two are the same.
  connect(Stat, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) {
    if (i.column() == Stat->Col() && i.row() == Stat->Row()) Editeaza();
  });
  connect(Stat, &printing::TSuperStringGrid::TastaPeste, this, [this](int, int, QKeyEvent* k) {
    Editeaza();
    // Editeaza returns without opening anything on headings, totals and computed columns; the
    // typed key is then dropped.
    if (!Editor->isVisible()) return;
    Editor->clear();
    QKeyEvent copie(QEvent::KeyPress, k->key(), k->modifiers(), k->text());
    QCoreApplication::sendEvent(Editor, &copie);
  });
  connect(Button1, &QPushButton::clicked, this, &TS13F::PreiaDinArhiva);
  connect(Button2, &QPushButton::clicked, this, &TS13F::Transfera);
  connect(Button3, &QPushButton::clicked, this, &TS13F::Tipareste);

  // The order of the colour tests matters: heading first, then totals, then month columns. A total
  // row thus keeps its own colour across the months, where no editing is possible. Selection is
  // applied last and overrides them all.
  Stat->SmartDrawCell = [this](QPainter& p, const QString& text, int col, int row, QStyle::State st, const QRect& r,
                               QColor& culoare, bool& gata) {
    gata = true;
    const bool selectat = Stat->Col() == col && Stat->Row() == row;
    if (row == 0)
      culoare = palette().color(QPalette::Button);
    else if (row - 1 < int(randuri_.size()) && randuri_[size_t(row - 1)].Tip != TRandS13::Inregistrare)
      culoare = QColor(0xFF, 0xF0, 0xC8);
    else if (col >= 2 && col <= 13)
      culoare = printing::CuloareEditabila();  // the month amounts take typed values
    else
      culoare = QColor(0xF0, 0xF8, 0xFF);
    if (selectat) culoare = palette().color(QPalette::Highlight);
    p.fillRect(r, culoare);
    p.setPen(QColor(0xC0, 0xC0, 0xC0));
    p.drawRect(r.adjusted(0, 0, -1, -1));
    p.setPen(selectat ? palette().color(QPalette::HighlightedText) : palette().color(QPalette::Text));
    const int bara = text.indexOf(QLatin1Char('|'));
    if (bara >= 0) {
      const int h = p.fontMetrics().height();
      // The two halves meet at the middle of the cell. With the centre at y 20 and a text height
      // of 16, they start at 4 and 20.
      const int y = r.center().y() - h;
      p.drawText(QRect(r.x(), y, r.width(), h), Qt::AlignCenter, text.left(bara));
      p.drawText(QRect(r.x(), y + h, r.width(), h), Qt::AlignCenter, text.mid(bara + 1));
    } else {
      p.drawText(r.adjusted(3, 0, -3, 0), (col < 2 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter, text);
    }
    (void)st;
  };
  resize(1100, 600);
  Umple();
  // Row 1 exists even without records, since the general total is always there.
  Stat->SelecteazaCelula(1, 1);
}

TS13F::~TS13F() = default;

int TS13F::ShowModal() {
  if (platform::IsHeadless()) {
    HeadlessSalariul13(windowTitle());
    return QDialog::Rejected;
  }
  return exec();
}

// Rebuilds rows, cells, widths and heading height from the live statement, so computed columns and
// totals follow an edited month. Formatted text is not updated piece by piece anywhere else.
void TS13F::Umple() {
  // Read before the model changes size, so the same position can be selected again at the end.
  const int col = Stat->Col(), row = Stat->Row();
  const data::TStat13& s = calculation::ConfigurareCurenta().Stat13();
  randuri_ = RandurileS13(s);
  const std::vector<AnsiString> antete = AnteteS13(CoeficientCas());
  auto& m = Stat->Model();
  m.IncepeActualizarea();
  m.SetColCount(23);
  m.SetRowCount(int(randuri_.size()) + 1);
  for (int c = 0; c < 23; ++c) m.SetCells(c, 0, platform::FromAnsi(antete[size_t(c)]));
  for (size_t r = 0; r < randuri_.size(); ++r)
    for (int c = 0; c < 23; ++c) m.SetCells(c, int(r) + 1, platform::FromAnsi(randuri_[r].Celule[size_t(c)]));
  m.TerminaActualizarea();
  const QFontMetrics fm = Stat->fontMetrics();
  const int blanc = fm.horizontalAdvance(QStringLiteral("  "));
  // Widths are measured after the model is filled. A heading counts by its wider half, not its
  // full length, and two spaces are added as a margin.
  for (int c = 0; c < 23; ++c) {
    int w = 0;
    for (int r = 0; r < Stat->RowCount(); ++r)
      for (const QString& parte : Stat->Cells(c, r).split(QLatin1Char('|')))
        w = std::max(w, fm.horizontalAdvance(parte));
    Stat->SetColWidth(c, w + blanc);
  }
  // Measured from row 1, not from the heading itself, so repeated refills do not make the heading
  // grow. A row of 20 and a font height of 16 give 30 + 8 = 38.
  Stat->SetRowHeight(0, Stat->RowHeight(1 < Stat->RowCount() ? 1 : 0) * 3 / 2 + fm.height() / 2);
  // A refill may leave fewer rows, so the old position is held within the last column, 22, and the
  // last row.
  if (col >= 0 && row >= 0) Stat->SelecteazaCelula(std::min(col, 22), std::min(row, Stat->RowCount() - 1));
}

// The pointer form of the cast gives null for other exceptions, whose text is then read as UTF-8.
void TS13F::ArataExceptia(const std::exception& e) {
  if (const auto* x = dynamic_cast<const platform::Exception*>(&e))
    platform::ShowMessage(x->Message());
  else
    platform::ShowMessage(QString::fromUtf8(e.what()));
}

// Replaces the live statement with the wizard's result. Names, codes, functions and the twelve
// months are carried over; the other amounts are not copied.
void TS13F::AplicaPreluarea(const TS13W& w) {
  data::TStat13& s = calculation::ConfigurareCurenta().Stat13();
  std::vector<std::unique_ptr<data::TGrupa13>> copii;
  // The copy is made before the live statement is cleared, so a failure while copying leaves the
  // old data in place.
  data::CopiazaGrupele13(copii, w.Stat13);
  // From here until Umple, randuri_ still refers to the old records and must not be used.
  s.Clear();
  for (const auto& g : copii) {
    data::TGrupa13& tinta = *s.GrupaCuCheia(g->Cheie);
    for (int32_t i = 0; i < g->Count(); ++i) {
      const data::TInregistrare13& r = *g->Inregistrare(i);
      auto n = std::make_unique<data::TInregistrare13>();
      n->Nume = r.Nume;
      n->CNP = r.CNP;
      n->Functia = r.Functia;
      for (int m = 1; m <= 12; ++m) n->SeteazaLuna(m, r.Luna(m));
      tinta.Add(std::move(n));
    }
  }
  s.SorteazaGrupele();
  // Stored so that a later printout names the year really taken over instead of deriving it from
  // the current month.
  s.AnPreluat = std::atoi(w.AnAles.c_str());
  // Needs the filled groups and must come before Umple, so the grid shows the amounts as they
  // stand after this step.
  if (w.AnAles == "2005") ImparteLuni2005(s);
  Umple();
  Stat->SelecteazaCelula(1, 1);
}

void TS13F::PreiaDinArhiva() {
  try {
    TS13W w(this);
    if (w.ShowModal() == foundation::kRezultatFinalizare) AplicaPreluarea(w);
  } catch (const std::exception& e) {
    ArataExceptia(e);
  }
}

void TS13F::Transfera() {
  try {
    TS13W2 w(this);
    // The result is not needed: the wizard does the transfer itself in its finish handler.
    w.ShowModal();
  } catch (const std::exception& e) {
    ArataExceptia(e);
  }
}

void TS13F::Tipareste() {
  try {
    TiparesteStatul13();
  } catch (const std::exception& e) {
    ArataExceptia(e);
  }
}

// Opens the editor over the current cell if it is a month of a record. Columns 2 to 13 are months
// 1 to 12, so column 5 edits month 4.
void TS13F::Editeaza() {
  const int col = Stat->Col(), row = Stat->Row();
  if (col < 2 || col > 13 || row < 1 || row > int(randuri_.size())) return;
  const TRandS13& r = randuri_[size_t(row - 1)];
  if (r.Tip != TRandS13::Inregistrare) return;
  // Row and column share one number, which works because columns stay below 100: column 5 in row 3
  // is 305. IesireEditor splits it again with % and /.
  editat_ = col + row * 100;
  // Scrolling comes first, since it moves the cell and a rectangle taken earlier would be out of
  // place.
  Stat->scrollTo(Stat->Model().index(row, col));
  const QRect c = Stat->CellRect(col, row);
  Editor->setGeometry(c.x(), c.y(), c.width() + 2, c.height() + 4);
  // A character refused while typing names the month.
  if (col - 2 >= 0 && col - 2 < 12)
    foundation::DenumesteCampul(Editor, QString::fromLatin1(kLuniSalariul13[col - 2][0]));
  Editor->SetIntValue(r.Inreg->Luna(col - 1));
  Editor->show();
  Editor->raise();
  Editor->setFocus();
  Editor->selectAll();
}

// Closes the editor and stores its text in the cell where editing began, even if the grid's
// current cell has moved since.
void TS13F::IesireEditor() {
  const int e = editat_;
  // Reset before hiding, because hiding can move the focus and lead back here; the nested call
  // then finds -1 and stores nothing.
  editat_ = -1;
  Editor->hide();
  const int col = e % 100, row = e / 100;
  if (e < 0 || row < 1 || row > int(randuri_.size())) return;
  try {
    // Read whole: a text that is no whole number is refused, never read in part.
    randuri_[size_t(row - 1)].Inreg->SeteazaLuna(col - 1, ValoareIntreagaTastata(Editor->text()));
    Umple();
  } catch (const std::exception& x) {
    ArataExceptia(x);
  }
}

bool TS13F::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (o == Stat && enter) {
      Editeaza();
      return true;
    }
    if (o == Editor && (enter || k->key() == Qt::Key_Escape)) {
      // Moving the focus makes the editor lose it, and the FocusOut branch below may then have
      // stored and hidden it already. The visibility check prevents a second call.
      Stat->setFocus();
      if (Editor->isVisible()) IesireEditor();
      // Enter reaches the form first: it stores the amount and says so.
      if (enter) platform::ShowMessage(QStringLiteral("Done!"));
      // The key ends here and does not reach QDialog, where Escape would close the whole window.
      return true;
    }
  }
  // Covers leaving the editor by mouse or Tab.
  if (o == Editor && e->type() == QEvent::FocusOut && Editor->isVisible()) IesireEditor();
  return QDialog::eventFilter(o, e);
}

}  // namespace month

#include "moc_Salariul13.cpp"
