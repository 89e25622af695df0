// The staffing table of a 2,000-employee institution without the window: the
// column rebuild for the table, every employee split over his positions for
// a full month, every row's cells by column kind, the groups with their
// totals; and the window's grid filled from it (model and column widths).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include "calculation/GrupePersonal.h"
#include "calculation/ImageColection.h"
#include "data/Angajat.h"
#include "platform/MessageSink.h"
#include "printing/Form4.h"
#include "printing/StatDeFunctiuni.h"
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
    IncarcaNumeGrupe();
  }
};

Institutie& Demo() {
  static Institutie i;
  return i;
}

void BM_StaffingTableBuild(benchmark::State& state) {
  Institutie& d = Demo();
  size_t rinduri = 0, coloane = 0;
  for (auto _ : state) {
    const printing::TStatDeFunctiuni t = printing::ConstruiesteStatDeFunctiuni();
    if (t.Esuat) {
      state.SkipWithError("build failed");
      break;
    }
    rinduri = t.Celule.size();
    coloane = t.Celule.empty() ? 0 : t.Celule[0].size();
    benchmark::DoNotOptimize(t.Celule.data());
  }
  state.counters["employees"] = d.stat->ListaAngajati().NumarAngajati();
  state.counters["rows"] = static_cast<double>(rinduri);
  state.counters["columns"] = static_cast<double>(coloane);
}
BENCHMARK(BM_StaffingTableBuild)->MinWarmUpTime(0.3)->Unit(benchmark::kMillisecond);

// The window as the current month opens it: build, grid filled, widths measured.
void BM_StaffingTableWindow(benchmark::State& state) {
  Demo();
  for (auto _ : state) {
    printing::TForm4 f;
    benchmark::DoNotOptimize(f.Esuat);
  }
}
BENCHMARK(BM_StaffingTableWindow)->MinWarmUpTime(0.3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
