/*
 * Builds the printed advance list in three stages: the employees of the current statement are read
 * with their advances, arranged into pages of text cells, and drawn page by page.
 * TiparesteStateDeAvans runs the stages in that order, so evaluation is over before a printer is
 * opened. The paging stage works on plain values and touches neither statement nor printer; a
 * small filler class there keeps the current row, the finished pages and the running total. The
 * drawing stage creates its columns and labels once and gives them new contents for each page.
 */
#include "month/StateDeAvans.h"

#include <QString>
#include <algorithm>
#include <vector>

#include "calculation/Context.h"
#include "calculation/EvaluareAngajat.h"
#include "calculation/GrupeFunctii.h"
#include "calculation/GrupePersonal.h"
#include "calculation/ImageColection.h"
#include "calculation/ValoriText.h"
#include "data/Angajat.h"
#include "data/Functii.h"
#include "data/LunaCurenta.h"
#include "platform/Exceptions.h"
#include "printing/IdentitateUnitate.h"
#include "printing/PrinterInfo.h"
#include "printing/PrinterObjects.h"

namespace month {

namespace {

constexpr int kColNr = 0, kColNume = 1, kColFunctie = 2, kColAvans = 3;
// Last staff group that reaches the list. AngajatiiCuAvans computes advances for groups 0 to 30
// and PaginiAvans prints the same range, so both depend on this bound.
constexpr int kUltimaGrupa = 30;

// Fills rows top-down and turns the page after row 30, carrying the running
// total in "REPORT" rows at the foot of the full page and the head of the next.
class UmplerePagini {
 public:
  // Writes one row, and on row 30 also closes the page: row 31 gets the "REPORT" total and the new
  // page repeats it in row 0. The first page therefore takes 31 placed rows (0 to 30) and later
  // ones 30 (1 to 30). After each call rand_ is at most 30, which leaves Termina a free row.
  void Plaseaza(const AnsiString& Nr, const AnsiString& Nume, const AnsiString& Functie, const AnsiString& Suma) {
    Rand(rand_, Nr, Nume, Functie, Suma);
    if (rand_ == kRanduriAvans - 2) {
      Rand(kRanduriAvans - 1, {}, "REPORT", {}, calculation::ValoareInText(0, Total));
      pagina_.RanduriFolosite = kRanduriAvans;
      pagini_.push_back(pagina_);
      pagina_ = TPaginaAvans{};
      pagina_.Numar = int(pagini_.size()) + 1;
      Rand(0, {}, "REPORT", {}, calculation::ValoareInText(0, Total));
      rand_ = 1;
    } else {
      ++rand_;
    }
  }
  // Ends the list with the general total and hands the pages over, so it is called once, last.
  // With no rows placed it still gives one page, holding "TOTAL GENERAL" in row 0 and
  // RanduriFolosite 1.
  std::vector<TPaginaAvans> Termina() {
    Rand(rand_, {}, "TOTAL GENERAL", {}, calculation::ValoareInText(0, Total));
    pagina_.RanduriFolosite = rand_ + 1;
    pagini_.push_back(pagina_);
    return std::move(pagini_);
  }
  // Raised by the caller and not by Plaseaza, because group total rows also pass through Plaseaza
  // and would be counted twice.
  int64_t Total = 0;

