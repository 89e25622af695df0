// Loading and saving the data files of a 2,000-employee institution, beside
// a baseline that only reads the same files' bytes into memory, so that load
// ÷ baseline is measured in one run. The load also reports the resident
// memory of a fresh process holding the one institution loaded.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>

#include "data/Angajat.h"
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
BENCHMARK(BM_ReadBytesOnly)->Unit(benchmark::kMillisecond);

void BM_LoadDataFiles(benchmark::State& state) {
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
  // A fresh process of this program loads the same files once and reports
  // its peak resident memory before and after.
  QProcess p;
  p.setProgram(QCoreApplication::applicationFilePath());
  p.setArguments({QStringLiteral("--incarca-o-data")});
  p.start();
  if (p.waitForFinished(60000)) {
    const QList<QByteArray> mb = p.readAllStandardOutput().trimmed().split(' ');
    if (mb.size() == 2) {
      state.counters["rss_before_MB"] = mb[0].toDouble();
      state.counters["peak_rss_MB"] = mb[1].toDouble();
    }
  }
}
BENCHMARK(BM_LoadDataFiles)->Unit(benchmark::kMillisecond);

void BM_SaveDataFiles(benchmark::State& state) {
  Institutie& d = Demo();
  for (auto _ : state) d.stat->SalveazaFisierele("C:\\Date\\");
}
BENCHMARK(BM_SaveDataFiles)->Unit(benchmark::kMillisecond);

// The same save with one employee's field changed before each: the employee
// list is written every time (the two other files are left as they are).
void BM_SaveDataFilesAfterAChange(benchmark::State& state) {
  Institutie& d = Demo();
  auto* r = d.stat->ListaAngajati().GetAngajat(0)->Inregistrare();
  for (auto _ : state) {
    r->SetPrenume1(r->GetPrenume1() == "Ana" ? "Maria" : "Ana");
    d.stat->SalveazaFisierele("C:\\Date\\");
  }
}
BENCHMARK(BM_SaveDataFilesAfterAChange)->Unit(benchmark::kMillisecond);

// The child of BM_LoadDataFiles: one load of the institution the parent wrote
// (same QUENDEL_ROOT), then "<peak MB before> <peak MB after>" on stdout.
int IncarcaODataSiMasoara() {
  const double inainte = VarfRezidentMb();
  auto stat = std::make_unique<data::TDateStatDePlata>(0);
  data::InregistreazaStatele([&](int32_t i) -> data::IStatDePlata* { return i == 0 ? stat.get() : nullptr; },
                             [&]() -> data::IStatDePlata* { return stat.get(); });
  stat->IncarcaFisierele("C:\\Date\\");
  std::printf("%.1f %.1f\n", inainte, VarfRezidentMb());
  return stat->ListaAngajati().NumarAngajati() == 2000 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc == 2 && std::strcmp(argv[1], "--incarca-o-data") == 0) return IncarcaODataSiMasoara();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
