// Every file operation inside the drive folders goes through the folder
// layer (platform/SafeFs.h): the one place where a link is never followed, a
// special file never waited on, what stands in a name's place is named, and
// every path touched is recorded (the recorded-names test plants links and
// FIFOs at each of them). A source of the programs outside the platform
// layer that hands a path to the class library or the C library would pass
// the layer by, unseen by that test. This test reads the programs' sources
// and names every such line. A use that never reaches a drive folder says
// so with the words "outside the drive folders" on its line or the line
// before. A call of a library that takes nothing but a path (the program
// started, the database engine), handed a path the layer has just looked at
// (no link on the way or at the name, no special file), or a call relative
// to a folder the layer opened, says "checked by the folder layer": the
// words name a window between the look and the call that the layer cannot
// close, and a reader can find each such call by them. The platform layer's other sources and the tools are read too:
// only the layer itself (platform/SafeFs) takes paths freely.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include "tests/support/TestSupport.h"

namespace platform {
namespace {

// The calls that take a path: the class library's file, folder, printer,
// database and library objects (a file or folder object made with
// parentheses or braces, or as a temporary), and the C library's calls
// that open, create, change, remove, list or start by name.
const QRegularExpression& PePath() {
  static const QRegularExpression re(QStringLiteral(
      R"(QFile::(remove|rename|copy|exists|setPermissions|link|resize|moveToTrash|symLinkTarget|permissions)\(|)"
      R"(\b(QFile|QDir|QSaveFile|QLockFile|QTemporaryFile|QTemporaryDir|QDirIterator|QStorageInfo|QLibrary|)"
      R"(QPluginLoader|QPdfWriter|QSettings)(\s+\w+\s*[({]|\s*[({]\s*[^)\s])|)"
      R"(\b(QTemporaryFile|QTemporaryDir)\s+\w+\s*;|)"
      R"((make_unique<|\bnew\s+)(QFile|QSaveFile|QLockFile|QTemporaryFile|QTemporaryDir|QLibrary|QPdfWriter)\b|)"
      R"(\bQDir\(\)\.|\bQDir::(exists|mkpath|remove|rename|setCurrent)\(|)"
      R"(\.(entryList|entryInfoList|mkpath|mkdir|rmdir|removeRecursively)\(|QFileInfo::exists\(|)"
      R"(std::(rename|remove)\(|\bfopen\(|\bfreopen\(|std::[io]?fstream\s+\w+|)"
      R"(setOutputFileName\(|setFileName\(|setDatabaseName\(|\bdlopen\(|)"
      R"(\bposix_spawnp?\(|::(open|openat|open64|creat|unlink|unlinkat|rename|renameat|renameat2|mkdir|mkdirat|rmdir|)"
      R"(symlink|symlinkat|link|linkat|truncate|opendir|chmod|chown|mkfifo|mknod|execv|execve|execvp|stat|utime|)"
      R"(utimensat)\()"));
  return re;
}

// What a file information object asks the file system (following a link):
// asked of an object made on the line, or of one named earlier in the file.
const QString kIntrebari = QStringLiteral(
    "exists|isDir|isFile|size|lastModified|lastRead|birthTime|metadataChangeTime|fileTime|isWritable|isReadable|"
    "isExecutable|isSymLink|isSymbolicLink|isJunction|isShortcut|isAlias|permission|permissions|canonicalFilePath|"
    "canonicalPath|owner|ownerId|group|groupId|isHidden|symLinkTarget|readSymLink|refresh|isRoot|isBundle");

// The lines of one source that hand a path to the libraries without a word
// that they never reach a drive folder.
QStringList LiniiPePath(const QString& text) {
  static const QRegularExpression intrebareAici(
      QStringLiteral(R"(\bQFileInfo\s*[({][^;]*\)\s*\.\s*(%1)\()").arg(kIntrebari));
  static const QRegularExpression declarat(QStringLiteral(R"(\bQFileInfo\s+(\w+)\s*[({])"));
  QStringList gasite;
  QStringList numite;  // file information objects named so far
  QRegularExpression intrebareNumit;
  const QStringList linii = text.split(QLatin1Char('\n'));
  for (int i = 0; i < linii.size(); ++i) {
    const QString linie = linii[i].trimmed();
    if (linie.startsWith(QLatin1String("//")) || linie.startsWith(QLatin1String("/*")) ||
        linie.startsWith(QLatin1Char('*')) || linie.startsWith(QLatin1String("#include")))
      continue;
    if (const QRegularExpressionMatch m = declarat.match(linie); m.hasMatch() && !numite.contains(m.captured(1))) {
      numite << QRegularExpression::escape(m.captured(1));
      intrebareNumit.setPattern(
          QStringLiteral(R"(\b(%1)\s*\.\s*(%2)\()").arg(numite.join(QLatin1Char('|')), kIntrebari));
    }
    const bool pePath = PePath().match(linie).hasMatch() || intrebareAici.match(linie).hasMatch() ||
                        (!numite.isEmpty() && intrebareNumit.match(linie).hasMatch());
    if (!pePath) continue;
    const auto spune = [&](const char* cuvinte) {
      return linie.contains(QLatin1String(cuvinte)) || (i > 0 && linii[i - 1].contains(QLatin1String(cuvinte)));
    };
    const bool declaratAfara = spune("outside the drive folders") || spune("checked by the folder layer");
    if (!declaratAfara) gasite << QStringLiteral("%1: %2").arg(i + 1).arg(linie);
  }
  return gasite;
}

// The scan itself recognises each way of taking a path; the lines that
// must pass are the ones that say why.
TEST(StratulFisierelor, TheScanRecognisesEveryCallThatTakesAPath) {
  const QStringList pePath = {
      QStringLiteral("QFile f{platform::NativePath(cale)};"),
      QStringLiteral("QFile f(platform::NativePath(cale));"),
      QStringLiteral("if (QFile(cale).open(QIODevice::ReadOnly)) {"),
      QStringLiteral("QDir d{cale};"),
      QStringLiteral("return QDir(cale).exists();"),
      QStringLiteral("if (QFileInfo::exists(cale)) return;"),
      QStringLiteral("if (QFileInfo(cale).isDir()) return;"),
      QStringLiteral("const QFileInfo info{cale};\nif (info.size() > 0) return;"),
      QStringLiteral("const QStorageInfo disc(cale);"),
      QStringLiteral("QSaveFile out(cale);"),
      QStringLiteral("QLockFile lock(cale);"),
      QStringLiteral("QTemporaryFile t(sablon);"),
      QStringLiteral("QTemporaryDir dir;"),
      QStringLiteral("privat_ = std::make_unique<QTemporaryDir>();"),
      QStringLiteral("QDirIterator it(cale);"),
      QStringLiteral("printer.setOutputFileName(cale);"),
      QStringLiteral("db.setDatabaseName(cale);"),
      QStringLiteral("void* h = ::dlopen(cale, RTLD_NOW);"),
      QStringLiteral("QLibrary lib(cale);"),
      QStringLiteral("std::ifstream in(cale);"),
      QStringLiteral("FILE* f = fopen(cale, \"r\");"),
      QStringLiteral("const int fd = ::open(cale, O_RDONLY);"),
      QStringLiteral("::renameat(a, b, c, d);"),
      QStringLiteral("::posix_spawn(&pid, cale, nullptr, nullptr, argv, environ);"),
  };
  for (const QString& linie : pePath) EXPECT_FALSE(LiniiPePath(linie).isEmpty()) << linie.toStdString();
  const QStringList fara = {
      QStringLiteral("buffer.open(QIODevice::ReadWrite);"),
      QStringLiteral("const QString nume = QFileInfo(cale).fileName();"),
      QStringLiteral("#include <QDirIterator>"),
      QStringLiteral("std::unique_ptr<QTemporaryDir> privat_;"),
      QStringLiteral("// QFile f{cale};"),
      QStringLiteral("QFile f(cale);  // a file outside the drive folders"),
  };
  for (const QString& linie : fara) EXPECT_TRUE(LiniiPePath(linie).isEmpty()) << linie.toStdString();
}

TEST(StratulFisierelor, NoSourceOutsideTheLayerHandsAPathToTheLibraries) {
  const QString radacina = QString::fromUtf8(testsupport::InSursa(""));
  QStringList gasite;
  int citite = 0;
  for (const char* folder : {"apps", "calculation", "data", "employees", "foundation", "month", "printing", "shell",
                             "taxsheets", "platform", "tools"}) {
    QDirIterator it(radacina + QLatin1Char('/') + QLatin1String(folder),
                    {QStringLiteral("*.cpp"), QStringLiteral("*.h"), QStringLiteral("*.c"), QStringLiteral("*.cc")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString cale = it.next();
      const QString relativ = cale.mid(radacina.size() + 1);
      // The generator of the record classes runs at build time, on the sources.
      if (relativ.startsWith(QLatin1String("data/generator/"))) continue;
      // The layer itself.
      if (relativ == QLatin1String("platform/SafeFs.cpp") || relativ == QLatin1String("platform/SafeFs.h")) continue;
      // The path mapping: it only reads names to map a Windows path, never
      // through a link.
      if (relativ == QLatin1String("platform/Paths.cpp")) continue;
      QFile f(cale);
      ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << cale.toStdString();
      ++citite;
      for (const QString& l : LiniiPePath(QString::fromUtf8(f.readAll()))) gasite << relativ + QLatin1Char(':') + l;
    }
  }
  EXPECT_GT(citite, 100);
  EXPECT_TRUE(gasite.isEmpty()) << gasite.size() << " lines pass the folder layer by:\n"
                                << gasite.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
}  // namespace platform
