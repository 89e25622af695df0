// The diskette copy for consolidation run from the current-month window,
// headless with its answers: the exports of two institutions mirrored on
// A:, a copy that fails, and the budget centre's diskette.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QWidget>

#include "foundation/forms/CommandButton.h"
#include "month/ComenziLunii.h"
#include "month/Dischete.h"
#include "month/LunaCurenta.h"
#include "month/Salariul13SiDischete.h"
#include "platform/Gzip.h"
#include "platform/MessageSink.h"
#include "printing/IdentitateUnitate.h"
#include "tests/month/MonthTestSupport.h"
#include "tests/month/StatTestSupport.h"

using namespace month;

namespace {

struct Dischete : month::test::DemoCurent {
  testsupport::ScopedEnv headless{"QUENDEL_HEADLESS", "1"};
  QWidget fereastra;  // stands for the current-month window
  void SetUp() override {
    DemoCurent::SetUp();
    StergeComenzileLunii();
    InregistreazaSalariul13SiDischete();
    // Two institutions of three months each.
    for (const char* u : {"Unu", "Doi"})
      for (int l = 1; l <= 3; ++l)
        root.WriteFile(QStringLiteral("C:\\Quendel\\%1\\Export\\2006\\%2\\zev.export").arg(u).arg(l),
                       QByteArray("export ") + u + QByteArray::number(l));
    // An export of another name alone in its folder: nothing to copy there.
    root.WriteFile("C:\\Quendel\\Trei\\Export\\2006\\1\\5_zev.export", "numerotat");
    QDir().mkpath(root.Native("A:\\"));
    root.WriteFile("A:\\Vechi\\vechi.export", "vechi");
    platform::ResetHeadlessAnswers();
  }
  void TearDown() override {
    StergeComenzileLunii();
    DemoCurent::TearDown();
  }
  QStringList Exporturi(const QString& radacina) {
    QStringList r;
    QDir d(root.Native(radacina));
    std::function<void(const QString&)> cauta = [&](const QString& n) {
      for (const QFileInfo& i : QDir(n).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name)) {
        if (i.isDir())
          cauta(i.filePath());
        else if (i.suffix().compare("export", Qt::CaseInsensitive) == 0)
          r << d.relativeFilePath(i.filePath());
      }
    };
    cauta(d.path());
    return r;
  }
};

// Run from the current-month window's own button.
TEST_F(Dischete, TwoInstitutionsGiveSixMirroredExports) {
  testsupport::ScopedEnv raspuns{"QUENDEL_ANSWERS", "1"};
  TLunaCurenta luna;
  luna.show();
  test::Stderr err;
  Q_EMIT luna.Comanda("Copiaza pentru")->OnClick();
  EXPECT_TRUE(luna.isVisible());
  const QStringList linii = err.Linii();
  EXPECT_EQ(Exporturi("A:\\"), (QStringList{"Doi/Export/2006/1/zev.export", "Doi/Export/2006/2/zev.export",
                                            "Doi/Export/2006/3/zev.export", "Unu/Export/2006/1/zev.export",
                                            "Unu/Export/2006/2/zev.export", "Unu/Export/2006/3/zev.export"}));
  EXPECT_EQ(root.ReadFile("A:\\Unu\\Export\\2006\\2\\zev.export"), "export Unu2");
  EXPECT_EQ(linii,
            (QStringList{"MSG|Information|Introduceti o discheta in unitate",
                         "MSG|Information|Copierea s-a finalizat cu succes. Va recomandam sa copiati \\r\\ntotul pe 2 "
                         "dischete."}));
  // The current month was exported into its data folder.
  EXPECT_TRUE(QFile::exists(root.Native("C:\\Scoala\\Export\\2008\\10\\zev.export")));
}

// The window hides while the 13th salary and the benefit kinds are open
// (headless they close at once) and is shown again.
TEST_F(Dischete, TheMonthWindowOpensTheThirteenthSalaryAndTheBenefitKinds) {
  TLunaCurenta luna;
  luna.show();
  test::Stderr err;
  Q_EMIT luna.Comanda(ComandaSalariul13)->OnClick();
  Q_EMIT luna.Comanda(ComandaFelPrestatii)->OnClick();
  EXPECT_TRUE(luna.isVisible());
  EXPECT_EQ(err.Linii(), (QStringList{"WIN|Salariul 13", "WIN|Tabel fel prestatii"}));
}

