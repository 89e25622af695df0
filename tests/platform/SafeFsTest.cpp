// The folder layer and the writers on it, against what another user of a
// shared data folder may plant at the names they use: a link to a file
// outside, a dangling link, a link to a folder outside, a FIFO. Nothing
// outside changes, nothing waits (a FIFO opened blocking would hang the
// test), and every refusal names what it found.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "platform/AtomicFile.h"
#include "platform/Exceptions.h"
#include "platform/FolderLock.h"
#include "platform/MessageSink.h"
#include "platform/Paths.h"
#include "platform/SafeFs.h"
#include "tests/platform/StderrCapture.h"
#include "tests/support/Planted.h"
#include "tests/support/TestSupport.h"

namespace safe_fs_test {

using namespace platform;
using testsupport::AllPlants;
using testsupport::Plant;
using testsupport::PlantName;

namespace {

const QString kFolder = "C:\\Quendel\\Date\\";
const QStringList kNames = {"salar.bin", "lista angajati.bin", "luna curenta.bin"};

QStringList Paths() {
  QStringList p;
  for (const QString& n : kNames) p << kFolder + n;
  return p;
}

FileContents Contents(const QByteArray& tag) {
  FileContents c;
  for (const QString& n : kNames) c.emplace_back(kFolder + n, tag + " " + n.toUtf8());
  return c;
}

// The names in the data folder, links and FIFOs included.
QStringList Entries(const testsupport::TempRoot& root) {
  return QDir(root.Native(kFolder))
      .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

}  // namespace

// A link or a FIFO in the place of a file the writers replace is named and
// left alone, for the single-file writer and the group save alike.
TEST(SafeFs, AnObjectInATargetsPlaceIsRefusedAndLeftAlone) {
  const std::vector<std::pair<const char*, std::function<void()>>> writers = {
      {"single file", [] { WriteFileAtomically(kFolder + "salar.bin", "new"); }},
      {"group", [] { WriteFilesTogether(Contents("new")); }},
  };
  for (const auto& [writer, write] : writers)
    for (Plant p : AllPlants()) {
      testsupport::TempRoot root;
      testsupport::Outside outside;
      for (const QString& n : kNames) root.WriteFile(kFolder + n, "old");
      const QString target = root.Native(kFolder + "salar.bin");
      ASSERT_TRUE(QFile::remove(target));
      ASSERT_TRUE(testsupport::PlantAt(target, p, outside));
      const QByteArray before = outside.Hash();
      try {
        write();
        ADD_FAILURE() << writer << ", " << PlantName(p) << ": written";
      } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().contains("se află"))
            << writer << ", " << PlantName(p) << ": " << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains("salar.bin")) << e.Message().toStdString();
      }
      EXPECT_EQ(outside.Hash(), before) << writer << ", " << PlantName(p);
      EXPECT_EQ(testsupport::KindAt(target), testsupport::PlantedKind(p)) << writer << ", " << PlantName(p);
      // Nothing else was written: the other files are the old ones and no
      // temporary stays.
      EXPECT_EQ(root.ReadFile(kFolder + "luna curenta.bin"), "old");
      EXPECT_EQ(Entries(root), (QStringList{"lista angajati.bin", "luna curenta.bin", "salar.bin"}))
          << writer << ", " << PlantName(p);
    }
}

