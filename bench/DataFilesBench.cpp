// Loading and saving the data files of a 2,000-employee institution.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include "data/Angajat.h"
#include "data/LunaCurenta.h"
#include "tools/InstitutieDemo.h"

namespace {

struct Institutie {
  QTemporaryDir root;
  std::unique_ptr<data::TDateStatDePlata> stat;
  Institutie() {
    qputenv("QUENDEL_ROOT", root.path().toLocal8Bit());
    QDir().mkpath(root.path() + "/c/Date");
    tools::OptiuniDemo o;
    o.NumarAngajati = 2000;
    tools::ScrieInstitutiaDemo("C:\\Date\\", o);
    stat = std::make_unique<data::TDateStatDePlata>(0);
    data::InregistreazaStatele([this](int32_t i) -> data::IStatDePlata* { return i == 0 ? stat.get() : nullptr; },
                               [this]() -> data::IStatDePlata* { return stat.get(); });
    stat->IncarcaFisierele("C:\\Date\\");
  }
};

Institutie& Demo() {
  static Institutie i;
  return i;
}

void BM_LoadDataFiles(benchmark::State& state) {
  Institutie& d = Demo();
  for (auto _ : state) {
    d.stat->IncarcaFisierele("C:\\Date\\");
    benchmark::DoNotOptimize(d.stat->ListaAngajati().NumarAngajati());
  }
  state.counters["employees"] = d.stat->ListaAngajati().NumarAngajati();
}
BENCHMARK(BM_LoadDataFiles)->Unit(benchmark::kMillisecond);

void BM_SaveDataFiles(benchmark::State& state) {
  Institutie& d = Demo();
  for (auto _ : state) d.stat->SalveazaFisierele("C:\\Date\\");
}
BENCHMARK(BM_SaveDataFiles)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
