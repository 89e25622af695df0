// The shell's small windows: their captions and parts by object name, and a
// grab of each (saved as PNG when QUENDEL_GRAB_DIR names a folder).
#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "shell/Form1_1.h"
#include "shell/Form43.h"
#include "shell/QuickConfig.h"
#include "tests/support/TestSupport.h"

namespace shell {
namespace {

// Builds each small window directly, checks its parts by object name or accessor, and ends by
// passing it to Pastreaza. That helper shows the window, demands a picture wider than 100 pixels
// and writes a PNG only if the environment names a folder. The texts and visibility are therefore
// checked before the window is first shown.
void Pastreaza(QWidget& w, const char* nume) {
  w.show();
  const QImage imagine = w.grab().toImage();
  EXPECT_FALSE(imagine.isNull());
  EXPECT_GT(imagine.width(), 100);
  const QString dir = qEnvironmentVariable("QUENDEL_GRAB_DIR");
  if (!dir.isEmpty()) imagine.save(QDir(dir).filePath(QString::fromLatin1(nume) + ".png"));
}

TEST(Ferestre, BackupProgress) {
  testsupport::TempRoot root;
  testsupport::ScopedEnv liber("QUENDEL_FREE_DISK", "1000");
  TForm43 f;
  EXPECT_TRUE(f.windowFlags() & Qt::FramelessWindowHint);
  auto* label = f.findChild<QLabel*>("Label1");
  ASSERT_TRUE(label);
  EXPECT_EQ(label->text(),
            QStringLiteral("Va rog asteptati putin. In acest moment programul face o copie de siguranta..."));
  auto* gauge = f.findChild<QProgressBar*>("Gauge1");
  ASSERT_TRUE(gauge);
  // One call of Pas moves the gauge by one, so twenty calls must leave it at 20.
  for (int i = 0; i < 20; ++i) f.Pas();
  EXPECT_EQ(gauge->value(), 20);
  Pastreaza(f, "Form43");
}

TEST(Ferestre, Snapshot) {
  testsupport::TempRoot root;
  // Written before the form is built, because the memo is read straight after construction.
  root.WriteFile("C:\\Quendel\\salar.bin", "x");
  TForm1_1 f;
  ASSERT_TRUE(f.findChild<QPushButton*>("Button1"));
  EXPECT_FALSE(f.Memo()->isVisibleTo(&f));
  EXPECT_EQ(f.Memo()->toPlainText(), QStringLiteral("F:C:\\Quendel\\salar.bin"));
  Pastreaza(f, "Form1_1");
}

TEST(Ferestre, QuickConfig) {
  TQuickConfig f;
  EXPECT_EQ(f.windowTitle(), QStringLiteral("QuickConfig"));
  // isVisibleTo asks about the label's own state; isVisible would be false for any part of an
  // unshown window.
  EXPECT_FALSE(f.Unitatea()->isVisibleTo(&f));
  EXPECT_FALSE(f.Luna()->isVisibleTo(&f));
  f.SetUnitatea(QStringLiteral("Liceul Nou"));
  f.SetLuna(3, 2009);
  EXPECT_EQ(f.Luna()->text(), QStringLiteral("Martie / 2009"));
  EXPECT_TRUE(f.Unitatea()->isVisibleTo(&f));
  Pastreaza(f, "QuickConfig");
}

}  // namespace
}  // namespace shell