// The temporaries are created exclusively under names nobody can guess:
// objects planted at every name an earlier version would have used (the
// save's name is in the lock file, process ids come in order) neither stop
// the save nor let it write through them.
TEST(SafeFs, ObjectsAtThePredictableTemporaryNamesAreNeverWrittenThrough) {
  for (Plant p : AllPlants()) {
    testsupport::TempRoot root;
    testsupport::Outside outside;
    for (const QString& n : kNames) root.WriteFile(kFolder + n, "old");
    const QString save = SaveName();
    QStringList planted;
    for (const QString& n : kNames) {
      planted << n + "." + save + ".new" << n + "." + save + ".partial" << n + ".partial" << n + ".new";
    }
    planted << "salar.bin." + save + ".commit"
            << "salar.bin." + save + ".commit.new";
    for (const QString& n : planted)
      ASSERT_TRUE(testsupport::PlantAt(root.Native(kFolder + n), p, outside)) << n.toStdString();
    const QByteArray before = outside.Hash();

    WriteFilesTogether(Contents("group"));
    WriteFileAtomically(kFolder + "salar.bin", "single");

    EXPECT_EQ(outside.Hash(), before) << PlantName(p);
    EXPECT_EQ(root.ReadFile(kFolder + "salar.bin"), "single") << PlantName(p);
    EXPECT_EQ(root.ReadFile(kFolder + "luna curenta.bin"), "group luna curenta.bin") << PlantName(p);
    for (const QString& n : planted)
      EXPECT_EQ(testsupport::KindAt(root.Native(kFolder + n)), testsupport::PlantedKind(p))
          << PlantName(p) << " at " << n.toStdString();
    // The sweeps of a start see them (a dangling link too) and leave them.
    QStringList left;
    RemoveInterruptedWrites(root.Native(kFolder), &left);
    const GroupRecovery r = RecoverGroup(Paths());
    left << r.Left;
    for (const QString& n : planted)
      EXPECT_TRUE(left.contains(root.Native(kFolder + n))) << PlantName(p) << ": " << n.toStdString() << " not named";
    EXPECT_EQ(outside.Hash(), before) << PlantName(p);
  }
}

// The temporaries of a save carry its name and random digits: two saves of
// one process never use the same names.
TEST(SafeFs, TemporaryNamesCarryTheSaveAndRandomDigits) {
  testsupport::TempRoot root;
  ASSERT_TRUE(ForceDirectories(kFolder));
  QStringList seen;
  struct Recorder {
    explicit Recorder(QStringList& seen) {
      SetFsRecorder([&seen](FsOp op, const QString& path) {
        if (op == FsOp::Create) seen << QFileInfo(path).fileName();
      });
    }
    ~Recorder() { SetFsRecorder({}); }
  };
  {
    Recorder recorder(seen);
    WriteFileAtomically(kFolder + "salar.bin", "1");
    WriteFileAtomically(kFolder + "salar.bin", "2");
    WriteFilesTogether(Contents("g"));
  }
  ASSERT_GE(seen.size(), 6);
  QStringList unique = seen;
  unique.removeDuplicates();
  EXPECT_EQ(unique.size(), seen.size()) << seen.join(", ").toStdString();
  const QRegularExpression digits("\\.([0-9a-f]{12})\\.(partial|new|commit\\.new)$");
  QStringList random;
  for (const QString& n : seen) {
    EXPECT_EQ(SaveNameIn(n), SaveName()) << n.toStdString();
    const QRegularExpressionMatch m = digits.match(n);
    EXPECT_TRUE(m.hasMatch()) << n.toStdString();
    random << m.captured(1);
  }
  // The files of one group save share its digits.
  random.removeDuplicates();
  ASSERT_GE(random.size(), 3);
  // Nobody can tell the next name from the last one: random digits share
  // about one position in sixteen, never most of them as a count or a
  // process id followed by a count would; nor do they hold the process id.
  const QString pid = QString::number(::getpid()), pidHex = QString::number(::getpid(), 16);
  for (int i = 0; i < random.size(); ++i) {
    EXPECT_FALSE(random[i].contains(pid) || random[i].contains(pidHex)) << random[i].toStdString();
    if (i == 0) continue;
    int same = 0;
    for (int k = 0; k < 12; ++k) same += random[i][k] == random[i - 1][k];
    EXPECT_LE(same, 8) << random[i - 1].toStdString() << " then " << random[i].toStdString();
  }
}

