// Text pay slips: the boxes byte for byte against reviewed files, the short
// names file written and read back, and where each answer sends the slips.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QLineEdit>
#include <QTableWidget>

#include "calculation/ImageColection.h"
#include "data/Angajat.h"
#include "data/Sporuri.h"
#include "month/FluturasiText.h"
#include "platform/MessageSink.h"
#include "platform/Paths.h"
#include "printing/SuperStringGrid.h"
#include "tests/month/DocumenteTestSupport.h"
#include "tests/support/ChildProcess.h"

namespace month {
namespace {

// Follows the text pay slips from the line builder to the printed sheet. The first tests call the
// text helpers directly and compare bytes, since the slips are ANSI text with frame characters.
// The FluturasiTextScoala tests then work on the demo school: answers come from QUENDEL_ANSWERS,
// and the results are read from the slip file under the temporary root, from its diskette copy, or
// from the PDF by way of pdftotext. Its fixture builds the columns after the school is loaded and
// releases the kept windows before the school goes.
QByteArray Fixtura(const char* nume) {
  QFile f(testsupport::SourceDir() + QStringLiteral("/tests/fixtures/month/") + QString::fromLatin1(nume));
  // Not fatal: a file that cannot be opened reads as empty, so the comparison in the caller fails
  // as well.
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nume;
  return f.readAll();
}

// Every line ends in CR LF, the last one too. Bytes are copied by length without any conversion,
// so frame characters above 127 reach the comparison unchanged.
QByteArray Text(const std::vector<AnsiString>& linii) {
  QByteArray r;
  for (const AnsiString& l : linii) r += QByteArray(l.data(), qsizetype(l.size())) + "\r\n";
  return r;
}

TEST(LiniiFluturasiText, MatchTheReviewedFiles) {
  const std::vector<AnsiString> trei = {"Brut", "CAS", "Net"};
  {
    // Each slip holds its values in the order of the headings, then the name, then the number with
    // the spaces around it.
    const std::vector<TFluturasText> f = {{{"1.200", "114", "900"}, "Popescu Ion", " 1 "},
                                          {{"15.000", "1.425", "11.250"}, "Stanescu Maria", " 12 "}};
    EXPECT_EQ(Text(LiniiFluturasiText(trei, f, 1)), Fixtura("fluturasi_trei_coloane.txt"));
  }
  {
    // Seven columns: a left half of 4 and a right half of 3.
    const std::vector<AnsiString> sapte = {"Salar", "Spor", "Brut", "CAS", "Somaj", "Impozit", "Net"};
    const std::vector<TFluturasText> f = {
        {{"2.000", "250", "2.250", "214", "11", "305", "1.720"}, "Ionescu Ana", " 3 "}};
    const std::vector<AnsiString> l = LiniiFluturasiText(sapte, f, 1);
    // The longer half sets the height: four rows of columns and four more lines for the frame and
    // heading.
    EXPECT_EQ(l.size(), 4u + 4u);
    EXPECT_EQ(Text(l), Fixtura("fluturasi_sapte_coloane.txt"));
  }
  {
    // Two side by side over five employees: 1 and 2, 3 and 4, then 5 alone.
    std::vector<TFluturasText> f;
    // The values grow with the employee (the third has 300, 3 and 30), so a slip put in the wrong
    // place changes the text.
    for (int i = 1; i <= 5; ++i)
      f.push_back({{std::to_string(i * 100), std::to_string(i), std::to_string(i * 10)},
                   "Angajat " + std::to_string(i),
                   " " + std::to_string(i) + " "});
    EXPECT_EQ(Text(LiniiFluturasiText(trei, f, 2)), Fixtura("fluturasi_doi_pe_rand.txt"));
    // One a row (0 or 1) puts every slip under the previous one.
    EXPECT_EQ(LiniiFluturasiText(trei, f, 0), LiniiFluturasiText(trei, f, 1));
    // Three columns take two rows, and with the same four extra lines a slip is six lines high;
    // five slips make 30.
    EXPECT_EQ(LiniiFluturasiText(trei, f, 1).size(), 5u * 6u);
  }
}

TEST(FluturasiText, RomanianLettersAndPercents) {
  // The function works on ANSI text, so the UTF-8 literals are converted first. Capitals stay
  // capitals.
  EXPECT_EQ(FaraDiacritice(platform::Utf8ToAnsi("Şerban Ştefănescu Ţîţ Ânâ")), "Serban Stefanescu Tit Ana");
  EXPECT_EQ(FaraDiacritice(platform::Utf8ToAnsi("şăâîţ")), "saait");
  // Percents are held in ten-thousandths: 150000 is 15 and 10250 is 1,025. The decimal sign is a
  // comma and trailing zeros are dropped.
  EXPECT_EQ(TextProcent(150000), "15");
  EXPECT_EQ(TextProcent(125000), "12,5");
  EXPECT_EQ(TextProcent(10250), "1,025");
  EXPECT_EQ(TextProcent(0), "0");
  // A bonus percent column: the percent and its sign before the value.
  EXPECT_EQ(CelulaProcent("?", "1.200"), "?% 1.200");
  EXPECT_EQ(CelulaProcent(TextProcent(125000), "350"), "12,5% 350");
  // ProcentulSporului gives an empty text when the employment does not list the bonus; the value
  // then stands alone, with no sign before it.
  EXPECT_EQ(CelulaProcent("", "350"), "350");
}

TEST(NumeScurte, WrittenToTempAndReadBackFromThereFirst) {
  testsupport::TempRoot root;
  // With neither file present the lists come back empty, without an error.
  EXPECT_TRUE(CitesteNumeScurte().Nume.empty());
  TNumeScurte n;
  // The second name carries a Romanian letter, bars and a comma, which must all survive the trip,
  // because short names are later matched by the full column name.
  n.Nume = {"Salar de baza", platform::Utf8ToAnsi("Contribuţie CAS (9,50%)|1410|4")};
  n.Scurte = {"Salar", "CAS"};
  // The older place is read while the new one is missing.
  ScrieNumeScurte(n);
  const QByteArray scris = root.ReadFile(QStringLiteral("C:\\Temp\\SalarNAS.BIN"));
  root.WriteFile(QStringLiteral("C:\\SalarNAS.BIN"), scris);
  QFile::remove(root.Native(QStringLiteral("C:\\Temp\\SalarNAS.BIN")));
  TNumeScurte c = CitesteNumeScurte();
  EXPECT_EQ(c.Nume, n.Nume);
  EXPECT_EQ(c.Scurte, n.Scurte);
  // The file starts with the comment in the typed value stream (tag 6 or 12).
  EXPECT_TRUE(scris.contains(kComentariuNumeScurte));
  // Both files exist after this write and the older one still says "Salar", so reading "S" shows
  // that the one in Temp is tried first.
  n.Scurte[0] = "S";
  ScrieNumeScurte(n);
  EXPECT_EQ(CitesteNumeScurte().Scurte[0], "S");
  // A damaged file leaves both lists empty.
  root.WriteFile(QStringLiteral("C:\\Temp\\SalarNAS.BIN"), scris.left(scris.size() - 3));
  // The older file is still whole at this point, so empty lists also show that a damaged new file
  // does not fall back to it.
  c = CitesteNumeScurte();
  EXPECT_TRUE(c.Nume.empty());
  EXPECT_TRUE(c.Scurte.empty());
}

// The lone dash sends the text to standard output. A run that does not end properly gives an empty
// string, and the contains checks that use it then fail.
QString TextPdf(const QString& pdf) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  if (!testsupport::WaitForEnd(p)) return {};
  return QString::fromUtf8(p.readAllStandardOutput());
}

class FluturasiTextScoala : public test::DocumenteScoala {
 protected:
  void SetUp() override {
    DocumenteScoala::SetUp();
    stat->ActualizeazaColoanele(0, false);
  }
  // Releasing Form12 writes the short names to their file, so it comes before the base class takes
  // the school down.
  void TearDown() override {
    ElibereazaFerestreleFluturasilor();
    DocumenteScoala::TearDown();
  }
};

TEST_F(FluturasiTextScoala, EachAnswerWritesWhereItSays) {
  struct Caz {
    const char* Raspuns;
    bool Tiparit, Discheta;
  };
  const Caz cazuri[] = {{"1", true, false}, {"2", false, false}, {"3", false, true}};
  // Makes a folder for drive A: under the temporary root; without it the diskette answer ends in
  // the file error checked further down.
  platform::ForceDirectories(QStringLiteral("A:\\"));
  const QString pdf = root.Native(QStringLiteral("C:\\Pdf"));
  QDir().mkpath(pdf);
  testsupport::ScopedEnv pdfuri{"QUENDEL_PDF", pdf.toUtf8().constData()};
  for (const Caz& c : cazuri) {
    QDir(pdf).removeRecursively();
    QDir().mkpath(pdf);
    // Removed before each case, so a diskette file found afterwards was written by this answer.
    QFile::remove(root.Native(QStringLiteral("A:\\fluturasi.txt")));
    testsupport::ScopedEnv raspuns{"QUENDEL_ANSWERS", c.Raspuns};
    // Comes after the variable is set, so that no answer left from the previous case is used in
    // this one.
    platform::ResetHeadlessAnswers();
    test::Stderr err;
    TCerereLuna cerere;
    // Variants 0 and 1 are the graphic slips; from 2 to 5 the number also says how many text slips
    // stand side by side.
    cerere.Varianta = 3;
    ASSERT_TRUE(RuleazaComandaLunii(ComandaFluturasi, cerere));
    const QStringList l = err.Linii();
    // Answer 2 leaves only the window and the question; the other two add a closing message. The
    // std::string makes this a comparison of text and not of two pointers.
    ASSERT_EQ(l.size(), c.Raspuns == std::string("2") ? 2 : 3) << l.join('\n').toStdString();
    EXPECT_EQ(l[0], QStringLiteral("WIN|Selectie angajati"));
    EXPECT_EQ(l[1], QStringLiteral("MSG|Quendel|Doriti sa listati la imprimanta?"));
    // The slip file is written whatever the answer is, and printing or the diskette comes on top
    // of it.
    const QByteArray text = root.ReadFile(QStringLiteral("C:\\FLUTURASI QUENDEL.TXT"));
    ASSERT_FALSE(text.isEmpty());
    // "Da" prints the slips and says where they went; nothing is left in a
    // file named after a printer port.
    const QStringList tiparite = QDir(pdf).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    EXPECT_EQ(tiparite.size(), c.Tiparit ? 1 : 0) << c.Raspuns;
    EXPECT_FALSE(platform::FileExists(QStringLiteral("C:\\LPT1")));
    if (c.Tiparit && !tiparite.isEmpty()) {
      EXPECT_TRUE(l[2].contains(QStringLiteral("Documentul a fost salvat ca PDF"))) << l[2].toStdString();
      const QString pagini = TextPdf(QDir(pdf).filePath(tiparite.front()));
      if (!qEnvironmentVariableIsEmpty("QUENDEL_TEST_PNG"))
        QFile::copy(QDir(pdf).filePath(tiparite.front()),
                    qEnvironmentVariable("QUENDEL_TEST_PNG") + QStringLiteral("/fluturasi_text.pdf"));
      EXPECT_TRUE(pagini.contains(QStringLiteral("Salar conform grilei"))) << pagini.left(400).toStdString();
      // U+2554 is the double top left corner, seen here after the DOS frame bytes have been turned
      // into Unicode for printing.
      EXPECT_TRUE(pagini.contains(QString(QChar(0x2554)))) << "the slips' frames";
      for (int i = 0; i < stat->ListaAngajati().NumarAngajati(); ++i) {
        const AnsiString nume = FaraDiacritice(stat->ListaAngajati().GetAngajat(i)->Inregistrare()->GetNume1());
        EXPECT_TRUE(pagini.contains(QString::fromStdString(nume))) << nume;
      }
    }
    EXPECT_EQ(platform::FileExists(QStringLiteral("A:\\fluturasi.txt")), c.Discheta) << c.Raspuns;
    if (c.Discheta) {
      EXPECT_EQ(root.ReadFile(QStringLiteral("A:\\fluturasi.txt")), text);
      EXPECT_EQ(l[2], QStringLiteral("MSG|Quendel|Fluturasii au fost salvati pe discheta, in fisierul A:\\fluturasi.txt."));
    }
  }
  // Without a diskette the file error is shown; the slips stay in their file.
  QDir(root.Native(QStringLiteral("A:\\"))).removeRecursively();
  {
    testsupport::ScopedEnv raspuns{"QUENDEL_ANSWERS", "3"};
    platform::ResetHeadlessAnswers();
    test::Stderr err;
    TCerereLuna cerere;
    cerere.Varianta = 3;
    // The command returns true even though the diskette copy fails; the failure is told only by
    // the message.
    ASSERT_TRUE(RuleazaComandaLunii(ComandaFluturasi, cerere));
    const QStringList l = err.Linii();
    ASSERT_EQ(l.size(), 3) << l.join('\n').toStdString();
    EXPECT_TRUE(l[2].startsWith(QString::fromUtf8("MSG|Quendel|Fişierul \"A:\\fluturasi.txt\" nu poate fi creat: folderul nu există.")))
        << l[2].toStdString();
  }
  // Three slips side by side: the first line holds three top borders.
  const QByteArray text = root.ReadFile(QStringLiteral("C:\\FLUTURASI QUENDEL.TXT"));
  if (!qEnvironmentVariableIsEmpty("QUENDEL_TEST_PNG")) {
    QFile f(qEnvironmentVariable("QUENDEL_TEST_PNG") + QStringLiteral("/fluturasi_text.txt"));
    if (f.open(QIODevice::WriteOnly)) f.write(text);
  }
  const QByteArray prima = text.left(text.indexOf("\r\n"));
  // 0xC9 is the top left corner in the DOS code page, and each box opens with exactly one, so
  // three corners mean three slips in the row.
  EXPECT_EQ(prima.count(char(0xC9)), 3);
  // The variant asked for is left in the options window as its number of slips.
  EXPECT_EQ(Form13().Edit1->text(), QStringLiteral("3"));
  // Every employee's name without Romanian letters, and his number.
  for (int i = 0; i < stat->ListaAngajati().NumarAngajati(); ++i) {
    const AnsiString nume = FaraDiacritice(stat->ListaAngajati().GetAngajat(i)->Inregistrare()->GetNume1());
    EXPECT_TRUE(text.contains(QByteArray::fromStdString(nume))) << nume;
  }
}

// The text slips fill the landscape sheet across (they took its left third):
// the widest row of slips ends near the right edge, inside the sheet, and no
// word is below its bottom, for two to five slips side by side.
TEST_F(FluturasiTextScoala, TheSlipsFillTheLandscapeSheetAcross) {
  const QString pdf = root.Native(QStringLiteral("C:\\Pdf"));
  testsupport::ScopedEnv pdfuri{"QUENDEL_PDF", pdf.toUtf8().constData()};
  for (int pePagina = 2; pePagina <= 5; ++pePagina) {
    SCOPED_TRACE(pePagina);
    QDir(pdf).removeRecursively();
    QDir().mkpath(pdf);
    testsupport::ScopedEnv raspuns{"QUENDEL_ANSWERS", "1"};
    platform::ResetHeadlessAnswers();
    test::Stderr err;
    TCerereLuna cerere;
    cerere.Varianta = pePagina;
    ASSERT_TRUE(RuleazaComandaLunii(ComandaFluturasi, cerere));
    const QStringList tiparite = QDir(pdf).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    ASSERT_EQ(tiparite.size(), 1);
    const QString fisier = QDir(pdf).filePath(tiparite.front());
    QProcess p;
    // With -bbox pdftotext lists the pages and every word with its coordinates, which is what the
    // two patterns below pick out.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), fisier, QStringLiteral("-")});
    ASSERT_TRUE(testsupport::WaitForEnd(p));
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    const QRegularExpression pagina(QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\">"));
    const QRegularExpression cuvant(
        QStringLiteral("<word xMin=\"([-\\d.]+)\" yMin=\"([-\\d.]+)\" xMax=\"([-\\d.]+)\" yMax=\"([-\\d.]+)\">"));
    // Takes the size of the first page only, while the words below come from all pages, so the
    // test relies on every sheet being the same size.
    const auto m = pagina.match(html);
    ASSERT_TRUE(m.hasMatch());
    const double w = m.captured(1).toDouble(), h = m.captured(2).toDouble();
    EXPECT_GT(w, h) << "landscape";
    // Right and bottom edges are kept as maxima over all words; the widest row decides, and a
    // short last row does no harm.
    double dreapta = 0, jos = 0;
    for (auto it = cuvant.globalMatch(html); it.hasNext();) {
      const auto c = it.next();
      dreapta = std::max(dreapta, c.captured(3).toDouble());
      jos = std::max(jos, c.captured(4).toDouble());
    }
    // On a sheet 842 points wide, some word must end beyond 757.8. The half point allowed below
    // absorbs rounding.
    EXPECT_GT(dreapta, 0.9 * w);
    EXPECT_LE(dreapta, w + 0.5);
    EXPECT_LE(jos, h + 0.5);
    if (pePagina == 2) test::PaginaPng(fisier, QStringLiteral("fluturasi_text"));
  }
}

