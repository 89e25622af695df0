/*
 * Checks a registry that lives in JSON files, one per root key, below the temporary root of the
 * test. A test sets up its TempRoot first, opens keys through TRegistry, writes values and then
 * looks at the result through the same object, a second object or the raw hive file. The hive file
 * is the state all of them share, so a change made by another object or another process has to
 * show at the next access. RegistryError turns a raised ERegistryException into its text, which
 * lets failures be compared like plain values. The last two tests belong together: the first
 * starts the second twice as child processes that write to one key at the same time.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include "platform/AtomicFile.h"
#include "platform/Exceptions.h"
#include "platform/Registry.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TestSupport.h"

using namespace platform;

namespace {

// The message of the registry error a call raises, "" when it raises none.
template <class F>
QString RegistryError(F&& f) {
  // Only ERegistryException is turned into text. Another kind of exception passes through and
  // fails the test that made the call.
  try {
    f();
  } catch (const ERegistryException& e) {
    return e.Message();
  }
  return QString();
}

// Takes a native path and goes past TRegistry, so the tests see the bytes on disk. A file that
// cannot be opened gives the same empty result as an empty one.
QByteArray ReadNative(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST(Registry, KeysAreFoundWithoutRegardToCaseAndRelativeToTheOpenKey) {
  testsupport::TempRoot root;
  TRegistry reg;
  EXPECT_EQ(reg.GetRootKey(), RootKey::HKEY_CURRENT_USER);
  // With false as the second argument a missing key is not created: the call returns false and no
  // key is open afterwards.
  EXPECT_FALSE(reg.OpenKey("Software\\Morvane\\Quendel", false));
  EXPECT_FALSE(reg.HasOpenKey());

  ASSERT_TRUE(reg.OpenKey("\\Software\\Morvane\\Quendel", true));
  EXPECT_EQ(reg.CurrentPath(), "Software\\Morvane\\Quendel");
  // Relative to the open key.
  ASSERT_TRUE(reg.OpenKey("General", true));
  EXPECT_EQ(reg.CurrentPath(), "Software\\Morvane\\Quendel\\General");
  // A leading backslash starts from the root; case does not matter and the
  // first spelling is kept.
  ASSERT_TRUE(reg.OpenKey("\\SOFTWARE\\morvane\\QUENDEL", false));
  // CurrentPath repeats the spelling of the request, while GetKeyNames below gives the stored one.
  EXPECT_EQ(reg.CurrentPath(), "SOFTWARE\\morvane\\QUENDEL");
  reg.CreateKey("statistica");
  reg.CreateKey("Custom Font");
  EXPECT_EQ(reg.CurrentPath(), "SOFTWARE\\morvane\\QUENDEL");  // CreateKey does not open
  // Key names come back sorted, not in the order of creation, which was General, statistica,
  // Custom Font.
  EXPECT_EQ(reg.GetKeyNames(), (QStringList{"Custom Font", "General", "statistica"}));
  EXPECT_TRUE(reg.HasSubKeys());
  EXPECT_TRUE(reg.KeyExists("GENERAL"));
  EXPECT_TRUE(reg.KeyExists("\\software\\Morvane"));
  // The leading backslash makes the search start at the root although a key is open, and Morvane
  // exists only below Software.
  EXPECT_FALSE(reg.KeyExists("\\Morvane"));

  reg.CloseKey();
  EXPECT_EQ(reg.CurrentPath(), "");
  // With no key open a relative path is taken from the root.
  EXPECT_TRUE(reg.KeyExists("Software\\Morvane\\Quendel\\General"));
  ASSERT_TRUE(reg.OpenKey("software\\morvane", false));
  EXPECT_EQ(reg.GetKeyNames(), QStringList{"Quendel"});
}

TEST(Registry, DeleteKeyTakesEveryKeyBelowIt) {
  testsupport::TempRoot root;
  TRegistry reg;
  ASSERT_TRUE(reg.OpenKey("\\Software\\Morvane\\Quendel\\General", true));
  reg.WriteString("Resolution", "600");
  reg.CloseKey();
  ASSERT_TRUE(reg.OpenKey("\\Software\\Morvane", false));
  // The name is relative to the open key, so this removes Software\Morvane\Quendel together with
  // its General subkey and the value in it.
  EXPECT_TRUE(reg.DeleteKey("quendel"));
  EXPECT_FALSE(reg.KeyExists("Quendel"));
  EXPECT_FALSE(reg.KeyExists("\\Software\\Morvane\\Quendel\\General"));
  // Deleting a key that is already gone returns false and raises nothing.
  EXPECT_FALSE(reg.DeleteKey("Quendel"));
  EXPECT_FALSE(reg.DeleteKey("\\"));  // the root stays
  // Made again, the key is empty.
  ASSERT_TRUE(reg.OpenKey("\\Software\\Morvane\\Quendel\\General", true));
  EXPECT_FALSE(reg.ValueExists("Resolution"));
}

TEST(Registry, ValuesAreTyped) {
  testsupport::TempRoot root;
  TRegistry reg;
  ASSERT_TRUE(reg.OpenKey("\\Software\\Morvane SOFT\\ZEV\\v2config", true));
  reg.WriteString("ListaAngajatiV2", "DA");
  reg.WriteInteger("MPA", -17);
  reg.WriteBool("Flag", true);
  // The length is given because the data begins with a zero byte, at which a plain C string would
  // end.
  reg.WriteBinaryData("Blob", QByteArray("\x00\x01\xff", 3));
  reg.WriteString("Empty", "");

  EXPECT_EQ(reg.ReadString("listaangajativ2"), "DA");
  EXPECT_EQ(reg.ReadInteger("mpa"), -17);
  EXPECT_TRUE(reg.ReadBool("FLAG"));
  EXPECT_EQ(reg.GetDataType("Flag"), RegDataType::rdInteger);  // a Boolean is a number
  EXPECT_EQ(reg.ReadInteger("Flag"), 1);
  EXPECT_EQ(reg.ReadBinaryData("Blob"), QByteArray("\x00\x01\xff", 3));
  char buffer[8] = {};
  // The buffer form returns the number of bytes stored, here 3, and accepts a buffer larger than
  // the data.
  EXPECT_EQ(reg.ReadBinaryData("Blob", buffer, sizeof buffer), 3);
  EXPECT_EQ(QByteArray(buffer, 3), QByteArray("\x00\x01\xff", 3));
  EXPECT_EQ(reg.ReadString("Empty"), "");

  EXPECT_EQ(reg.GetDataSize("ListaAngajatiV2"), 3);  // with the closing zero
  EXPECT_EQ(reg.GetDataSize("Empty"), 1);
  EXPECT_EQ(reg.GetDataSize("MPA"), 4);
  EXPECT_EQ(reg.GetDataSize("Blob"), 3);
  EXPECT_EQ(reg.GetDataSize("Missing"), -1);
  // Value names keep the order in which they were first written, unlike key names, which are
  // listed sorted.
  EXPECT_EQ(reg.GetValueNames(), (QStringList{"ListaAngajatiV2", "MPA", "Flag", "Blob", "Empty"}));

  // Rewriting under another spelling and type keeps the first name.
  reg.WriteInteger("LISTAANGAJATIV2", 5);
  EXPECT_EQ(reg.ReadInteger("ListaAngajatiV2"), 5);
  EXPECT_EQ(reg.GetValueNames().first(), "ListaAngajatiV2");

  EXPECT_TRUE(reg.DeleteValue("mpa"));
  EXPECT_FALSE(reg.ValueExists("MPA"));
  EXPECT_FALSE(reg.DeleteValue("MPA"));
}

TEST(Registry, ReadingAnotherTypeOrAMissingNumberRaises) {
  testsupport::TempRoot root;
  TRegistry reg;
  ASSERT_TRUE(reg.OpenKey("\\Software\\Test", true));
  reg.WriteString("Text", "12");
  reg.WriteString("Short", "1");
  reg.WriteInteger("Number", 12);
  reg.WriteBinaryData("Blob", QByteArray("abcd"));

  // Each read runs later, inside RegistryError. The lambdas hold reg by reference, so the table
  // must not outlive it.
  struct Case {
    const char* what;
    std::function<void()> read;
    QString message;
  };
  const std::vector<Case> cases = {
      {"number read as text", [&] { reg.ReadString("Number"); }, "Invalid data type for 'Number'"},
      {"binary read as text", [&] { reg.ReadString("Blob"); }, "Invalid data type for 'Blob'"},
      {"text read as number", [&] { reg.ReadInteger("Text"); }, "Invalid data type for 'Text'"},
      {"short text read as number", [&] { reg.ReadInteger("Short"); }, "Invalid data type for 'Short'"},
      {"text read as Boolean", [&] { reg.ReadBool("Text"); }, "Invalid data type for 'Text'"},
      {"number read as binary", [&] { reg.ReadBinaryData("Number"); }, "Invalid data type for 'Number'"},
      {"binary larger than the buffer",
       [&] {
         // The blob has four bytes and the buffer two: the read raises an error and does not cut
         // the data short.
         char b[2];
         reg.ReadBinaryData("Blob", b, 2);
       },
       "Invalid data type for 'Blob'"},
      {"missing number", [&] { reg.ReadInteger("Missing"); }, "Failed to get data for 'Missing'"},
      {"missing Boolean", [&] { reg.ReadBool("Missing"); }, "Failed to get data for 'Missing'"},
  };
  for (const Case& c : cases) EXPECT_EQ(RegistryError(c.read), c.message) << c.what;

  // Missing texts and binaries read as empty.
  EXPECT_EQ(reg.ReadString("Missing"), "");
  EXPECT_EQ(reg.ReadBinaryData("Missing"), QByteArray());
  char b[4];
  EXPECT_EQ(reg.ReadBinaryData("Missing", b, 4), 0);
}

TEST(Registry, WritesNeedAKeyOpenForWriting) {
  testsupport::TempRoot root;
  TRegistry reg;
  // With no key open a write raises, while the read on the next line just gives an empty text.
  EXPECT_EQ(RegistryError([&] { reg.WriteString("X", "1"); }), "Failed to set data for 'X'");
  EXPECT_EQ(reg.ReadString("X"), "");

  ASSERT_TRUE(reg.OpenKey("\\Software\\Morvane\\Home Debug", true));
  reg.WriteString("Debug", "Yes");
  EXPECT_FALSE(reg.OpenKeyReadOnly("\\Software\\Nothing"));
  ASSERT_TRUE(reg.OpenKeyReadOnly("\\software\\morvane\\home debug"));
  EXPECT_EQ(reg.ReadString("Debug"), "Yes");
  EXPECT_EQ(RegistryError([&] { reg.WriteInteger("Debug", 1); }), "Failed to set data for 'Debug'");
  // On a key opened read-only, DeleteValue reports the refusal by returning false, where the write
  // above raises.
  EXPECT_FALSE(reg.DeleteValue("Debug"));
  // Opening again for writing lifts the restriction.
  ASSERT_TRUE(reg.OpenKey("\\Software\\Morvane\\Home Debug", false));
  reg.WriteString("Debug", "No");
  EXPECT_EQ(reg.ReadString("Debug"), "No");

  // A key deleted through another object can no longer be written.
  TRegistry other;
  // reg still has Home Debug open while this second object deletes it. The open key does not keep
  // the stored one alive.
  ASSERT_TRUE(other.OpenKey("\\Software\\Morvane", false));
  ASSERT_TRUE(other.DeleteKey("Home Debug"));
  EXPECT_EQ(RegistryError([&] { reg.WriteString("Debug", "Yes"); }), "Failed to set data for 'Debug'");
  EXPECT_FALSE(reg.ValueExists("Debug"));
}

TEST(Registry, RootsAreSeparateReadableHives) {
  testsupport::TempRoot root;
  TRegistry user;
  ASSERT_TRUE(user.OpenKey("\\Software\\Morvane\\Quendel", true));
  user.WriteString("CODE", "ab12");
  TRegistry machine(RootKey::HKEY_LOCAL_MACHINE);
  EXPECT_FALSE(machine.KeyExists("\\Software\\Morvane\\Quendel"));
  ASSERT_TRUE(machine.OpenKey("\\Software\\Morvane\\Quendel", true));
  machine.WriteString("CODE", "cd34");
  EXPECT_EQ(user.ReadString("CODE"), "ab12");
  // Changing the root closes the open key, so the path must be opened again before CODE can be
  // read from the other hive.
  user.SetRootKey(RootKey::HKEY_LOCAL_MACHINE);
  EXPECT_FALSE(user.HasOpenKey());
  ASSERT_TRUE(user.OpenKey("\\Software\\Morvane\\Quendel", false));
  EXPECT_EQ(user.ReadString("CODE"), "cd34");

  EXPECT_EQ(RegistryHiveFile(RootKey::HKEY_CURRENT_USER), root.Root() + "/registry/HKCU.json");
  const QJsonDocument doc = QJsonDocument::fromJson(ReadNative(RegistryHiveFile(RootKey::HKEY_LOCAL_MACHINE)));
  ASSERT_TRUE(doc.isObject());
  EXPECT_EQ(doc.object().value("hive").toString(), "HKEY_LOCAL_MACHINE");
  EXPECT_TRUE(ReadNative(RegistryHiveFile(RootKey::HKEY_LOCAL_MACHINE)).contains("\"cd34\""));
}

TEST(Registry, AChangeOfTheHiveFileIsSeenAtTheNextAccess) {
  testsupport::TempRoot root;
  TRegistry reg;
  ASSERT_TRUE(reg.OpenKey("\\Software\\Test", true));
  reg.WriteInteger("N", 1);
  EXPECT_EQ(reg.ReadInteger("N"), 1);
  // As another program would leave it.
  const QString file = RegistryHiveFile(RootKey::HKEY_CURRENT_USER);
  QByteArray raw = ReadNative(file);
  // Guards the replacement below: if the text were not found, replace would change nothing and the
  // test would no longer check the conversion.
  ASSERT_TRUE(raw.contains("\"data\": 1"));
  raw.replace("\"data\": 1", "\"data\": 4294967295");
  WriteNativeFileAtomically(file, raw);
  // 4294967295 is 2^32 - 1, all 32 bits set, which read as a signed number is -1.
  EXPECT_EQ(reg.ReadInteger("N"), -1);  // an unsigned 32-bit number keeps its bits
}

TEST(Registry, ADamagedHiveIsKeptAsideAtTheFirstChange) {
  testsupport::TempRoot root;
  const QString file = RegistryHiveFile(RootKey::HKEY_CURRENT_USER);
  // Nothing has been written under this fresh root yet, so the folder of the hive file is made
  // before the damaged file is placed there.
  QDir().mkpath(QFileInfo(file).path());
  WriteNativeFileAtomically(file, "{ not a hive");
  TRegistry reg;
  // An unreadable hive counts as empty when it is only read; no error is raised.
  EXPECT_FALSE(reg.KeyExists("\\Software"));
  ASSERT_TRUE(reg.OpenKey("\\Software\\Test", true));
  reg.WriteString("A", "b");
  EXPECT_EQ(reg.ReadString("A"), "b");
  const QStringList aside = QDir(QFileInfo(file).path()).entryList({"HKCU.json.damaged-*"});
  // Exactly one copy: creating the key replaces the damaged file by a sound one, so the
  // WriteString after it sets nothing aside.
  ASSERT_EQ(aside.size(), 1);
  EXPECT_EQ(ReadNative(QFileInfo(file).path() + "/" + aside.first()), "{ not a hive");
}

TEST(Registry, AFailedWriteLeavesTheHiveAsItWas) {
  testsupport::TempRoot root;
  TRegistry reg;
  ASSERT_TRUE(reg.OpenKey("\\Software\\Test", true));
  reg.WriteString("Kept", "1");
  const QByteArray before = ReadNative(RegistryHiveFile(RootKey::HKEY_CURRENT_USER));
  // Two rounds, in which the hook answers -1 or 10 in place of the real size. A size of zero is
  // passed on unchanged.
  for (qint64 fault : {qint64(-1), qint64(10)}) {
    SetWriteFault([fault](int, qint64 size) { return size > 0 ? fault : size; });
    EXPECT_EQ(RegistryError([&] { reg.WriteString("Lost", "2"); }), "Failed to set data for 'Lost'");
    EXPECT_EQ(RegistryError([&] { reg.CreateKey("Sub"); }), "Failed to create key Sub");
    // The same failure shows in a different way here: OpenKey returns false, while WriteString and
    // CreateKey raise.
    EXPECT_FALSE(reg.OpenKey("Other", true));
    // The hook is taken away before the checks, so they run with normal writing and the next round
    // installs its own.
    SetWriteFault({});
    EXPECT_EQ(ReadNative(RegistryHiveFile(RootKey::HKEY_CURRENT_USER)), before);
    // Nor does this process see the change that was not written.
    EXPECT_FALSE(reg.ValueExists("Lost"));
    EXPECT_FALSE(reg.KeyExists("Sub"));
    EXPECT_EQ(reg.ReadString("Kept"), "1");
  }
}

// Two programs writing at once: the lock and the re-reading keep every
// change of both.
TEST(Registry, ChangesOfTwoProcessesAtOnceAreAllKept) {
  testsupport::TempRoot root;
  // Both children are started before either is waited for, so that their writes can overlap.
  auto a = testsupport::StartChildTest("RegistryChild.WritesManyValues", {"QUENDEL_TEST_PREFIX=a"});
  auto b = testsupport::StartChildTest("RegistryChild.WritesManyValues", {"QUENDEL_TEST_PREFIX=b"});
  QString outA, outB;
  ASSERT_EQ(testsupport::FinishChildTest(*a, &outA), 0) << outA.toStdString();
  ASSERT_EQ(testsupport::FinishChildTest(*b, &outB), 0) << outB.toStdString();
  // An exit code of 0 is not enough, since a skipped test ends that way too. The OK line proves
  // that the child really wrote its values.
  ASSERT_TRUE(outA.contains("[       OK ] RegistryChild.WritesManyValues")) << outA.toStdString();
  TRegistry reg;
  ASSERT_TRUE(reg.OpenKey("\\Software\\Shared", false));
  // Two prefixes with 40 numbers each make 80 names, a0 to a39 and b0 to b39. A change overwritten
  // by the other process would lower the count or fail a read below.
  EXPECT_EQ(reg.GetValueNames().size(), 80);
  for (int i = 0; i < 40; ++i) {
    EXPECT_EQ(reg.ReadInteger(QStringLiteral("a%1").arg(i)), i);
    EXPECT_EQ(reg.ReadInteger(QStringLiteral("b%1").arg(i)), i);
  }
}

// Does its work only when started by the test above, which passes the prefix in the environment.
// In an ordinary run it skips itself.
TEST(RegistryChild, WritesManyValues) {
  if (!testsupport::IsChildTest()) GTEST_SKIP() << "runs as a child process";
  const QString prefix = QString::fromLocal8Bit(qgetenv("QUENDEL_TEST_PREFIX"));
  for (int i = 0; i < 40; ++i) {
    // A new object for each value makes every pass open the key again, creating it if needed, so
    // the two processes meet in opening as well as in writing.
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("\\Software\\Shared", true));
    reg.WriteInteger(prefix + QString::number(i), i);
  }
}
