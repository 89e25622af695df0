// The payroll line of one employee on the demo school: one refresh in
// difference mode (every column evaluated, the corrections read and every
// column evaluated again with and without them), with and without the
// window's grid.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include "calculation/ImageColection.h"
#include "data/Angajat.h"
#include "employees/ReferintaAngajat.h"
#include "employees/ReferintaAngajatReguli.h"
#include "platform/MessageSink.h"
#include "tools/InstitutieDemo.h"

namespace {

// QUENDEL_ROOT is set before the school is written, so the C: paths below resolve under the
// temporary directory. That directory goes when this object is destroyed.
struct Scoala {
  QTemporaryDir root;
  calculation::TImageColection* stat = nullptr;

  Scoala() {
    qputenv("QUENDEL_ROOT", root.path().toLocal8Bit());
    QDir().mkpath(root.path() + "/c/Quendel");
    QDir().mkpath(root.path() + "/c/Temp");
    tools::ScrieInstitutiaDemo("C:\\Scoala\\");
    stat = &calculation::CreeazaStatDePlata("C:\\Scoala\\");
    calculation::SetStatCurent(stat);
  }
};

// Built on the first call and shared by both benchmarks, so the school is written once per
// process.
Scoala& Demo() {
  static Scoala s;
  return s;
}

void BM_RefreshInDifferenceMode(benchmark::State& state) {
  Scoala& d = Demo();
  data::TAngajat* a = calculation::ListaAngajatiCurenta().GetAngajat(0);
  employees::TLiniaDeReferinta linia(a);
  linia.Incarca();
  linia.SetModDiferente(true);
  // Corrects the first column that accepts a correction, has Tip 0 and holds a value above zero,
  // then stops. If none qualifies, the refresh is timed without a correction from here.
  for (int c = 0; c < linia.NumarColoane(); ++c)
    if (linia.AcceptaCorectie(c) && linia.Tip(c) == 0 && linia.Valoare(c) > 0) {
      linia.SetCorectie(c, 5000);
      break;
    }
  for (auto _ : state) {
    linia.Actualizeaza();
    benchmark::DoNotOptimize(linia.Randuri().data());
  }
  state.counters["columns"] = linia.NumarColoane();
  (void)d;
}
BENCHMARK(BM_RefreshInDifferenceMode)->MinWarmUpTime(0.3)->Unit(benchmark::kMillisecond);

void BM_WindowRefreshInDifferenceMode(benchmark::State& state) {
  Demo();
  data::TAngajat* a = calculation::ListaAngajatiCurenta().GetAngajat(0);
  // The flag is set before the window loads the employee, who comes from the statement both
  // benchmarks share.
  a->Inregistrare()->SetAreDiferente1(true);
  employees::TReferintaAngajat w;
  w.IncarcaAngajatul(a);
  for (auto _ : state) w.ActualizeazaValorile();
}
BENCHMARK(BM_WindowRefreshInDifferenceMode)->MinWarmUpTime(0.3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QUENDEL_HEADLESS", "1");
  // Must precede QApplication, because Qt picks its platform plugin while that object is
  // constructed.
  platform::PrepareHeadlessEnvironment();
  QApplication app(argc, argv);
  ::benchmark::Initialize(&argc, argv);
  ::benchmark::RunSpecifiedBenchmarks();
  ::benchmark::Shutdown();
  return 0;
}