TEST_F(FluturasiTextScoala, ShortNamesFollowTheColumnNamesAndReachTheFile) {
  TForm12& f = Form12();
  f.Incarca();
  const int n = stat->LiniaDeCalcul.Count();
  // One row for each column of the calculation line: the row number first, then the full name,
  // then the short name.
  ASSERT_EQ(f.Grid->rowCount(), n);
  ASSERT_GT(n, 2);
  EXPECT_EQ(f.Grid->item(0, 0)->text(), QStringLiteral("1"));
  // A column with no short name yet starts with its full name.
  EXPECT_EQ(platform::ToAnsi(f.Grid->item(1, 2)->text()), stat->LiniaDeCalcul.Coloana(1).NumeColoana);
  // Only the short names are typed: only they are marked.
  for (int r = 0; r < n; ++r) {
    EXPECT_EQ(f.Grid->item(r, 2)->background().color(), printing::CuloareEditabila()) << r;
    EXPECT_EQ(f.Grid->item(r, 1)->background().style(), Qt::NoBrush) << r;
  }
  f.Grid->item(1, 2)->setText(QStringLiteral("Scurt"));
  // Releasing the windows is what saves the typed names; nothing else here asks for a write. The
  // reference f must not be used after this, so the last check calls Form12() again.
  ElibereazaFerestreleFluturasilor();
  const TNumeScurte c = CitesteNumeScurte();
  // The two lists run in parallel: the place of the full name in Nume is the place of its short
  // name in Scurte.
  const auto it = std::find(c.Nume.begin(), c.Nume.end(), stat->LiniaDeCalcul.Coloana(1).NumeColoana);
  ASSERT_NE(it, c.Nume.end());
  EXPECT_EQ(c.Scurte[size_t(it - c.Nume.begin())], "Scurt");
  // A new window takes the short name back by the column's name.
  EXPECT_EQ(Form12().NumeScurteColoane()[1], "Scurt");
}

