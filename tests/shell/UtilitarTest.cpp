/*
 * Runs utility libraries through RuleazaUtilitar and checks the returned state, the message built
 * from it, or the exception. The fixture points QUENDEL_UTIL_LOG at a file in its own temporary
 * folder, and Jurnal reads back which library functions were called, in order and with what
 * argument.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <stdexcept>

#include "shell/Utilitar.h"
#include "tests/support/TestSupport.h"

namespace shell {
namespace {

// A log that cannot be opened gives an empty list, so a library that was never called reads as no
// calls.
QStringList Jurnal(const QString& cale) {
  QFile f(cale);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
}

class Utilitar : public ::testing::Test {
 protected:
  // The order of these members matters: jurnal is built from dir's path, and env from jurnal.
  QTemporaryDir dir;
  QString jurnal = dir.path() + "/apeluri.txt";
  testsupport::ScopedEnv env{"QUENDEL_UTIL_LOG", jurnal.toLocal8Bit()};
};

TEST_F(Utilitar, ChecksTheThreeExportsThenInitsWithTheRootAndExecsWithZero) {
  // Only the address counts: a non-null root is logged as "radacina", a null one as "null".
  int radacina = 0;
  const TRezultatUtilitar r = RuleazaUtilitar(QUENDEL_UTILITAR, &radacina);
  EXPECT_EQ(r.Stare, TStareUtilitar::Executat);
  EXPECT_EQ(r.Rezultat, 7);
  EXPECT_EQ(Jurnal(jurnal), (QStringList{"UtilInit radacina", "UtilExec 0"}));  // UtilInfo is never called
}

TEST_F(Utilitar, EachMissingPieceHasItsMessage) {
  struct Caz {
    QString Cale;
    TStareUtilitar Stare;
    QString Mesaj;
  };
  const std::vector<Caz> cazuri = {
      {"/nu/exista.so", TStareUtilitar::NuSeIncarca, "Eroare la initializarea modulului utilitar /nu/exista.so"},
      {QUENDEL_UTILITAR_FARA_INFO, TStareUtilitar::LipsaUtilInfo,
       QString(QUENDEL_UTILITAR_FARA_INFO) + " nu este utilitar de initializare. Nu gasesc UtilInfo!"},
      {QUENDEL_UTILITAR_FARA_EXEC, TStareUtilitar::LipsaUtilExec,
       QString(QUENDEL_UTILITAR_FARA_EXEC) +
           " este un utilitar de initializare implementat gresit. Nu gasesc UtilExec"},
  };
  for (const Caz& c : cazuri) {
    const TRezultatUtilitar r = RuleazaUtilitar(c.Cale, nullptr);
    EXPECT_EQ(r.Stare, c.Stare) << c.Cale.toStdString();
    EXPECT_EQ(MesajUtilitar(r.Stare, c.Cale), c.Mesaj);
  }
  EXPECT_TRUE(Jurnal(jurnal).isEmpty());  // nothing is called unless all three exist
  // No library in the table lacks only UtilInit, so just its message is checked.
  EXPECT_EQ(MesajUtilitar(TStareUtilitar::LipsaUtilInit, "x.dll"),
            "x.dll este un utilitar de initializare implementat gresit. Nu gasesc UtilInit");
}

TEST_F(Utilitar, AnExceptionOfTheLibraryReachesTheCaller) {
  // Both calls are in the log, so the exception does not come before UtilExec is entered.
  EXPECT_THROW(RuleazaUtilitar(QUENDEL_UTILITAR_ARUNCA, nullptr), std::runtime_error);
  EXPECT_EQ(Jurnal(jurnal), (QStringList{"UtilInit null", "UtilExec 0"}));
}

}  // namespace
}  // namespace shell
