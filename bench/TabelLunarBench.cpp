// The monthly table of 2,000 sheets: the rebuild of its grid, and one full
// paint of the window.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>

#include "platform/CodePage.h"
#include "platform/Paths.h"
#include "taxsheets/DocFise.h"
#include "taxsheets/TabelLunar.h"

namespace {

// DocumentFise() is pointed at this object's own doc, so the object has to outlive the windows
// that read it; the benchmarks hold it as a function static. Each benchmark has its own, and the
// one constructed later takes over both the root and the current document.
struct Mediu {
  Mediu() {
    qputenv("QUENDEL_ROOT", dir.path().toUtf8());
    platform::ForceDirectories(taxsheets::DirectorProgram());
    taxsheets::DocumentFise() = &doc;
    for (int i = 0; i < 2000; ++i) {
      auto f = std::make_unique<taxsheets::TInfoFisa>();
      // Adding i keeps the codes distinct: sheet 5 gets 1800101000005.
      f->COD = taxsheets::Valoare::DinText(std::to_string(1800101000000LL + i));
      f->DENUMIRE = taxsheets::Valoare::DinText("Angajat " + std::to_string(i));
      f->TIP = taxsheets::Valoare::DinInt64(1);
      // Months index the arrays directly, so slots 1 to 12 are filled and slot 0 is left as
      // constructed.
      for (int m = 1; m <= 12; ++m) {
        f->BRUT[size_t(m)] = taxsheets::Valoare::DinInt64(1000 + i);
        f->VENIT[size_t(m)] = taxsheets::Valoare::DinInt64(800 + i);
        f->IMPOZIT[size_t(m)] = taxsheets::Valoare::DinInt64(128);
      }
      doc.Fise().Adauga(std::move(f));
    }
  }
  QTemporaryDir dir;
  taxsheets::TDocFise doc;
};

void Reconstruire(benchmark::State& state) {
  static Mediu m;
  taxsheets::TTabelLunar w;
  w.resize(1200, 800);
  w.show();
  for (auto _ : state) {
    // The grid's rebuild of every line, without the save.
    w.G->BeginUpdate();
    // Without clearing, the lines would pile up from one iteration to the next.
    w.G->Linii().Clear();
    for (taxsheets::TInfoFisa* f : m.doc.Fise().Elemente()) {
      auto l = std::make_unique<taxsheets::TLinieTabel>(&w.G->Linii());
      l->Luna = 3;
      // A plain pointer: the sheet stays owned by m.doc.
      l->Fisa = f;
      w.G->Linii().Adauga(std::move(l));
    }
    w.G->Linii().Adauga(std::make_unique<taxsheets::TLinieTabel>(&w.G->Linii()));
    w.G->EndUpdate();
    // The paint into this image lies inside the timed loop, so the result is rebuild plus paint.
    QImage img(w.size(), QImage::Format_ARGB32);
    w.render(&img);
    benchmark::DoNotOptimize(img.bits());
  }
}
BENCHMARK(Reconstruire)->MinWarmUpTime(0.3)->Unit(benchmark::kMillisecond);

void ReconstruireCuSalvare(benchmark::State& state) {
  static Mediu m;
  taxsheets::TTabelLunar w;
  for (auto _ : state) w.ReconstruiesteTabelul();
}
BENCHMARK(ReconstruireCuSalvare)->MinWarmUpTime(0.3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
