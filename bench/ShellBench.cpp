// The start of the payroll program up to its main menu on a 2,000-employee
// institution, and one autosave of its three data files.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include "calculation/ImageColection.h"
#include "shell/Autosalvare.h"
#include "shell/InformatiiScoala.h"
#include "shell/MeniuPrincipal.h"
#include "shell/Pornire.h"
#include "shell/Unitate.h"
#include "tools/InstitutieDemo.h"

namespace {

struct Institutie {
  QTemporaryDir root;
  Institutie() {
    qputenv("QUENDEL_ROOT", root.path().toLocal8Bit());
    QDir().mkpath(root.path() + "/c/Quendel");
    QDir().mkpath(root.path() + "/c/Temp");
    tools::OptiuniDemo o;
    o.NumarAngajati = 2000;
    tools::ScrieInstitutiaDemo("C:\\Quendel\\Mare\\", o);
    shell::TInformatiiScoala s;
    s.SetDenumire("Scoala mare");
    s.SetCaleDate("C:\\Quendel\\Mare\\");
    shell::ScrieListaScoli({s});
  }
};

Institutie& Demo() {
  static Institutie i;
  return i;
}

// What the program does from its write test to the main menu on the screen:
// the write test of both trees, the stored list and its identity, the
// statement of the data folder and the main menu.
void BM_StartToMainMenu(benchmark::State& state) {
  Demo();
  for (auto _ : state) {
    calculation::ElibereazaStatele();
    shell::GolesteIdentitatea();
    shell::ValideazaDreptDeScriere(QStringLiteral("C:\\Quendel\\"));
    shell::ValideazaDreptDeScriere(QStringLiteral("C:\\Temp\\"));
    shell::PasulUnitatii({});
    calculation::SetStatCurent(&calculation::CreeazaStatDePlata(shell::CaleDate));
    shell::TMeniuPrincipal meniu;
    meniu.show();
    QApplication::processEvents();
    benchmark::DoNotOptimize(meniu.isVisible());
  }
}
BENCHMARK(BM_StartToMainMenu)->MinWarmUpTime(0.3)->Unit(benchmark::kMillisecond);

void BM_AutosaveWithNothingChanged(benchmark::State& state) {
  Demo();
  calculation::ElibereazaStatele();
  shell::GolesteIdentitatea();
  shell::PasulUnitatii({});
  calculation::SetStatCurent(&calculation::CreeazaStatDePlata(shell::CaleDate));
  for (auto _ : state) {
    if (!shell::SalveazaCeleTreiFisiere()) state.SkipWithError("save failed");
  }
  state.counters["employees"] = 2000;
}
BENCHMARK(BM_AutosaveWithNothingChanged)->MinWarmUpTime(0.3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QUENDEL_HEADLESS", "1");
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
