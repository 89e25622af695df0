// A fixed-seed pass of mutations of the demo school's three data files through
// the loader, in process, each under the watchdog: every mutation ends in a
// loaded statement (which is then saved and read back) or in the readers'
// error; never a crash, a hang,
// a sanitizer report or an exception of another kind. Each mutation's seed is
// its number, so a failure repeats alone with QUENDEL_FUZZ_FROM.
//
// QUENDEL_FUZZ_ITERATIONS sets the number of mutations: the ordinary test run
// does a few hundred, CI's sanitizer stage a few thousand.
#include <gtest/gtest.h>

#include <QDir>
#include <array>
#include <climits>
#include <random>

#include "AngajatTestSupport.h"
#include "tests/data/FuzzMutatii.h"
#include "tests/support/TestSupport.h"
#include "tools/InstitutieDemo.h"

namespace fuzz_fisiere_test {

using namespace data;

namespace {

const AnsiString kFolder = "C:\\Date\\";
const AnsiString kCopie = "C:\\Copie\\";
const std::array<const char*, 3> kFisiere = {"salar.bin", "lista angajati.bin", "luna curenta.bin"};

}  // namespace

TEST(FuzzFisiere, EveryMutationOfTheThreeFilesLoadsOrEndsInTheReadersError) {
  testsupport::TempRoot root;
  QDir().mkpath(root.Native("C:\\Date"));
  QDir().mkpath(root.Native("C:\\Copie"));
  tools::ScrieInstitutiaDemo(kFolder);
  std::array<QByteArray, 3> originale;
  for (size_t i = 0; i < kFisiere.size(); ++i) originale[i] = root.ReadFile(platform::FromAnsi(kFolder) + kFisiere[i]);

  auto stat = std::make_unique<TDateStatDePlata>(0);
  InregistreazaStatele([&](int32_t i) -> IStatDePlata* { return i == 0 ? stat.get() : nullptr; },
                       [&]() -> IStatDePlata* { return stat.get(); });
  monthtest::Mesaje mesaje;  // the damage messages, thousands of them

  fuzz::Watchdog watchdog("data files");
  const int inceput = qEnvironmentVariableIntValue("QUENDEL_FUZZ_FROM");
  const int numar = fuzz::NumarIteratii(300);
  int incarcate = 0, erori = 0;
  for (int n = inceput; n < inceput + numar; ++n) {
    std::mt19937 aleator(static_cast<uint32_t>(n));
    const size_t f = aleator() % kFisiere.size();
    for (size_t i = 0; i < kFisiere.size(); ++i)
      root.WriteFile(platform::FromAnsi(kFolder) + kFisiere[i],
                     i == f ? fuzz::Mutat(originale[i], aleator) : originale[i]);
    const auto guard = watchdog.Input(n);
    try {
      stat->IncarcaFisierele(kFolder);
      ++incarcate;
      // What loads must also save and read back (its own damage or a
      // refusal of the savers are errors like the readers').
      try {
        stat->SalveazaFisierele(kCopie);
        TDateStatDePlata copie(0);
        copie.IncarcaFisierele(kCopie);
      } catch (const platform::Exception&) {
      }
    } catch (const platform::Exception&) {
      ++erori;
    } catch (const std::exception& e) {
      ADD_FAILURE() << "mutation " << n << " of " << kFisiere[f] << ": " << e.what();
    }
    mesaje.shown.clear();
    // The copies kept of this mutation's damage go, so that each mutation
    // meets the folder as the first one did (thousands of kept copies would
    // make every later load compare against all of them).
    for (const char* dosar : {"C:\\Date", "C:\\Copie"}) {
      QDir d(root.Native(dosar));
      for (const QString& nume : d.entryList({"*.corupt", "*.corupt.*"}, QDir::Files)) d.remove(nume);
    }
  }
  InregistreazaStatele({}, {});
  // The pass means something only when both outcomes occur.
  EXPECT_GT(incarcate, 0);
  EXPECT_GT(erori, 0);
  std::printf("%d mutations: %d loaded, %d ended in the readers' error\n", numar, incarcate, erori);
}

}  // namespace fuzz_fisiere_test
