// Every file operation inside the drive folders goes through the folder
// layer (platform/SafeFs.h): the one place where a link is never followed, a
// special file never waited on, what stands in a name's place is named, and
// every path touched is recorded (the recorded-names test plants links and
// FIFOs at each of them). A source of the programs outside the platform
// layer that hands a path to the class library or the C library would pass
// the layer by, unseen by that test. This test reads the programs' sources
// and names every such line. A use that never reaches a drive folder says
// so with the words "outside the drive folders" on its line or the line
// before.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

namespace platform {
namespace {

TEST(StratulFisierelor, NoSourceOutsideTheLayerHandsAPathToTheLibraries) {
  const QString radacina = QStringLiteral(QUENDEL_SOURCE_ROOT);
  // By path: opened, made, listed, renamed, removed or changed.
  const QRegularExpression pePath(QStringLiteral(
      R"(QFile::(remove|rename|copy|exists|setPermissions|link|resize)\(|\bQFile\s+\w+\(|\bQDir\s+\w+\(|)"
      R"(\bQDir\(\)\.|\.(entryList|entryInfoList|mkpath|mkdir|rmdir|removeRecursively)\(|\bQDirIterator\s+\w+|)"
      R"(std::(rename|remove)\(|\bfopen\(|std::[io]?fstream|std::ofstream|std::ifstream|setOutputFileName\(|setFileName\(|)"
      R"(\bQSaveFile\b|\bQLockFile\b|\bQTemporaryFile\s+\w+\(|::(open|openat|unlink|rename|mkdir|symlink)\()"));
  QStringList gasite;
  int citite = 0;
  for (const char* folder :
       {"apps", "calculation", "data", "employees", "foundation", "month", "printing", "shell", "taxsheets"}) {
    QDirIterator it(radacina + QLatin1Char('/') + QLatin1String(folder), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString cale = it.next();
      // The generator of the record classes runs at build time, on the sources.
      if (cale.contains(QLatin1String("/data/generator/"))) continue;
      QFile f(cale);
      ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << cale.toStdString();
      ++citite;
      const QStringList linii = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
      for (int i = 0; i < linii.size(); ++i) {
        const QString linie = linii[i].trimmed();
        if (linie.startsWith(QLatin1String("//")) || !pePath.match(linie).hasMatch()) continue;
        const bool declarat = linie.contains(QLatin1String("outside the drive folders")) ||
                              (i > 0 && linii[i - 1].contains(QLatin1String("outside the drive folders")));
        if (!declarat) gasite << QStringLiteral("%1:%2: %3").arg(cale.mid(radacina.size() + 1)).arg(i + 1).arg(linie);
      }
    }
  }
  EXPECT_GT(citite, 100);
  EXPECT_TRUE(gasite.isEmpty()) << gasite.size() << " lines pass the folder layer by:\n"
                                << gasite.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
}  // namespace platform
