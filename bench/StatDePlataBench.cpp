// The payroll statement window on 2,000 employees: the engine's own
// whole-statement evaluation as the yardstick, the window's opening (model
// filled, totals and column widths; its texts' widths kept from the opening
// before, or measured anew) and one typed value to the redrawn row and
// totals. Each warms up before it is timed: the institution is written
// right before, and a first iteration would count the file cache filling.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <memory>

#include "calculation/EvaluareStat.h"
#include "calculation/ImageColection.h"
#include "calculation/Variabila.h"
#include "month/DocumentStat.h"
#include "month/StatDePlata.h"
#include "platform/MessageSink.h"
#include "printing/SuperStringGrid.h"
#include "tools/InstitutieDemo.h"

namespace {

struct Institutie {
  QTemporaryDir root;
  calculation::TImageColection* stat = nullptr;
  Institutie() {
    qputenv("QUENDEL_ROOT", root.path().toLocal8Bit());
    for (const char* d : {"/c/Quendel", "/c/Temp"}) QDir().mkpath(root.path() + d);
    tools::OptiuniDemo o;
    o.NumarAngajati = 2000;
    tools::ScrieInstitutiaDemo("C:\\Mare\\", o);
    stat = &calculation::CreeazaStatDePlata("C:\\Mare\\");
    calculation::SetStatCurent(stat);
  }
  ~Institutie() {
    calculation::SetStatCurent(nullptr);
    calculation::ElibereazaStatele();
  }
};

void BM_EngineEvaluationOfTheStatement(benchmark::State& state) {
  Institutie i;
  for (auto _ : state) benchmark::DoNotOptimize(calculation::EvalueazaStatul(*i.stat, 0));
}
BENCHMARK(BM_EngineEvaluationOfTheStatement)->MinWarmUpTime(0.5)->Unit(benchmark::kMillisecond);

void BM_StatementWindowFilledTotalledAndMeasured(benchmark::State& state) {
  Institutie i;
  for (auto _ : state) {
    auto w = std::make_unique<month::TStatDePlata>();
    benchmark::DoNotOptimize(w->Stat->RowCount());
    // Closing the window is not part of opening it.
    state.PauseTiming();
    w.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StatementWindowFilledTotalledAndMeasured)->MinWarmUpTime(0.5)->Unit(benchmark::kMillisecond);

// The same opening with no width kept from an opening before: every name
// that can be the widest, every header line and cell character measured, as
// the first opening of a process or of another institution measures them.
void BM_StatementWindowMeasuringItsTextsAnew(benchmark::State& state) {
  Institutie i;
  for (auto _ : state) {
    state.PauseTiming();
    printing::TMasuraText::Uita();
    state.ResumeTiming();
    auto w = std::make_unique<month::TStatDePlata>();
    benchmark::DoNotOptimize(w->Stat->RowCount());
    state.PauseTiming();
    w.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StatementWindowMeasuringItsTextsAnew)->MinWarmUpTime(0.5)->Unit(benchmark::kMillisecond);

void BM_TypedValueToRedrawnRowAndTotals(benchmark::State& state) {
  Institutie i;
  month::TStatDePlata w;
  month::TDocumentStat& d = w.Document();
  int col = -1;
  // The bonuses column: typed over for every employee, free of other limits.
  for (int c = 0; c < d.NumarColoane() && col < 0; ++c)
    if (d.Variabila(c)->GetSpecialID() == 17000 && d.AcceptaModificari(c + 2, 1000)) col = c + 2;
  if (col < 0) {
    state.SkipWithError("no column takes typed values");
    return;
  }
  int32_t v = 0;
  for (auto _ : state) {
    d.Stocheaza(w.Stat->Model(), col, 1000, ++v % 1000);
    benchmark::DoNotOptimize(w.Stat->Cells(col, w.Stat->RowCount() - 1));
  }
}
BENCHMARK(BM_TypedValueToRedrawnRowAndTotals)->MinWarmUpTime(0.5)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QUENDEL_HEADLESS", "1");
  platform::PrepareHeadlessEnvironment();
  QApplication app(argc, argv);
  ::benchmark::Initialize(&argc, argv);
  ::benchmark::RunSpecifiedBenchmarks();
  ::benchmark::Shutdown();
  return 0;
}

// The first value typed after the opening, the window opened untimed before
// it: the opening keeps no value or width per cell, so this value counts the
// grid whole once, where the next ones read their row alone.
namespace {

void BM_FirstTypedValueAfterTheOpening(benchmark::State& state) {
  Institutie i;
  for (auto _ : state) {
    state.PauseTiming();
    auto w = std::make_unique<month::TStatDePlata>();
    month::TDocumentStat& d = w->Document();
    int col = -1;
    for (int c = 0; c < d.NumarColoane() && col < 0; ++c)
      if (d.Variabila(c)->GetSpecialID() == 17000 && d.AcceptaModificari(c + 2, 1000)) col = c + 2;
    if (col < 0) {
      state.SkipWithError("no column takes typed values");
      return;
    }
    state.ResumeTiming();
    d.Stocheaza(w->Stat->Model(), col, 1000, 7);
    benchmark::DoNotOptimize(w->Stat->Cells(col, w->Stat->RowCount() - 1));
    state.PauseTiming();
    w.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FirstTypedValueAfterTheOpening)->MinWarmUpTime(0.5)->Unit(benchmark::kMillisecond);

}  // namespace
