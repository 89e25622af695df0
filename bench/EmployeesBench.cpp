// The monthly-list grid of a 2,000-employee institution: filling the window
// from the days-worked list and reading every row back (the modal part runs
// headless, so nothing waits), and typing through the value column's mask.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include "calculation/ImageColection.h"
#include "data/LunaCurenta.h"
#include "employees/Ferestre.h"
#include "platform/MaskEdit.h"
#include "platform/MessageSink.h"
#include "tools/InstitutieDemo.h"

namespace {

struct Institutie {
  QTemporaryDir root;
  calculation::TImageColection* stat = nullptr;

  Institutie() {
    qputenv("QUENDEL_ROOT", root.path().toLocal8Bit());
    QDir().mkpath(root.path() + "/c/Date");
    QDir().mkpath(root.path() + "/c/Temp");
    tools::OptiuniDemo o;
    o.NumarAngajati = 2000;
    tools::ScrieInstitutiaDemo("C:\\Date\\", o);
    stat = &calculation::CreeazaStatDePlata("C:\\Date\\");
    calculation::SetStatCurent(stat);
    // The list in the data layer reaches its window through this registration, so it has to be
    // done before the first Editeaza.
    employees::InregistreazaFerestrele();
  }
};

Institutie& Demo() {
  static Institutie i;
  return i;
}

void BM_DaysWorkedGridFillAndReadBack(benchmark::State& state) {
  Institutie& d = Demo();
  // The list belongs to the statement, which Demo keeps until the program ends, so the reference
  // stays valid through all iterations.
  data::TBasicList& lista = *d.stat->DateLunaCurenta().TimpLucrat;
  for (auto _ : state) lista.Editeaza("Timp lucrat", 0);
  state.counters["rows"] = lista.Numar();
}
BENCHMARK(BM_DaysWorkedGridFillAndReadBack)->MinWarmUpTime(0.3)->Unit(benchmark::kMillisecond);

void BM_MaskTyping(benchmark::State& state) {
  // The mask has six digit places with a literal ", " after the first. Typing 150000 puts 1 before
  // the literal and 50000 after it.
  const platform::EditMask m(QStringLiteral("9, 99999;0;*"));
  for (auto _ : state) {
    // Every iteration starts from an empty edit text with the caret at 0. Type returns no state
    // for a key it refuses, and the old state is then kept.
    platform::EditMask::State s{m.EditTextFor(QString()), 0, 0, 0};
    for (QChar c : QStringLiteral("150000"))
      if (const auto n = m.Type(s, c)) s = *n;
    benchmark::DoNotOptimize(m.ValueWithoutLiterals(s.Text));
  }
}
BENCHMARK(BM_MaskTyping)->MinWarmUpTime(0.3);

}  // namespace

int main(int argc, char** argv) {
  // The headless switch is read while the environment is prepared, and that must be done before
  // QApplication picks its display platform.
  qputenv("QUENDEL_HEADLESS", "1");
  platform::PrepareHeadlessEnvironment();
  QApplication app(argc, argv);
  ::benchmark::Initialize(&argc, argv);
  ::benchmark::RunSpecifiedBenchmarks();
  ::benchmark::Shutdown();
  return 0;
}
