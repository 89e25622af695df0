// The loader of the consolidation database, then the import over what it
// loaded: each month of a sheet equals the export's figures.
#include <gtest/gtest.h>

#include <map>

#include "platform/Firebird.h"
#include "platform/MessageSink.h"
#include "taxsheets/BazaCentralizator.h"
#include "taxsheets/PreluareFise.h"
#include "tests/taxsheets/TaxTestSupport.h"
#include "tools/centralizator/Centralizator.h"

using namespace taxsheets;
using namespace taxtest;
using centralizator::Angajat;
using centralizator::Export;

namespace {

// The export's columns: the fixed variables the import reads, a bonus and
// two deductions, the second off the tax.
std::vector<centralizator::Coloana> Coloane() {
  // The order here is the order of the values given to Persoana: the first value belongs to
  // 9999011, the last to 500001.
  return {{9999011, 999999, -1}, {9999023, 999999, -1}, {9999024, 999999, -1},  {9999025, 999999, -1},
          {9999026, 999999, -1}, {30000, 1330, 3006},   {200000, 1425, 980001}, {500001, 1425, 990002}};
}

// The vector v holds one value for each entry of Coloane, in the same order. FunctiaDeBaza is left
// at its default, and the tests that need it set it afterwards.
Angajat Persoana(const char* cnp, const char* nume, std::vector<int64_t> v, std::vector<std::string> intretinuti = {}) {
  Angajat a;
  a.CNP = cnp;
  a.Nume = nume;
  a.Strada = "Str. Mare";
  a.Valori = std::move(v);
  a.Intretinuti = std::move(intretinuti);
  return a;
}

}  // namespace

TEST(Centralizator, TheIndexFile) {
  testsupport::TempRoot root;
  root.WriteFile(
      QStringLiteral("C:\\Temp\\import_zev.txt"),
      "Scoala 1\r\nC:\\Quendel\\S1\\\r\n>C:\\Temp\\1_zev.export\r\n>C:\\Temp\\2_zev.export\r\nLiceu\r\nC:\\L\\\r\n");
  // A name line and a folder line open an institution, and the lines with ">" that follow belong
  // to it, stored without the sign. The second school has none and is still returned, with an
  // empty list.
  const auto r = centralizator::CitesteIndex(QStringLiteral("C:\\Temp\\import_zev.txt"));
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].Nume, "Scoala 1");
  EXPECT_EQ(r[0].Folder, "C:\\Quendel\\S1\\");
  EXPECT_EQ(r[0].Fisiere,
            (std::vector<QString>{QStringLiteral("C:\\Temp\\1_zev.export"), QStringLiteral("C:\\Temp\\2_zev.export")}));
  EXPECT_TRUE(r[1].Fisiere.empty());
}

TEST(Centralizator, LoadedStatementsImportAsTheirExportsSay) {
  DocumentTest t;
  platform::SetQuestionHandler([](const platform::Question&) { return 1; });
  const QString baza = QStringLiteral("C:\\Quendel\\Db\\C.FDB");
  centralizator::CreeazaBaza(baza);
  // Values: gross, net, deduction, tax, exempt, bonus, deduction, deduction off the tax.
  std::vector<Export> s1, s2;
  for (int m : {1, 2}) {
    Export e{2010, m, Coloane(), {}};
    e.Angajati.push_back(
        Persoana("1800101221144", "Pop Ion", {3000, 2200, 250, 312, 0, 100, 40, 25}, {"2900101221100"}));
    // An employee without a personal code: the checks at the end expect a sheet of type 2 with a
    // code supplied by the import.
    e.Angajati.push_back(Persoana("", "Fara Cnp", {1000, 800, 0, 128, 50, 0, 0, 0}));
    s1.push_back(e);
  }
  // The same person at a second school, in January only, so the import has to add the two
  // statements for that month.
  Export alta{2010, 1, Coloane(), {}};
  alta.Angajati.push_back(Persoana("1800101221144", "Pop Ion", {500, 400, 0, 64, 0, 0, 0, 7}));
  s2.push_back(alta);
  // A statement of another year. Its nines must not show up in any sum, and the second school is
  // listed below with "ian" alone.
  s2.push_back(Export{2009, 12, Coloane(), {Persoana("1800101221144", "Pop Ion", {9, 9, 9, 9, 9, 9, 9, 9})}});
  {
    QSqlDatabase db = platform::OpenFirebird(QStringLiteral("incarcare"), baza, taxsheets::TConexiuneBD{}.Params);
    centralizator::Incarcator inc(db);
    inc.AdaugaInstitutie({"Scoala 1", "C:\\S1\\", {}}, s1);
    inc.AdaugaInstitutie({"Scoala 2", "C:\\S2\\", {}}, s2);
    // Termina is called once, after the last institution and before the connection is closed.
    inc.Termina();
  }
  platform::CloseFirebird(QStringLiteral("incarcare"));

  QSqlDatabase db = platform::OpenFirebird(QStringLiteral("import"), baza, taxsheets::TConexiuneBD{}.Params);
  TOptiuniPreluare o;
  o.State = CitesteStatele(db);
  ASSERT_EQ(o.State.size(), 2u);
  EXPECT_EQ(o.State[0].LinieLista(), "Scoala 1: ian, feb");
  EXPECT_EQ(o.State[1].LinieLista(), "Scoala 2: ian");
  PreluareFise(db, o, t.doc);
  // This handle lives in the test's own scope, so it is emptied by hand before the connection is
  // closed by name.
  db = QSqlDatabase();
  platform::CloseFirebird(QStringLiteral("import"));
  platform::SetQuestionHandler({});

  // Two sheets for three people on the statements: "Pop Ion" has the same code at both schools and
  // gets a single sheet.
  ASSERT_EQ(t.doc.Fise().Numar(), 2);
  const TInfoFisa& a = *t.doc.Fise().Fisa(0);
  EXPECT_EQ(a.COD, I(1800101221144));
  EXPECT_EQ(a.DENUMIRE, T("Pop Ion"));
  EXPECT_EQ(a.TIP, I(1));
  // January: both statements; February: the first only.
  const long long brut[] = {0, 3500, 3000}, dedu[] = {0, 250, 250}, impozit[] = {0, 376, 312};
  // January is 1950 from the first school plus 400 from the second, 2350 in all; February is 1950.
  // The bonus of 100 and the deduction of 40 do not enter the base.
  const long long venit[] = {0, (2200 - 250 - 0) + (400 - 0 - 0), 2200 - 250};
  const long long alte[] = {0, 25 + 7, 25};  // only the deductions off the tax, and the exempt income
  // Months count from 1, so the first element of the arrays above only fills place 0.
  for (int m = 1; m <= 2; ++m) {
    EXPECT_EQ(a.BRUT[m], I(brut[m])) << m;
    EXPECT_EQ(a.DEDU[m], I(dedu[m])) << m;
    EXPECT_EQ(a.IMPOZIT[m], I(impozit[m])) << m;
    EXPECT_EQ(a.VENIT[m], I(venit[m])) << m;
    EXPECT_EQ(a.ALTDED[m], I(alte[m])) << m;
  }
  // A month without a statement stays at 0.
  EXPECT_EQ(a.BRUT[3], I(0));
  // The dependant comes with both the January and the February export, yet is listed once on the
  // sheet.
  ASSERT_EQ(a.PersoaneIntretinute.Numar(), 1);
  EXPECT_EQ(a.PersoaneIntretinute.Persoana(0)->CNP, I(2900101221100));
  const TInfoFisa& b = *t.doc.Fise().Fisa(1);
  EXPECT_EQ(b.COD, I(9870000000001));
  EXPECT_EQ(b.TIP, I(2));
  EXPECT_EQ(b.VENIT[1], I(800 - 0 - 50));
  // The deduction off the tax is 0 here, so the 50 is the exempt income alone, the same amount
  // that lowered the base to 750.
  EXPECT_EQ(b.ALTDED[1], I(50));
}

