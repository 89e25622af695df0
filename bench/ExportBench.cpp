// The monthly export of a 2,000-employee institution, changed and unchanged,
// beside the engine's whole-statement evaluation of the same run; and the
// export mode over 20 institutions with 36 monthly copies of 100 employees.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

#include "calculation/EvaluareStat.h"
#include "calculation/ImageColection.h"
#include "data/Angajat.h"
#include "data/ListeLunare.h"
#include "data/LunaCurenta.h"
#include "platform/Gzip.h"
#include "platform/MessageSink.h"
#include "platform/Paths.h"
#include "shell/Centralizator.h"
#include "shell/ExportLunar.h"
#include "shell/InformatiiScoala.h"
#include "tools/InstitutieDemo.h"

namespace {

using namespace calculation;

// Sets up the one temporary root the benchmarks here share. Every question the program asks is
// answered with 1, so no run stops to wait for a user.
struct Radacina {
  QTemporaryDir root;
  Radacina() {
    // QUENDEL_BENCH_KEEP=1 keeps the folder, to compare two builds' files.
    if (qEnvironmentVariableIntValue("QUENDEL_BENCH_KEEP") == 1) {
      root.setAutoRemove(false);
      std::fprintf(stderr, "root: %s\n", qPrintable(root.path()));
    }
    qputenv("QUENDEL_ROOT", root.path().toLocal8Bit());
    QDir().mkpath(root.path() + "/c/Quendel");
    QDir().mkpath(root.path() + "/c/Temp");
    platform::SetQuestionHandler([](const platform::Question&) { return 1; });
  }
};

Radacina& Root() {
  static Radacina r;
  return r;
}

// The 2,000-employee statement is written and loaded once, with Root called first because the
// files land under its folder. The current statement and CaleDate are set again on every call,
// outside the static initializer, because BM_ExportMode20x36 makes another statement current.
TImageColection& Mare() {
  static TImageColection* stat = [] {
    Root();
    tools::OptiuniDemo o;
    o.NumarAngajati = 2000;
    tools::ScrieInstitutiaDemo("C:\\Mare\\", o);
    return &CreeazaStatDePlata("C:\\Mare\\");
  }();
  SetStatCurent(stat);
  data::CaleDate = "C:\\Mare\\";
  return *stat;
}

void BM_WholeStatement2000(benchmark::State& state) {
  TImageColection& s = Mare();
  for (auto _ : state) {
    const TStatEvaluat r = EvalueazaStatul(s, 0);
    benchmark::DoNotOptimize(r.Valori.data());
  }
}
BENCHMARK(BM_WholeStatement2000)->MinWarmUpTime(0.3)->Unit(benchmark::kMillisecond);

void BM_Export2000Unchanged(benchmark::State& state) {
  TImageColection& s = Mare();
  // This untimed export brings the file up to date, so the timed rounds meet data that has not
  // changed since the last export.
  shell::ExportaLunaCurenta("@");
  for (auto _ : state) shell::ExportaLunaCurenta("@");
  (void)s;
}
BENCHMARK(BM_Export2000Unchanged)->MinWarmUpTime(0.3)->Unit(benchmark::kMillisecond);

void BM_Export2000Changed(benchmark::State& state) {
  TImageColection& s = Mare();
  data::TLunaCurentaDB& luna = s.DateLunaCurenta();
  const auto nume = s.ListaAngajati().GetAngajat(0)->Inregistrare()->GetNume1();
  // Starting from the stored value keeps even the first round a real change: 20 becomes 19, and
  // anything else becomes 20.
  int32_t zile = luna.TimpLucrat->GetValoare(nume);
  for (auto _ : state) {
    // One typed value changes every round: the file is rewritten each time.
    zile = zile == 20 ? 19 : 20;
    luna.TimpLucrat->SetValoare(nume, zile);
    shell::ExportaLunaCurenta("@");
  }
}
BENCHMARK(BM_Export2000Changed)->MinWarmUpTime(0.3)->Unit(benchmark::kMillisecond);

// The export mode's inner step for one 2,000-employee monthly copy: its three
// files loaded, the statement evaluated and its export written anew.
void BM_ExportStep2000(benchmark::State& state) {
  TImageColection& s = Mare();
  // The same file that the export call below names by its "C:\\" path, in the form QFile needs.
  const QString numerotat = platform::NativePath(QStringLiteral("C:\\Temp\\1_zev.export"));
  for (auto _ : state) {
    // With the earlier export gone, each round has to write the whole file. In the first round
    // there may be none, and the failed removal does no harm.
    QFile::remove(numerotat);
    s.IncarcaFisierele("C:\\Mare\\");
    shell::ScrieFisierExportSiLuna("C:\\Temp\\1_zev.export", "C:\\Mare\\");
  }
  state.counters["export_KB"] = static_cast<double>(QFileInfo(numerotat).size()) / 1024.0;
}
BENCHMARK(BM_ExportStep2000)->MinWarmUpTime(0.3)->Unit(benchmark::kMillisecond);

// 20 institutions, each with 36 monthly copies (the year before, this year
// and the next) of 100 employees, plus the current data.
void BM_ExportMode20x36(benchmark::State& state) {
  Root();
  // Puts the program's date in June 2010, so that the copies of 2009 to 2011 are the year before,
  // this year and the next.
  qputenv("QUENDEL_NOW", "2010-06-15 10:00:00");
  // The library may call this function more than once, and the folders need building only the
  // first time.
  static bool gata = false;
  if (!gata) {
    tools::OptiuniDemo o;
    o.NumarAngajati = 100;
    std::vector<shell::TInformatiiScoala> scoli(20);
    platform::ForceDirectories("C:\\Temp\\copii");
    for (int a = 2009; a <= 2011; ++a)
      for (int l = 1; l <= 12; ++l) {
        o.An = a;
        o.Luna = l;
        tools::ScrieInstitutiaDemo("C:\\Temp\\lucru\\", o);
        // The copies are named by month and by year less 1999, so June 2010 gives "6-11-A.Z",
        // "6-11-B.Z" and "6-11-C.Z". The working folder is written over for the next month, so its
        // three files must be compressed before the loop goes on.
        const QString p = QStringLiteral("C:\\Temp\\copii\\%1-%2-").arg(l).arg(a - 1999);
        platform::CompressFileGzip("C:\\Temp\\lucru\\salar.bin", p + "A.Z");
        platform::CompressFileGzip("C:\\Temp\\lucru\\lista angajati.bin", p + "B.Z");
        platform::CompressFileGzip("C:\\Temp\\lucru\\luna curenta.bin", p + "C.Z");
      }
    // The loops above left the options at December 2011; the current data is that of June 2010.
    o.An = 2010;
    o.Luna = 6;
    for (int i = 0; i < 20; ++i) {
      const std::string folder = "C:\\Quendel\\S" + std::to_string(i) + "\\";
      tools::ScrieInstitutiaDemo(folder, o);
      const QString jmpdb = platform::NativePath(QString::fromStdString(folder)) + "/jmpdb";
      QDir().mkpath(jmpdb);
      const QString copii = platform::NativePath("C:\\Temp\\copii");
      // Each institution receives the same 36 * 3 = 108 compressed files, generated once and then
      // only copied.
      for (const QString& f : QDir(copii).entryList(QDir::Files)) QFile::copy(copii + "/" + f, jmpdb + "/" + f);
      scoli[size_t(i)].SetDenumire("Scoala " + std::to_string(i));
      scoli[size_t(i)].SetCaleDate(folder);
    }
    shell::ScrieListaScoli(scoli);
    gata = true;
  }
  // Opens the first institution's folder, so it must come after the setup that writes it.
  static TImageColection* stat = &CreeazaStatDePlata("C:\\Quendel\\S0\\");
  SetStatCurent(stat);
  for (auto _ : state) shell::PregatesteCentralizator();
  // Counts data sets and not files on disk: 36 monthly copies and the current month for each of 20
  // institutions, 740 in all.
  state.counters["files"] = 20 * 37;
}
BENCHMARK(BM_ExportMode20x36)->MinWarmUpTime(0.3)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QUENDEL_HEADLESS", "1");
  // Qt reads the platform name when QApplication is constructed. A platform already chosen in the
  // environment is kept.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