// A temporary is created exclusively: a link put at its name between the
// moment the name is chosen and the create (another user of a shared folder
// racing the save) is never opened, written through or replaced. The
// single-file writer takes another name and goes through; a group save,
// whose files share one name of the save, stops with the old files whole.
// (A FIFO there is the waiting tests' case: an open that is not exclusive
// would hang on it.)
TEST(SafeFs, ATemporaryIsCreatedExclusivelyEvenAtANameTakenAtTheLastMoment) {
  for (bool grup : {false, true})
    for (Plant p : {Plant::LinkToFile, Plant::DanglingLink, Plant::LinkToFolder}) {
      SCOPED_TRACE(std::string(grup ? "group save, " : "single file, ") + PlantName(p));
      testsupport::TempRoot root;
      testsupport::Outside outside;
      for (const QString& n : kNames) root.WriteFile(kFolder + n, "old");
      const QByteArray before = outside.Hash();
      QStringList planted;
      // The layer records a create before it makes the file: the object
      // goes there at that moment, at the first temporary's name.
      SetFsRecorder([&](FsOp op, const QString& path) {
        if (op != FsOp::Create || !planted.isEmpty() || !path.contains(QStringLiteral(".~"))) return;
        if (testsupport::PlantAt(path, p, outside)) planted << path;
      });
      bool scris = true;
      try {
        if (grup)
          WriteFilesTogether(Contents("group"));
        else
          WriteFileAtomically(kFolder + "salar.bin", "single");
      } catch (const Exception&) {
        scris = false;
      }
      SetFsRecorder({});
      EXPECT_FALSE(planted.isEmpty());
      EXPECT_EQ(outside.Hash(), before);
      for (const QString& at : planted)
        EXPECT_EQ(testsupport::KindAt(at), testsupport::PlantedKind(p)) << at.toStdString();
      if (!grup) {
        EXPECT_TRUE(scris);
        EXPECT_EQ(root.ReadFile(kFolder + "salar.bin"), "single");
      }
      for (const QString& n : kNames) {
        const QByteArray now = root.ReadFile(kFolder + n);
        EXPECT_TRUE(now == "old" || now == "group " + n.toUtf8() || (!grup && n == "salar.bin")) << n.toStdString();
      }
    }
}

// A marker never names a file the program keeps: the lock, a kept copy of a
// damaged file, an export. Such a marker is discarded and nothing it names is
// touched.
TEST(SafeFs, AMarkerNamingAKeptFileIsDiscarded) {
  for (const QString& kept :
       {QString("quendel.lock"), QString("salar.bin.corupt"), QString("salar.bin.corupt.3"), QString("zev.export")}) {
    testsupport::TempRoot root;
    for (const QString& n : kNames) root.WriteFile(kFolder + n, "old");
    root.WriteFile(kFolder + kept, "kept");
    const QByteArray forged = "forged";
    root.WriteFile(kFolder + kept + ".~altul~1.new", forged);
    root.WriteFile(kFolder + "salar.bin.~altul~1.commit",
                   kept.toUtf8() + "\t" + QByteArray::number(forged.size()) + "\t" + MarkerDigest(forged) + "\n");
    RecoverGroup(Paths());
    EXPECT_EQ(root.ReadFile(kFolder + kept), "kept") << kept.toStdString();
    EXPECT_FALSE(QFile::exists(root.Native(kFolder + "salar.bin.~altul~1.commit"))) << kept.toStdString();
  }
}