TEST_F(Dischete, AFailedCopyIsNamedAndNoSuccessIsShown) {
  // A plain file where a target folder must stand.
  root.WriteFile("A:\\Doi\\Export\\2006\\2", "in cale");
  testsupport::ScopedEnv raspuns{"QUENDEL_ANSWERS", "1"};
  test::Stderr err;
  RuleazaComandaLunii(ComandaCopiazaCentralizare, {&fereastra});
  const QString tot = err.Linii().join('\n');
  EXPECT_TRUE(
      tot.contains("MSG|Error|Urmatoarele fisiere nu au putut fi copiate pe discheta:\\r\\n"
                   "C:\\Quendel\\Doi\\Export\\2006\\2\\zev.export -> A:\\Doi\\Export\\2006\\2\\zev.export"))
      << tot.toStdString();
  EXPECT_FALSE(tot.contains("Copierea s-a finalizat cu succes"));
  EXPECT_EQ(Exporturi("A:\\").size(), 5);
}

TEST_F(Dischete, NoDisketteAndADefectiveOne) {
  QDir(root.Native("A:\\")).removeRecursively();
  {
    testsupport::ScopedEnv raspuns{"QUENDEL_ANSWERS", "1,2"};
    platform::ResetHeadlessAnswers();
    test::Stderr err;
    RuleazaComandaLunii(ComandaCopiazaCentralizare, {&fereastra});
    EXPECT_EQ(err.Linii(), (QStringList{"MSG|Information|Introduceti o discheta in unitate",
                                        "MSG|Error|Nu exista nici o discheta in unitate. Introduceti o discheta in "
                                        "\\r\\nunitate si apasati OK."}));
  }
  {
    QFile f(root.Root() + "/a");  // a plain file: a disk that cannot be read
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  testsupport::ScopedEnv raspuns{"QUENDEL_ANSWERS", "1"};
  platform::ResetHeadlessAnswers();
  test::Stderr err;
  RuleazaComandaLunii(ComandaCopiazaCentralizare, {&fereastra});
  EXPECT_EQ(err.Linii(), QStringList{"MSG|Information|Introduceti o discheta in unitate"});
}

TEST_F(Dischete, TheBudgetCentreDisketteCarriesTheDump) {
  root.WriteFile("C:\\Quendel\\centrul1.txt", "");
  printing::InregistreazaIdentitateUnitate([] { return printing::TIdentitateUnitate{}; });
  // OK, Yes, then OK for the budget centre's diskette: the demo's personal
  // codes are valid, so no question on them comes between.
  testsupport::ScopedEnv raspuns{"QUENDEL_ANSWERS", "1,1,1"};
  test::Stderr err;
  fereastra.show();
  RuleazaComandaLunii(ComandaCopiazaCentralizare, {&fereastra});
  printing::InregistreazaIdentitateUnitate(nullptr);
  const QString tot = err.Linii().join('\n');
  EXPECT_TRUE(tot.contains("MSG|Information|Doriti sa copiati discheta pentru centrul bugetar acum?"));
  EXPECT_TRUE(tot.contains("MSG|Information|Va rog introduceti o discheta in unitate")) << tot.toStdString();
  ASSERT_TRUE(QFile::exists(root.Native("A:\\Ceb.z"))) << tot.toStdString();
  EXPECT_EQ(root.ReadFile("A:\\Ceb.z"), root.ReadFile("C:\\ceb.Z"));
  EXPECT_TRUE(QFile::exists(root.Native("C:\\Temp\\ceb.Z.txt")));
  EXPECT_TRUE(fereastra.isVisible());
  // The old export on the diskette went first.
  EXPECT_FALSE(QFile::exists(root.Native("A:\\Vechi\\vechi.export")));
}

}  // namespace
