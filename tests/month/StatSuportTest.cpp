// The statement window's support commands: developer mode, the access code,
// the print-quality switches, "x 10", the correction report, the recovery of
// personal codes from small archive tables and the column codes from a file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "calculation/ImageColection.h"
#include "data/Angajat.h"
#include "data/ListeLunare.h"
#include "data/LunaCurenta.h"
#include "foundation/UVistaKey.h"
#include "month/FerestreStat.h"
#include "month/StatDePlata.h"
#include "month/SuportStat.h"
#include "platform/Paradox.h"
#include "platform/Registry.h"
#include "printing/PrinterInfo.h"
#include "printing/SuperStringGrid.h"
#include "tests/month/MonthTestSupport.h"
#include "tests/month/StatTestSupport.h"
#include "tests/support/Capturi.h"
#include "tools/selbrin/SchemaArhiva.h"

namespace stat_suport_test {

using namespace month;
using month::test::Mesaje;

namespace {

// CitesteModDezvoltator follows the value stored here, so a window has to be built after this call
// to pick up the change.
void ScrieDebug(const QString& valoare) {
  platform::TRegistry r(foundation::CheiaRadacina());
  r.OpenKey(QStringLiteral("\\software\\Morvane\\Home Debug"), true);
  r.WriteString(QStringLiteral("Debug"), valoare);
}

// Headless is on for each test of the fixture. A test that needs a real dialog or question lays a
// second ScopedEnv with "0" over it for its own scope. Lista() asks for the list at each call, so
// no stale reference is kept.
struct Suport : month::test::DemoCurent {
  testsupport::ScopedEnv headless{"QUENDEL_HEADLESS", "1"};
  data::TListaAngajati& Lista() { return calculation::ListaAngajatiCurenta(); }
  data::TAngajat* Angajat(int i) { return Lista().GetAngajat(i); }
};

TEST_F(Suport, DeveloperModeOnlyForDebugYesExactly) {
  EXPECT_FALSE(CitesteModDezvoltator());
  ScrieDebug("yes");
  // The comparison is case-sensitive: "yes" leaves the mode off, "Yes" turns it on.
  EXPECT_FALSE(CitesteModDezvoltator());
  {
    TStatDePlata w;
    // isVisibleTo(&w) tells whether the button would show if w were shown, so these windows need
    // no show().
    EXPECT_FALSE(w.Button3->isVisibleTo(&w));
  }
  ScrieDebug("Yes");
  EXPECT_TRUE(CitesteModDezvoltator());
  TStatDePlata w;
  for (QWidget* b : {static_cast<QWidget*>(w.Button1), static_cast<QWidget*>(w.Button2),
                     static_cast<QWidget*>(w.Button3), static_cast<QWidget*>(w.BitBtn1)})
    EXPECT_TRUE(b->isVisibleTo(&w)) << b->objectName().toStdString();
  // Developer mode brings out the buttons but not this menu, which opens through the access code
  // instead.
  EXPECT_FALSE(w.Dezvoltare->menuAction()->isVisible());
}

TEST_F(Suport, PanelClickWithAllThreeKeysTogglesTheQualitySwitches) {
  TStatDePlata w;
  // isVisible() is true only when the ancestors are on screen too, so here the window must really
  // be shown.
  w.show();
  // Shift and Ctrl without Alt change nothing. The next click adds Alt, and it also uses the right
  // button.
  QTest::mouseClick(w.Panel1, Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier, QPoint(5, 5));
  EXPECT_FALSE(w.RadioButton1->isVisible());
  QTest::mouseClick(w.Panel1, Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier, QPoint(5, 5));
  EXPECT_TRUE(w.RadioButton1->isVisible());
  EXPECT_TRUE(w.SpeedButton5->isVisible());
  EXPECT_TRUE(w.statusBar()->currentMessage().startsWith("Durata medie per angajat = "));
  testsupport::SalveazaCaptura(w.grab(), QStringLiteral("StatSuport"));
  QTest::mouseClick(w.RadioButton4, Qt::LeftButton);
  EXPECT_EQ(printing::PrintQuality, -4);
  platform::TRegistry r(foundation::CheiaRadacina());
  // Opened without leave to create the key, so it must already exist once the radio button has
  // been clicked. The same open key is read again after the second click, which shows that each
  // choice is stored at once and not when the window closes.
  ASSERT_TRUE(r.OpenKey(QStringLiteral("\\Software\\Morvane\\Quendel\\General"), false));
  EXPECT_EQ(r.ReadString(QStringLiteral("Resolution")), "-4");
  QTest::mouseClick(w.RadioButton1, Qt::LeftButton);
  EXPECT_EQ(r.ReadString(QStringLiteral("Resolution")), "-2");
}

TEST_F(Suport, TenCopiesOfTwoEmployeesWithTheirNonZeroMonthlyValues) {
  // Keep two employees: the first with an advance and medical leave.
  while (Lista().NumarAngajati() > 2) {
    // Removing index 2 over and over leaves the first two employees in place. Scoate must only
    // detach the employee, because ownership passes to the statement through the unique_ptr on the
    // next lines; a Scoate that deleted would lead to a double delete.
    data::TAngajat* a = Angajat(2);
    Lista().Scoate(a);
    calculation::StatCurent()->PastreazaAngajatInlocuit(std::unique_ptr<data::TAngajat>(a));
  }
  data::TLunaCurentaDB& luna = calculation::DateLunaCurenta();
  // The names are the keys of the month's lists, and they are taken as copies before the employee
  // list grows.
  const data::AnsiString a0 = Angajat(0)->Inregistrare()->GetNume1(), a1 = Angajat(1)->Inregistrare()->GetNume1();
  // The pair 300 and 0 separates the two outcomes: the first employee's copies get an entry in the
  // list, the second's get none.
  luna.Avans->SetValoare(a0, 300);
  luna.Avans->SetValoare(a1, 0);
  auto cm = std::make_unique<data::TConcediiMedicaleItem>();
  cm->Nume = a0;
  cm->Functia = "Profesor";
  cm->SumaCAS = 7;
  cm->FondSalarii = 9;
  // The list takes over the item and hands back a pointer to it, through which the days are set.
  // From here on cm is empty.
  luna.ConcediiMedicaleLunii->Adauga(std::move(cm))->SetNumarZile(2);
  // Two employees times ten copies make 20 new ones, 22 with the originals.
  EXPECT_EQ(MultiplicaAngajatii(*calculation::StatCurent()), 20);
  ASSERT_EQ(Lista().NumarAngajati(), 22);
  // Copies go after the originals, grouped by employee: indexes 2 to 11 hold "#1" to "#10" of the
  // first, and index 12 starts the second's.
  EXPECT_EQ(Angajat(2)->Inregistrare()->GetNume1(), a0 + " #1");
  EXPECT_EQ(Angajat(11)->Inregistrare()->GetNume1(), a0 + " #10");
  EXPECT_EQ(Angajat(12)->Inregistrare()->GetNume1(), a1 + " #1");
  EXPECT_EQ(luna.Avans->GetValoare(a0 + " #7"), 300);
  EXPECT_EQ(luna.Avans->IndexOf(a1 + " #3"), -1);  // a value of 0 is not copied
  ASSERT_TRUE(luna.ConcediiMedicaleLunii->ContineNume(a0 + " #4"));
  const data::TConcediiMedicaleItem* c = luna.ConcediiMedicaleLunii->ItemDupaNume(a0 + " #4");
  EXPECT_EQ(c->NumarZile(), 2);
  EXPECT_EQ(c->SumaCAS, 7);
  EXPECT_FALSE(luna.ConcediiMedicaleLunii->ContineNume(a1 + " #4"));
}

TEST_F(Suport, TheAccessCodeGuardsTheInterventionCommands) {
  testsupport::ScopedEnv fereastra{"QUENDEL_HEADLESS", "0"};
  TStatDePlata w;
  // The wrong code goes first, while the menu is still hidden; after the right one it would be
  // visible already and prove nothing.
  for (const char* cod : {"gresit", "Morvane#Suport!"}) {
    // Queued before the command, because Interventie() blocks in the dialog's own event loop and
    // the timer can only fire there. It looks for the visible TForm24, types the code and presses
    // the button.
    QTimer::singleShot(0, [cod] {
      for (QWidget* t : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<TForm24*>(t); f && f->isVisible()) {
          f->Edit1->setText(cod);
          QTest::mouseClick(f->Button1, Qt::LeftButton);
        }
    });
    w.Interventie();
    // Wrapped in std::string because comparing two char pointers with != would compare addresses,
    // not text.
    EXPECT_EQ(w.Dezvoltare->menuAction()->isVisible(), std::string(cod) != "gresit") << cod;
  }
  EXPECT_TRUE(CodDeAccesCorect("Morvane#Suport!"));
  // The code is compared with its letter case.
  EXPECT_FALSE(CodDeAccesCorect("morvane#suport!"));
  EXPECT_EQ(kLungimeCodAcces, 15);
}

TEST_F(Suport, TotalDifferencesReport) {
  calculation::StatCurent()->ActualizeazaColoanele(0, false);
  CalculeazaTotalDiferente(*calculation::StatCurent());
  const QByteArray f = root.ReadFile("C:\\Quendel\\lista diferente.txt");
  // The file ends its lines with \r\n, so splitting at \n leaves a \r on each piece; the header is
  // compared with it, the rows are trimmed below.
  const QList<QByteArray> l = f.split('\n');
  EXPECT_EQ(l[0], "Obiect\tSuma totala\tDiferenta\r");
  // The demo gives some employees corrections of the gross income.
  EXPECT_GT(l.size(), 5);
  bool diferenta = false;
  for (const QByteArray& x : l) {
    // trimmed() also strips tabs at the ends, so a row whose last column is empty yields fewer
    // than three parts and is passed over.
    const QList<QByteArray> c = x.trimmed().split('\t');
    if (c.size() == 3 && c[0] != "Obiect" && c[2] != "0") diferenta = true;
  }
  EXPECT_TRUE(diferenta) << f.constData();
}

TEST_F(Suport, PersonalCodesRecoveredFromTheArchive) {
  using P = platform::ParadoxValue;
  const QString persoane = "C:\\Scoala\\persoane.db", deduceri = "C:\\Scoala\\deduceri.db";
  // Questions go to the catcher, which answers the first button (Yes).
  testsupport::ScopedEnv fereastra{"QUENDEL_HEADLESS", "0"};
  // No table: said so.
  {
    // Mesaje collects what is shown while it lives, so each block has its own and counts from
    // zero.
    Mesaje m;
    const TRecuperareCNP r = RecupereazaCNP(*calculation::StatCurent());
    EXPECT_EQ(r.Teste, 0);
    ASSERT_EQ(m.lista.size(), 1);
    EXPECT_TRUE(m.lista[0].startsWith("Nu pot recupera codurile din arhiva deoarece arhiva nu exista ("));
  }
  // The tables are created only now, since the call above had to find none.
  platform::CreateParadoxTable(persoane, selbrin::SchemaPersoane());
  platform::CreateParadoxTable(deduceri, selbrin::SchemaDeduceri());
  auto* r0 = Angajat(0)->Inregistrare();
  auto* r1 = Angajat(1)->Inregistrare();
  auto* r2 = Angajat(2)->Inregistrare();
  auto* r3 = Angajat(3)->Inregistrare();
  // The names differ from the archive's in letter case, and r1's has a doubled space, yet they
  // must still match surname plus first name.
  r0->SetNume1("POP ION");
  r0->SetCodNumericPersonal1("");
  r1->SetNume1("Ene  Ana");
  r1->SetCodNumericPersonal1("0123");
  r2->SetNume1("DINU DAN");
  r2->SetCodNumericPersonal1("1111111111111");
  r3->SetNume1("LUCA LIA");
  r3->SetCodNumericPersonal1("2222222222222");
  // Each row takes another path: r0's empty code is filled without a question, r1's archive code
  // is rejected, r2's differs and is asked about, r3's agrees, and the last name belongs to no
  // employee.
  platform::AppendParadoxRows(
      persoane, {{{"CNP", P::Text("1800101000011")}, {"Nume", P::Text("Pop")}, {"Prenume", P::Text("Ion")}},
                 {{"CNP", P::Text("12345")}, {"Nume", P::Text("ENE")}, {"Prenume", P::Text("ANA")}},
                 {{"CNP", P::Text("1900101000022")}, {"Nume", P::Text("Dinu")}, {"Prenume", P::Text("Dan")}},
                 {{"CNP", P::Text("2222222222222")}, {"Nume", P::Text("Luca")}, {"Prenume", P::Text("Lia")}},
                 {{"CNP", P::Text("3")}, {"Nume", P::Text("Nimeni")}, {"Prenume", P::Text("X")}}});
  // Pop Ion keeps two dependants, the table names both.
  auto* dep = r0->GetListaPersoaneIntretinute1();
  while (dep->Count() < 2) dep->AddNew();
  while (dep->Count() > 2) dep->Delete(dep->Count() - 1);
  // One row of the dependants' table: the holder's code, then the dependant's.
  auto rand = [](const char* d, const char* i) {
    return std::vector<std::pair<std::string, P>>{{"CNP Detinator", P::Text(d)},
                                                  {"CNP Persoana Intretinuta", P::Text(i)}};
  };
  // r0's holder code is the one the archive gives him, which he receives only during this run.
  // Code 5 appears twice for him, but the repeat is not another person: his two dependants get 5
  // and 6. r3 has a single row for at least two dependants, hence the message asking for manual
  // completion.
  platform::AppendParadoxRows(deduceri, {rand("1800101000011", "5"), rand("1800101000011", "6"),
                                         rand("1800101000011", "5"), rand("2222222222222", "7")});
  // Luca Lia has one dependant the table does not name as many times.
  auto* dep3 = r3->GetListaPersoaneIntretinute1();
  while (dep3->Count() < 2) dep3->AddNew();
  Mesaje m;
  const TRecuperareCNP r = RecupereazaCNP(*calculation::StatCurent());
  // All five rows count as tests, the unmatched one too, though it enters none of the other
  // counters: 2 replaced + 1 incorrect + 1 correct = 4.
  EXPECT_EQ(r.Teste, 5);
  EXPECT_EQ(r0->GetCodNumericPersonal1(), "1800101000011");  // empty: replaced
  EXPECT_EQ(r1->GetCodNumericPersonal1(), "0123");           // padded code starts with 0: incorrect
  EXPECT_EQ(r2->GetCodNumericPersonal1(), "1900101000022");  // asked, Yes
  EXPECT_EQ(r.Inlocuite, 2);
  EXPECT_EQ(r.Incorecte, 1);
  EXPECT_EQ(r.Corecte, 1);  // Luca Lia
  EXPECT_EQ(dep->GetElem(0)->GetCNP1(), "5");
  EXPECT_EQ(dep->GetElem(1)->GetCNP1(), "6");
  // At least the question about r2, the notice about r3's dependants and the closing summary;
  // filling r0's empty code asks nothing, so r2's question comes first.
  ASSERT_GE(m.lista.size(), 3);
  EXPECT_TRUE(
      m.lista[0].startsWith("Angajatul DINU DAN are codul 1111111111111 in fisa personala.\n\rIn baza de date "
                            "apare codul 1900101000022.\n\rDoriti sa inlocuiti codul?"));
  EXPECT_TRUE(m.lista.contains("Codurile persoanelor intretinute de LUCA LIA vor trebui completate manual!"));
  EXPECT_EQ(m.lista.back(),
            "Am efectuat 5 teste, am descoperit 1 coduri corecte in fisele personale, 1 coduri "
            "incorecte in baza de date si am inlocuit 2 coduri!");
}

TEST_F(Suport, ColumnCodesOnlyFromAWellFormedFile) {
  testsupport::ScopedEnv fereastra{"QUENDEL_HEADLESS", "0"};
  data::TLunaCurentaDB& luna = calculation::DateLunaCurenta();
  const std::vector<data::AnsiString> inainte = luna.Coloane;
  ASSERT_FALSE(inainte.empty());
  int intrebari = 0;
  // Stands in for the file question: it counts the calls and gives an empty answer, which ends the
  // command without a change.
  auto cere = [&](const QString&) {
    ++intrebari;
    return QString();
  };
  // No file and an empty answer: nothing.
  EXPECT_FALSE(ReintroduCodurile(*calculation::StatCurent(), cere));
  EXPECT_EQ(intrebari, 1);
  // One fault each: a malformed second line, a third field of 5, a group number that is no number,
  // an empty name, a fourth field, an empty file.
  for (const char* rau :
       {"Salar|1000|1\r\nbla bla\r\n", "Salar|1000|5\r\n", "Salar|x|1\r\n", "|1000|1\r\n", "Salar|1000|1|2\r\n", ""}) {
    root.WriteFile("C:\\TheFile.txt", rau);
    Mesaje m;
    EXPECT_FALSE(ReintroduCodurile(*calculation::StatCurent(), cere)) << rau;
    // A file is taken whole or not at all: the first case opens with a valid line, and still the
    // columns stay as they were.
    EXPECT_EQ(luna.Coloane, inainte) << rau;
    EXPECT_EQ(m.lista.size(), 1) << rau;
  }
  EXPECT_EQ(intrebari, 1);  // the file was there: no question
  // The third field may be missing; a 0 there makes the group inactive, as the check on 1200
  // shows.
  root.WriteFile("C:\\TheFile.txt", "Salar|1000|1\r\nSpor|1100\r\nAscuns|1200|0\r\n");
  EXPECT_TRUE(ReintroduCodurile(*calculation::StatCurent(), cere));
  EXPECT_EQ(luna.Coloane, (std::vector<data::AnsiString>{"Salar|1000|1", "Spor|1100", "Ascuns|1200|0"}));
  EXPECT_FALSE(luna.GrupaActiva(1200));
  EXPECT_EQ(intrebari, 1);
}

TEST_F(Suport, SmallDiagnostics) {
  printing::TModelGrila g;
  g.SetColCount(5);
  g.SetRowCount(4);
  const char* celule[4][5] = {{"Nr", "Nume", "A", "B", "C"},
                              {"1", "Ana", "1.000", "2.000", "3.000"},
                              {"2", "Dan", "5", "5", "11"},
                              {"3", "Ion", "x", "1", "1"}};
  // SetCells takes the column first, then the row, while the table above is indexed row first.
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 5; ++c) g.SetCells(c, r, celule[r][c]);
  // Only row 2 has a last figure one above the sum of the two before it: 5 + 5 + 1 = 11. Row 1
  // gives exactly 3.000, and the row with "x" is not reported either.
  EXPECT_EQ(VerificaCheiaPlusUnu(g, 2), QStringList{"2"});
  SalveazaColoanaDeVerificat(g, 2);
  EXPECT_EQ(root.ReadFile("C:\\Quendel\\cheie de verificat coloana.txt"), "A\r\n1.000\r\n5\r\nx\r\n");
  // Changed after the column was saved, so the file still says 5 when the grid says 6.
  g.SetCells(2, 2, "6");
  QStringList arata;
  ComparaColoanaDeVerificat(g, 2, [&](const QString& t) { arata << t; });
  // The position is the grid row, and the text after "Header" is that row's name cell. The closing
  // line comes once the whole column has been compared.
  EXPECT_EQ(arata, (QStringList{"Valoarea salvata = 5, Valoarea curenta = 6, Pozitia = 2, Header = Dan", "Gata!!!!"}));
  // The saved file has four lines and the grid now six rows, so the comparison runs past the end
  // of the file and throws. The difference in row 2 has been reported by then, the closing line
  // has not, which leaves one message.
  g.SetRowCount(6);
  arata.clear();
  EXPECT_THROW(ComparaColoanaDeVerificat(g, 2, [&](const QString& t) { arata << t; }), platform::EStringListError);
  EXPECT_EQ(arata.size(), 1);
  SalveazaTabelul(g);
  EXPECT_TRUE(root.ReadFile("C:\\stat.txt").startsWith("Nr\tNume\tA\tB\tC\r\n1\tAna\t1.000\t2.000\t3.000\r\n"));
  // A field with a space or a quote is put in quotes and an inner quote is doubled; a plain field
  // stays bare. The empty last field leaves just the tab before it.
  EXPECT_EQ(TextDelimitat({"1", "Salar de baza", "x\"y", ""}), "1\t\"Salar de baza\"\t\"x\"\"y\"\t");
  SalveazaListaColoane(*calculation::StatCurent());
  EXPECT_TRUE(
      root.ReadFile("C:\\Temp\\Coloane.txt").startsWith("Nr\tID_GRUPA\tID_VARIABILA\tSPECIAL_ID\tDenumire\r\n1\t"));
}

}  // namespace

