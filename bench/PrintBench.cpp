// The payroll statement of the 2,000-employee demo printed to PDF, every
// page: the page split, the layout of every page with its sums, and one PDF
// job per page. The statement is evaluated once, outside the timing.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include "calculation/EvaluareStat.h"
#include "calculation/ImageColection.h"
#include "calculation/ValoriText.h"
#include "platform/MessageSink.h"
#include "printing/GridPrinter.h"
#include "tools/InstitutieDemo.h"

namespace {

using namespace printing;

struct StatTiparit {
  QTemporaryDir root, pdf;
  TGrilaTexte grila;
  TDefinitiiColoane coloane;
  std::unique_ptr<TSmartBloc> bloc;
  size_t angajati = 0;

  StatTiparit() {
    qputenv("QUENDEL_ROOT", root.path().toLocal8Bit());
    qputenv("QUENDEL_PDF", pdf.path().toLocal8Bit());
    QDir().mkpath(root.path() + "/c/Date");
    QDir().mkpath(root.path() + "/c/Temp");
    QDir().mkpath(root.path() + "/c/Quendel");
    platform::SetQuestionHandler([](const platform::Question&) { return 1; });
    tools::OptiuniDemo o;
    o.NumarAngajati = 2000;
    tools::ScrieInstitutiaDemo("C:\\Date\\", o);
    calculation::TImageColection& stat = calculation::CreeazaStatDePlata("C:\\Date\\");
    calculation::SetStatCurent(&stat);
    const calculation::TStatEvaluat e = calculation::EvalueazaStatul(stat, 0);
    angajati = e.Angajati.size();

    // The print grid as the statement window prepares it: number, name,
    // then one amount column per statement column; row 0 of the block
    // holds each column's kind.
    coloane = {{"*Nr", 1}, {"*Numele si prenumele", 0}};
    for (const auto& c : e.Coloane) coloane.push_back({c.NumeColoana + "||", 0});
    const int n = int(e.Coloane.size());
    bloc = std::make_unique<TSmartBloc>(n);
    bloc->SetRowCount(int(angajati) + 1);
    for (int j = 0; j < n; ++j) bloc->SetValoare(j, 0, e.Coloane[size_t(j)].Tip == 0 ? 0 : 2);
    for (size_t r = 0; r < angajati; ++r) {
      std::vector<AnsiString> rand = {std::to_string(r + 1), e.Angajati[r]};
      for (int j = 0; j < n; ++j) {
        const int64_t v = e.Valori[r][size_t(j)];
        const int tip = e.Coloane[size_t(j)].Tip == 0 ? 0 : 2;
        rand.push_back(calculation::ValoareInText(tip, v));
        bloc->SetValoare(j, int(r) + 1, v);
      }
      grila.push_back(std::move(rand));
    }
  }
};

void BM_PrintStatementToPdf(benchmark::State& state) {
  static StatTiparit s;
  size_t fisiere = 0;
  for (auto _ : state) {
    state.PauseTiming();
    QDir(s.pdf.path()).removeRecursively();
    QDir().mkpath(s.pdf.path());
    state.ResumeTiming();
    TiparesteDocumentDinGrid(
        s.grila, s.coloane, {"2008", "Octombrie", "Scoala Demo", "Str. Scolii 1", "Director", "Contabil", "DIRECTOR, "},
        0, 2, s.bloc.get(), "", "", "", "", "", "", "", "");
    state.PauseTiming();
    fisiere = size_t(QDir(s.pdf.path()).entryList({"*.pdf"}, QDir::Files).size());
    state.ResumeTiming();
  }
  state.counters["employees"] = double(s.angajati);
  state.counters["columns"] = double(s.coloane.size());
  state.counters["pdf_jobs"] = double(fisiere);
}
BENCHMARK(BM_PrintStatementToPdf)->MinWarmUpTime(0.3)->Unit(benchmark::kMillisecond)->Iterations(3);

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
