/*
 * Binds the rules for salaries, teaching norms, bonuses, night and overtime work and pension
 * bases. A handler takes the employee from the context, the configuration and bonus list from the
 * current statement, and the positions from the employee's own statement, then hands plain values
 * to arithmetic rules. Where Order 42/2010 applies, the December 2009 salary replaces the usual
 * source in many of them. Bonus values are computed in a section that switches those rules off,
 * with a way to step outside it for single values. Handlers reach each other through catalogue
 * variables, so an evaluation can nest deeply and context flags must be restored on each exit.
 */
#include "calculation/rules/LegareSalarii.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "calculation/CatalogVariabile.h"
#include "calculation/ColoaneDec2009.h"
#include "calculation/Context.h"
#include "calculation/ImageColection.h"
#include "calculation/Ordinul42.h"
#include "calculation/rules/CampuriDec2009.h"
#include "calculation/rules/DateReguli.h"
#include "calculation/rules/Ore.h"
#include "calculation/rules/Rotunjiri.h"
#include "calculation/rules/SalarIncadrare.h"
#include "data/Angajat.h"
#include "data/Configurare.h"
#include "data/Functii.h"
#include "data/LimiteCampuri.h"
#include "data/LunaCurenta.h"
#include "data/Sporuri.h"
#include "data/StatementServices.h"
#include "platform/Exceptions.h"

namespace calculation {

using platform::CheckedAdd;
using platform::CheckedMul;
using platform::CheckedSub;

namespace {

// ---- what the rules read

[[noreturn, gnu::cold, gnu::noinline]] void FaraAngajatLegareSalarii(TContextBaza* X) {
  // Called when either pointer is null, so once X is known to exist it is the employee that is
  // missing.
  if (!X) throw platform::Exception("X=nil");
  throw platform::Exception("X.Angajat=nil");
}

// Inline: the rules ask for the employee of nearly every value; the failures
// stay out of line.
inline data::TAngajat& AngajatLegareSalarii(TContextBaza* X) {
  if (!X || !X->Angajat) [[unlikely]]
    FaraAngajatLegareSalarii(X);
  return *X->Angajat;
}

[[noreturn, gnu::cold, gnu::noinline]] void FaraConfigurare() {
  throw platform::Exception("Statul curent nu are configurare");
}

// Inline: the rules read the configuration for nearly every value; the
// failure stays out of line.
inline const data::TStructuraConfigurare& ConfigurareLegareSalarii() {
  const data::TStructuraConfigurare* c = data::StatulCurent().ConfigurareaSa();
  if (!c) [[unlikely]]
    FaraConfigurare();
  return *c;
}

const data::ITTStructuraConfigurareV2_Ver1& CfgLegareSalarii() { return *ConfigurareLegareSalarii().Inregistrare(); }

[[noreturn, gnu::cold, gnu::noinline]] void FaraListaDeSporuri() {
  throw platform::Exception("Statul curent nu are lista de sporuri");
}

// Inline: asked for every bonus value of every employee; the failure stays
// out of line.
inline const data::TListaSporuri& Sporuri() {
  const data::TListaSporuri* s = data::StatulCurent().ListaSporuri();
  if (!s) [[unlikely]]
    FaraListaDeSporuri();
  return *s;
}

int64_t ZileLucratoare() { return data::LunaCurentaStatuluiCurent().ZileLucratoare(); }

// The positions of the employee's own statement: his position indexes are
// looked up there.
[[noreturn, gnu::cold, gnu::noinline]] void FaraListaDeFunctii() {
  throw platform::Exception("Statul angajatului nu are lista de functii");
}

inline const data::TListaFunctii& Functii(const data::TAngajat& a) {
  data::IStatDePlata* s = data::StatulCuIndexul(a.id_stat_de_plata());
  // An employee whose statement index finds no statement is looked up in the current one.
  if (!s) s = &data::StatulCurent();
  const data::TListaFunctii* f = s->ListaFunctii();
  if (!f) [[unlikely]]
    FaraListaDeFunctii();
  return *f;
}

// The base position index must name an existing position, since the result is dereferenced at
// once. FunctieNondidacticaLegareSalarii below handles a null position itself.
const data::TFunctie& FunctiaDeBaza(data::TAngajat& a) { return *Functii(a).GetFunctie(a.IndexFunctieBaza()); }

// A position that does not exist and one of another kind both end in a null n, so they raise the
// same message. The flag selects which index is read and which message is used.
const data::TFunctieNondidactica& FunctieNondidacticaLegareSalarii(data::TAngajat& a, bool secundara) {
  const data::TFunctie* f = Functii(a).GetFunctie(secundara ? a.IndexFunctieSecundara() : a.IndexFunctieBaza());
  const data::TFunctieNondidactica* n = f ? f->CaNondidactica() : nullptr;
  if (!n)
    throw platform::Exception(secundara ? "Functia secundara nu este nondidactica"
                                        : "Functia de baza nu este nondidactica");
  return *n;
}

data::TCalculVechime& Vechime(const data::TAngajat& a) {
  if (!a.Vechime()) throw platform::Exception("Angajatul nu are vechimea calculata");
  return *a.Vechime();
}

// The seniorities through X, raising as Vechime does without them.
TVechimiAngajat VechimiCerute(data::TAngajat& a, TContextBaza* X) {
  // Called only for its check; the reference it returns is dropped.
  Vechime(a);
  return VechimiAngajat(a, X);
}

bool NuPrimeste(const data::TAngajat& a) { return a.Inregistrare()->GetNuPrimesteCoeficientCompensare1(); }

// CampuriSetDec2009 supplies pointers to the record's getters, so one loop serves both sets. Name
// and amount are paired by the same k, and all five slots are returned, unused ones included;
// readers must skip those themselves.
std::array<TSporDec2009, 5> SloturiDec2009(const data::TAngajat& a, int n) {
  const data::TAngajatV2& r = *a.Inregistrare();
  const TCampuriSetDec2009& campuri = CampuriSetDec2009(n);
  std::array<TSporDec2009, 5> sloturi;
  for (int k = 0; k < 5; ++k) {
    sloturi[k].Nume = (r.*campuri.NumeSpor[k])();
    sloturi[k].Valoare = (r.*campuri.ValoareSpor[k])();
  }
  return sloturi;
}

// The December 2009 salary of set n of the context's employee, with the
// seniority the pay takes of it.
int64_t SalarDec2009Angajat(const TCatalogVariabile& c, TContextBaza* X, int n) {
  const data::TAngajat& a = AngajatLegareSalarii(X);
  // The seniority passed in is either the whole recorded amount or 0. It is 0 when a bonus already
  // pays it, which keeps it from being counted twice.
  return SalarDec2009((a.Inregistrare()->*CampuriSetDec2009(n).Baza)(), SloturiDec2009(a, n),
                      VechimeDec2009Platita(c, n, X).Platita, SporConfigurat(Sporuri()));
}

// An empty result means the order does not apply. A December salary of 0 is still a result and
// replaces the usual source, so callers must test for presence and not for zero.
std::optional<int64_t> Dec2009DacaSeAplica(const TCatalogVariabile& c, TContextBaza* X, int n) {
  if (!AplicOrdinul42In(X)) return std::nullopt;
  return SalarDec2009Angajat(c, X, n);
}

// The flag object must live until f returns, so that whatever f evaluates, directly or through
// other variables, sees the whole month. Work that should follow the real month belongs outside f.
int64_t CuLunaIntreagaLegareSalarii(TContextBaza* X, const std::function<int64_t()>& f) {
  if (!X) throw platform::Exception("X=nil");
  TSteagContext s(X->LunaIntreaga, true);
  return f();
}

// ---- bonuses

inline const data::TSporuriIncadrare* IncadrareSpor(const data::TAngajat& a, TVariantaSpor v) {
  // Each variant reads a different employment of the same employee. Callers that dereference the
  // result directly need that employment to exist; SporVechimeDec2009 is the one that also copes
  // with its absence.
  switch (v) {
    case TVariantaSpor::DidacticBaza:
      return a.GetFunctiaDidacticaBaza();
    case TVariantaSpor::NondidacticBaza:
      return a.GetFunctiaNondidacticaBaza();
    case TVariantaSpor::Secundar:
      return a.GetFunctiaNondidacticaSecundara();
    case TVariantaSpor::DidacticCompletare:
      return a.GetFunctiaDidacticaCompletare();
  }
  return nullptr;
}

// Also decides which cast MetodaIntrarii makes, so it must be asked about the same variant that
// selected the employment.
bool EsteDidactica(TVariantaSpor v) {
  return v == TVariantaSpor::DidacticBaza || v == TVariantaSpor::DidacticCompletare;
}

// The method an entry chose, null when its index names none.
const data::TMetodaCalculSpor* MetodaIntrarii(const data::TSpor& spor, const data::TSporuriIncadrare& inc,
                                              bool didactica, int32_t k) {
  // The static casts are valid only if didactica matches the real type of inc; nothing checks this
  // at run time. k is the entry's position in the employment, while m is the index of the chosen
  // method within the bonus.
  const int32_t m = didactica ? static_cast<const data::TIncadrareDidacticaSimpla&>(inc).GetVariantaSpor(k)
                              : static_cast<const data::TIncadrareNondidactica&>(inc).GetVariantaSpor(k);
  // With three methods, indexes 0 to 2 are valid, while -1 and 3 both give null.
  if (m < 0 || m >= static_cast<int32_t>(spor.Variante.size())) return nullptr;
  return spor.Variante[m].get();
}

// The grid salary of the order's base is asked outside the section.
int64_t FaraSectiune(TVariabila* v, TContextBaza* X) {
  // Must be called only with a section open, because it ends that section and opens it again. Both
  // the normal and the failing path reopen it, so the owner of the section finds it open when it
  // comes to close it.
  TerminaFaraOrdinul42();
  int64_t r = 0;
  try {
    r = ValoareaVariabilei(v, X);
  } catch (...) {
    IncepeFaraOrdinul42();
    throw;
  }
  IncepeFaraOrdinul42();
  return r;
}

// A section without the 2010 rules, opened only while they apply: outside
// them it changes no value, and a bonus's value is asked for every bonus of
// every employee. Without the statement's configuration it fails as the
// section does. An evaluation that fixed the statement's answer, with its
// configuration, is not asked the statement again.
class TSectiuneCandSeAplica {
 public:
  explicit TSectiuneCandSeAplica(TContextBaza* X) {
    // A non-negative Ordinul42Fixat means the evaluation has already settled the answer, so this
    // path neither asks the statement nor checks for its configuration. A null X or an unsettled
    // answer goes on to the statement below.
    if (TContext* const d = X ? X->ContextCuTablou() : nullptr; d && d->Ordinul42Fixat() >= 0) [[likely]] {
      if (AplicOrdinul42In(X)) sectiune_.emplace();
      return;
    }
    if (!StatDePlataCurent().Configurare())
      throw platform::Exception("NU am stabilit configurarea statului de plata curent!");
    if (AplicOrdinul42din2010()) sectiune_.emplace();
  }
  // Lets the bonus rule know whether there is a section to step out of. Without one, FaraSectiune
  // must not be called.
  bool Deschisa() const { return sectiune_.has_value(); }

