// The extended salary summary of a 2,000-employee institution without the
// printing: the column rebuild for the summaries, every employee split over
// his positions with the month's amounts, the rows by staff group with their
// totals. The questions about corrections are answered once and remembered
// for the month, as in use.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include "calculation/ImageColection.h"
#include "data/Angajat.h"
#include "platform/MessageSink.h"
#include "printing/CentralizatorSalarii.h"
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

void BM_ExtendedSummaryBuild(benchmark::State& state) {
  Institutie& d = Demo();
  size_t rinduri = 0;
  for (auto _ : state) {
    const printing::TRezultatCentralizator r = printing::ConstruiesteCentralizatorExtins();
    if (!r.Centralizator) {
      state.SkipWithError(r.Mesaj.toStdString().c_str());
      break;
    }
    rinduri = r.Centralizator->Celule.size();
    benchmark::DoNotOptimize(r.Centralizator->Celule.data());
  }
  state.counters["employees"] = d.stat->ListaAngajati().NumarAngajati();
  state.counters["columns"] = d.stat->LiniaDeCalcul.Count();
  state.counters["rows"] = static_cast<double>(rinduri);
}
BENCHMARK(BM_ExtendedSummaryBuild)->MinWarmUpTime(0.3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
