// The whole payroll statement of a 2,000-employee institution (and of 20,000), as the
// statement window computes it: the column rebuild of variant 0, then every
// column of every employee with the cache emptied per employee. One core.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <map>
#include <memory>

#include "calculation/EvaluareStat.h"
#include "calculation/ImageColection.h"
#include "platform/MessageSink.h"
#include "tools/InstitutieDemo.h"

namespace {

using namespace calculation;

struct Institutie {
  QTemporaryDir root;
  TImageColection* stat = nullptr;

  explicit Institutie(int angajati) {
    qputenv("QUENDEL_ROOT", root.path().toLocal8Bit());
    QDir().mkpath(root.path() + "/c/Date");
    QDir().mkpath(root.path() + "/c/Temp");
    // A variable that fails shows a message; the benchmark answers none.
    platform::SetQuestionHandler([](const platform::Question&) { return 1; });
    tools::OptiuniDemo o;
    o.NumarAngajati = angajati;
    tools::ScrieInstitutiaDemo("C:\\Date\\", o);
    stat = &CreeazaStatDePlata("C:\\Date\\");
  }
};

// The institution of that many employees, made once, as the current
// statement under its own root.
Institutie& Demo(int angajati = 2000) {
  static std::map<int, std::unique_ptr<Institutie>> institutii;
  auto& i = institutii[angajati];
  if (!i) i = std::make_unique<Institutie>(angajati);
  qputenv("QUENDEL_ROOT", i->root.path().toLocal8Bit());
  SetStatCurent(i->stat);
  return *i;
}

void BM_RebuildColumns(benchmark::State& state) {
  Institutie& d = Demo();
  for (auto _ : state) d.stat->ActualizeazaColoanele(0, false);
  state.counters["columns"] = d.stat->LiniaDeCalcul.Count();
}
BENCHMARK(BM_RebuildColumns)->MinWarmUpTime(0.3)->Unit(benchmark::kMillisecond);

// The whole statement of state.range(0) employees: its time per employee
// stays the same from 2,000 to 20,000 when the evaluation is linear.
void BM_StatementOfEmployees(benchmark::State& state) {
  Institutie& d = Demo(static_cast<int>(state.range(0)));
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
// Both sizes are warmed up alike before they are timed: the 2,000 case
// spreads what the first evaluation makes once (the name indexes, the cache
// tables, the pages of the value table) over its many iterations, and the
// 20,000 case, one iteration a run otherwise, would count it whole.
BENCHMARK(BM_StatementOfEmployees)->Arg(2000)->Arg(20000)->MinWarmUpTime(0.5)->MinTime(1.0)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
