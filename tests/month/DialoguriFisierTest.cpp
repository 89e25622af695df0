// Every open and save dialog of zev opens in the institution's data folder,
// not in the folder the program was started from, and the next time in the
// folder the user last chose in it. Each dialog is reached the way a user
// reaches it (its window's command), on a window session, not headless.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <memory>

#include "employees/DFuncView.h"
#include "foundation/forms/FileChooser.h"
#include "month/FerestreStat.h"
#include "month/ListaNominala.h"
#include "month/StatDePlata.h"
#include "platform/Paths.h"
#include "printing/BankProp.h"
#include "printing/Form4.h"
#include "tests/month/StatTestSupport.h"

namespace month {
namespace {

struct Vazut {
  bool deschis = false;
  QString dosar, nume;
};

// On the next file dialog, once it is the modal window (the window before
// it may still be ending): what it shows, then Cancel (or `ales` chosen).
void LaDialogulDeFisier(Vazut& v, const QString& ales = {}, int incercari = 100) {
  QTimer::singleShot(0, [&v, ales, incercari] {
    auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!d && incercari > 0) {
      LaDialogulDeFisier(v, ales, incercari - 1);
      return;
    }
    ASSERT_NE(d, nullptr) << "no file dialog is open";
    v.deschis = true;
    v.dosar = d->directory().absolutePath();
    v.nume = d->objectName();
    if (ales.isEmpty()) {
      static_cast<QDialog*>(d)->reject();
    } else {
      d->selectFile(ales);
      static_cast<QDialog*>(d)->accept();
    }
  });
}

// The statement's column choice: its first column, then `dupa`.
void AlegePrimaColoana(std::function<void()> dupa) {
  QTimer::singleShot(0, [dupa = std::move(dupa)] {
    auto* f = qobject_cast<TForm19*>(QApplication::activeModalWidget());
    ASSERT_NE(f, nullptr) << "the column choice is not open";
    f->ListBox1->setCurrentRow(0);
    dupa();
    f->Button1->click();
  });
}

struct DialoguriFisier : ::testing::Test {
  testsupport::TempRoot root;
  // A window session: the dialogs show.
  testsupport::ScopedEnv fereastra{"QUENDEL_HEADLESS", "0"};
  QString dosar;
  void SetUp() override {
    test::IncarcaScoala();
    foundation::ForgetChosenFolders();
    dosar = QDir(platform::NativePath(QStringLiteral("C:\\Scoala\\"))).absolutePath();
    ASSERT_NE(dosar, QDir::currentPath());
  }
  void TearDown() override {
    foundation::ForgetChosenFolders();
    test::ElibereazaScoala();
  }
};

struct Caz {
  const char* ce;
  const char* nume;  // the dialog's object name
  std::function<void(Vazut&)> deschide;
};

TEST_F(DialoguriFisier, EveryDialogOpensInTheInstitutionsFolder) {
  const Caz cazuri[] = {
      {"the statement's column export", "SaveDialogColoana",
       [](Vazut& v) {
         TStatDePlata w;
         AlegePrimaColoana([&v] { LaDialogulDeFisier(v); });
         w.ExportColoana();
       }},
      {"the statement's column import", "OpenDialogColoana",
       [](Vazut& v) {
         TStatDePlata w;
         AlegePrimaColoana([&v] { LaDialogulDeFisier(v); });
         w.ImportColoana();
       }},
      {"the saved report's print", "OpenDialogQRP",
       [](Vazut& v) {
         TQForm1 f;
         LaDialogulDeFisier(v);
         f.ButonBrowse->click();
       }},
      {"the position's table of factors saved", "SaveDialogTDF",
       [](Vazut& v) {
         auto* f = new employees::TDFuncView();
         LaDialogulDeFisier(v);
         f->PopupMenu1->actions().at(0)->trigger();
         delete f;
       }},
      {"the position's table of factors read", "OpenDialogTDF",
       [](Vazut& v) {
         auto* f = new employees::TDFuncView();
         LaDialogulDeFisier(v);
         f->PopupMenu1->actions().at(1)->trigger();
         delete f;
       }},
      {"the bank's file", "OpenDialogBanca",
       [](Vazut& v) {
         printing::TBankProp f;
         LaDialogulDeFisier(v);
         f.AlegeFisier();
       }},
      {"the staffing table's CSV export", "SaveDialogCSV",
       [](Vazut& v) {
         printing::TForm4 f;
         LaDialogulDeFisier(v);
         f.AlegeFisierCSV();
       }},
  };
  for (const Caz& c : cazuri) {
    Vazut v;
    c.deschide(v);
    ASSERT_TRUE(v.deschis) << c.ce;
    EXPECT_EQ(v.nume, QString::fromLatin1(c.nume)) << c.ce;
    EXPECT_EQ(v.dosar, dosar) << c.ce;
  }
}

// A folder chosen in a dialog is where that dialog opens next; the others
// still open in the institution's folder.
TEST_F(DialoguriFisier, ADialogOpensNextInTheFolderLastChosenInIt) {
  const QString alt = QDir(root.Native(QStringLiteral("C:\\Coloane\\"))).absolutePath();
  ASSERT_TRUE(QDir().mkpath(alt));
  TStatDePlata w;
  Vazut v;
  AlegePrimaColoana([&] { LaDialogulDeFisier(v, QDir(alt).filePath(QStringLiteral("coloana.txt"))); });
  w.ExportColoana();
  ASSERT_TRUE(v.deschis);
  EXPECT_EQ(v.dosar, dosar);
  EXPECT_TRUE(QFile::exists(QDir(alt).filePath(QStringLiteral("coloana.txt"))));

  Vazut din_nou;
  AlegePrimaColoana([&] { LaDialogulDeFisier(din_nou); });
  w.ExportColoana();
  EXPECT_EQ(din_nou.dosar, alt);

  Vazut import;
  AlegePrimaColoana([&] { LaDialogulDeFisier(import); });
  w.ImportColoana();
  EXPECT_EQ(import.dosar, dosar);
}

}  // namespace
}  // namespace month