// The loader keeps each statement's word on the base post ("impozitat
// aici"), and the import types the sheets by it even above the ceiling of
// the personal deduction, where no deduction tells the posts apart.
TEST(Centralizator, TheBasePostOfTheExportTypesTheSheet) {
  DocumentTest t;
  QStringList mesaje;
  // The lines of a question are joined into one string, so that a name can be looked for in the
  // same question as the phrase that explains it.
  platform::SetQuestionHandler([&](const platform::Question& q) {
    mesaje << q.Lines.join(QLatin1Char('\n'));
    return 1;
  });
  const QString baza = QStringLiteral("C:\\Quendel\\Db\\C.FDB");
  centralizator::CreeazaBaza(baza);
  Export e{2010, 9, Coloane(), {}};
  // Gross 3.061 every time: the personal deduction is 0 at any post.
  Angajat laBaza = Persoana("1800101221144", "La Baza", {3061, 2200, 0, 352, 0, 0, 0, 15});
  // The three employees cover the three states of the flag: set to true, set to false, and left
  // unset for the last one. Their gross, net, deduction and tax are the same, so those figures
  // cannot tell them apart.
  laBaza.FunctiaDeBaza = true;
  Angajat inAfara = Persoana("2800101221140", "In Afara", {3061, 2200, 0, 352, 0, 0, 0, 0});
  inAfara.FunctiaDeBaza = false;
  e.Angajati = {laBaza, inAfara, Persoana("1800101221155", "Nu Se Stie", {3061, 2200, 0, 352, 0, 0, 0, 0})};
  {
    QSqlDatabase db = platform::OpenFirebird(QStringLiteral("incarcare"), baza, taxsheets::TConexiuneBD{}.Params);
    centralizator::Incarcator inc(db);
    inc.AdaugaInstitutie({"Scoala 1", "C:\\S1\\", {}}, {e});
    inc.Termina();
  }
  platform::CloseFirebird(QStringLiteral("incarcare"));
  {
    QSqlDatabase db = platform::OpenFirebird(QStringLiteral("import"), baza, taxsheets::TConexiuneBD{}.Params);
    TOptiuniPreluare o;
    o.State = CitesteStatele(db);
    PreluareFise(db, o, t.doc);
  }
  platform::CloseFirebird(QStringLiteral("import"));
  // The handler holds a reference to the local list mesaje, so it has to be removed before the
  // test returns.
  platform::SetQuestionHandler({});
  std::map<std::string, long long> tip;
  for (const TInfoFisa* f : t.doc.Fise().Elemente()) tip[f->DENUMIRE.CaText()] = f->TIP.CaInt64();
  // Without the export's word the sheet still gets type 1, the same as a known base post; the
  // difference is that the user is asked to check it.
  EXPECT_EQ(tip, (std::map<std::string, long long>{{"La Baza", 1}, {"In Afara", 2}, {"Nu Se Stie", 1}}));
  const QStringList deVerificat = mesaje.filter(QStringLiteral("verificati tipul"));
  // One question gathers the sheets to check, and it names only the employee whose flag was left
  // unset. The other two were typed by the export's word and need no check.
  ASSERT_EQ(deVerificat.size(), 1);
  EXPECT_TRUE(deVerificat[0].contains(QStringLiteral("Nu Se Stie (1800101221155)")));
  EXPECT_FALSE(deVerificat[0].contains(QStringLiteral("La Baza")));
  EXPECT_FALSE(deVerificat[0].contains(QStringLiteral("In Afara")));
}
