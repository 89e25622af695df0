/*
 * Loads a real shared object under Windows names in a temporary root, calls its exports and
 * unloads it, then tries names that must not load. Each test installs the library by copying its
 * bytes to the wanted Windows path, so a failed load can be traced to the name or the kind of
 * file. Failures are seen as a null handle or pointer, with the reason read from LastLibraryError.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/Library.h"
#include "tests/support/TestSupport.h"

using namespace platform;

namespace {

// A failed ASSERT ends only this helper and not the calling test, which then goes on without the
// library.
void InstallTestLibrary(const testsupport::TempRoot& root, const QString& windowsPath) {
  QFile f(QString::fromUtf8(QUENDEL_TEST_LIBRARY));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  root.WriteFile(windowsPath, f.readAll());
}

}  // namespace

TEST(Library, LoadsASharedObjectByItsWindowsNameAndCallsItsExports) {
  testsupport::TempRoot root;
  InstallTestLibrary(root, "C:\\Quendel\\DLL\\Selbrin.dll");
  // The letter case differs from the installed path, so the load works only if case is ignored
  // along the whole path.
  LibraryHandle lib = LoadLibrary("c:\\quendel\\dll\\SELBRIN.DLL");
  ASSERT_NE(lib, nullptr) << LastLibraryError().toStdString();
  auto info = GetProc<int (*)()>(lib, "UtilInfo");
  auto init = GetProc<int (*)(void*)>(lib, "UtilInit");
  auto exec = GetProc<int (*)(int)>(lib, "UtilExec");
  ASSERT_TRUE(info && init && exec);
  EXPECT_EQ(info(), 42);
  int rootObject = 0;
  EXPECT_EQ(init(&rootObject), 1);
  EXPECT_EQ(exec(0), 0);
  EXPECT_EQ(exec(5), 105);
  // The same call gave 42 before, so the library keeps state between calls; the reload below
  // relies on this to show that the state is gone.
  EXPECT_EQ(info(), 44);
  EXPECT_EQ(GetProcAddress(lib, "ComprimaFisierD6"), nullptr);
  EXPECT_FALSE(LastLibraryError().isEmpty());
  EXPECT_TRUE(FreeLibrary(lib));

  // Loaded again, it starts afresh.
  lib = LoadLibrary("C:\\Quendel\\DLL\\Selbrin.dll");
  ASSERT_NE(lib, nullptr);
  // The same call gave 0 after UtilInit. The function is fetched again because pointers from the
  // first load are invalid once that library is freed.
  EXPECT_EQ(GetProc<int (*)(int)>(lib, "UtilExec")(0), -1);  // not initialised
  EXPECT_TRUE(FreeLibrary(lib));
}

TEST(Library, ABareNameIsLookedUpInTheInstallFolder) {
  testsupport::TempRoot root;
  // Failing before the file is there shows that the later success comes from the copy in
  // C:\Quendel.
  EXPECT_EQ(LoadLibrary("Vorpak.dll"), nullptr);
  InstallTestLibrary(root, "C:\\Quendel\\Vorpak.dll");
  LibraryHandle lib = LoadLibrary("Vorpak.dll");
  ASSERT_NE(lib, nullptr) << LastLibraryError().toStdString();
  EXPECT_TRUE(FreeLibrary(lib));
}

TEST(Library, WhatIsNoLibraryDoesNotLoad) {
  testsupport::TempRoot root;
  EXPECT_EQ(LoadLibrary("C:\\Quendel\\DLL\\Selbrin.dll"), nullptr);  // missing
  EXPECT_FALSE(LastLibraryError().isEmpty());
  // This file exists and can be read, so the load fails on its content and not on a missing name.
  root.WriteFile("C:\\Quendel\\util.dll", "MZ not an object");
  EXPECT_EQ(LoadLibrary("C:\\Quendel\\util.dll"), nullptr);
  EXPECT_EQ(LoadLibrary(""), nullptr);
  EXPECT_FALSE(FreeLibrary(nullptr));
  EXPECT_EQ(GetProcAddress(nullptr, "UtilInfo"), nullptr);
}

// The loader is handed a private copy read through the folder layer: a link
// at the library's name is refused and named, a FIFO never waited on.
TEST(Library, ALinkOrAFifoAtTheLibrarysNameIsRefusedAndNamed) {
  testsupport::TempRoot root;
  InstallTestLibrary(root, "C:\\Quendel\\DLL\\Real.dll");
  QTemporaryDir outside;
  ASSERT_TRUE(outside.isValid());
  const QString target = outside.filePath(QStringLiteral("lib.so"));
  // The link points to a genuine library, so only the link itself can be the cause of the refusal.
  ASSERT_TRUE(QFile::copy(root.Native("C:\\Quendel\\DLL\\Real.dll"), target));
  const QString link = root.Native("C:\\Quendel\\DLL\\Selbrin.dll");
  ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()), 0);
  EXPECT_EQ(LoadLibrary("C:\\Quendel\\DLL\\Selbrin.dll"), nullptr);
  EXPECT_TRUE(LastLibraryError().contains(QStringLiteral("legătură"))) << LastLibraryError().toStdString();
  EXPECT_TRUE(LastLibraryError().contains(QStringLiteral("Selbrin.dll"))) << LastLibraryError().toStdString();

  // mkfifo fails on a name that exists, so the link has to go first.
  ASSERT_TRUE(QFile::remove(link));
  // A plain blocking open of a FIFO for reading waits for a writer, and none comes here: a loader
  // that opened it that way would hang the test.
  ASSERT_EQ(::mkfifo(QFile::encodeName(link).constData(), 0600), 0);
  EXPECT_EQ(LoadLibrary("C:\\Quendel\\DLL\\Selbrin.dll"), nullptr);
  EXPECT_TRUE(LastLibraryError().contains(QStringLiteral("FIFO"))) << LastLibraryError().toStdString();

  // The file itself still loads, from its copy.
  LibraryHandle lib = LoadLibrary("C:\\Quendel\\DLL\\Real.dll");
  ASSERT_NE(lib, nullptr) << LastLibraryError().toStdString();
  EXPECT_TRUE(FreeLibrary(lib));
}
