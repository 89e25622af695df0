// The program's own file keeps what it read: a "date.txt" written by another
// program saves back byte for byte while nothing changes, a sheet outside
// the base post keeps the deductions it holds, and only the tax-office file
// declares them as nothing.
#include <gtest/gtest.h>

#include "taxsheets/DocFise.h"
#include "taxsheets/FragmenteDate.h"
#include "tests/taxsheets/TaxTestSupport.h"

namespace datecitite {
using namespace taxsheets;
using namespace taxtest;

namespace {

const QString kDate = QStringLiteral("C:\\Quendel\\Ravenel\\date.txt");
const QString kFinante = QStringLiteral("C:\\Quendel\\Ravenel\\210_2010_1234567.txt");

// The lines of a file, without their ends.
QList<QByteArray> Linii(const QByteArray& text) {
  QList<QByteArray> r;
  for (QByteArray l : text.split('\n')) {
    if (l.endsWith('\r')) l.chop(1);
    if (!l.isEmpty()) r << l;
  }
  return r;
}

// A sheet line of a file, read into the current layout.
std::unique_ptr<TListaFF2005> Citeste(const QByteArray& linie) {
  auto l = std::make_unique<TListaFF2005>();
  CitesteLiniaDeDate(*l, linie.toStdString());
  return l;
}

long long Valoarea(const TListaFF2005& l, const std::string& nume) {
  const Valoare& v = l.CitesteValoarea(nume);
  return v.EsteNul() ? 0 : v.CaInt64();
}

}  // namespace

// The fixture is what another program might write: line ends of one
// character, texts in lower case, one with a Romanian letter, texts and
// months left empty instead of "##" and 0, a date without its zeros, a
// dependant's month marked "x", totals of its own, and a sheet outside the
// base post with the deductions the import brought.
TEST(DateCitite, AFileOfAnotherProgramSavesBackByteForByte) {
  const QByteArray fisier = Fixture("date_alt_program.txt");
  ASSERT_EQ(Linii(fisier).size(), 3);
  DocumentTest t;
  t.root.WriteFile(kDate, fisier);
  IncarcaDocumentul();
  ASSERT_EQ(t.doc.Fise().Numar(), 2);
  ASSERT_TRUE(t.doc.LiniiDeteriorate().empty());
  ASSERT_TRUE(SalveazaDocumentul());
  EXPECT_EQ(t.root.ReadFile(kDate), fisier);
  // Saved twice, and read again and saved: still the same bytes.
  ASSERT_TRUE(SalveazaDocumentul());
  EXPECT_EQ(t.root.ReadFile(kDate), fisier);
  {
    TDocFise alt;
    TDocFise* inainte = DocumentFise();
    DocumentFise() = &alt;
    alt.Incarca(kDate);
    SalveazaDocumentul();
    DocumentFise() = inainte;
    EXPECT_EQ(t.root.ReadFile(kDate), fisier);
  }

  // The tax-office file is made by the program's own writer, and declares
  // no deductions outside the base post; "date.txt" keeps them.
  const QList<QByteArray> finante = Linii(t.root.ReadFile(kFinante));
  ASSERT_EQ(finante.size(), 3);
  const auto declarata = Citeste(finante[2]);
  const auto pastrata = Citeste(Linii(fisier)[2]);
  for (int m = 1; m <= 12; ++m) {
    SCOPED_TRACE(m);
    EXPECT_EQ(Valoarea(*declarata, "ALTDED_" + std::to_string(m)), 0);
    EXPECT_EQ(Valoarea(*pastrata, "ALTDED_" + std::to_string(m)), 20);
    // Gross and base are declared as kept.
    EXPECT_EQ(Valoarea(*declarata, "VENIT_" + std::to_string(m)), Valoarea(*pastrata, "VENIT_" + std::to_string(m)));
    EXPECT_EQ(Valoarea(*declarata, "BRUT_" + std::to_string(m)), 800);
  }
  EXPECT_EQ(Valoarea(*declarata, "TOTAL_ALTE_DEDU"), 0);
  EXPECT_EQ(Valoarea(*declarata, "TOTAL_DEDU"), 0);
  EXPECT_TRUE(finante[1].contains("#POPESCU STEGAN#")) << finante[1].toStdString();
  EXPECT_TRUE(finante[1].contains(",01/03/2010,")) << finante[1].toStdString();
}

// A sheet outside the base post set to the base post keeps the deductions it
// read: "date.txt" and the tax-office file then declare them. The records
// not changed keep their lines as read.
TEST(DateCitite, ASheetOutsideTheBasePostKeepsItsDeductions) {
  const QByteArray fisier = Fixture("date_alt_program.txt");
  DocumentTest t;
  t.root.WriteFile(kDate, fisier);
  IncarcaDocumentul();
  ASSERT_EQ(t.doc.Fise().Numar(), 2);
  TInfoFisa& f = *t.doc.Fise().Fisa(1);
  ASSERT_FALSE(f.LaFunctiaDeBaza());
  for (int m = 1; m <= 12; ++m) EXPECT_EQ(f.ALTDED[size_t(m)], Valoare::DinInt64(20)) << m;
  f.TIP = Valoare::DinInt64(1);
  ASSERT_TRUE(SalveazaDocumentul());
  const QList<QByteArray> scrise = Linii(t.root.ReadFile(kDate));
  const QList<QByteArray> citite = Linii(fisier);
  ASSERT_EQ(scrise.size(), 3);
  EXPECT_EQ(scrise[0], citite[0]);
  EXPECT_EQ(scrise[1], citite[1]);
  EXPECT_NE(scrise[2], citite[2]);
  for (const QByteArray& linie : {scrise[2], Linii(t.root.ReadFile(kFinante))[2]}) {
    const auto l = Citeste(linie);
    EXPECT_EQ(Valoarea(*l, "TIP"), 1);
    EXPECT_EQ(Valoarea(*l, "ALTDED_7"), 20);
    EXPECT_EQ(Valoarea(*l, "TOTAL_ALTE_DEDU"), 240);
  }
}

}  // namespace datecitite