namespace {

TEST_F(Suport, DeveloperButtonsPrepareThenPrintAndShowTheSpecialIdentities) {
  // Declared before the window, so the folder outlives it and is removed last.
  QTemporaryDir pdf;
  testsupport::ScopedEnv pdfEnv{"QUENDEL_PDF", pdf.path().toLocal8Bit()};
  // Must come before the window is built, or the buttons clicked below would be hidden.
  ScrieDebug("Yes");
  TStatDePlata w;
  w.show();
  test::Stderr err;
  QTest::mouseClick(w.Button1, Qt::LeftButton);  // "!!": preparation alone
  EXPECT_TRUE(err.Linii().contains("WIN|Tiparire state de plata"));
  EXPECT_TRUE(QDir(pdf.path()).entryList({"*.pdf"}, QDir::Files).isEmpty());
  // Button2 prints the grid that Button1 prepared, so the order of the two clicks matters: no PDF
  // exists after the first, one must after the second.
  ASSERT_FALSE(w.Pregatire().Grila.empty());
  ASSERT_NE(w.GrilaListare, nullptr);
  EXPECT_TRUE(w.GrilaListare->isVisible());
  QTest::mouseClick(w.Button2, Qt::LeftButton);  // "P_": the last grid printed
  EXPECT_FALSE(QDir(pdf.path()).entryList({"*.pdf"}, QDir::Files).isEmpty());
  // This one click does two things: it puts the special identities into the grid and writes the
  // employees' names to a file, one per line.
  QTest::mouseClick(w.BitBtn1, Qt::LeftButton);
  EXPECT_EQ(w.Stat->Cells(2, 1), QString::number(w.Document().Variabila(0)->GetSpecialID()));
  const QByteArray primul = QByteArray(Angajat(0)->Inregistrare()->GetNume1().c_str()) + "\r\n";
  EXPECT_TRUE(root.ReadFile("C:\\nume.txt").startsWith(primul));
}

}  // namespace

}  // namespace stat_suport_test
