// The engine over damaged data: a restoring guard that fails never ends the
// program, and a fixed-seed pass of mutated data files through loading,
// column rebuild and evaluation ends every time in a statement or an error.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <array>
#include <climits>
#include <random>

#include "calculation/ActualizeazaColoanele.h"
#include "calculation/EvaluareStat.h"
#include "calculation/ImageColection.h"
#include "data/LunaCurenta.h"
#include "tests/calculation/CalculTestSupport.h"
#include "tests/data/FuzzMutatii.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TestSupport.h"
#include "tools/InstitutieDemo.h"

namespace calculation::fisiere_deteriorate_calcul_test {
namespace {

const char* kFolder = "C:\\Demo\\";

QByteArray Jurnal(const testsupport::TempRoot& root) { return root.ReadFile("C:\\Quendel\\debug.txt"); }

}  // namespace

// A column text whose group is not a number, put in the month's list after
// loading (the reader no longer lets one through): the rebuild's guard, which
// gives the month its list back and rebuilds the month's index, fails on it;
// it logs the failure instead of ending the program.
TEST(GardaRestaurare, AFailingIndexRebuildInTheGuardIsLoggedInsteadOfEndingTheProgram) {
  testsupport::TempRoot root;
  test::Mesaje mesaje;
  ElibereazaStatele();
  tools::ScrieInstitutiaDemo(kFolder);
  TImageColection& stat = CreeazaStatDePlata(kFolder);
  SetStatCurent(&stat);
  auto& coloane = stat.DateLunaCurenta().Coloane;
  auto linie = std::find(coloane.begin(), coloane.end(), "Codul Numeric Personal|452|0");
  ASSERT_NE(linie, coloane.end());
  *linie = "Codul Numeric Personal|452|x";
  for (int varianta : {0, 2}) {
    EXPECT_NO_THROW(stat.ActualizeazaColoanele(varianta, false)) << varianta;
    EXPECT_EQ(stat.DateLunaCurenta().Coloane[linie - coloane.begin()], "Codul Numeric Personal|452|x");
    EXPECT_TRUE(Jurnal(root).contains("Restaurare esuata (lista coloanelor lunii)")) << varianta;
  }
  // Mended, the statement rebuilds as before.
  *linie = "Codul Numeric Personal|452|0";
  EXPECT_NO_THROW(stat.ActualizeazaColoanele(0, false));
  ElibereazaStatele();
}

TEST(GardaRestaurare, YearAndMonthKeyStaysWithin32Bits) {
  struct Caz {
    int32_t an, luna, asteptat;
  };
  const Caz cazuri[] = {{2010, 3, 201003}, {INT32_MAX, 12, INT32_MAX}, {INT32_MIN, 1, INT32_MIN}, {0, 0, 0}};
  for (const Caz& c : cazuri) EXPECT_EQ(AnLuna(c.an, c.luna), c.asteptat) << c.an << " " << c.luna;
}

// The command-line tools tell a damaged load by their exit status: 3 when a
// file was damaged and what was read is printed, 1 when an error ended them.
TEST(UneltePeFisiereDeteriorate, TheExitStatusTellsADamagedLoad) {
  testsupport::TempRoot root;
  ElibereazaStatele();
  tools::ScrieInstitutiaDemo(kFolder);
  const QByteArray lista = root.ReadFile(QString(kFolder) + "lista angajati.bin");
  const QByteArray luna = root.ReadFile(QString(kFolder) + "luna curenta.bin");
  QByteArray listaScurta = lista;
  listaScurta[3] = 5;  // the employee count, 12, lowered to 5
  QByteArray lunaGresita = luna;
  lunaGresita[luna.indexOf("Codul Numeric Personal|452|0") + 27] = 'x';
  struct Caz {
    const char* ce;
    QByteArray lista, luna;
    int iesire;
    const char* mesaj;
  };
  const Caz cazuri[] = {
      {"intregi", lista, luna, 0, ""},
      {"numar scazut", listaScurta, luna, 3, "Fisier deteriorat: lista angajati.bin"},
      {"octeti in plus", lista, luna + QByteArray("\x02\x07", 2), 3, "Fisier deteriorat: luna curenta.bin"},
      // The month's columns are lost with the damaged part and there is no
      // column list to recover them from: the month is refused, named.
      {"coloana fara grupa", lista, lunaGresita, 1, "Fisierul LUNA CURENTA (\"luna curenta.bin\") este deteriorat"},
      // Named with its file and a Romanian reason.
      {"fara luna", lista, QByteArray("\x02\x3e", 2), 1,
       "luna curenta.bin\" este deteriorat: fişierul se termină înaintea datelor"},
  };
  for (const char* unealta : {QUENDEL_ZEV_STAT, QUENDEL_ZEV_COLOANE}) {
    for (const Caz& c : cazuri) {
      root.WriteFile(QString(kFolder) + "lista angajati.bin", c.lista);
      root.WriteFile(QString(kFolder) + "luna curenta.bin", c.luna);
      QProcess p;
      p.start(QString::fromLocal8Bit(unealta), {QString::fromLatin1(kFolder), QStringLiteral("0")});
      ASSERT_TRUE(testsupport::WaitForEnd(p));
      const QString eroare = QString::fromUtf8(p.readAllStandardError());
      EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << unealta << " " << c.ce;
      EXPECT_EQ(p.exitCode(), c.iesire) << unealta << " " << c.ce << "\n" << eroare.toStdString();
      EXPECT_TRUE(eroare.contains(QString::fromUtf8(c.mesaj))) << unealta << " " << c.ce << "\n"
                                                                 << eroare.toStdString();
      if (c.iesire != 1) { EXPECT_FALSE(p.readAllStandardOutput().isEmpty()) << unealta << " " << c.ce; }
    }
  }
}

// Mutations of the demo's three files through everything a statement does
// with them: loading, the column rebuild and the evaluation of every
// employee, each under the watchdog (with a longer limit than the readers'
// passes: an input is evaluated whole). QUENDEL_FUZZ_ITERATIONS / 10
// mutations (the evaluation is slow).
TEST(FuzzCalcul, EveryMutationEndsInAStatementOrAnError) {
  testsupport::TempRoot root;
  test::Mesaje mesaje;
  ElibereazaStatele();
  tools::ScrieInstitutiaDemo(kFolder);
  const std::array<const char*, 3> fisiere = {"salar.bin", "lista angajati.bin", "luna curenta.bin"};
  std::array<QByteArray, 3> originale;
  for (size_t i = 0; i < fisiere.size(); ++i) originale[i] = root.ReadFile(QString(kFolder) + fisiere[i]);
  fuzz::Watchdog watchdog("statements", 30);
  const int numar = std::max(1, fuzz::NumarIteratii(300) / 10);
  int evaluate = 0, erori = 0;
  for (int n = 0; n < numar; ++n) {
    std::mt19937 aleator(static_cast<uint32_t>(1000000 + n));
    const size_t f = aleator() % fisiere.size();
    for (size_t i = 0; i < fisiere.size(); ++i)
      root.WriteFile(QString(kFolder) + fisiere[i], i == f ? fuzz::Mutat(originale[i], aleator) : originale[i]);
    ElibereazaStatele();
    const auto guard = watchdog.Input(n);
    try {
      TImageColection& stat = CreeazaStatDePlata(kFolder);
      SetStatCurent(&stat);
      EvalueazaStatul(stat, 0);
      ++evaluate;
    } catch (const platform::Exception&) {
      ++erori;
    } catch (const std::exception& e) {
      ADD_FAILURE() << "mutation " << n << " of " << fisiere[f] << ": " << e.what();
    }
  }
  ElibereazaStatele();
  EXPECT_GT(evaluate, 0);
  std::printf("%d mutations: %d evaluated, %d ended in an error\n", numar, evaluate, erori);
}

}  // namespace calculation::fisiere_deteriorate_calcul_test
