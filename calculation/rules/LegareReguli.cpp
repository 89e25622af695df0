/*
 * Installs handlers in the catalogue's maps, keyed by variable name and event: a forward handler
 * picks the variable that stands in for another, a name handler builds a column header, and a
 * value handler computes a number. Most choices depend on the employee's kind, read from the
 * context when the handler runs, so binding itself touches no employee. Rules read other variables
 * back through the catalogue and pass plain values to functions that do the arithmetic. The
 * handlers hold the catalogue by reference, so it must stay at the same address as long as they
 * can be called.
 */
#include "calculation/rules/LegareReguli.h"

#include "calculation/CatalogVariabile.h"
#include "calculation/rules/LegareListe.h"
#include "calculation/rules/LegareSalarii.h"
#include "calculation/rules/ListeLunare.h"
#include "calculation/rules/SalarIncadrare.h"
#include "calculation/rules/TimpLucrat.h"
#include "data/Angajat.h"
#include "data/Configurare.h"
#include "data/StatementServices.h"
#include "platform/Exceptions.h"

namespace calculation {

namespace {

int32_t TipIncadrare(TContextBaza* X) { return static_cast<int32_t>(CitesteCampConstant(X, "TipIncadrare")); }

// A yes/no field of the employee, read as 0 or 1 through the field reader.
bool SteagAngajat(TContextBaza* X, TNumeConstant camp) { return CitesteCampConstant(X, camp) != 0; }

// A non-teaching employee with a rate of hourly pay on her sheet (read through
// the field reader, as TAngajat::PlatitLaOraNondidactic reads the record).
bool PlatitLaOraNondidactic(TContextBaza* X) {
  // The kind is tested first, so other kinds get false without the two fields being read. Both
  // fields must be positive: a reference salary of 2000 with 0 reference hours gives false.
  const int32_t tip = TipIncadrare(X);
  if (tip != data::tiNondidactica && tip != data::tiNondidacticaSecondata) return false;
  return CitesteCampConstant(X, "SalarReferintaPlataCuOra") > 0 && CitesteCampConstant(X, "NrOreReferinta") > 0;
}

// The table is captured by reference, so it must outlive the handler; pass only tables of static
// lifetime. The column is used as an index into four entries without a range check here, so it
// must be 0 to 3.
void LeagaForward(TCatalogVariabile& c, const char* variabila, const TNumeConstant (&tabel)[4]) {
  c.Handlere.Forward[CheieHandler(variabila, kEvForward)] = [&c, &tabel](TVariabila*, TContextBaza* X) {
    return c.Cere(tabel[ColoanaTipIncadrare(TipIncadrare(X))]);
  };
}

// The header is built from the name of the variable that the kind selects. When the kind selects
// none, the sender's own name is used instead.
void LeagaNume(TCatalogVariabile& c, const char* variabila, TColoanaBaza coloana) {
  c.Handlere.Nume[CheieHandler(variabila, kEvNume)] = [&c, coloana](TVariabila* Sender, TContextBaza* X) {
    const int32_t tip = TipIncadrare(X);
    const char* tinta = VariabilaNumeColoanaBaza(coloana, tip);
    const AnsiString nume = tinta ? c.Cere(tinta)->NumeVariabila : Sender->NumeVariabila;
    return NumeColoanaBaza(coloana, tip, nume);
  };
}

// The value of a variable with LunaIntreaga set, the flag restored after.
int64_t CuLunaIntreaga(TContextBaza* X, TVariabila* v) {
  if (!X) throw platform::Exception("X=nil");
  const bool vechi = X->LunaIntreaga;
  X->LunaIntreaga = true;
  // The destructor also runs when the evaluation throws, so a failed rule cannot leave the flag
  // set for the next one. It restores the earlier value rather than false, which keeps nested
  // calls correct.
  struct Restaurare {
    TContextBaza* X;
    bool vechi;
    ~Restaurare() { X->LunaIntreaga = vechi; }
  } r{X, vechi};
  return ValoareaVariabilei(v, X);
}

}  // namespace

void LeagaReguli(TCatalogVariabile& c) {
  LeagaForward(c, "IncadrareUniversala", kIncadrareUniversala);
  LeagaForward(c, "SalarPentruTimpLucratUniversal", kSalarPentruTimpLucratUniversal);
  LeagaForward(c, "TotalSalariiDeBazaUniversal", kTotalSalariiDeBazaUniversal);
  LeagaForward(c, "SalarPentruTimpLucratUniversalCompensat", kSalarPentruTimpLucratUniversalCompensat);
  // No table serves here, because the choice depends on hourly pay as well as on the kind.
  c.Handlere.Forward[CheieHandler("NumarOreUniversal", kEvForward)] = [&c](TVariabila*, TContextBaza* X) {
    return c.Cere(NumarOreUniversal(TipIncadrare(X), PlatitLaOraNondidactic(X)));
  };

  LeagaNume(c, "IncadrareDidacticaBaza", TColoanaBaza::IncadrareDidacticaBaza);
  LeagaNume(c, "TotalSalariiDeBazaDidacticBaza", TColoanaBaza::TotalSalariiDeBazaDidacticBaza);
  LeagaNume(c, "SalarTimpLucratDidacticaBaza", TColoanaBaza::SalarTimpLucratDidacticaBaza);
  LeagaNume(c, "IncadrareNondidacticaBazaUniversala", TColoanaBaza::IncadrareNondidacticaBazaUniversala);
  LeagaNume(c, "TotalSalariiDeBazaNondidacticBaza", TColoanaBaza::TotalSalariiDeBazaNondidacticBaza);
  LeagaNume(c, "SalarTimpLucratNondidacticBaza", TColoanaBaza::SalarTimpLucratNondidacticBaza);

  c.Handlere.Valoare[CheieHandler("TotalSalariiDeBazaFaraTimpSimplu", kEvValoare)] =
      [&c](TVariabila*, TContextBaza* X) { return CuLunaIntreaga(X, c.DupaRand("TotalSalariiDeBazaUniversal")); };
  c.Handlere.Valoare[CheieHandler("TotalSalariiDeBazaFaraTimpComplicat", kEvValoare)] = [&c](TVariabila*,
                                                                                             TContextBaza* X) {
    // Each total is evaluated under its own flag scope; between the two the context has its
    // earlier flag back.
    return platform::CheckedAdd(CuLunaIntreaga(X, c.DupaRand("TotalSalariiDeBazaUniversal")),
                                CuLunaIntreaga(X, c.DupaRand("TotalSalariiDeBazaCompletare")));
  };
  c.Handlere.Forward[CheieHandler("VeniturDeLaAlteScoliUniversal", kEvForward)] = [&c](TVariabila*, TContextBaza* X) {
    const int32_t tip = TipIncadrare(X);
    // A missing configuration counts as the option being off here, whereas PlataCuOra2 below
    // refuses to compute without one.
    const data::TStructuraConfigurare* cfg = data::StatulCurent().Configurare();
    const bool retin = cfg && cfg->Inregistrare()->GetRetin1si5Alba1();
    return c.Cere(VeniturDeLaAlteScoliUniversal(retin, tip));
  };
  c.Handlere.Forward[CheieHandler("SumaOreUniversal", kEvForward)] = [&c](TVariabila*, TContextBaza* X) {
    const int32_t tip = TipIncadrare(X);
    // Kinds without didactic hours never need the flag.
    if (ColoanaTipIncadrare(tip) > 1) return c.Cere(SumaOreUniversal(tip, false));
    return c.Cere(SumaOreUniversal(tip, SteagAngajat(X, "ImpozitezPlataCuOra")));
  };
  c.Handlere.Forward[CheieHandler("PlataCuOraHook", kEvForward)] = [&c](TVariabila*, TContextBaza* X) {
    return c.Cere(PlataCuOraHook(SteagAngajat(X, "PrimesteSporuri1"), SteagAngajat(X, "PrimesteSporuri2")));
  };
  // Gathers the hours, percentages and reference rate, then leaves the arithmetic to the rule of
  // the same name. NumarOre keeps its default unless the employee is non-teaching and paid by the
  // hour.
  c.Handlere.Valoare[CheieHandler("PlataCuOra2", kEvValoare)] = [&c](TVariabila*, TContextBaza* X) {
    const data::TStructuraConfigurare* cfg = data::StatulCurent().Configurare();
    if (!cfg) throw platform::Exception(QStringLiteral("Statul curent nu are configurare"));
    TIntrariPlataCuOra p;
    p.NumarOre50p = ValoareaVariabilei(c.DupaRand("NumarOre50p"), X);
    p.NumarOre100p = ValoareaVariabilei(c.DupaRand("NumarOre100p"), X);
    // A non-teaching employee's hours paid by the hour are hours of this
    // second hourly pay, at her sheet's rate (a teacher's go to SumaOreUniversal).
    if (PlatitLaOraNondidactic(X)) p.NumarOre = ValoareaVariabilei(c.DupaRand("NumarOreUniversal"), X);
    p.ProcentPco50 = cfg->Inregistrare()->GetProcentPco501();
    p.ProcentPco100 = cfg->Inregistrare()->GetProcentPco1001();
    p.Formula = static_cast<int32_t>(CitesteCampConstant(X, "Formula"));
    p.SalarReferintaPlataCuOra = CitesteCampConstant(X, "SalarReferintaPlataCuOra");
    p.NrOreReferinta = static_cast<int32_t>(CitesteCampConstant(X, "NrOreReferinta"));
    return PlataCuOra2(p);
  };
  // Combines the two hourly pays, each with its own yes/no flag and bonus figure, and TSporuriPco.
  // C++ does not fix the order in which these arguments are evaluated, so none of the reads may
  // rely on another having run first.
  c.Handlere.Valoare[CheieHandler("PlataCuOraSporuri", kEvValoare)] = [&c](TVariabila*, TContextBaza* X) {
    return PlataCuOraSporuri(ValoareaVariabilei(c.DupaRand("SumaOreUniversal"), X), SteagAngajat(X, "PrimesteSporuri1"),
                             static_cast<int32_t>(CitesteCampConstant(X, "Sporuri1")),
                             ValoareaVariabilei(c.DupaRand("PlataCuOra2"), X), SteagAngajat(X, "PrimesteSporuri2"),
                             static_cast<int32_t>(CitesteCampConstant(X, "Sporuri2")),
                             ValoareaVariabilei(c.DupaRand("TSporuriPco"), X));
  };
  // Ignores the context: the value belongs to the current month and is the same for each employee.
  c.Handlere.Valoare[CheieHandler("NumarZileLuna", kEvValoare)] = [](TVariabila*, TContextBaza*) -> int64_t {
    return data::LunaCurentaStatuluiCurent().ZileLucratoare();
  };

  // These run last, and binding a key again replaces its handler. If either of them binds a
  // variable and event already bound above, its version is the one that stays.
  LeagaListe(c);
  LeagaSalarii(c);
}

}  // namespace calculation