// The layer itself: a folder reached through a link is not opened, a FIFO
// is not read, a tree is removed without going through its links, a walk
// visits each folder once.
TEST(SafeFs, FoldersFilesTreesAndWalks) {
  testsupport::TempRoot root;
  testsupport::Outside outside;
  const QByteArray before = outside.Hash();
  const QString d = root.Native(kFolder);
  ASSERT_TRUE(QDir().mkpath(d + "/tree/inner"));
  root.WriteFile(kFolder + "tree\\inner\\f.txt", "f");
  for (Plant p : AllPlants()) {
    const QString at = d + "/tree/" + PlantName(p);
    ASSERT_TRUE(testsupport::PlantAt(at, p, outside));
    // No object of another kind is taken for a regular file or a folder.
    QFile f;
    EXPECT_FALSE(OpenForReading(f, at)) << PlantName(p);
    EXPECT_EQ(errno, p == Plant::Fifo ? kErrorSpecial : (p == Plant::DanglingLink ? kErrorLink : kErrorLink))
        << PlantName(p);
    EXPECT_EQ(SafeDir::Open(at), nullptr) << PlantName(p);
  }
  // A loop of links below: the walk ends, each folder once.
  ASSERT_EQ(::symlink(QFile::encodeName(d).constData(), QFile::encodeName(d + "/tree/inner/up").constData()), 0);
  QStringList walked;
  WalkFolders(d, [&](const SafeDir& folder, const std::vector<SafeDir::Entry>&) { walked << folder.Path(); });
  walked.sort();
  EXPECT_EQ(walked,
            (QStringList{QDir::cleanPath(d), QDir::cleanPath(d) + "/tree", QDir::cleanPath(d) + "/tree/inner"}));
  // Every entry is listed, the dangling link too.
  const std::unique_ptr<SafeDir> tree = SafeDir::Open(d + "/tree");
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(tree->List().size(), AllPlants().size() + 1);
  EXPECT_EQ(tree->KindOf(PlantName(Plant::DanglingLink)), FsKind::Link);
  // A tree removed: what the program made goes, every planted object stays
  // as it was (with the folder that holds it), and RemoveTree says so.
  EXPECT_FALSE(RemoveTree(d + "/tree"));
  EXPECT_EQ(testsupport::KindAt(d + "/tree/inner/f.txt"), '-');
  EXPECT_EQ(testsupport::KindAt(d + "/tree/inner/up"), 'l');
  for (Plant p : AllPlants()) EXPECT_NE(testsupport::KindAt(d + "/tree/" + PlantName(p)), '-') << PlantName(p);
  EXPECT_FALSE(RemoveFile(d + "/tree/" + PlantName(Plant::DanglingLink)));
  EXPECT_EQ(errno, kErrorLink);
  EXPECT_EQ(testsupport::KindAt(d + "/tree/" + PlantName(Plant::DanglingLink)), 'l');
  EXPECT_EQ(outside.Hash(), before);
  // A folder on the way that is a link is not entered.
  ASSERT_EQ(::symlink(QFile::encodeName(outside.Path()).constData(), QFile::encodeName(d + "/via").constData()), 0);
  EXPECT_EQ(SafeDir::Open(d + "/via/folder"), nullptr);
  EXPECT_EQ(errno, kErrorLink);
  EXPECT_FALSE(MakeFolders(d + "/via/new"));
  EXPECT_THROW(WriteFileAtomically(kFolder + "via\\secret.bin", "x"), EFCreateError);
  EXPECT_FALSE(DeleteFile(kFolder + "via\\secret.bin"));
  EXPECT_EQ(outside.Hash(), before);
}

// The log is the file $QUENDEL_FS_LOG names at each call: a line goes to
// the log named when it was written, never to one named before or after.
TEST(SafeFs, EachLineGoesToTheLogNamedWhenItIsWritten) {
  testsupport::TempRoot root;
  const QString first = root.Root() + "/first.log", second = root.Root() + "/second.log";
  struct stat st {};
  const auto look = [&](const char* log, const QString& name) {
    testsupport::ScopedEnv env("QUENDEL_FS_LOG", QFile::encodeName(root.Root() + '/' + log));
    LookAtPath(root.Root() + '/' + name, &st);
  };
  look("first.log", "a");
  look("second.log", "b");
  look("first.log", "c");
  look("second.log", "d");
  const auto lines = [](const QString& log) {
    QFile f(log);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts) : QStringList();
  };
  const QString r = QDir::cleanPath(root.Root());
  EXPECT_EQ(lines(first), (QStringList{"look\t" + r + "/a", "look\t" + r + "/c"}));
  EXPECT_EQ(lines(second), (QStringList{"look\t" + r + "/b", "look\t" + r + "/d"}));
}

