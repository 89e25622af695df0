// Evaluating a statement-sized network of variables for every employee of a
// 2,000-employee institution, the cache emptied per employee.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include "calculation/CatalogVariabile.h"
#include "calculation/Context.h"
#include "calculation/ImageColection.h"
#include "data/Angajat.h"
#include "tools/InstitutieDemo.h"

namespace {

using namespace calculation;

struct Institutie {
  QTemporaryDir root;
  TImageColection* stat = nullptr;
  std::vector<TVariabila*> coloane;

  Institutie() {
    // The root must be set before the demo files are written and read back, since both use "C:\\"
    // paths that are resolved under it.
    qputenv("QUENDEL_ROOT", root.path().toLocal8Bit());
    QDir().mkpath(root.path() + "/c/Date");
    tools::OptiuniDemo o;
    o.NumarAngajati = 2000;
    tools::ScrieInstitutiaDemo("C:\\Date\\", o);
    stat = &CreeazaStatDePlata("C:\\Date\\");
    SetStatCurent(stat);
    Construieste();
  }

  // About the catalogue's size: field leaves, then layers of sums,
  // percentages, proportions and transfers over the layer below.
  void Construieste() {
    // Holds the layer the next one is built on. It starts as 8 leaves and then has 40 variables
    // per layer, so 8 + 6 * 40 = 248 variables are created in all.
    std::vector<TVariabila*> strat;
    for (const char* camp : {"ValPrimaDeInstalare", "ValAltePrime", "ValAltePrime2", "Sporuri1", "Sporuri2",
                             "NrOreReferinta", "Formula", "IncadrareVenit"}) {
      auto& v = stat->CreeazaVariabila<TVariabilaReferintaGen>(camp);
      v.NumeCamp = camp;
      strat.push_back(&v);
    }
    for (int nivel = 0; nivel < 6; ++nivel) {
      std::vector<TVariabila*> urmator;
      for (size_t i = 0; i < 40; ++i) {
        TVariabila* a = strat[i % strat.size()];
        // Picks a second operand away from the first: i = 5 over the 8 leaves gives a = 5 and b =
        // 38 % 8 = 6. The two indexes differ by 6i + 3, which is odd, while both layer sizes are
        // even, so a variable never gets the same operand twice.
        TVariabila* b = strat[(i * 7 + 3) % strat.size()];
        switch (i % 4) {
          case 0: {
            auto& s = stat->CreeazaVariabila<TVariabilaSumaNedefinita>("S");
            s.Adauga(a);
            s.Adauga(b);
            urmator.push_back(&s);
            break;
          }
          case 1: {
            auto& p = stat->CreeazaVariabila<TVariabilaProcent>("P");
            p.Sursa = a;
            p.Procent = b;
            urmator.push_back(&p);
            break;
          }
          case 2: {
            auto& p = stat->CreeazaVariabila<TVariabilaProportionala>("R");
            p.Inmultit1 = a;
            p.Inmultit2 = b;
            urmator.push_back(&p);
            break;
          }
          default: {
            auto& t = stat->CreeazaVariabila<TVariabilaTransfer>("T");
            t.SetForwardVar(a);
            urmator.push_back(&t);
            break;
          }
        }
      }
      strat = std::move(urmator);
    }
    // Only the top 40 variables are asked for a value; the lower layers are reached through their
    // operands.
    coloane = strat;
  }
};

// Built at the first call and shared afterwards, so writing and loading the institution stays
// outside the timed loop.
Institutie& Demo() {
  static Institutie i;
  return i;
}

void BM_EvaluateStatement(benchmark::State& state) {
  Institutie& d = Demo();
  data::TListaAngajati& lista = d.stat->ListaAngajati();
  TContext x;
  // The context and its cache point at each other, and both live for the whole benchmark.
  TTablouCalculRapid tablou(&x);
  x.SetTablouCalculRapid(&tablou);
  int64_t total = 0;
  for (auto _ : state) {
    for (int i = 0; i < lista.NumarAngajati(); ++i) {
      data::TAngajat* a = lista.GetAngajat(i);
      x.Angajat = a;
      x.AreDiferente = a->Inregistrare()->GetAreDiferente1();
      x.ListaOverride = &a->ListaDiferente();
      // The cached values belong to the previous employee; without this the columns would return
      // his amounts again. It comes after the context's three employee fields are set and before
      // the first GetValoare.
      tablou.Goleste();
      for (TVariabila* v : d.coloane) total += v->GetValoare(&x);
    }
  }
  benchmark::DoNotOptimize(total);
  state.counters["employees"] = lista.NumarAngajati();
  state.counters["variables"] = d.stat->NumarVariabile();
}
BENCHMARK(BM_EvaluateStatement)->MinWarmUpTime(0.3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
