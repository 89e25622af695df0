// The whole payroll statement of a 2,000-employee institution, as the
// statement window computes it: the column rebuild of variant 0, then every
// column of every employee with the cache emptied per employee. One core.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include "calculation/EvaluareStat.h"
#include "calculation/ImageColection.h"
#include "platform/MessageSink.h"
#include "tools/InstitutieDemo.h"

namespace {

using namespace calculation;

struct Institutie {
  QTemporaryDir root;
  TImageColection* stat = nullptr;

  Institutie() {
    qputenv("QUENDEL_ROOT", root.path().toLocal8Bit());
    QDir().mkpath(root.path() + "/c/Date");
    QDir().mkpath(root.path() + "/c/Temp");
    // A variable that fails shows a message; the benchmark answers none.
    platform::SetQuestionHandler([](const platform::Question&) { return 1; });
    tools::OptiuniDemo o;
    o.NumarAngajati = 2000;
    tools::ScrieInstitutiaDemo("C:\\Date\\", o);
    stat = &CreeazaStatDePlata("C:\\Date\\");
    SetStatCurent(stat);
  }
};

Institutie& Demo() {
  static Institutie i;
  return i;
}

void BM_RebuildColumns(benchmark::State& state) {
  Institutie& d = Demo();
  for (auto _ : state) d.stat->ActualizeazaColoanele(0, false);
  state.counters["columns"] = d.stat->LiniaDeCalcul.Count();
}
BENCHMARK(BM_RebuildColumns)->Unit(benchmark::kMillisecond);

void BM_WholeStatement(benchmark::State& state) {
  Institutie& d = Demo();
  size_t angajati = 0, coloane = 0;
  for (auto _ : state) {
    const TStatEvaluat r = EvalueazaStatul(*d.stat, 0);
    angajati = r.Angajati.size();
    coloane = r.Coloane.size();
    benchmark::DoNotOptimize(r.Valori.data());
  }
  state.counters["employees"] = static_cast<double>(angajati);
  state.counters["columns"] = static_cast<double>(coloane);
  state.counters["per_employee_us"] =
      benchmark::Counter(static_cast<double>(angajati), benchmark::Counter::kIsIterationInvariantRate |
                                                            benchmark::Counter::kInvert);
}
BENCHMARK(BM_WholeStatement)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