// The recording seam: every path the layer creates, opens, renames (both
// names), removes, lists or looks at, one line each, appended to
// $QUENDEL_FS_LOG.
TEST(SafeFs, EveryPathTouchedIsRecorded) {
  testsupport::TempRoot root;
  const QString log = root.Root() + "/fs.log";
  ASSERT_TRUE(ForceDirectories(kFolder));
  {
    testsupport::ScopedEnv env("QUENDEL_FS_LOG", QFile::encodeName(log));
    WriteFilesTogether(Contents("g"));
    QFile f;
    ASSERT_TRUE(OpenForReading(f, root.Native(kFolder + "salar.bin")));
    ASSERT_TRUE(DeleteFile(kFolder + "salar.bin"));
  }
  QFile f(log);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QStringList lines = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
  const QString d = QDir::cleanPath(root.Native(kFolder));
  auto has = [&](const QString& op, const QString& name) {
    for (const QString& l : lines)
      if (l.startsWith(op + "\t" + d + "/" + name)) return true;
    return false;
  };
  for (const QString& n : kNames) {
    EXPECT_TRUE(has("create", n + "." + SaveName() + ".")) << n.toStdString();
    EXPECT_TRUE(has("rename", n)) << n.toStdString();
  }
  EXPECT_TRUE(has("create", "salar.bin." + SaveName() + "."));  // the marker's temporary
  EXPECT_TRUE(has("delete", "salar.bin." + SaveName() + "."));  // the marker
  EXPECT_TRUE(has("open", "salar.bin"));
  EXPECT_TRUE(has("delete", "salar.bin"));
  EXPECT_TRUE(lines.contains("list\t" + d));  // the folder itself, listed by the recovery
  // The layer's own looks: what stands at a name before its removal, and the
  // folder reached on the way to a file.
  EXPECT_TRUE(lines.contains("look\t" + d + "/salar.bin"));
  EXPECT_TRUE(lines.contains("look\t" + d));
  for (const QString& l : lines) {
    const QStringList fields = l.split('\t');
    ASSERT_EQ(fields.size(), 2) << l.toStdString();
    EXPECT_TRUE(QStringList({"create", "open", "rename", "delete", "list", "mkdir", "look"}).contains(fields[0]));
    EXPECT_TRUE(fields[1].startsWith('/')) << l.toStdString();
  }
}

// Whether a right is missing is asked of the layer: a look at the name,
// recorded, that never follows a link standing there.
TEST(SafeFs, ARightAskedForIsALookOfTheLayer) {
  testsupport::TempRoot root;
  ASSERT_TRUE(ForceDirectories(kFolder));
  root.WriteFile(kFolder + "salar.bin", "x");
  const QString d = QDir::cleanPath(root.Native(kFolder));
  ASSERT_EQ(::symlink("/nothing/at/all", QFile::encodeName(d + "/link").constData()), 0);
  QStringList looks;
  SetFsRecorder([&looks](FsOp op, const QString& path) {
    if (op == FsOp::Look) looks << path;
  });
  const std::unique_ptr<SafeDir> dir = SafeDir::Open(d);
  ASSERT_NE(dir, nullptr);
  EXPECT_EQ(dir->Access("salar.bin", R_OK | W_OK), 0);
  EXPECT_EQ(dir->Access(".", W_OK), 0);
  EXPECT_EQ(dir->Access("missing", R_OK), ENOENT);
  // The link itself is looked at, not the nothing it names.
  EXPECT_EQ(dir->Access("link", F_OK), 0);
  SetFsRecorder({});
  for (const QString& name : QStringList{d + "/salar.bin", d, d + "/missing", d + "/link"})
    EXPECT_TRUE(looks.contains(name)) << name.toStdString();
}