TEST_F(FluturasiTextScoala, TheOptionsWindowChecksTheNumber) {
  test::Stderr err;
  TForm13& f = Form13();
  f.Edit1->setText(QStringLiteral("x2"));
  f.Listeaza();
  EXPECT_EQ(err.Linii(), QStringList{QStringLiteral("MSG|Quendel|Valoarea „x2” din câmpul „Numărul fluturaşilor pe pagină” nu este "
                                                   "un număr întreg.")});
  // The number is checked before anything is written, so a refused value leaves no slip file.
  EXPECT_FALSE(platform::FileExists(QStringLiteral("C:\\FLUTURASI QUENDEL.TXT")));
  // An empty field is not refused: it becomes 0, which LiniiFluturasiText treats like one slip a
  // row.
  f.Edit1->setText(QString());
  f.Listeaza();
  EXPECT_EQ(f.Edit1->text(), QStringLiteral("0"));
  EXPECT_TRUE(platform::FileExists(QStringLiteral("C:\\FLUTURASI QUENDEL.TXT")));
}

}  // namespace
}  // namespace month

namespace month {
namespace {

TEST_F(FluturasiTextScoala, ABonusPercentByTheVariantOfTheEmployment) {
  data::TListaSporuri& lista = *stat->ListaSporuri();
  auto s = std::make_unique<data::TSpor>();
  s->Inregistrare()->SetNumeSpor1("Spor de proba");
  // The order of these pushes gives the variant numbers used below: 0 is a plain amount, 1 a
  // percent, 2 a percent by steps.
  s->Variante.push_back(std::make_unique<data::TMetodaCalculSporValoareSimpla>(5000));
  auto procent = std::make_unique<data::TMetodaCalculSporProcent>();
  procent->InregistrareProcent()->SetProcent1(125000);
  s->Variante.push_back(std::move(procent));
  auto trepte = std::make_unique<data::TMetodaCalculSporProcentLista>();
  // Two steps that meet without a gap: 0 to 120 gives 5 percent, 121 to 9999 gives 15.
  trepte->SetNumarRinduri(2);
  trepte->SetDeLa(0, 0);
  trepte->SetPinaLa(0, 120);
  trepte->SetProcent(0, 50000);
  trepte->SetDeLa(1, 121);
  trepte->SetPinaLa(1, 9999);
  trepte->SetProcent(1, 150000);
  s->Variante.push_back(std::move(trepte));
  // The list takes ownership and s is empty from here on; the new bonus is the last one, hence the
  // index below.
  lista.Add(std::move(s));
  const int32_t index = lista.NumarSporuri() - 1;

  data::TAngajat& a = *stat->ListaAngajati().GetAngajat(0);
  // The bonus is hung on the basic teaching post, so the first employee must be a teacher.
  ASSERT_TRUE(a.EsteDidactic());
  data::TIncadrareDidacticaSimpla& inc = *a.GetFunctiaDidacticaBaza();
  // Not listed by his employment: no percent.
  EXPECT_EQ(ProcentulSporului(*stat, a, index), "");
  const int32_t k = inc.NumarSporuri();
  // The list is lengthened before the new place is filled, and the bonuses already there keep
  // their positions.
  inc.SetNumarSporuri(k + 1);
  // The employment refers to a bonus by its name, so this text must match the one given to
  // SetNumeSpor1.
  inc.SetNumeSpor(k, "Spor de proba");
  inc.SetVariantaSpor(k, 0);
  // Variant 0 is an amount, so there is no percent to show and the question mark takes its place.
  EXPECT_EQ(ProcentulSporului(*stat, a, index), "?");
  inc.SetVariantaSpor(k, 1);
  EXPECT_EQ(ProcentulSporului(*stat, a, index), "12,5");
  inc.SetVariantaSpor(k, 2);
  // Read from the employee, so the expected step follows the demo data: 120 still gives 5 and 121
  // gives 15.
  const int32_t vechime = a.Vechime()->VechimeLaCatedra();
  EXPECT_EQ(ProcentulSporului(*stat, a, index), vechime <= 120 ? "5" : "15") << vechime;
}

}  // namespace
}  // namespace month