 private:
  void Rand(int r, const AnsiString& Nr, const AnsiString& Nume, const AnsiString& Functie, const AnsiString& Suma) {
    // The fifth column, the signature, is never written: its cells stay empty on paper for
    // signing.
    pagina_.Celule[kColNr][r] = Nr;
    pagina_.Celule[kColNume][r] = Nume;
    pagina_.Celule[kColFunctie][r] = Functie;
    pagina_.Celule[kColAvans][r] = Suma;
  }
  TPaginaAvans pagina_{1, 0, {}};
  std::vector<TPaginaAvans> pagini_;
  int rand_ = 0;
};

}  // namespace

std::vector<TPaginaAvans> PaginiAvans(const std::vector<TAngajatAvans>& Angajati) {
  UmplerePagini u;
  int nr = 0;
  // One pass over the employees per group gives group order while keeping list order inside a
  // group, without sorting. Groups outside the range, -1 included, match no pass and are left out.
  for (int32_t grupa = 0; grupa <= kUltimaGrupa; ++grupa) {
    int64_t totalGrupa = 0;
    bool are = false;
    for (const TAngajatAvans& a : Angajati) {
      if (a.Grupa != grupa) continue;
      are = true;
      totalGrupa = platform::CheckedAdd(totalGrupa, a.Avans);
      // Added before the row is placed: a page's "REPORT" row then carries
      // every advance printed above it, the last row included.
      u.Total = platform::CheckedAdd(u.Total, a.Avans);
      u.Plaseaza(std::to_string(++nr), a.Nume, a.Functie, calculation::ValoareInText(0, a.Avans));
    }
    // A group without employees prints no total; one whose advances are all 0 does. The row goes
    // through Plaseaza, so it may open the next page.
    if (are) u.Plaseaza({}, "TOTAL " + calculation::NumeGrupaInStatulCurent(grupa), {}, calculation::ValoareInText(0, totalGrupa));
  }
  return u.Termina();
}

std::vector<TAngajatAvans> AngajatiiCuAvans() {
  calculation::TImageColection& stat = calculation::StatDePlataCurent();
  stat.ActualizeazaColoanele(0, false);
  calculation::TVariabila* avans = stat.Catalog.Cere("Avans");
  calculation::TVariabila* alte = stat.Catalog.Cere("AvansAlteVenituri");
  const data::TListaFunctii& functii = *stat.ListaFunctii();
  data::TListaAngajati& lista = stat.ListaAngajati();
  std::vector<TAngajatAvans> r;
  r.reserve(size_t(lista.NumarAngajati()));
  for (int i = 0; i < lista.NumarAngajati(); ++i) {
    data::TAngajat* a = lista.GetAngajat(i);
    TAngajatAvans e;
    e.Nume = a->Inregistrare()->GetNume1();
    const int32_t f = a->IndexFunctieBaza();
    // A base position index outside the position list gives group -1, which keeps the employee off
    // the printed pages.
    e.Grupa = f >= 0 && f < functii.NumarFunctii() ? functii.GetFunctie(f)->Grupa : -1;
    // Employees outside the printed groups stay in the result with an empty position and advance
    // 0; their variables are not evaluated.
    if (e.Grupa >= 0 && e.Grupa <= kUltimaGrupa) {
      e.Functie = a->GetNumeFunctieBaza();
      calculation::TContext X;
      calculation::PregatesteContextul(X, a);
      // The printed advance is the sum of the ordinary one and the one for other income.
      e.Avans = platform::CheckedAdd(avans->GetValoare(&X), alte->GetValoare(&X));
    }
    r.push_back(std::move(e));
  }
  return r;
}

void TiparesteStateDeAvans() {
  // Computed before the printer is opened, so an error in evaluation leaves no print job begun.
  const std::vector<TPaginaAvans> pagini = PaginiAvans(AngajatiiCuAvans());
  const data::TLunaCurentaDB& luna = calculation::DateLunaCurenta();
  const int nrLuna = luna.Luna();
  const AnsiString numeLuna = nrLuna >= 1 && nrLuna <= 12 ? calculation::NumeLuni[size_t(nrLuna)] : "";

  printing::PrinterInfo info(123456);
  std::unique_ptr<printing::TDeviceContext> dc = info.CreatePrinterDC();
  auto x = [&info](int v) { return info.ScaleX(v); };
  printing::PrinterObjectList obiecte;
  struct Def {
    const char* Antet;
    int Stanga, Dreapta;
    bool GrosStanga, GrosDreapta;
  };
  // Each column's right edge is the next one's left edge, so the table has no gaps; only the outer
  // left and right borders are marked thick.
  const Def defs[kColoaneAvans] = {
      {"Nr.", x(6) + 10, x(6) + x(8), true, false},
      {"Numele şi prenumele", x(6) + x(8), x(6) + x(70), false, false},
      {"Funcţia", x(6) + x(70), x(6) + x(110), false, false},
      {"Avans", x(6) + x(110), x(6) + x(160), false, false},
      {"Semnătura", x(6) + x(160), x(200), false, true},
  };
  std::array<printing::PrinterColumn*, kColoaneAvans> coloane{};
  for (int c = 0; c < kColoaneAvans; ++c) {
    auto col =
        std::make_unique<printing::PrinterColumn>(127, defs[c].GrosStanga, defs[c].GrosDreapta, info.PenThick,
                                                  info.PenThin, 40, 55, 320, defs[c].Stanga, defs[c].Dreapta, 0, info);
    col->Header = platform::Utf8ToAnsi(defs[c].Antet);
    col->RowsPerPage = kRanduriAvans;
    // The object list takes ownership on the next line; the raw pointer is kept to refill the same
    // column for every page.
    coloane[size_t(c)] = col.get();
    obiecte.AddObject(std::move(col));
  }
  std::vector<printing::PrinterLabel*> titluri;
  auto centrat = [&](const AnsiString& text, const printing::TPrinterFont* font, int y) {
    auto l = std::make_unique<printing::PrinterLabel>(text, font, 0, y, info, *dc);
    // The width is known only once the label exists, so it is built at 0 and then centred on the
    // 210 of the A4 width.
    l->X = (x(210) - l->TextWidth) / 2;
    titluri.push_back(l.get());
    obiecte.AddObject(std::move(l));
  };
  centrat("LISTA DE AVANS CHENZINAL", info.FontBold12, 7);
  centrat("pentru luna " + numeLuna + " " + std::to_string(luna.An()), info.FontText, 20);
  // The institution's lines: its heading, else its name and address, each
  // broken at blanks where it would run off the sheet. Where a line would
  // stand over the title, the title and the month move down under the
  // heading (the table starts lower than they end).
  const printing::TIdentitateUnitate id = printing::IdentitateUnitate();
  std::vector<printing::PrinterLabel*> antet;
  for (const AnsiString& t : {id.PrimaLinie(), id.ADouaLinie()})
    for (const AnsiString& linie : printing::RupeInLinii(t, x(200), [&](const AnsiString& l) {
           // Measures in the font the heading is drawn with, then puts the previous font back.
           const printing::TPrinterFont* inainte = dc->SelectFont(info.FontText);
           const int w = dc->TextExtent(l).width();
           dc->SelectFont(inainte);
           return w;
         })) {
      auto l = std::make_unique<printing::PrinterLabel>(linie, info.FontText, 0, 0, info, *dc);
      // Stacks the lines downwards from the top edge, each starting where the one above ends.
      l->Y = antet.empty() ? 0 : antet.back()->Y + antet.back()->TextHeight;
      antet.push_back(l.get());
      obiecte.AddObject(std::move(l));
    }
  const bool peste = std::any_of(antet.begin(), antet.end(), [&](const printing::PrinterLabel* a) {
    const printing::PrinterLabel* t = titluri[0];
    return a->Y + a->TextHeight > t->Y && a->X < t->X + t->TextWidth && t->X < a->X + a->TextWidth;
  });
  if (peste) {
    // The last heading line exists here, since an empty heading cannot overlap. With the heading
    // ending at 100 and the title at 80, both title lines move by 20 plus the scaled gap of 1,
    // keeping their distance from each other.
    const int jos = antet.back()->Y + antet.back()->TextHeight + int(info.ScaleY(1)) - titluri[0]->Y;
    for (printing::PrinterLabel* t : titluri) t->Y += jos;
  }
  auto eticheta = std::make_unique<printing::PrinterLabel>("Pagina 1", info.FontText, 0, 34, info, *dc);
  eticheta->X = x(200) - eticheta->TextWidth;
  printing::PrinterLabel* pagina = eticheta.get();
  obiecte.AddObject(std::move(eticheta));

  dc->StartDoc(QStringLiteral("Stat de avans chenzinal"), AnsiString());
  try {
    for (const TPaginaAvans& p : pagini) {
      pagina->Text = "Pagina " + std::to_string(p.Numar);
      for (int c = 0; c < kColoaneAvans; ++c) {
        // Replaces the previous page's cells; CellCount then limits drawing to the rows in use,
        // which matters on the shorter last page.
        coloane[size_t(c)]->Cells.assign(p.Celule[size_t(c)].begin(), p.Celule[size_t(c)].end());
        coloane[size_t(c)]->CellCount = p.RanduriFolosite;
      }
      dc->StartPage();
      obiecte.DrawAll(*dc, 0);
      dc->EndPage();
    }
  } catch (...) {
    // Closes the started document before the error goes on to the caller.
    dc->EndDoc();
    throw;
  }
  dc->EndDoc();
}

}  // namespace month