// A failed save names its cause in Romanian and says whether the new set was
// already decided (its marker written): then some files may be the new ones.
TEST(SafeFs, AFailedSaveNamesItsCauseInRomanian) {
  testsupport::TempRoot root;
  for (const QString& n : kNames) root.WriteFile(kFolder + n, "old");
  // The calls of a group save of three files: a write and a sync each (6),
  // the marker's (8), its rename (9), then one rename per file: the third
  // file's rename fails after the marker.
  SetWriteFault([](int call, qint64 size) { return call == 12 ? -1 : size; });
  try {
    WriteFilesTogether(Contents("new"));
    ADD_FAILURE() << "saved";
  } catch (const EWriteError& e) {
    // The file it stopped at and why, then what the disk holds.
    EXPECT_TRUE(e.Message().contains(QStringLiteral("Fişierul \"C:\\Quendel\\Date\\luna curenta.bin\" nu poate fi "
                                                    "scris: eroare de citire sau scriere a discului.\r\nPe disc, "
                                                    "fişierele \"salar.bin\" şi \"lista angajati.bin\" sunt deja cele noi")))
        << e.what();
  }
  SetWriteFault({});
  EXPECT_TRUE(LastGroupSaveDecided());
  EXPECT_EQ(root.ReadFile(kFolder + "salar.bin"), "new salar.bin");
  EXPECT_EQ(root.ReadFile(kFolder + "luna curenta.bin"), "old");
  // The next start completes the set from the marker.
  EXPECT_TRUE(RecoverGroup(Paths()).Completed);
  EXPECT_EQ(root.ReadFile(kFolder + "luna curenta.bin"), "new luna curenta.bin");
  // Before the marker: not decided.
  SetWriteFault([](int call, qint64 size) { return call == 1 ? -1 : size; });
  EXPECT_THROW(WriteFilesTogether(Contents("new")), EWriteError);
  SetWriteFault({});
  EXPECT_FALSE(LastGroupSaveDecided());
  EXPECT_EQ(RomanianReason(ENOSPC), QStringLiteral("discul este plin (nu mai are spaţiu liber)"));
  EXPECT_FALSE(RomanianReason(ELOOP).contains("Too many"));
}

// What stands in a name's place is named by the layer itself, whichever
// road met it: each object once however often it is met, another object put
// in its place again, and an error that quotes the same text is not shown
// beside the layer's message.
TEST(SafeFs, ALinkOrFifoIsNamedOnceForEachObjectAndNeverTwiceWithItsError) {
  testsupport::TempRoot root;
  testsupport::Outside outside;
  testsupport::ScopedEnv headless("QUENDEL_HEADLESS", "1");
  const QString d = root.Native(kFolder);
  ASSERT_TRUE(QDir().mkpath(d));
  const QString at = d + "/salar.bin";
  auto mesaje = [](const QByteArray& text) { return QString::fromUtf8(text).count(QStringLiteral("MSG|")); };
  {
    ASSERT_TRUE(testsupport::PlantAt(at, testsupport::Plant::LinkToFile, outside));
    testsupport::StderrCapture err;
    QFile f;
    EXPECT_FALSE(OpenForReading(f, at));
    EXPECT_FALSE(OpenForReading(f, at));
    EXPECT_FALSE(RemoveFile(at));
    const QByteArray text = err.Text();
    EXPECT_EQ(mesaje(text), 1) << text.toStdString();
    EXPECT_TRUE(text.contains("C:\\Quendel\\Date\\salar.bin")) << text.toStdString();
  }
  EXPECT_EQ(testsupport::KindAt(at), 'l');
  {
    // Another object in its place: named again; the save's refusal quotes
    // the layer's text and is shown once with it.
    ASSERT_EQ(::unlink(QFile::encodeName(at).constData()), 0);
    ASSERT_TRUE(testsupport::PlantAt(at, testsupport::Plant::Fifo, outside));
    testsupport::StderrCapture err;
    try {
      WriteFileAtomically(kFolder + "salar.bin", "x");
      ADD_FAILURE() << "written over a FIFO";
    } catch (const EFCreateError& e) {
      ShowMessage(e.Message());
    }
    const QByteArray text = err.Text();
    EXPECT_EQ(mesaje(text), 1) << text.toStdString();
  }
  EXPECT_EQ(testsupport::KindAt(at), 'p');
}

