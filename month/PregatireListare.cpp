/*
 * Turns the employees and calculated columns of a statement into a grid of texts with a parallel
 * block of numbers, then prints both under a header. PregatesteListarea counts the rows, sizes the
 * grid and fills it group by group, adding up totals on the way. TiparesteStatul takes that
 * result, builds the header from the same optional columns and hands everything to the printing
 * code. The header reads the statement's columns afresh, so they must not change between preparing
 * and printing.
 */
#include "month/PregatireListare.h"

#include "calculation/Context.h"
#include "calculation/EvaluareAngajat.h"
#include "calculation/GrupeFunctii.h"
#include "calculation/GrupePersonal.h"
#include "calculation/ImageColection.h"
#include "calculation/ValoriText.h"
#include "data/Angajat.h"
#include "data/Configurare.h"
#include "data/Functii.h"
#include "data/Incadrari.h"
#include "data/LunaCurenta.h"
#include "data/Vechime.h"
#include "foundation/WinUtil.h"
#include "platform/AtomicFile.h"
#include "platform/Exceptions.h"
#include "platform/Paths.h"
#include "printing/IdentitateUnitate.h"

namespace month {

using calculation::ValoareInText;

// Slot i answers for kGrupeOptionale[i]; the row cells and the header both rely on that order.
TOptionale OptionaleLunii(calculation::TImageColection& Stat) {
  TOptionale o{};
  const data::TLunaCurentaDB& luna = Stat.DateLunaCurenta();
  // A town hall's statement leaves off a column only teaching staff fill
  // while none of its employees is a teaching one.
  const bool primarie = calculation::EstePrimarie(Stat.Configurare());
  for (size_t i = 0; i < kGrupeOptionale.size(); ++i)
    o[i] = luna.GrupaActiva(kGrupeOptionale[i]) &&
           !calculation::ColoanaLasataDeoparte(primarie, kGrupeOptionale[i], &Stat.ListaAngajati());
  return o;
}

// Type 3 packs two amounts into one number, the first multiplied by 100000: 250000300 is shown as
// 2500 and 300 joined by " + ". A type other than 0, 2 or 3 throws.
AnsiString TextListare(int32_t Tip, int64_t v) {
  switch (Tip) {
    case 0:
      return ValoareInText(0, v);
    case 2:
      return ValoareInText(2, v);
    case 3:
      return ValoareInText(2, v / 100000) + " + " + ValoareInText(2, v % 100000);
    default:
      throw platform::Exception(QStringLiteral("Nu cunosc tipul de variabila!"));
  }
}

// Totals of type 3 columns are already plain sums of both parts, so they are written as type 2 and
// never split.
AnsiString TextTotal(int32_t Tip, int64_t v) { return ValoareInText(Tip == 0 ? 0 : 2, v); }

namespace {

// The norm is in hundredths: 1805 gives "18,05", the zero being added because the rest is below
// 10.
AnsiString Norma(int32_t n) {
  AnsiString r = std::to_string(n / 100) + ",";
  const int32_t rest = n % 100;
  return r + (rest >= 0 && rest < 10 ? "0" : "") + std::to_string(rest);
}

// Finds the teaching function by the name of the employee's base function. A match whose salary
// method is of another kind does not end the search, and "?" is the answer when nothing fits.
// Missing seniority data counts as 0 years.
AnsiString TransaSalarizare(calculation::TImageColection& Stat, data::TAngajat& a) {
  const AnsiString nume = a.GetNumeFunctieBaza();
  const data::TListaFunctii& f = *Stat.ListaFunctii();
  for (int i = 0; i < f.NumarFunctii(); ++i) {
    auto* d = dynamic_cast<data::TFunctieDidactica*>(f.GetFunctie(i));
    if (!d || d->Nume != nume) continue;
    if (auto* m = dynamic_cast<data::TMetodaCalculV*>(d->MetodaSalar()))
      return m->TextInterval(a.Vechime() ? a.Vechime()->VechimeInInvatamant() : 0);
  }
  return "?";
}

// The optional cells of an employee row, in the order of kGrupeOptionale.
std::vector<AnsiString> CeluleOptionale(calculation::TImageColection& Stat, data::TAngajat& a, calculation::TContext& X,
                                        const TOptionale& o) {
  std::vector<AnsiString> r;
  const bool didactic = a.EsteDidactic();
  const int32_t g = a.Inregistrare()->GetGradDidactic1();
  // Null for teaching staff, and possibly for others, so each use below tests it and falls back to
  // an empty text or 0.
  data::TIncadrareNondidactica* nd = didactic ? nullptr : a.GetFunctiaNondidacticaBaza();
  if (o[0]) {
    const AnsiString cnp = a.Inregistrare()->GetCodNumericPersonal1();
    // An identity number that fails the check is still listed, marked with "**) ".
    r.push_back(foundation::CNPValid(cnp) ? cnp : "**) " + cnp);
  }
  if (o[1]) {
    if (didactic) {
      static const char* studii[] = {"Superioare", "Sup. diminuate", "Medii"};
      // Numbers 1 to 12 combine study level and grade, four grades to a level: 7 gives (7-1)/4 =
      // 1, "Sup. diminuate", and below (7-1)%4 = 2, "Definitiv".
      const int32_t k = (g - 1) / 4;
      r.push_back(k >= 0 && k <= 2 ? studii[k] : "");
    } else {
      r.push_back(nd ? nd->Inregistrare()->Gets11() : AnsiString());
    }
  }
  if (o[2]) {
    if (didactic) {
      static const char* grade[] = {"I", "II", "Definitiv", "Debutant"};
      const int32_t k = (g - 1) % 4;
      r.push_back(k >= 0 && k <= 3 ? grade[k] : "");
    } else {
      r.push_back(nd ? nd->Inregistrare()->Gets41() : AnsiString());
    }
  }
  if (o[3]) r.push_back(didactic ? TransaSalarizare(Stat, a) : AnsiString("--"));
  if (o[4]) {
    if (didactic) {
      // Evaluated in X, so the caller must have set X to this employee first.
      calculation::TVariabila* v = Stat.Catalog["IncadrareDidacticiRef"];
      r.push_back(ValoareInText(0, v ? v->GetValoare(&X) : 0));
    } else {
      r.push_back(ValoareInText(0, nd ? nd->Inregistrare()->GetValoareAsociata1() : 0));
    }
  }
  if (o[5]) {
    data::TIncadrareDidacticaSimpla* d = didactic ? a.GetFunctiaDidacticaBaza() : nullptr;
    r.push_back(d ? Norma(d->NormaTotala()) : AnsiString("--"));
  }
  return r;
}

// Answers -1 when the base function is not in the list, which leaves the employee out of the
// listing.
int32_t GrupaAngajatului(calculation::TImageColection& Stat, data::TAngajat& a) {
  const int32_t i = a.IndexFunctieBaza();
  const data::TListaFunctii& f = *Stat.ListaFunctii();
  return i >= 0 && i < f.NumarFunctii() ? f.GetFunctie(i)->Grupa : -1;
}

}  // namespace

// Works in two passes, one to count and one to fill. R is reset first and filled in place, so
// after an exception it holds a partial result that must not be printed.
void PregatesteListarea(calculation::TImageColection& Stat, const TSelectieGrupe& Selectie, bool Reincep,
                        TPregatireListare& R, const std::function<void(int)>& Progres) {
  R = TPregatireListare{};
  R.Optionale = OptionaleLunii(Stat);
  int nOpt = 0;
  for (bool b : R.Optionale) nOpt += b ? 1 : 0;
  // Three leading cells (number, name, function) plus the active optional ones come before the
  // calculated columns. With 2 optional and 20 calculated columns F is 5, the values take cells 5
  // to 24, cell 25 is blank space and 26 repeats the number.
  const int F = 3 + nOpt;
  R.PrimaColoana = F;
  Stat.ActualizeazaColoanele(0, false);
  data::TListaAngajati& angajati = Stat.ListaAngajati();
  const int n = angajati.NumarAngajati();
  if (n == 0) throw platform::EListError(QString::fromUtf8("Statul de plată nu are niciun angajat: nu este nimic de listat."));
  // Staff group of each employee, then the counts.
  std::vector<int32_t> grupe(static_cast<size_t>(n));
  std::array<int, 31> pePersoane{};
  int E = 0, D = 0, G = 0;
  for (int i = 0; i < n; ++i) {
    data::TAngajat* a = angajati.GetAngajat(i);
    grupe[i] = GrupaAngajatului(Stat, *a);
    // The range test must precede the Selectie lookup. The filling loop below visits the same
    // groups, 0 to 30 and selected, so both passes agree on the rows.
    if (grupe[i] < 0 || grupe[i] > 30 || !Selectie[static_cast<size_t>(grupe[i])]) continue;
    ++E;
    if (a->Inregistrare()->GetAreDiferente1()) ++D;
    if (pePersoane[grupe[i]]++ == 0) ++G;
  }
  const int m = Stat.LiniaDeCalcul.Count();
  // One row for each listed employee, one more for each with differences, one total for each group
  // with people and the general total: 10 employees, 2 with differences, in 3 groups make 16. Any
  // new kind of row must be counted here too, as the filling code writes by index.
  const int randuri = E + D + G + 1, coloane = m + F + 2;
  R.Grila.assign(static_cast<size_t>(randuri), std::vector<AnsiString>(static_cast<size_t>(coloane)));
  R.Bloc = std::make_unique<printing::TSmartBloc>(m);
  // Row 0 of the block holds the column types, so grid row r matches block row r + 1.
  R.Bloc->SetRowCount(randuri + 1);

  calculation::TEvaluareAngajat evaluare;
  calculation::TContext& X = evaluare.X;
  auto pune = [&](data::TAngajat* a) { evaluare.Angajat(a); };
  // Asking a variable for its type needs an employee in the context; the first one serves, and the
  // empty list was refused above.
  pune(angajati.GetAngajat(0));
  std::vector<int32_t> tipuri(static_cast<size_t>(m));
  for (int i = 0; i < m; ++i) {
    const int32_t t = Stat.LiniaDeCalcul.Coloana(i).GetVariabila()->GetTipVariabila(&X);
    tipuri[i] = t == 3 ? 2 : t;
    R.Bloc->SetValoare(i, 0, tipuri[i]);
  }
  R.TotaluriGenerale.assign(static_cast<size_t>(m), 0);
  const bool faraExplicatii = Stat.Configurare()->Inregistrare()->GetFaraExplicatiiPtDiferenteLaRestDePlata1();

  int rand = 0, numar = 0, progres = 0;
  for (int grupa = 0; grupa <= 30; ++grupa) {
    if (!Selectie[static_cast<size_t>(grupa)]) continue;
    if (Reincep) numar = 0;
    std::vector<int64_t> sumeGrupa(static_cast<size_t>(m), 0);
    int inGrupa = 0;
    // The whole list is walked for each group, which brings the group's people together while
    // keeping their list order.
    for (int e = 0; e < n; ++e) {
      if (grupe[e] != grupa) continue;
      data::TAngajat* a = angajati.GetAngajat(e);
      if (Progres) Progres(++progres);
      ++inGrupa;
      auto& linie = R.Grila[static_cast<size_t>(rand)];
      const AnsiString nr = std::to_string(numar + 1);
      linie[0] = nr;
      linie[coloane - 1] = nr;
      linie[1] = a->Inregistrare()->GetNume1();
      linie[2] = a->GetNumeFunctieBaza();
      linie[coloane - 2] = AnsiString(33, ' ');
      pune(a);
      for (int i = 0; i < m; ++i) {
        calculation::TVariabila* V = Stat.LiniaDeCalcul.Coloana(i).GetVariabila();
        const int64_t v = V->GetValoare(&X);
        const int32_t t = V->GetTipVariabila(&X);
        int64_t suma = v;
        // Both parts count in the sums: 250000300 adds 2800, while the cell still shows the two
        // amounts.
        if (t == 3) suma = platform::CheckedAdd(v / 100000, v % 100000);
        sumeGrupa[i] = platform::CheckedAdd(sumeGrupa[i], suma);
        R.TotaluriGenerale[i] = platform::CheckedAdd(R.TotaluriGenerale[i], suma);
        linie[static_cast<size_t>(F + i)] = TextListare(t, v);
        // Only employee rows get numbers in the block; the rows of differences and totals exist as
        // text in the grid.
        R.Bloc->SetValoare(i, rand + 1, suma);
      }
      const std::vector<AnsiString> opt = CeluleOptionale(Stat, *a, X, R.Optionale);
      // CeluleOptionale answers only the active cells, so they fill cells 3 to F - 1 exactly.
      for (size_t k = 0; k < opt.size(); ++k) linie[3 + k] = opt[k];
      ++rand;
      if (a->Inregistrare()->GetAreDiferente1()) {
        // The mark goes on every cell, so it is added only once the row is complete. The row of
        // differences that follows carries "?" or ">", and group totals carry "*".
        for (auto& c : linie) c = "!" + c;
        auto& dif = R.Grila[static_cast<size_t>(rand)];
        for (int i = 0; i < m; ++i) {
          const auto& col = Stat.LiniaDeCalcul.Coloana(i);
          calculation::TVariabila* V = col.GetVariabila();
          const int64_t cu = V->GetValoare(&X);
          // The difference is found by evaluating the column twice, the second time with the
          // differences switched off: 1500 with and 1200 without leaves 300, shown in brackets.
          X.AreDiferente = false;
          int64_t fara = 0;
          try {
            fara = V->GetValoare(&X);
          } catch (...) {
            X.AreDiferente = true;
            throw;
          }
          // Switched back on before the next column, whose first value must again include the
          // differences.
          X.AreDiferente = true;
          const int64_t d = platform::CheckedSub(cu, fara);
          // A zero difference leaves the cell empty, as does any difference in groups 1540 and
          // 1550 when the configuration asks for no explanations there.
          if (d != 0 && !(faraExplicatii && (col.Grupa == 1540 || col.Grupa == 1550)))
            dif[static_cast<size_t>(F + i)] = "(" + ValoareInText(V->GetTipVariabila(&X), d) + ")";
        }
        for (auto& c : dif) c = c.empty() ? AnsiString(">") : "?" + c;
        ++rand;
      }
      // Counts employees, not rows, so a row of differences uses up no number.
      ++numar;
    }
    // A selected group without people gets no total row, in step with the count G.
    if (inGrupa > 0) {
      auto& linie = R.Grila[static_cast<size_t>(rand)];
      linie[1] = "TOTAL " + calculation::NumeGrupaInStatulCurent(grupa);
      linie[coloane - 2] = AnsiString(25, ' ');
      for (int i = 0; i < m; ++i) linie[static_cast<size_t>(F + i)] = TextTotal(tipuri[i], sumeGrupa[i]);
      for (auto& c : linie) c = "*" + c;
      ++rand;
    }
  }
  // The last row of the grid. With nobody selected it is the only one, and its totals are all
  // zero.
  auto& total = R.Grila[static_cast<size_t>(rand)];
  for (int c = 0; c < F; ++c) total[c] = " ";
  total[coloane - 1] = " ";
  total[1] = "TOTAL GENERAL";
  total[coloane - 2] = AnsiString(29, ' ');
  for (int i = 0; i < m; ++i) {
    // With nobody selected TextListare never runs, so an unknown column type is refused here.
    if (tipuri[i] != 0 && tipuri[i] != 2) throw platform::Exception(QStringLiteral("Nu cunosc tipul de date"));
    total[static_cast<size_t>(F + i)] = TextTotal(tipuri[i], R.TotaluriGenerale[i]);
  }
}

TAntetStat AntetulListarii(calculation::TImageColection& Stat, const TOptionale& Optionale) {
  const data::TLunaCurentaDB& luna = Stat.DateLunaCurenta();
  // True only when both groups are active in the month.
  const bool bass = luna.GrupaActiva(1250) && luna.GrupaActiva(1260);
  const QString dosar = platform::FromAnsi(Stat.CaleDate());
  std::vector<AnsiString> in;
  // The file is optional; without it the header is built from an empty list.
  if (platform::FileExists(dosar + QStringLiteral("coloane.in")))
    in = data::CitesteLiniiText(dosar + QStringLiteral("coloane.in"));
  std::vector<TColoanaStat> coloane;
  for (int i = 0; i < Stat.LiniaDeCalcul.Count(); ++i) {
    const auto& c = Stat.LiniaDeCalcul.Coloana(i);
    coloane.push_back({c.NumeColoana, c.Grupa, c.GetSpecialIdVariabila()});
  }
  TAntetStat a = ConstruiesteAntetul(coloane, Optionale, bass, in);
  // Building the header also rewrites this file in the statement's data folder, so a call is not a
  // mere query.
  platform::WriteFileAtomically(dosar + QStringLiteral("coloane.out"), LiniiCuCrLf(a.ColoaneOut));
  return a;
}

void TiparesteStatul(calculation::TImageColection& Stat, const TPregatireListare& P) {
  if (P.Grila.empty()) return;
  const TAntetStat antet = AntetulListarii(Stat, P.Optionale);
  const printing::TIdentitateUnitate id = printing::IdentitateUnitate();
  const data::TLunaCurentaDB& luna = Stat.DateLunaCurenta();
  const std::vector<AnsiString> titluri = TitlurileStatului(luna.FAn, luna.FLuna, id.DenumireUnitate, id.AdresaUnitate,
                                                            id.DirectorUnitate, id.IntocmitDe, id.TitluConducator);
  // P keeps ownership of the block and only lends it for the call. PrimaColoana tells where in the
  // grid the block's column 0 lies.
  printing::TiparesteDocumentDinGrid(P.Grila, antet.Definitii, titluri, 0, P.PrimaColoana, P.Bloc.get(), id);
}

}  // namespace month
