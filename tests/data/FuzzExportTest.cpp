// The fuzz pass of the monthly export reader: the demo school's export file,
// rebuilt value by value from its reviewed trace, mutated with a fixed seed
// and read in process, each under the watchdog; every mutation ends in a
// reading or the reader's one message. QUENDEL_FUZZ_ITERATIONS mutations (a few hundred by default).
#include <gtest/gtest.h>

#include <QFile>
#include <random>

#include "AngajatTestSupport.h"
#include "data/FisierExport.h"
#include "tests/data/FuzzMutatii.h"
#include "tests/support/TestSupport.h"

using namespace data;

namespace {

// The export of the demo school as its writer wrote it: the trace holds one
// line per value ("i32: v :: label", "i64: v :: label", "b: TRUE label",
// "s: text :: label"), in code page 1250.
QByteArray ExportulDemo() {
  QFile f(testsupport::SourceDir() + QStringLiteral("/tests/shell/golden/export_demo_trace.txt"));
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QList<QByteArray> linii = f.readAll().split('\n');
  return monthtest::Written([&](TWriter& w) {
    for (const QByteArray& linie : linii) {
      if (linie.isEmpty()) continue;
      const qsizetype capat = linie.lastIndexOf(" :: ");
      const QByteArray valoare = linie.mid(linie.indexOf(' ') + 1, capat < 0 ? -1 : capat - linie.indexOf(' ') - 1);
      if (linie.startsWith("i32: "))
        w.WriteInteger(valoare.toInt());
      else if (linie.startsWith("i64: "))
        w.WriteInt64(valoare.toLongLong());
      else if (linie.startsWith("b: "))
        w.WriteBoolean(linie.startsWith("b: TRUE"));
      else if (linie.startsWith("s: "))
        w.WriteString(AnsiString(valoare.constData(), static_cast<size_t>(valoare.size())));
    }
  });
}

}  // namespace

TEST(FuzzExport, EveryMutationOfTheDemosExportReadsOrGivesTheReadersMessage) {
  testsupport::TempRoot root;
  const QString cale = QStringLiteral("C:\\Temp\\zev.export");
  const QByteArray demo = ExportulDemo();
  ASSERT_FALSE(demo.isEmpty()) << "the demo's export trace is missing";
  root.WriteFile(cale, demo);
  {
    // The rebuilt file is the demo's: it reads whole.
    TFisierExport f(cale);
    EXPECT_EQ(f.An, 2008);
    EXPECT_EQ(f.Luna, 10);
    EXPECT_EQ(f.NumarAngajati(), 12);
  }
  fuzz::Watchdog watchdog("zev.export");
  const int numar = fuzz::NumarIteratii(300);
  int citite = 0, refuzate = 0;
  for (int n = 0; n < numar; ++n) {
    std::mt19937 aleator(static_cast<uint32_t>(2000000 + n));
    root.WriteFile(cale, fuzz::Mutat(demo, aleator));
    const auto guard = watchdog.Input(n);
    try {
      TFisierExport f(cale);
      ++citite;
    } catch (const platform::Exception& e) {
      ++refuzate;
      EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Eroare la preluarea fisierului "))) << n;
    } catch (const std::exception& e) {
      ADD_FAILURE() << "mutation " << n << ": " << e.what();
    }
  }
  EXPECT_GT(citite, 0);
  EXPECT_GT(refuzate, 0);
  std::printf("%d mutations of the export: %d read, %d refused\n", numar, citite, refuzate);
}