// A message that quotes what the layer named (a step's refusal wrapped in
// its own words: "left out of the export", "not saved") says its own part
// and describes the object no second time, whether the layer's message was
// shown before it (headless) or waits for the event under way to end (a
// window session).
TEST(SafeFs, AMessageQuotingANamedObjectDescribesItOnce) {
  struct Caz {
    const char* Ce;
    bool Fereastra;  // a window session: the layer's message is queued
  };
  for (const Caz& c : {Caz{"headless", false}, Caz{"window session", true}}) {
    SCOPED_TRACE(c.Ce);
    // What earlier cases of this program left queued is not this case's.
    QCoreApplication::processEvents();
    testsupport::TempRoot root;
    testsupport::Outside outside;
    testsupport::ScopedEnv headless("QUENDEL_HEADLESS", c.Fereastra ? "0" : "1");
    QStringList aratate;
    SetQuestionHandler([&aratate](const Question& q) {
      aratate << q.Lines.join('\n');
      return 1;
    });
    const QString d = root.Native(kFolder);
    ASSERT_TRUE(QDir().mkpath(d));
    const QString at = d + "/Export";
    ASSERT_TRUE(testsupport::PlantAt(at, testsupport::Plant::LinkToFolder, outside));
    testsupport::StderrCapture err;
    ReportForeignObject(at, FsKind::Link);
    const QString numit = ForeignObjectText(at, FsKind::Link);
    // Two steps that fail on it, each in its own words.
    ShowMessage(QStringLiteral("Unitatea \"A\" nu a fost inclusă în export.\r\n") + numit);
    ShowMessage(QStringLiteral("Fişierele nu au putut fi salvate: ") + numit);
    QCoreApplication::processEvents();
    SetQuestionHandler({});
    for (const QString& linie : QString::fromUtf8(err.Text()).split('\n'))
      if (linie.startsWith("MSG|")) aratate << linie;
    EXPECT_EQ(aratate.filter(QString::fromUtf8("legătură")).size(), 1) << aratate.join('\n').toStdString();
    EXPECT_EQ(aratate.filter("nu a fost inclusă în export").size(), 1) << aratate.join('\n').toStdString();
    EXPECT_EQ(aratate.filter("nu au putut fi salvate").size(), 1) << aratate.join('\n').toStdString();
    EXPECT_EQ(aratate.size(), c.Fereastra ? 2 : 3) << aratate.join('\n').toStdString();
  }
}

// A file the programs append to or write in place that has another name too
// (a hard link to a file outside the drive folders, as "C:\\Quendel\\debug.txt"
// may be) is refused and named once: nothing reaches the file outside. A
// file with one name is appended to and written as before.
TEST(SafeFs, AFileWithASecondNameIsNeitherAppendedToNorWrittenInPlace) {
  testsupport::TempRoot root;
  testsupport::ScopedEnv headless("QUENDEL_HEADLESS", "1");
  QTemporaryDir outside;
  const QString secret = outside.filePath("secret.txt");
  {
    QFile f(secret);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("outside");
  }
  const std::unique_ptr<SafeDir> d = SafeDir::Open(root.Native("C:\\Quendel"));
  ASSERT_NE(d, nullptr);
  ASSERT_EQ(::link(QFile::encodeName(secret).constData(), QFile::encodeName(d->PathOf("debug.txt")).constData()), 0);
  testsupport::StderrCapture err;
  EXPECT_LT(d->OpenAppend("debug.txt"), 0);
  EXPECT_EQ(errno, kErrorSecondName);
  EXPECT_LT(d->OpenAppend("debug.txt"), 0);
  QFile inPlace;
  EXPECT_FALSE(OpenForWriting(inPlace, d->PathOf("debug.txt"), /*create=*/false));
  EXPECT_EQ(errno, kErrorSecondName);
  const QString text = QString::fromUtf8(err.Text());
  EXPECT_EQ(text.count("MSG|"), 1) << text.toStdString();
  EXPECT_TRUE(text.contains(QString::fromUtf8("\"C:\\Quendel\\debug.txt\" se află un fişier care are şi alte nume")))
      << text.toStdString();
  QFile f(secret);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("outside"));
  // With one name again (the outside file's own name gone), appended to.
  f.close();
  ASSERT_TRUE(QFile::remove(secret));
  const int fd = d->OpenAppend("debug.txt");
  EXPECT_GE(fd, 0);
  if (fd >= 0) ::close(fd);
}

}  // namespace safe_fs_test

