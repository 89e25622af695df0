// Where the programs' open and save dialogs start, and what a chosen file
// teaches them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>

#include "foundation/forms/FileChooser.h"
#include "tests/support/TestSupport.h"

namespace foundation {
namespace {

// Answers real modal file dialogs without a user: Alege queues a lambda that picks or cancels once
// ChooseFile has the dialog up, then returns the folder it opened in. Each test gets two existing
// folders in a temporary directory, institutie as the window's own and alt as the one chosen
// instead. Remembered folders outlive a dialog, so they are forgotten before and after each test,
// or one test's choice would move another's start folder.
struct Alegere : ::testing::Test {
  QTemporaryDir tmp;
  QString institutie, alt;
  // Holds for the whole test: under "1" ChooseFile returns an empty path and Alege would have no
  // dialog to answer.
  testsupport::ScopedEnv fereastra{"QUENDEL_HEADLESS", "0"};
  void SetUp() override {
    ForgetChosenFolders();
    institutie = QDir(tmp.filePath(QStringLiteral("Scoala"))).absolutePath();
    alt = QDir(tmp.filePath(QStringLiteral("Alt"))).absolutePath();
    ASSERT_TRUE(QDir().mkpath(institutie));
    ASSERT_TRUE(QDir().mkpath(alt));
  }
  void TearDown() override { ForgetChosenFolders(); }
  // Shows the dialog and chooses `fisier` in it (Cancel when empty); answers
  // the folder it opened in.
  QString Alege(const FileChoice& c, const QString& fisier, QString* ales = nullptr) {
    QString dosar;
    // Queued before ChooseFile, which does not return until the dialog closes; the timer fires
    // inside the dialog's own event loop.
    QTimer::singleShot(0, [&] {
      auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(d, nullptr);
      dosar = d->directory().absolutePath();
      if (fisier.isEmpty()) {
        static_cast<QDialog*>(d)->reject();
      } else {
        d->selectFile(fisier);
        // QFileDialog makes accept() protected while QDialog has it public, so the call goes
        // through the base; being virtual, it still runs the file dialog's version.
        static_cast<QDialog*>(d)->accept();
      }
    });
    const QString r = ChooseFile(nullptr, c);
    if (ales) *ales = r;
    return dosar;
  }
};

TEST_F(Alegere, TheStartFolderIsTheLastChosenThenTheWindowsFolderThenHome) {
  const FileChoice c{QStringLiteral("SaveDialogX"), QStringLiteral("Salvare"), {}, institutie, true};
  const QString legatura = tmp.filePath(QStringLiteral("Legatura"));
  // The link's target exists, so falling back to home can only come from its being a link.
  ASSERT_TRUE(QFile::link(alt, legatura));
  struct Caz {
    const char* ce;
    QString folder;
    QString asteptat;
  };
  const Caz cazuri[] = {
      {"the window's folder", institutie, institutie},
      {"a folder that does not exist", tmp.filePath(QStringLiteral("Lipsa")), QDir::homePath()},
      {"no folder", QString(), QDir::homePath()},
      {"a link in the folder's place, never followed", legatura, QDir::homePath()},
  };
  for (const Caz& k : cazuri) {
    FileChoice x = c;
    x.Folder = k.folder;
    EXPECT_EQ(StartFolder(x), k.asteptat) << k.ce;
  }
  // A file chosen elsewhere: that dialog opens there next, another dialog not.
  QString ales;
  EXPECT_EQ(Alege(c, QDir(alt).filePath(QStringLiteral("a")), &ales), institutie);
  EXPECT_EQ(ales, QDir(alt).filePath(QStringLiteral("a")));
  EXPECT_EQ(StartFolder(c), alt);
  EXPECT_EQ(Alege(c, QString()), alt);
  FileChoice altul = c;
  altul.Name = QStringLiteral("OpenDialogY");
  EXPECT_EQ(StartFolder(altul), institutie);
  // The remembered folder gone: the window's folder again.
  ASSERT_TRUE(QDir(alt).removeRecursively());
  EXPECT_EQ(StartFolder(c), institutie);
}

TEST_F(Alegere, CancelChoosesNothingAndTeachesNothing) {
  const FileChoice c{QStringLiteral("OpenDialogZ"), {}, {}, institutie};
  // Starts non-empty so that the check below proves the cancelled call really returned an empty
  // path.
  QString ales = QStringLiteral("x");
  EXPECT_EQ(Alege(c, QString(), &ales), institutie);
  EXPECT_TRUE(ales.isEmpty());
  EXPECT_EQ(StartFolder(c), institutie);
}

TEST_F(Alegere, ASaveDialogAddsItsSuffixAndAHeadlessRunShowsNoDialog) {
  const FileChoice c{QStringLiteral("SaveDialogTxt"),
                     {},
                     QStringLiteral("Fisiere text (*.txt)"),
                     institutie,
                     true,
                     QStringLiteral("txt")};
  QString ales;
  Alege(c, QStringLiteral("coloana"), &ales);
  EXPECT_EQ(ales, QDir(institutie).filePath(QStringLiteral("coloana.txt")));
  // Replaces the fixture's "0" from here on, so the dialog above has to come first.
  testsupport::ScopedEnv headless("QUENDEL_HEADLESS", "1");
  EXPECT_TRUE(ChooseFile(nullptr, c).isEmpty());
}

}  // namespace
}  // namespace foundation
