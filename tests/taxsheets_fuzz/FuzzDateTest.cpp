// The fuzz pass of the tax-sheet program's "date.txt": the reviewed sheets
// file and a line of the older layout, mutated with a fixed seed and loaded
// as the program loads it at start, each under the watchdog. Every mutation
// loads (and then saves and loads again) or ends in the reader's failure
// with the whole file kept aside; never a crash, a hang or another kind of
// exception. QUENDEL_FUZZ_ITERATIONS mutations (a few hundred by default).
#include <gtest/gtest.h>

#include <random>

#include "platform/Exceptions.h"
#include "taxsheets/DocFise.h"
#include "tests/data/FuzzMutatii.h"
#include "tests/taxsheets/TaxTestSupport.h"

using namespace taxsheets;

namespace {

// A field of a line (between commas) replaced by an edge text.
QByteArray CampSchimbat(QByteArray b, std::mt19937& aleator) {
  static const char* const texte[] = {"",           "-1",         "99999999999999999999", "#", "##X", "#A,B#", "1e9",
                                      "31/02/2010", "99/99/9999", "-99999999999",         ",", "0,00"};
  QList<qsizetype> virgule;
  for (qsizetype i = 0; i < b.size(); ++i)
    if (b[i] == ',') virgule << i;
  if (virgule.size() < 2) return b;
  const qsizetype k = static_cast<qsizetype>(aleator() % static_cast<uint32_t>(virgule.size() - 1));
  const qsizetype de = virgule[k] + 1, la = virgule[k + 1];
  return b.left(de) + texte[aleator() % std::size(texte)] + b.mid(la);
}

}  // namespace

TEST(FuzzDate, EveryMutationOfTheSheetsFileLoadsOrIsKeptAside) {
  taxtest::DocumentTest t;
  testsupport::ScopedEnv headless("QUENDEL_HEADLESS", "1");
  const QString fisier = DirectorProgram() + QStringLiteral("date.txt");
  const QByteArray original = taxtest::Fixture("fise.txt") + taxtest::Fixture("linie_veche.txt");
  ASSERT_FALSE(original.isEmpty()) << "the sheets fixture is missing";
  fuzz::Watchdog watchdog("date.txt");
  const int numar = fuzz::NumarIteratii(300);
  int citite = 0, refuzate = 0;
  for (int n = 0; n < numar; ++n) {
    std::mt19937 aleator(static_cast<uint32_t>(4000000 + n));
    QByteArray b = original;
    for (int k = 0, m = 1 + static_cast<int>(aleator() % 3); k < m; ++k)
      b = aleator() % 2 ? CampSchimbat(b, aleator) : fuzz::Mutat(b, aleator);
    t.root.WriteFile(fisier, b);
    platform::DeleteFile(fisier + QStringLiteral(".corupt"));
    const auto guard = watchdog.Input(n);
    TDocFise doc;
    DocumentFise() = &doc;
    bool citit = false;
    try {
      IncarcaDocumentul();
      citit = true;
      ++citite;
    } catch (const platform::Exception&) {
      ++refuzate;
      EXPECT_EQ(t.root.ReadFile(fisier + QStringLiteral(".corupt")), b) << "mutation " << n;
    } catch (const std::exception& e) {
      ADD_FAILURE() << "mutation " << n << ": " << e.what();
    }
    if (citit) {
      // What loads saves and loads again, whole.
      try {
        SalveazaDocumentul();
        TDocFise inapoi;
        DocumentFise() = &inapoi;
        IncarcaDocumentul();
        EXPECT_EQ(inapoi.Fise().Numar(), doc.Fise().Numar()) << "mutation " << n;
      } catch (const std::exception& e) {
        ADD_FAILURE() << "mutation " << n << " loaded, then: " << e.what();
      }
    }
    DocumentFise() = &t.doc;
  }
  EXPECT_GT(citite, 0);
  EXPECT_GT(refuzate, 0);
  std::printf("%d mutations of date.txt: %d loaded, %d refused\n", numar, citite, refuzate);
}