namespace safe_fs_test {

// A rename onto a name where a link or a FIFO stands neither replaces it nor
// passes it over in silence: a month's copy renamed into place is refused,
// and a search for a free name (a new PDF's "_1", "_2"...) goes on to the
// next, both naming the object once and leaving it as it was.
TEST(SafeFs, ARenameOntoALinkOrFifoNamesItAndLeavesItAlone) {
  for (const bool replace : {true, false})
    for (Plant p : AllPlants()) {
      testsupport::TempRoot root;
      testsupport::Outside outside;
      testsupport::ScopedEnv headless("QUENDEL_HEADLESS", "1");
      root.WriteFile(kFolder + "copie.nou", "new");
      const QString target = root.Native(kFolder + "copie.Z");
      ASSERT_TRUE(testsupport::PlantAt(target, p, outside));
      const QByteArray before = outside.Hash();
      const std::unique_ptr<SafeDir> d = SafeDir::Open(root.Native(kFolder));
      ASSERT_NE(d, nullptr);
      testsupport::StderrCapture err;
      errno = 0;
      EXPECT_FALSE(d->RenameTo("copie.nou", *d, "copie.Z", replace)) << replace << ", " << PlantName(p);
      const int error = errno;
      const QString text = QString::fromUtf8(err.Text());
      if (replace)
        EXPECT_TRUE(error == kErrorLink || error == kErrorSpecial) << PlantName(p) << ": " << error;
      else
        EXPECT_EQ(error, EEXIST) << PlantName(p);
      EXPECT_EQ(text.count("MSG|"), 1) << replace << ", " << PlantName(p) << ": " << text.toStdString();
      EXPECT_TRUE(text.contains("C:\\Quendel\\Date\\copie.Z")) << text.toStdString();
      EXPECT_EQ(testsupport::KindAt(target), testsupport::PlantedKind(p)) << replace << ", " << PlantName(p);
      EXPECT_EQ(outside.Hash(), before) << replace << ", " << PlantName(p);
      EXPECT_EQ(root.ReadFile(kFolder + "copie.nou"), "new");
    }
  // A file of the program's own at the name: replaced as ever, or kept
  // without a word by a rename that must not replace it.
  testsupport::TempRoot root;
  testsupport::ScopedEnv headless("QUENDEL_HEADLESS", "1");
  root.WriteFile(kFolder + "a", "a");
  root.WriteFile(kFolder + "b", "b");
  const std::unique_ptr<SafeDir> d = SafeDir::Open(root.Native(kFolder));
  ASSERT_NE(d, nullptr);
  testsupport::StderrCapture err;
  EXPECT_FALSE(d->RenameTo("a", *d, "b", /*replace=*/false));
  EXPECT_EQ(errno, EEXIST);
  EXPECT_TRUE(d->RenameTo("a", *d, "b", /*replace=*/true));
  EXPECT_EQ(root.ReadFile(kFolder + "b"), "a");
  EXPECT_FALSE(err.Text().contains("MSG|")) << err.Text().toStdString();
}

}  // namespace safe_fs_test
