// The archive tables of a 2,000-employee institution after a year: 24,000
// rows of "arhiva.DB". Reading it whole, archiving one more month (its old
// rows out, 2,000 rows in) and the step back's deletion of a month.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "platform/Paradox.h"
#include "platform/Paths.h"

namespace {

using namespace platform;
using Valori = std::vector<std::pair<std::string, ParadoxValue>>;

// Paths of this form are resolved under the folder named by QUENDEL_ROOT, so nothing may use the
// table before Anul has set that variable.
const QString kTabela = "C:\\Scoala\\arhiva.DB";
constexpr int kAngajati = 2000;

std::vector<ParadoxField> Schema() {
  return {{"CNPAngajat", ParadoxType::Alpha, 13}, {"Luna", ParadoxType::Alpha, 2},
          {"Anul", ParadoxType::Alpha, 4},        {"TotalSalariiDeBazaTL", ParadoxType::Long, 0},
          {"SporVechimeTL", ParadoxType::Long, 0}, {"ConcediuOdihna", ParadoxType::Long, 0}};
}

// Builds one row for each of the 2,000 employees. The codes run from 1700101000000 to
// 1700101001999, so they fill the 13 characters of "CNPAngajat" exactly and repeat in every month;
// only "Luna" tells the months apart. ConcediuOdihna is 30000 for i = 0, 7, 14 and so on, 286 rows
// in all, and 0 for the rest.
std::vector<Valori> Luna(int luna) {
  std::vector<Valori> v;
  for (int i = 0; i < kAngajati; ++i)
    v.push_back({{"CNPAngajat", ParadoxValue::Text(std::to_string(1700101000000LL + i))},
                 {"Luna", ParadoxValue::Text(std::to_string(luna))},
                 {"Anul", ParadoxValue::Text("2010")},
                 {"TotalSalariiDeBazaTL", ParadoxValue::Integer(150000 + i)},
                 {"SporVechimeTL", ParadoxValue::Integer(20000 + i)},
                 {"ConcediuOdihna", ParadoxValue::Integer(i % 7 == 0 ? 30000 : 0)}});
  return v;
}

// Each benchmark call builds its own table in its own temporary folder, which goes when the object
// does, so no benchmark sees rows another one left.
struct Anul {
  QTemporaryDir dir;
  Anul() {
    qputenv("QUENDEL_ROOT", dir.path().toUtf8());
    ForceDirectories("C:\\Scoala");
    CreateParadoxTable(kTabela, Schema());
    std::vector<Valori> toate;
    for (int l = 1; l <= 12; ++l)
      for (Valori& r : Luna(l)) toate.push_back(std::move(r));
    AppendParadoxRows(kTabela, toate);
  }
};

void BM_CitesteArhiva(benchmark::State& state) {
  Anul an;
  for (auto _ : state) benchmark::DoNotOptimize(ParadoxTable::Read(kTabela).Rows().size());
}
BENCHMARK(BM_CitesteArhiva)->MinWarmUpTime(0.3)->Unit(benchmark::kMillisecond);

// The rows of month 12 are swapped for equal ones, so the table is back at 24,000 rows after each
// iteration and every round does the same work.
void BM_ArhiveazaOLuna(benchmark::State& state) {
  Anul an;
  const std::vector<Valori> luna = Luna(12);
  for (auto _ : state)
    ReplaceParadoxRows(
        kTabela, [](const ParadoxTable& t, size_t r) { return t.Value(r, "Luna").AsText() == "12"; }, luna);
}
BENCHMARK(BM_ArhiveazaOLuna)->MinWarmUpTime(0.3)->Unit(benchmark::kMillisecond);

void BM_StergeOLuna(benchmark::State& state) {
  Anul an;
  for (auto _ : state) {
    state.PauseTiming();
    // The deletion empties month 13, so its 2,000 rows are put back before each round, with the
    // clock stopped.
    AppendParadoxRows(kTabela, Luna(13));
    state.ResumeTiming();
    DeleteParadoxRows(kTabela, {{"LUNA", "13"}, {"ANUL", "2010"}});
  }
}
BENCHMARK(BM_StergeOLuna)->MinWarmUpTime(0.3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
