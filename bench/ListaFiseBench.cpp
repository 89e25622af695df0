// The list of sheets over 10,000 sheets: one key typed in a search box of
// its frame (the filter of every line and the refill of the tree), and one
// paint of the list.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QTemporaryDir>

#include "platform/CodePage.h"
#include "platform/Paths.h"
#include "taxsheets/DocFise.h"
#include "taxsheets/ListaFF2005Form.h"

namespace {

// Fills a document with 10,000 sheets and makes it the program's current one. DocumentFise() holds
// a plain pointer to doc, so this object must outlive every window that shows the sheets; the
// benchmarks keep it static for that.
struct Mediu {
  Mediu() {
    qputenv("QUENDEL_ROOT", dir.path().toUtf8());
    platform::ForceDirectories(taxsheets::DirectorProgram());
    taxsheets::DocumentFise() = &doc;
    const char* prenume[] = {"Ion", "Maria", "Ştefan", "Ana", "Gheorghe", "Elena", "Vasile", "Ioana"};
    const char* nume[] = {"Popescu", "Ionescu", "Dumitrescu", "Stan", "Ţurcanu", "Munteanu", "Lupu", "Barbu"};
    for (int i = 0; i < 10000; ++i) {
      auto f = std::make_unique<taxsheets::TInfoFisa>();
      f->COD = taxsheets::Valoare::DinInt64(1800101000000LL + i * 7);
      // The surname changes with every sheet and the first name with every eighth, which gives 64
      // pairs; the number at the end makes each name unique. Sheet 10 is "Dumitrescu Maria 10".
      f->DENUMIRE = taxsheets::Valoare::DinText(platform::Utf8ToAnsi(nume[i % 8]) + " " +
                                                platform::Utf8ToAnsi(prenume[(i / 8) % 8]) + " " +
                                                std::to_string(i));
      // Every fiftieth sheet, 200 in all, gets the starred address, and every fifth is of type 2.
      f->ADRESA = taxsheets::Valoare::DinText(i % 50 ? "Str. Lunga 12" : "** adresa **");
      f->TIP = taxsheets::Valoare::DinInt64(i % 5 ? 1 : 2);
      // The month arrays are indexed from 1 to 12; slot 0 is not filled.
      for (int m = 1; m <= 12; ++m) {
        f->BRUT[size_t(m)] = taxsheets::Valoare::DinInt64(1000 + i % 700);
        f->VENIT[size_t(m)] = taxsheets::Valoare::DinInt64(800);
        f->IMPOZIT[size_t(m)] = taxsheets::Valoare::DinInt64(128);
      }
      doc.Fise().Adauga(std::move(f));
    }
  }
  QTemporaryDir dir;
  taxsheets::TDocFise doc;
};

// Typing "ion" a key at a time, then erasing it: six filters per iteration.
void CautareTastata(benchmark::State& state) {
  static Mediu m;
  taxsheets::TListaFF2005Form w;
  w.resize(1200, 800);
  w.show();
  QLineEdit* e = w.FCF->CasetaCautare(QStringLiteral("Numele si prenumele"));
  for (auto _ : state) {
    // Each text differs from the one before it, and the closing empty text differs from the next
    // round's "i". QLineEdit signals only real changes, so all six calls set off a filter.
    for (const char* t : {"i", "io", "ion", "io", "i", ""}) e->setText(QLatin1String(t));
    benchmark::DoNotOptimize(w.FCF->Noduri().size());
  }
  // The filter is applied once more after the timing, to count the lines left by "ion" beside the
  // number of all sheets.
  e->setText(QStringLiteral("ion"));
  state.counters["lines_ion"] = double(w.FCF->Noduri().size());
  state.counters["lines_all"] = double(w.FCF->Obiecte.Count());
  e->clear();
  // Seconds per key typed.
  state.counters["per_key"] = benchmark::Counter(6.0 * double(state.iterations()),
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(CautareTastata)->MinWarmUpTime(0.3)->Unit(benchmark::kMillisecond);

void Desen(benchmark::State& state) {
  static Mediu m;
  taxsheets::TListaFF2005Form w;
  w.resize(1200, 800);
  w.show();
  for (auto _ : state) {
    // Every round paints into a new image, so its allocation is part of the measured time.
    QImage img(w.size(), QImage::Format_ARGB32);
    w.render(&img);
    benchmark::DoNotOptimize(img.bits());
  }
}
BENCHMARK(Desen)->MinWarmUpTime(0.3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Must precede QApplication; the windows are then shown and painted without a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
