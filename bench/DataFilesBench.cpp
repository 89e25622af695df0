// Loading and saving the data files of a 2,000-employee institution, beside
// a baseline that only reads the same files' bytes into memory, so that load
// ÷ baseline is measured in one run. The first load is timed in a fresh
// process each time, as a user's program meets it, which also reports its
// resident memory; a reload in the same process and the saves a user's
// program makes (an autosave after one typed value of the month, a save
// after an employee's change) are timed beside it. Each benchmark warms up
// before it is timed: the first iteration, right after the institution is
// written, is never the figure.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "data/Angajat.h"
#include "data/ListeLunare.h"
#include "data/LunaCurenta.h"
#include "platform/Paths.h"
#include "tools/InstitutieDemo.h"

namespace {

const char* const kFisiere[] = {"salar.bin", "lista angajati.bin", "luna curenta.bin"};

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

// Peak resident memory of this process image so far, in MB (VmHWM: unlike
// the resource usage's maximum, it starts afresh with the program).
double VarfRezidentMb() {
  QFile f(QStringLiteral("/proc/self/status"));
  if (!f.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& linie : f.readAll().split('\n'))
    if (linie.startsWith("VmHWM:")) return linie.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
  return 0;
}

// The floor: the three files read whole into memory and their bytes summed.
void BM_ReadBytesOnly(benchmark::State& state) {
  Demo();
  int64_t octeti = 0;
  for (auto _ : state) {
    uint64_t suma = 0;
    octeti = 0;
    for (const char* nume : kFisiere) {
      QFile f(platform::NativePath(QStringLiteral("C:\\Date\\") + nume));
      f.open(QIODevice::ReadOnly);
      const QByteArray bytes = f.readAll();
      for (char c : bytes) suma += static_cast<unsigned char>(c);
      octeti += bytes.size();
    }
    benchmark::DoNotOptimize(suma);
  }
  state.SetBytesProcessed(state.iterations() * octeti);
  state.counters["MB"] = static_cast<double>(octeti) / 1e6;
}
BENCHMARK(BM_ReadBytesOnly)->MinWarmUpTime(0.3)->Unit(benchmark::kMillisecond);

// The processor time of this process so far, in seconds.
double TimpProcesor() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// Page faults of this process so far (those that took a free page).
long FaulturiPagina() {
  rusage r{};
  getrusage(RUSAGE_SELF, &r);
  return r.ru_minflt + r.ru_majflt;
}

// The first load of a process: each iteration starts this program afresh,
// which loads the institution once and reports that load's time (the
// figure), its processor time, its page faults and its resident memory.
void BM_FirstLoadOfAProcess(benchmark::State& state) {
  Demo();
  double rssInainte = 0, varfRss = 0, procesor = 0, faulturi = 0;
  for (auto _ : state) {
    QProcess p;
    p.setProgram(QCoreApplication::applicationFilePath());
    p.setArguments({QStringLiteral("--incarca-o-data")});
    p.start();
    const QList<QByteArray> campuri =
        p.waitForFinished(-1) ? p.readAllStandardOutput().trimmed().split(' ') : QList<QByteArray>();
    if (p.exitCode() != 0 || campuri.size() != 5) {
      state.SkipWithError("the loading process failed");
      return;
    }
    rssInainte = campuri[0].toDouble();
    varfRss = campuri[1].toDouble();
    state.SetIterationTime(campuri[2].toDouble());
    procesor += campuri[3].toDouble();
    faulturi += campuri[4].toDouble();
  }
  state.counters["rss_before_MB"] = rssInainte;
  state.counters["peak_rss_MB"] = varfRss;
  state.counters["load_cpu_ms"] = procesor * 1e3 / static_cast<double>(state.iterations());
  state.counters["load_page_faults"] = faulturi / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FirstLoadOfAProcess)->UseManualTime()->MinWarmUpTime(0.3)->Unit(benchmark::kMillisecond);

// A reload in the same process: the statement's previous employees are read
// into again.
void BM_ReloadInTheSameProcess(benchmark::State& state) {
  Institutie& d = Demo();
  int64_t octeti = 0;
  for (const char* nume : kFisiere)
    octeti += QFileInfo(platform::NativePath(QStringLiteral("C:\\Date\\") + nume)).size();
  for (auto _ : state) {
    d.stat->IncarcaFisierele("C:\\Date\\");
    benchmark::DoNotOptimize(d.stat->ListaAngajati().NumarAngajati());
  }
  state.SetBytesProcessed(state.iterations() * octeti);
  state.counters["employees"] = d.stat->ListaAngajati().NumarAngajati();
}
BENCHMARK(BM_ReloadInTheSameProcess)->MinWarmUpTime(0.3)->Unit(benchmark::kMillisecond);

void BM_SaveNothingChanged(benchmark::State& state) {
  Institutie& d = Demo();
  for (auto _ : state) d.stat->SalveazaFisierele("C:\\Date\\");
}
BENCHMARK(BM_SaveNothingChanged)->MinWarmUpTime(0.3)->Unit(benchmark::kMillisecond);

// The autosave after one value typed into the month (a day worked of one
// employee), the employee list unchanged: what the statement window saves
// after each typed cell.
void BM_AutosaveAfterATypedMonthValue(benchmark::State& state) {
  Institutie& d = Demo();
  data::TLunaCurentaDB& luna = d.stat->DateLunaCurenta();
  const platform::AnsiString nume = d.stat->ListaAngajati().GetAngajat(0)->Inregistrare()->GetNume1();
  int32_t zile = 0;
  for (auto _ : state) {
    luna.TimpLucrat->SetValoare(nume, 10 + (++zile % 10));
    d.stat->SalveazaFisierele("C:\\Date\\");
  }
}
BENCHMARK(BM_AutosaveAfterATypedMonthValue)->MinWarmUpTime(0.3)->Unit(benchmark::kMillisecond);

// The save after one employee's field changed: the employee list is written
// every time.
void BM_SaveAfterAnEmployeeChange(benchmark::State& state) {
  Institutie& d = Demo();
  auto* r = d.stat->ListaAngajati().GetAngajat(0)->Inregistrare();
  for (auto _ : state) {
    r->SetPrenume1(r->GetPrenume1() == "Ana" ? "Maria" : "Ana");
    d.stat->SalveazaFisierele("C:\\Date\\");
  }
}
BENCHMARK(BM_SaveAfterAnEmployeeChange)->MinWarmUpTime(0.3)->Unit(benchmark::kMillisecond);

// The child of BM_FirstLoadOfAProcess: one load of the institution the
// parent wrote (same QUENDEL_ROOT), then "<peak MB before> <peak MB after>
// <seconds> <processor seconds> <page faults>" on stdout.
int IncarcaODataSiMasoara() {
  const double inainte = VarfRezidentMb();
  auto stat = std::make_unique<data::TDateStatDePlata>(0);
  data::InregistreazaStatele([&](int32_t i) -> data::IStatDePlata* { return i == 0 ? stat.get() : nullptr; },
                             [&]() -> data::IStatDePlata* { return stat.get(); });
  const double procesor = TimpProcesor();
  const long faulturi = FaulturiPagina();
  const auto start = std::chrono::steady_clock::now();
  stat->IncarcaFisierele("C:\\Date\\");
  const std::chrono::duration<double> durata = std::chrono::steady_clock::now() - start;
  const double cpu = TimpProcesor() - procesor;
  std::printf("%.1f %.1f %.6f %.6f %ld\n", inainte, VarfRezidentMb(), durata.count(), cpu, FaulturiPagina() - faulturi);
  return stat->ListaAngajati().NumarAngajati() == 2000 ? 0 : 1;
}

// Writes the institution the benchmarks load into QUENDEL_ROOT's "C:\\Date\\",
// so that a profiler can run "--incarca-o-data" on it.
int ScrieInstitutia() {
  QDir().mkpath(qEnvironmentVariable("QUENDEL_ROOT") + "/c/Date");
  tools::OptiuniDemo o;
  o.NumarAngajati = 2000;
  tools::ScrieInstitutiaDemo("C:\\Date\\", o);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc == 2 && std::strcmp(argv[1], "--incarca-o-data") == 0) return IncarcaODataSiMasoara();
  if (argc == 2 && std::strcmp(argv[1], "--scrie-institutia") == 0 && qEnvironmentVariableIsSet("QUENDEL_ROOT"))
    return ScrieInstitutia();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