 private:
  // Empty when the order does not apply. When filled, the section ends with this object, also when
  // an exception unwinds the caller.
  std::optional<TFaraOrdinul42> sectiune_;
};

// Sender's Tag is the index of the bonus in the statement's list. Unlike the value rule, this
// opens its section without first asking whether the order applies.
void Descriere(TVariabila* Sender, TContextBaza* X, AnsiString& Res, TVariantaSpor v) {
  const data::TAngajat& a = AngajatLegareSalarii(X);
  TFaraOrdinul42 sectiune;
  const data::TSpor& spor = *Sporuri().GetSpor(static_cast<int32_t>(Sender->Tag));
  const data::TSporuriIncadrare& inc = *IncadrareSpor(a, v);
  std::vector<AnsiString> intrari, metode;
  for (int32_t k = 0; k < inc.NumarSporuri(); ++k) {
    intrari.push_back(inc.GetNumeSpor(k));
    const data::TMetodaCalculSpor* m = MetodaIntrarii(spor, inc, EsteDidactica(v), k);
    // An entry without a method still adds an empty name, so that position k means the same entry
    // in both lists.
    metode.push_back(m ? m->Inregistrare()->GetNumeMetoda1() : AnsiString());
  }
  Res = DescriereSpor(CategorieSpor(spor), spor.Inregistrare()->GetNumeSpor1(), intrari, metode);
}

// ---- overtime and weekend hours

// The hourly base b of overtime and weekend work.
int64_t BazaOreLegareSalarii(const TCatalogVariabile& c, TContextBaza* X) {
  data::TAngajat& a = AngajatLegareSalarii(X);
  // Stays open for the whole function, so the legal salary and the bonus columns asked below are
  // evaluated without the 2010 rules.
  TSectiuneCandSeAplica sectiune(X);
  int64_t b = a.Inregistrare()->GetSalarBazaOreSuplimentare1();
  // A base of 0 on the employee's record means none was given, and the legal salary takes its
  // place. A record holding 1500 gives b = 1500 without evaluating SalarConformLegii.
  if (b == 0) b = ValoareaVariabilei(c.DupaRand("SalarConformLegii"), X);
  if (a.EsteDidactic()) return b;
  const data::TIncadrareNondidactica& inc = *a.GetFunctiaNondidacticaBaza();
  const data::TListaFunctii& functii = Functii(a);
  // Auxiliary teaching staff (group 5) are paid their granted bonuses with the hours.
  if (functii.GetFunctie(functii.IndexDupaNume(inc.NumeFunctie()))->Grupa != 5) return b;
  const data::TListaSporuri& sporuri = Sporuri();
  std::vector<AnsiString> nume;
  std::vector<TSporAuxiliar> aux;
  // Selects between two ways of adding the bonuses. When set, only names are collected and their
  // amounts are later read from the statement's bonus columns; otherwise each bonus contributes
  // the fixed amount or percentage of its method.
  const bool cumulate = CfgLegareSalarii().GetProcenteCumulateSumaOre1();
  for (int32_t k = 0; k < inc.NumarSporuri(); ++k) {
    const data::TSpor* spor = sporuri.SporDupaNume(inc.GetNumeSpor(k));
    // Entries whose bonus is no longer found by name, and bonuses not marked for auxiliary staff,
    // add nothing to the base.
    if (!spor || !spor->Inregistrare()->GetAcordSporLaAuxiliari1()) continue;
    if (cumulate) {
      nume.push_back(spor->Inregistrare()->GetNumeSpor1());
      continue;
    }
    const data::TMetodaCalculSpor* m = MetodaIntrarii(*spor, inc, false, k);
    TSporAuxiliar s;
    // A null method fails each of these casts and so falls to the last branch, where it is
    // labelled TMetodaCalculSpor.
    if (const auto* v = dynamic_cast<const data::TMetodaCalculSporValoareSimpla*>(m)) {
      s.Metoda = TSporAuxiliar::ValoareSimpla;
      s.Val = v->InregistrareValoare()->GetVal1();
    } else if (const auto* p = dynamic_cast<const data::TMetodaCalculSporProcent*>(m)) {
      s.Metoda = TSporAuxiliar::Procent;
      s.ProcentSpor = p->InregistrareProcent()->GetProcent1();
    } else {
      s.Metoda = TSporAuxiliar::Altul;
      s.NumeClasa = dynamic_cast<const data::TMetodaCalculSporProcentLista*>(m) ? "TMetodaCalculSporProcentLista"
                                                                                : "TMetodaCalculSpor";
    }
    aux.push_back(s);
  }
  if (!cumulate) return BazaOreSuplimentareCuSporuri(b, aux);
  TImageColection* stat = StatulCatalogului(c);
  // Columns are matched by the header they show for this employee, and the first match is used.
  // Its amount is taken for the whole month, since it goes into an hourly base. A name without a
  // column gives an empty result, which is left to the called rule to handle.
  return BazaOreSuplimentareCuColoane(b, nume, [&](const AnsiString& n) -> std::optional<int64_t> {
    if (!stat) return std::nullopt;
    for (const auto& v : stat->Coloane.SumeSporuri)
      if (v && v->GetNume(X) == n) return CuLunaIntreagaLegareSalarii(X, [&] { return ValoareaVariabilei(v, X); });
    return std::nullopt;
  });
}

// Shared by the overtime and weekend rules so that both turn the base into hours in the same way.
// It depends on the configuration and the month's working days, not on the employee.
int64_t ImpartitorOreLuna() {
  const auto& r = CfgLegareSalarii();
  return ImpartitorOre(r.GetRaportezPcoLaZileSpecificate1(), r.GetNrOrePcoSpecificat1(),
                       static_cast<int32_t>(ZileLucratoare()));
}

// ---- salaries by hours

TSalarLaOre SalarLaOreBaza(const TCatalogVariabile& c, data::TAngajat& a, TContextBaza* X) {
  // Fills only the fields that belong to the employee's kind. For a teacher these are the legal
  // salary and the complete norm; the others keep their defaults.
  TSalarLaOre s;
  s.EsteDidactic = a.EsteDidactic();
  if (s.EsteDidactic) {
    s.SalarConformLegiiD = ValoareaVariabilei(c.DupaRand("SalarConformLegiiD"), X);
    s.NormaCompletaDidactic = ValoareaVariabilei(c.DupaRand("NormaCompletaDidactic"), X);
    return s;
  }
  const auto* r = a.GetFunctiaNondidacticaBaza()->Inregistrare();
  // Looked up whatever the calculation method, because its base hours are needed even when the
  // salary itself is a typed amount.
  const data::TFunctieNondidactica& f = FunctieNondidacticaLegareSalarii(a, false);
  s.MetodaCalcul = r->GetMetodaCalcul1();
  s.ValoareAsociata = r->GetValoareAsociata1();
  s.SalarFunctie = f.Salar(0, 0);
  s.OreBazaFunctie = data::OreBazaFunctie(f);
  s.SalarDec2009 = Dec2009DacaSeAplica(c, X, 1);
  return s;
}

// ---- typed values into the employee record

template <typename Set>
void LeagaCampTastat(TCatalogVariabile& c, const char* variabila, const char* camp, Set set) {
  // The handler keeps the camp pointer and not a copy of the text, so it must be a string literal
  // or something that lives as long. The employee's name goes to the check along with the field
  // and the new value.
  c.Handlere.Altereaza[CheieHandler(variabila, kEvAltereaza)] = [set, camp](TVariabila*, int32_t ValNou, int32_t,
                                                                            TContextBaza* X) {
    // A value the employee list's file cannot keep is refused before it is stored.
    data::VerificaCampulTastat("TAngajat", camp, AngajatLegareSalarii(X).Inregistrare()->GetNume1(), ValNou);
    (AngajatLegareSalarii(X).Inregistrare()->*set)(ValNou);
  };
}

// The night-hours entry of the employee in the current month.
data::TAvans* OreNoapte() { return DateLunaCurenta().NumarOreNoapte.get(); }

}  // namespace

// Finds the loaded statement that owns this very catalogue by comparing addresses, so an equal
// copy would not match. The current statement is tried first. Null means no owner was found, and
// callers differ on it: the 2010 grid raises, while SumaOreUser gives 0.
TImageColection* StatulCatalogului(const TCatalogVariabile& c) {
  if (TImageColection* s = StatCurent(); s && &s->Catalog == &c) return s;
  for (int32_t i = 1; i < NumarStateIncarcate(); ++i)
    if (TImageColection* s = ImgCollectionArray(i); s && &s->Catalog == &c) return s;
  return nullptr;
}

int64_t SumaSporurilorIncluse(const TCatalogVariabile& c, const std::vector<AnsiString>& Lista, TContextBaza* X) {
  // Returns before the bonus list is requested, so a method that includes no bonuses works even on
  // a statement without that list.
  if (Lista.empty()) return 0;
  const data::TListaSporuri& sporuri = Sporuri();
  int64_t s = 0;
  // Walks the statement's bonuses and not Lista, so a name written twice in Lista is not added
  // twice and an unknown name adds nothing. With A = 100 and B = 50, a list of A, A, B gives 150.
  for (int32_t i = 0; i < sporuri.NumarSporuri(); ++i) {
    const AnsiString& nume = sporuri.GetSpor(i)->Inregistrare()->GetNumeSpor1();
    if (std::find(Lista.begin(), Lista.end(), nume) == Lista.end()) continue;
    TVariabila* v = nullptr;
    // The loop does not stop at a match, so if several columns carry the name, the last one
    // supplies the value.
    for (int k = 0; k < c.LiniaDeCalcul.Count(); ++k)
      if (c.LiniaDeCalcul.Coloana(k).NumeColoana == nume) v = c.LiniaDeCalcul.Coloana(k).GetVariabila();
    if (v) s = CheckedAdd(s, ValoareaVariabilei(v, X));
  }
  return s;
}

namespace {
// What the bonus rule reads for one employment of the context's employee.
struct TMediuIncadrare {
  // Holds references to the catalogue and the employee, so it must not outlive the call that
  // builds it.
  const TCatalogVariabile& c;
  TContextBaza* X;
  data::TAngajat& a;
  // Null when the entry's index names no method. SumaIncluse dereferences it and may therefore be
  // asked only for an entry that has one.
  const data::TMetodaCalculSpor* metoda;
  bool sectiune;
  bool completat;
  // Steps outside the section only if the rule wants the value under the 2010 order and a section
  // is really open. With no section open, the plain evaluation already follows the rules in force.
  int64_t Valoare(TNumeConstant nume, bool cuOrdinul42) const {
    TVariabila* v = c.Cere(nume);
    return cuOrdinul42 && sectiune ? FaraSectiune(v, X) : ValoareaVariabilei(v, X);
  }
  bool AreSumaIncluse() const { return true; }
  int64_t SumaIncluse() const { return SumaSporurilorIncluse(c, metoda->ListaSporuriIncluse, X); }
  int64_t TimpLucrat() const { return ValoareaVariabilei(c.DupaRand("TimpLucrat"), X); }
  // The namespace qualifier is needed: a bare ZileLucratoare() would find this method and call
  // itself without end.
  int64_t ZileLucratoare() const { return calculation::ZileLucratoare(); }
  bool EsteCompletat() const { return completat; }
  // Goes straight to VechimiAngajat, without the check that makes VechimiCerute raise for an
  // employee with no computed seniority.
  int32_t VechimeLaCatedra() const { return VechimiAngajat(a, X).Sporuri; }
};
}  // namespace

// Returns -1 for a bonus outside the normal category and 0 for one the employment does not have,
// so callers that add or compare amounts must tell the two apart. The category is decided before
// the employment is fetched, so special bonuses get -1 without it.
int64_t ValoareSporIncadrare(const TCatalogVariabile& c, TVariantaSpor Varianta, int32_t IndexSpor, TContextBaza* X) {
  data::TAngajat& a = AngajatLegareSalarii(X);
  TSectiuneCandSeAplica sectiune(X);
  const data::TSpor& spor = *Sporuri().GetSpor(IndexSpor);
  const TCategorieSporRegula categorie = CategorieSpor(spor);
  if (categorie != TCategorieSporRegula::csNormal) return -1;
  const data::TSporuriIncadrare& inc = *IncadrareSpor(a, Varianta);
  // IndexSpor counts within the statement's list and k within the employment's entries. Bonus 7 of
  // the statement may be the third entry of the employment, which gives k = 2.
  const int32_t k = inc.PozitiaSporului(IndexSpor);
  if (k < 0) return 0;
  const data::TMetodaCalculSpor* metoda = MetodaIntrarii(spor, inc, EsteDidactica(Varianta), k);
  // Passes on whether the section was really opened, which Valoare needs before it may leave it.
  TMediuIncadrare m{c, X, a, metoda, sectiune.Deschisa(), a.EsteCompletat()};
  return ValoareSporIn(Varianta, categorie, true, MetodaSpor(metoda), m);
}

TVechimeDec2009Platita VechimeDec2009Platita(const TCatalogVariabile& c, int Set, TContextBaza* X) {
  data::TAngajat& a = AngajatLegareSalarii(X);
  const int64_t bloc = (a.Inregistrare()->*CampuriSetDec2009(Set).Vechime)();
  // With no seniority amount in the set there is nothing a bonus could replace, so the search,
  // which may evaluate bonuses, is skipped.
  if (bloc == 0) return {};
  TVechimeDec2009Platita v = SporVechimeDec2009(c, Set, X);
  v.Bloc = bloc;
  // An empty SporPastrat is the sign that no bonus was found. With 120 recorded and no bonus,
  // Platita is 120; if a bonus pays the seniority, Bloc stays 120 and Platita becomes 0.
  v.Platita = v.SporPastrat.empty() ? bloc : 0;
  return v;
}

// Searches in two steps and stops at the first bonus that pays seniority: first the five December
// amounts of the set, then the bonuses granted to the matching employment. An empty SporPastrat in
// the result means neither step found one.
TVechimeDec2009Platita SporVechimeDec2009(const TCatalogVariabile& c, int Set, TContextBaza* X) {
  data::TAngajat& a = AngajatLegareSalarii(X);
  TVechimeDec2009Platita v;
  const data::TListaSporuri& sporuri = Sporuri();
  auto pastreaza = [&v](const data::TSpor& spor, int64_t suma) {
    v.Platita = 0;
    v.SporPastrat = spor.Inregistrare()->GetNumeSpor1();
    v.SumaSpor = suma;
    v.Clasificare = spor.Inregistrare()->GetClasificareIan20101();
  };
  // Its December amount among the set's five, as the salary reads them.
  for (const TSporDec2009& slot : SloturiDec2009(a, Set)) {
    // A named slot with amount 0 pays nothing, so it must not displace the seniority; the search
    // goes on.
    if (slot.Nume.empty() || slot.Valoare == 0) continue;
    const data::TSpor* spor = sporuri.SporDupaNume(slot.Nume);
    if (spor && SporPlatesteVechime(*spor)) {
      pastreaza(*spor, slot.Valoare);
      return v;
    }
  }
  // Granted to the employment and paid on the statement or in the compensation.
  TVariantaSpor varianta = TVariantaSpor::Secundar;
  // Set 1 belongs to the base employment, whose variant follows the employee's kind. Any other set
  // number is treated as the secondary employment.
  if (Set == 1) varianta = a.EsteDidactic() ? TVariantaSpor::DidacticBaza : TVariantaSpor::NondidacticBaza;
  const data::TSporuriIncadrare* inc = nullptr;
  try {
    inc = IncadrareSpor(a, varianta);
  } catch (const platform::Exception&) {
    // Without the employment no bonus pays it: the salary's own rules name what is missing.
  }
  if (!inc) return v;
  for (int32_t i = 0; i < sporuri.NumarSporuri(); ++i) {
    const data::TSpor& spor = *sporuri.GetSpor(i);
    // Bonuses of classification 1 are left out of this second step. This and the next test come
    // before the evaluation, which is the costly part.
    if (spor.Inregistrare()->GetClasificareIan20101() == 1 || !SporPlatesteVechime(spor)) continue;
    if (inc->PozitiaSporului(i) < 0) continue;
    // Evaluated for the whole month so that the choice does not hinge on the days worked in it.
    const int64_t suma = CuLunaIntreagaLegareSalarii(X, [&] { return ValoareSporIncadrare(c, varianta, i, X); });
    // Rejects both 0, for an amount that comes to nothing, and the -1 that ValoareSporIncadrare
    // returns for special categories.
    if (suma > 0) {
      pastreaza(spor, suma);
      return v;
    }
  }
  return v;
}

// This and the two functions after it differ only in the employment whose entries Descriere reads.
void DescriereSporDidacticBaza(TVariabila* Sender, TContextBaza* X, AnsiString& Res) {
  Descriere(Sender, X, Res, TVariantaSpor::DidacticBaza);
}
void DescriereSporNondidacticBaza(TVariabila* Sender, TContextBaza* X, AnsiString& Res) {
  Descriere(Sender, X, Res, TVariantaSpor::NondidacticBaza);
}
void DescriereSporNondidacticSecundar(TVariabila* Sender, TContextBaza* X, AnsiString& Res) {
  Descriere(Sender, X, Res, TVariantaSpor::Secundar);
}

// Each binding assigns into a map slot, so the order among different variables does not matter,
// while binding one key twice keeps the later handler. Nothing is evaluated here; a missing
// employee or list shows up only when a handler runs.
void LeagaSalarii(TCatalogVariabile& c) {
  auto& val = c.Handlere.Valoare;
  auto& fwd = c.Handlere.Forward;
  // A local helper, so handlers must capture it by value. Its copy still refers to the catalogue,
  // which has to outlive the handlers.
  auto V = [&c](TRandCatalog nume, TContextBaza* X) { return ValoareaVariabilei(c.DupaRand(nume), X); };
  // Returns a reference to the map slot, which lets the bindings below assign their handler
  // directly to the call.
  auto valoare = [&val](const char* variabila) -> auto& { return val[CheieHandler(variabila, kEvValoare)]; };
  auto forward = [&fwd](const char* variabila) -> auto& { return fwd[CheieHandler(variabila, kEvForward)]; };

  // ---- forwarding by calculation method and staff kind
  forward("IncadrareNondidacticaBazaUniversala") = [&c](TVariabila*, TContextBaza* X) {
    data::TAngajat& a = AngajatLegareSalarii(X);
    if (a.EsteDidactic()) FunctiaDeBazaEsteDidactica();
    return c.Cere(
        IncadrareNondidacticaBazaUniversala(false, a.GetFunctiaNondidacticaBaza()->Inregistrare()->GetMetodaCalcul1()));
  };
  forward("IncadrareUniversalaSecundara") = [&c](TVariabila*, TContextBaza* X) {
    return c.Cere(IncadrareUniversalaSecundara(
        AngajatLegareSalarii(X).GetFunctiaNondidacticaSecundara()->Inregistrare()->GetMetodaCalcul1()));
  };
  forward("SalarConformLegii") = [&c](TVariabila*, TContextBaza* X) -> TVariabila* {
    data::TAngajat& a = AngajatLegareSalarii(X);
    // Within a section without the 2010 rules this test fails, so overtime bases get one of the
    // two ordinary grid variables at the end.
    if (AplicOrdinul42In(X)) {
      // The January 2010 grid belongs to the statement's 2010 package, made on its first use.
      TImageColection* stat = StatulCatalogului(c);
      if (!stat) throw platform::Exception(QStringLiteral("Nu gasesc pachetul Ordinului 42/2010 al statului"));
      // Created once and kept by the statement's columns. The pointer returned below leads inside
      // that package, so replacing the package would leave earlier results dangling.
      if (!stat->Coloane.PachetOrdinul42)
        stat->Coloane.PachetOrdinul42 = std::make_unique<TPachetOrdinul42din2010>(stat->Catalog);
      return &stat->Coloane.PachetOrdinul42->GrilaIan2010;
    }
    return a.EsteDidactic() ? c.DupaRand("SalarConformLegiiD") : c.DupaRand("SalarConformLegiiN");
  };

  // ---- non-didactic salaries by classification
  valoare("DimensiuneaNormeiNondidacticBaza") = [](TVariabila*, TContextBaza* X) -> int64_t {
    data::TAngajat& a = AngajatLegareSalarii(X);
    if (a.EsteDidactic()) FunctiaDeBazaEsteDidactica();
    return a.GetFunctiaNondidacticaBaza()->Inregistrare()->GetDimensiuneNorma1();
  };
  // The key must stay spelled exactly as it is here, since handlers are found by this string.
  valoare("DimensiiuneaNormeiSecundare") = [](TVariabila*, TContextBaza* X) -> int64_t {
    return AngajatLegareSalarii(X).GetFunctiaNondidacticaSecundara()->Inregistrare()->GetDimensiuneNorma1();
  };
  // The position's table salary with compensation only: neither the size of the norm nor the
  // December 2009 salary enters.
  valoare("IncadrareNondidacticaBazaReferinta") = [](TVariabila*, TContextBaza* X) {
    data::TAngajat& a = AngajatLegareSalarii(X);
    if (a.EsteDidactic()) FunctiaDeBazaEsteDidactica();
    return Compenseaza(FunctieNondidacticaLegareSalarii(a, false).Salar(0, 0),
                       SetariCompensare(ConfigurareLegareSalarii()), NuPrimeste(a));
  };
  // Starts from the amount typed on the employment, whereas the implicit rule below starts from
  // the position's table salary. Both also pass the December salary along when the order applies.
  valoare("IncadrareNondidacticBazaDirect") = [&c](TVariabila*, TContextBaza* X) {
    data::TAngajat& a = AngajatLegareSalarii(X);
    if (a.EsteDidactic()) FunctiaDeBazaEsteDidactica();
    const auto* r = a.GetFunctiaNondidacticaBaza()->Inregistrare();
    // With the whole norm the position's hours are not needed.
    const int64_t ore = X->NormaIntreaga ? 0 : FunctieNondidacticaLegareSalarii(a, false).Ore;
    return IncadrareNondidacticBazaDirect(r->GetValoareAsociata1(), Dec2009DacaSeAplica(c, X, 1),
                                          SetariCompensare(ConfigurareLegareSalarii()), NuPrimeste(a), X->NormaIntreaga,
                                          r->GetDimensiuneNorma1(), ore);
  };
  valoare("IncadrareNondidacticaBazaImplicita") = [&c](TVariabila*, TContextBaza* X) {
    data::TAngajat& a = AngajatLegareSalarii(X);
    if (a.EsteDidactic()) FunctiaDeBazaEsteDidactica();
    const auto* r = a.GetFunctiaNondidacticaBaza()->Inregistrare();
    // Needed even with the whole norm, because the salary itself comes from the position.
    const data::TFunctieNondidactica& f = FunctieNondidacticaLegareSalarii(a, false);
    return IncadrareNondidacticaBazaImplicita(f.Salar(0, 0), Dec2009DacaSeAplica(c, X, 1),
                                              SetariCompensare(ConfigurareLegareSalarii()), NuPrimeste(a),
                                              X->NormaIntreaga, r->GetDimensiuneNorma1(), f.Ore);
  };
  // Set 2 holds the December salary of the secondary employment. Unlike the base rules, this does
  // not pass the whole-norm flag, so the position's hours are always required.
  valoare("IncadrareSecundaraDirect") = [&c](TVariabila*, TContextBaza* X) {
    data::TAngajat& a = AngajatLegareSalarii(X);
    const auto* r = a.GetFunctiaNondidacticaSecundara()->Inregistrare();
    return IncadrareSecundaraDirect(r->GetValoareAsociata1(), Dec2009DacaSeAplica(c, X, 2),
                                    SetariCompensare(ConfigurareLegareSalarii()), NuPrimeste(a),
                                    r->GetDimensiuneNorma1(), FunctieNondidacticaLegareSalarii(a, true).Ore);
  };
  valoare("IncadrareSecundaraImplicita") = [&c](TVariabila*, TContextBaza* X) {
    data::TAngajat& a = AngajatLegareSalarii(X);
    const auto* r = a.GetFunctiaNondidacticaSecundara()->Inregistrare();
    const data::TFunctieNondidactica& f = FunctieNondidacticaLegareSalarii(a, true);
    return IncadrareSecundaraImplicita(f.Salar(0, 0), Dec2009DacaSeAplica(c, X, 2),
                                       SetariCompensare(ConfigurareLegareSalarii()), NuPrimeste(a),
                                       r->GetDimensiuneNorma1(), f.Ore);
  };
  valoare("IncadrareSecundaraReferinta") = [&c](TVariabila*, TContextBaza* X) {
    data::TAngajat& a = AngajatLegareSalarii(X);
    const std::optional<int64_t> dec = Dec2009DacaSeAplica(c, X, 2);
    // The December salary is used even when it is 0, and the position is then not looked up at
    // all. No part of the norm is applied in this reference value.
    const int64_t s = dec ? *dec : FunctieNondidacticaLegareSalarii(a, true).Salar(0, 0);
    return Compenseaza(s, SetariCompensare(ConfigurareLegareSalarii()), NuPrimeste(a));
  };

  // ---- teaching norms and the reference salary
  auto didactic = [](TContextBaza* X) -> data::TAngajat& {
    data::TAngajat& a = AngajatLegareSalarii(X);
    if (!a.EsteDidactic()) throw platform::Exception("X.Angajat->Baza nondidactica");
    return a;
  };
  valoare("NormaCompletaDidactic") = [didactic](TVariabila*, TContextBaza* X) {
    data::TAngajat& a = didactic(X);
    const int32_t vechime = VechimiCerute(a, X).InInvatamant;
    // The norm is scaled to hundredths: a norm of 18 becomes 1800. Code that divides by it must
    // use hours in the same scale.
    return CheckedMul(FunctiaDeBaza(a).Norma(vechime, a.Inregistrare()->GetGradDidactic1()), 100);
  };
  valoare("NormaScoalaDeBaza") = [&c, didactic](TVariabila*, TContextBaza* X) -> int64_t {
    data::TAngajat& a = didactic(X);
    // With the whole norm the complete norm of the position stands in for the employment's own
    // total, so both need to be in the same unit.
    if (X->NormaIntreaga) return ValoareaVariabilei(c.DupaRand("NormaCompletaDidactic"), X);
    return a.GetFunctiaDidacticaBaza()->NormaTotala();
  };
  valoare("FactorIerarhizare") = [didactic](TVariabila*, TContextBaza* X) {
    data::TAngajat& a = didactic(X);
    // The context can lower the seniority used for the grid: 12 years with a reduction of 2 read
    // the salary for 10. The norm above does not take this reduction into account.
    const int64_t vechime = CheckedSub(VechimiCerute(a, X).InInvatamant, X->ReducereVechime);
    return FunctiaDeBaza(a).Salar(ValoareTastata32(vechime), a.Inregistrare()->GetGradDidactic1());
  };
  // Bound to two variables that differ only in the Sender test below. When the order applies, both
  // return the same December salary before the configuration or the grid is read.
  auto referinta = [&c, V](TVariabila* Sender, TContextBaza* X) {
    data::TAngajat& a = AngajatLegareSalarii(X);
    if (AplicOrdinul42In(X)) return SalarDec2009Angajat(c, X, 1);
    std::optional<int64_t> fortat;
    // Only a teaching position with its SalarFortat flag set supplies a forced salary; otherwise
    // fortat stays empty.
    if (const data::TFunctieDidactica* f = FunctiaDeBaza(a).CaDidactica(); f && f->SalarFortat) fortat = f->SalarTotal;
    const data::TStructuraConfigurare& cfg = ConfigurareLegareSalarii();
    return SalarReferintaDidactic(V("FactorIerarhizare", X), SetariReferinta(cfg), fortat,
                                  Sender == c.DupaRand("IncadrareDidacticiRef"), SetariCompensare(cfg), NuPrimeste(a),
                                  a.Inregistrare()->GetBifatReducSalarCu15procente1());
  };
  valoare("IncadrareDidacticiRef") = referinta;
  valoare("IncadrareDidacticiRefTavrin") = referinta;

  // ---- grid salaries and the compensated family
  valoare("SalarConformLegiiN") = [](TVariabila*, TContextBaza* X) -> int64_t {
    data::TAngajat& a = AngajatLegareSalarii(X);
    // Gives 0 for teachers instead of raising, unlike the other non-teaching rules above.
    if (a.EsteDidactic()) return 0;
    const auto* r = a.GetFunctiaNondidacticaBaza()->Inregistrare();
    // With the method mcSpecificat the typed amount is used and the position is not looked up, so
    // a missing position matters only for the other methods.
    const int64_t s = r->GetMetodaCalcul1() == mcSpecificat ? r->GetValoareAsociata1()
                                                            : FunctieNondidacticaLegareSalarii(a, false).Salar(0, 0);
    return Compenseaza(s, SetariCompensare(ConfigurareLegareSalarii()), NuPrimeste(a));
  };
  valoare("CompensareSalarPentruTimpLucrat") = [V](TVariabila*, TContextBaza* X) {
    data::TAngajat& a = AngajatLegareSalarii(X);
    const data::TStructuraConfigurare& cfg = ConfigurareLegareSalarii();
    // FaraCompensare comes from the context, so one evaluation can ask for the uncompensated
    // amount without changing the configuration. The coefficient is worked out for this employee's
    // record.
    return CompensareSalarPentruTimpLucrat(V("SalarPentruTimpLucratUniversal", X),
                                           cfg.Inregistrare()->GetDataCalculSalarii1(), X->FaraCompensare,
                                           cfg.CoeficientCompensareAngajat(*a.Inregistrare()));
  };
  // One handler per table row, each keeping its own copy of the row. Adding a member to the family
  // means adding a row with its source variable and factor, with no new code here.
  for (const TMembruCompensat& m : kFamiliaCompensata) {
    valoare(m.Variabila) = [&c, m](TVariabila*, TContextBaza* X) {
      data::TAngajat& a = AngajatLegareSalarii(X);
      const data::TStructuraConfigurare& cfg = ConfigurareLegareSalarii();
      return ValoareCompensata(ValoareaVariabilei(c.Cere(m.Sursa), X), m.Factor,
                               cfg.Inregistrare()->GetDataCalculSalarii1(), X->FaraCompensare,
                               cfg.CoeficientCompensareAngajat(*a.Inregistrare()));
    };
  }

  // ---- salaries by hours
  valoare("SalarTimpLucratBazaLaOre") = [&c, V](TVariabila*, TContextBaza* X) {
    data::TAngajat& a = AngajatLegareSalarii(X);
    // While ZileConcediuOdihna is set, pay by hours gives way to the ordinary salary for time
    // worked, and the timesheet is not read.
    if (X->ZileConcediuOdihna)
      return a.EsteDidactic() ? V("SalarTimpLucratDidacticaBaza", X) : V("SalarTimpLucratNondidacticBaza", X);
    return SalarTimpLucratBazaLaOre(SalarLaOreBaza(c, a, X), V("Pontaj1", X));
  };
  valoare("SalarTimpLucratSumaAlba") = [&c, V](TVariabila*, TContextBaza* X) {
    data::TAngajat& a = AngajatLegareSalarii(X);
    // Follows the same switch as the base rule, so the base and the combined amount stay on the
    // same footing for one evaluation.
    if (X->ZileConcediuOdihna)
      return a.EsteDidactic() ? V("SalarTimpLucratDidacticaPlusNondidactica", X)
                              : V("SalarTimpLucratNondidacticaPlusNondidactica", X);
    const auto* r = a.GetFunctiaNondidacticaSecundara()->Inregistrare();
    const data::TFunctieNondidactica& f = FunctieNondidacticaLegareSalarii(a, true);
    TSalarLaOre s;
    s.MetodaCalcul = r->GetMetodaCalcul1();
    s.ValoareAsociata = r->GetValoareAsociata1();
    s.SalarFunctie = f.Salar(0, 0);
    s.OreBazaFunctie = data::OreBazaFunctie(f);
    s.SalarDec2009 = Dec2009DacaSeAplica(c, X, 2);
    // Uses the second timesheet for the secondary employment and passes in the base salary by
    // hours, itself a variable already evaluated by the rule above.
    return SalarTimpLucratSumaAlba(s, V("Pontaj2", X), V("SalarTimpLucratBazaLaOre", X));
  };

  // ---- night work, overtime and weekend hours
  valoare("NumarOreNoapte") = [](TVariabila*, TContextBaza* X) -> int64_t {
    const AnsiString& nume = AngajatLegareSalarii(X).Inregistrare()->GetNume1();
    data::TAvans* l = OreNoapte();
    // Reading without a list, or for a name not in it, gives 0, while typing a value without a
    // list raises, since there is nowhere to keep it.
    if (!l) return 0;
    const int32_t i = l->IndexOf(nume);
    return i < 0 ? 0 : l->Valoare(i);
  };
  // Night hours are kept in the month's list under the employee's name, not in the employee's
  // record as the overtime hours are.
  c.Handlere.Altereaza[CheieHandler("NumarOreNoapte", kEvAltereaza)] = [](TVariabila*, int32_t ValNou, int32_t,
                                                                          TContextBaza* X) {
    const AnsiString& nume = AngajatLegareSalarii(X).Inregistrare()->GetNume1();
    data::TAvans* l = OreNoapte();
    if (!l) throw platform::Exception("Luna curenta nu are lista orelor de noapte");
    l->SetValoare(nume, ValNou);
  };
  valoare("SporDeNoapte") = [V](TVariabila*, TContextBaza* X) -> int64_t {
    data::TAngajat& a = AngajatLegareSalarii(X);
    if (a.EsteDidactic()) return 0;
    // The configuration decides whether night hours are priced from the compensated or the plain
    // grid salary; only the chosen variable is evaluated.
    const int64_t s = CfgLegareSalarii().GetCalculezOreleDeNoapteCompensat1() ? V("SalarConformLegiiNC", X)
                                                                              : V("SalarConformLegiiN", X);
    const int64_t H = data::OreBazaFunctie(FunctieNondidacticaLegareSalarii(a, false));
    return SporDeNoapte(V("NumarOreNoapte", X), s, a.Inregistrare()->GetProcentSporNoapte1(), H);
  };
  valoare("OreSuplimentare75") = [](TVariabila*, TContextBaza* X) -> int64_t {
    return AngajatLegareSalarii(X).Inregistrare()->GetNrOreSuplimentare751();
  };
  valoare("OreSuplimentare100") = [](TVariabila*, TContextBaza* X) -> int64_t {
    return AngajatLegareSalarii(X).Inregistrare()->GetNrOreSuplimentare1001();
  };
  valoare("NrOreSambataDuminica") = [](TVariabila*, TContextBaza* X) -> int64_t {
    return AngajatLegareSalarii(X).Inregistrare()->GetNrOreSambataDuminica1();
  };
  // These setters write the same record fields that the three value handlers above return, so a
  // typed number is what the next evaluation reads.
  LeagaCampTastat(c, "OreSuplimentare75", "NrOreSuplimentare75", &data::ITAngajatV2_Ver1::SetNrOreSuplimentare751);
  LeagaCampTastat(c, "OreSuplimentare100", "NrOreSuplimentare100", &data::ITAngajatV2_Ver1::SetNrOreSuplimentare1001);
  LeagaCampTastat(c, "NrOreSambataDuminica", "NrOreSambataDuminica", &data::ITAngajatV2_Ver1::SetNrOreSambataDuminica1);
  valoare("OreSuplimentare") = [&c, V](TVariabila*, TContextBaza* X) {
    // The base and the divisor are the same as for weekend hours below; only the hour counts and
    // the rates differ.
    const int64_t b = BazaOreLegareSalarii(c, X);
    return OreSuplimentare(b, V("OreSuplimentare75", X), V("OreSuplimentare100", X), ImpartitorOreLuna());
  };
  valoare("SumaOreSambataDuminica") = [&c, V](TVariabila*, TContextBaza* X) {
    const int64_t b = BazaOreLegareSalarii(c, X);
    return SumaOreSambataDuminica(b, V("NrOreSambataDuminica", X), CfgLegareSalarii().GetSporPcoSambataSiDuminica1(),
                                  ImpartitorOreLuna());
  };
  valoare("SumaOreUser") = [&c](TVariabila*, TContextBaza* X) -> int64_t {
    TImageColection* stat = StatulCatalogului(c);
    if (!stat) return 0;
    int64_t s = 0;
    for (const auto& v : stat->Coloane.VariabileOreUtilizator) {
      const int32_t id = v->GetSpecialID();
      // Either test is enough. Ids 9481 and 9500 are both included, while 9480 or 9501 counts only
      // through its class name.
      const bool sumaOre = std::string(v->ClassName()) == "TSporUtilizator_SumaOre" || (id >= 9481 && id <= 9500);
      if (sumaOre) s = CheckedAdd(s, ValoareaVariabilei(v, X));
    }
    return s;
  };

  // ---- bonus values and the bases built on them
  const std::pair<const char*, TVariantaSpor> sporuri[] = {
      {kCheieSporDidacticBaza, TVariantaSpor::DidacticBaza},
      {kCheieSporNondidacticBaza, TVariantaSpor::NondidacticBaza},
      {kCheieSporNondidacticSecundar, TVariantaSpor::Secundar},
      {kCheieSporDidacticCompletare, TVariantaSpor::DidacticCompletare}};
  for (const auto& [cheie, varianta] : sporuri) {
    // The variant is copied into the handler because the array is local to this function and is
    // gone when the handler runs.
    val[cheie] = [&c, varianta = varianta](TVariabila* Sender, TContextBaza* X) {
      // Sender cannot be missing here: its Tag is the index of the bonus to compute.
      if (!Sender) throw platform::Exception("Sender=nil");
      return ValoareSporIncadrare(c, varianta, static_cast<int32_t>(Sender->Tag), X);
    };
  }
  // Wraps the bonus rule for one context. The result keeps the X pointer, so it is meant to be
  // used within the same evaluation and not stored.
  auto regula = [&c](TContextBaza* X) {
    return [&c, X](TVariantaSpor v, int i) { return ValoareSporIncadrare(c, v, i, X); };
  };
  valoare("BazaDeCalculPensiaSuplimentaraSimpla") = [V, regula](TVariabila*, TContextBaza* X) {
    data::TAngajat& a = AngajatLegareSalarii(X);
    // Only the base salaries and the transfer seniority are taken for the whole month. The four
    // other amounts and the bonuses are added after the flag is back: 3000 + 100 under it, then 50
    // and 20 outside, give 3170 before bonuses.
    int64_t s = CuLunaIntreagaLegareSalarii(
        X, [&] { return CheckedAdd(V("TotalSalariiDeBazaUniversal", X), V("SporVechimeTransfer", X)); });
    static constexpr TRandCatalog kAlte[] = {"DiferenteScoalaDeBaza", "AlteSporuri", "AlteSporuri2",
                                             "DiferenteAlteScoli"};
    for (const TRandCatalog n : kAlte) s = CheckedAdd(s, V(n, X));
    return CheckedAdd(s, SporuriPensieSimpla(SporuriPensie(Sporuri()), a.EsteDidactic(), a.EsteSecondat(), regula(X)));
  };
  valoare("BazaDeCalculPensiaSuplimentaraCompletare") = [V, regula](TVariabila*, TContextBaza* X) {
    data::TAngajat& a = AngajatLegareSalarii(X);
    // Here both the salaries and the seniority of the completion are taken for the whole month,
    // while the pension bonuses below are computed outside the flag.
    const int64_t s = CuLunaIntreagaLegareSalarii(
        X, [&] { return CheckedAdd(V("TotalSalariiDeBazaCompletare", X), V("SporVechimeCompletare", X)); });
    return CheckedAdd(
        s, SporuriPensieCompletare(SporuriPensie(Sporuri()), a.EsteDidactic(), a.EsteCompletat(), regula(X)));
  };
  valoare("SumaSporurilorSpecialeAlteScoli") = [regula](TVariabila*, TContextBaza* X) {
    data::TAngajat& a = AngajatLegareSalarii(X);
    // The same bonus sum as in the completion's pension base above, without the salaries. A change
    // to one call has to be repeated in the other to keep the two figures in agreement.
    return SporuriPensieCompletare(SporuriPensie(Sporuri()), a.EsteDidactic(), a.EsteCompletat(), regula(X));
  };
}

}  // namespace calculation
