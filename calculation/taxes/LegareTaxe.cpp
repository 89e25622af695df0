/*
 * Binds the catalogue's tax and net-pay variables to handlers that gather each rule's inputs and
 * pass them to the rule functions. LeagaTaxe fills the handler slots once; later evaluations run
 * the handlers, which read other catalogue values in turn, so one requested value pulls in those
 * it depends on. The employee comes with the context X, while the statement, its configuration and
 * its month are those current at each evaluation. Many handlers keep a reference to the catalogue
 * and must not outlive it. Inputs a rule does not use in the case at hand are mostly left at 0 and
 * not evaluated.
 */
#include "calculation/taxes/LegareTaxe.h"

#include <array>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "calculation/ImageColection.h"
#include "calculation/Ordinul42.h"
#include "calculation/SteaguriTemporare.h"
#include "calculation/rules/DateReguli.h"
#include "calculation/taxes/Aritmetica.h"
#include "calculation/taxes/Contributii.h"
#include "calculation/taxes/Impozit.h"
#include "calculation/taxes/Ordinul42.h"
#include "calculation/taxes/TotaluriAngajat.h"
#include "calculation/taxes/ZileSiPrestatii.h"
#include "data/Angajat.h"
#include "data/Configurare.h"
#include "data/DateStat.h"
#include "data/Functii.h"
#include "data/LunaCurenta.h"
#include "data/Sporuri.h"
#include "data/StatementServices.h"

namespace calculation::taxes {

namespace {

// Turns a missing context or employee into an exception before the record is dereferenced.
// AngajatX relies on it, so the reference it returns is never taken from a null pointer.
void Verifica(TContextBaza* X) {
  if (!X) throw platform::Exception("X=nil");
  if (!X->Angajat) throw platform::Exception("X.Angajat=nil");
}

// Any value other than 0 counts as a set tick, whatever whole number the field holds.
bool Bifa(TContextBaza* X, TNumeConstant camp) { return CitesteCampConstant(X, camp) != 0; }

[[noreturn, gnu::cold, gnu::noinline]] void FaraConfigurare() {
  throw platform::Exception("Configurarea statului curent lipseste");
}

// Inline: asked for by the tax rules for nearly every value; the failure
// stays out of line.
inline const data::ITTStructuraConfigurareV2_Ver1& CfgLegareTaxe() {
  // Fetched anew at every call and not kept by the handlers, so a handler bound once follows a
  // change of the current statement or of its configuration.
  const data::TStructuraConfigurare* cfg = data::StatulCurent().ConfigurareaSa();
  if (!cfg) [[unlikely]]
    FaraConfigurare();
  return *cfg->Inregistrare();
}

int32_t AnLegareTaxe() { return data::LunaCurentaStatuluiCurent().An(); }
// Year and month as one number, which rules can compare with a threshold such as the 200600 in the
// ContributieCAS handler.
int32_t YMLegareTaxe() { return AnLuna(AnLegareTaxe(), data::LunaCurentaStatuluiCurent().Luna()); }
int64_t Z() { return data::LunaCurentaStatuluiCurent().ZileLucratoare(); }

// The catalogue variables the rules name, by the address of the name as the
// rules spell it. A catalogue never changes once built, so each name is
// looked up by its text once; binding a catalogue forgets what an earlier
// catalogue at the same address held.
// Binds only slots the catalogue has, so a renamed variable shows up as an
// unfilled slot rather than a dead handler.
template <typename Harta, typename F>
void LeagaLegareTaxe(Harta& h, const char* variabila, uint32_t ev, F f) {
  // The key is made from both the variable's name and the kind of event, so the event constant
  // passed must fit the map given: a mismatch would find no slot and be passed over in silence.
  auto it = h.find(CheieHandler(variabila, ev));
  if (it != h.end()) it->second = f;
}

// The month record of the current statement: its lists and options. The data
// layer hands the month out as its read-only figures; the record itself is
// the statement's, which the typed values change.
data::TLunaCurentaDB& LunaDB() {
  data::IStatDePlata& stat = data::StatulCurent();
  // A statement as the data layer holds it gives its month record through its
  // accessor, without a cast for every value; another kind of statement (one
  // made by a test) through the cast of its month.
  if (data::TDateStatDePlata* date = stat.DateStat(); date && date->AreLunaCurenta()) return date->DateLunaCurenta();
  const auto* l = dynamic_cast<const data::TLunaCurentaDB*>(stat.LunaCurenta());
  if (!l) throw platform::Exception("NU am stabilit luna curenta!");
  return const_cast<data::TLunaCurentaDB&>(*l);
}

// A catalogue value as the rules read it, inline in every rule: the tax
// rules read nearly a hundred values of every employee, most of them already
// computed.
struct TValoareCatalog {
  // A reference, so copying this struct into a handler's capture is cheap and the copies all read
  // the same catalogue.
  const TCatalogVariabile& c;
  [[gnu::always_inline]] int64_t operator()(TRandCatalog nume, TContextBaza* X) const {
    return ValoareaVariabilei(c.DupaRand(nume), X);
  }
};

data::TAngajat& AngajatX(TContextBaza* X) {
  Verifica(X);
  return *X->Angajat;
}

// The name is the key under which the month's lists and the configuration keep an employee's
// entries. The handlers that read and those that store typed values both take it from here, so
// they meet at the same entry.
const AnsiString& NumeAngajat(TContextBaza* X) { return AngajatX(X).Inregistrare()->GetNume1(); }

// An entry of a monthly list by the employee's name, 0 when absent (reading
// adds nothing to the list).
int64_t DinLista(const data::TBasicList& l, TContextBaza* X) {
  const int32_t i = l.IndexOf(NumeAngajat(X));
  return i < 0 ? 0 : l.Valoare(i);
}

// The user difference variables with the funds the configuration says they
// enter ("Dif" + n + "Retin..."); absent columns are left out.
// A tick of user difference column n (0 to 3) in the configuration: k is 0
// RetinImpozit, 1 RetinSomaj, 2 RetinSanatate, 3 RetinPensii. The fields are
// looked up by name once (every configuration record has the same
// description), not at every evaluation.
bool BifaDiferenta(const data::ITTStructuraConfigurareV2_Ver1& r, int n, int k) {
  static const char* const kBife[4] = {"RetinImpozit", "RetinSomaj", "RetinSanatate", "RetinPensii"};
  // One cell for each column and tick, filled on first use and kept for the whole run. It holds
  // the description of the field, not its value, so a changed tick is still seen at the next call.
  static const data::TCampDeDateMetadata* campuri[4][4] = {};
  const data::TCampDeDateMetadata*& c = campuri[n][k];
  if (!c) {
    // Columns are numbered from 1 in the field names but from 0 here: n = 0 with k = 2 gives
    // "Dif1RetinSanatate".
    const std::string nume = "Dif" + std::to_string(n + 1) + kBife[k];
    c = r.Metadata().FindByName("Boolean", nume, 1);
    if (!c) return r.GetBooleanByName(nume);  // the record's own message
  }
  // The field was looked up as a "Boolean", which is what makes reading its storage as a bool
  // valid. The const_cast only satisfies Storage; nothing is written through the pointer.
  return *static_cast<const bool*>(c->Access.Storage(const_cast<data::ITTStructuraConfigurareV2_Ver1&>(r)));
}

TDiferente Diferente(const TSursaColoane& sursa, TContextBaza* X) {
  TDiferente d;
  TStareColoane* s = sursa ? sursa() : nullptr;
  // Without a source or a statement the list is empty, so the sums made from it are 0.
  if (!s) return d;
  const auto& r = CfgLegareTaxe();
  for (int n = 0; n < 4; ++n) {
    TVariabila* v = s->PachetDif.Diferente[n].get();
    // Skipping absent columns means a position in the result is not a column number: with columns
    // 1 and 3 present, column 3 is at index 1. The sums use only the flags and amounts, so they do
    // not need the number.
    if (!v) continue;
    TDiferentaUtilizator x;
    x.RetinImpozit = BifaDiferenta(r, n, 0);
    x.RetinSomaj = BifaDiferenta(r, n, 1);
    x.RetinSanatate = BifaDiferenta(r, n, 2);
    x.RetinPensii = BifaDiferenta(r, n, 3);
    x.Valoare = ValoareaVariabilei(v, X);
    d.push_back(x);
  }
  return d;
}

// The percent (x 10000) of the month's automatic reduction, 0 in a month
// without one: every income of the cumulated gross and every contribution
// base is cut by it as the gross is.
int32_t ProcentReducereLunii(const TSursaColoane& sursa) {
  TStareColoane* s = sursa ? sursa() : nullptr;
  // The 0 given without a statement or a reduction makes DupaReducere return its amount unchanged,
  // so callers need no test of their own.
  return s && s->PachetDif.Reducere319 ? s->PachetDif.Reducere319->ProcentReducere : 0;
}

// The employee's maternity-leave tick, read and forced by the child-care rules.
bool CitesteConcediuMaternitate(void* a) {
  // TSteagTemporar is handed an untyped object with a reader and a writer for it, hence the void
  // pointer. The object given must be a data::TAngajat, as in FaraConcediuLunaIntreaga.
  return static_cast<data::TAngajat*>(a)->Inregistrare()->GetConcediuMaternitate1();
}
void ScrieConcediuMaternitate(void* a, bool v) {
  static_cast<data::TAngajat*>(a)->Inregistrare()->SetConcediuMaternitate1(v);
}

// The employee, flags and corrections of another context without its cache.
// The cache's keys hold the context's flags but not the employee's record, so
// values computed while a rule has changed the record for a moment must not
// be kept there, nor taken from it.
class TContextFaraMemorie final : public TContextBaza {
 public:
  // The flags are copied once, at construction: changing them here does not touch the other
  // context, and changing them there later is not seen here. Elements, corrections and the
  // differences flag are forwarded instead, so those stay shared with the other context in both
  // directions.
  explicit TContextFaraMemorie(TContextBaza& X) : x_(X) {
    Angajat = X.Angajat;
    ZileConcediuOdihna = X.ZileConcediuOdihna;
    LunaIntreaga = X.LunaIntreaga;
    FaraCompensare = X.FaraCompensare;
    ReducereVechime = X.ReducereVechime;
    NormaIntreaga = X.NormaIntreaga;
  }
  // -1 stands for no stored result. With the throwing Rezultat and the empty MemoreazaRezultat it
  // keeps values computed here from reaching the other context's cache, and values stored there
  // from being used here.
  int IndexRezultat(const TVariabila*) override { return -1; }
  int64_t Rezultat(int) override {
    throw platform::Exception("Aceasta facilitate nu este disponibila in absenta tabelului cu rezultatele memorate!");
  }
  void MemoreazaRezultat(const TVariabila*, int64_t) override {}
  TContextItem* Element(const AnsiString& Nume) override { return x_.Element(Nume); }
  bool GetAreDiferente() override { return x_.GetAreDiferente(); }
  void SetAreDiferente(bool valoare) override { x_.SetAreDiferente(valoare); }
  void SetValoareOverride(int32_t IDVariabila, const AnsiString& Nume, int64_t Valoare,
                          const AnsiString& NumeClasa) override {
    x_.SetValoareOverride(IDVariabila, Nume, Valoare, NumeClasa);
  }
  int64_t GetValoareOverride(int32_t IDVariabila, const AnsiString& Nume, const AnsiString& NumeClasa) override {
    return x_.GetValoareOverride(IDVariabila, Nume, NumeClasa);
  }
  // This context's flags with the rest of the other context's key (the
  // corrections and the 2010 rules as they stand now).
  TCheieContext CheieRapida() override {
    TCheieContext k = TContextBaza::CheieRapida();
    const TCheieContext e = x_.CheieRapida();
    k.Lista = e.Lista;
    // Flag bits are left out of what is taken over because the two contexts may differ in them, as
    // when LunaIntreaga is true only here. Adding the other context's flag bits would mix two
    // different states into one key.
    k.Biti |= e.Biti & ~kBitiSteaguriContext;
    return k;
  }

 private:
  // Not owned: the other context must outlive this one, as it does in FaraConcediuLunaIntreaga,
  // where this object is a local.
  TContextBaza& x_;
};

// A value with the employee's leave tick cleared and the whole month asked
// for; both come back on every exit. While the tick is cleared the values are
// computed without the cache.
int64_t FaraConcediuLunaIntreaga(TContextBaza* X, const std::function<int64_t(TContextBaza*)>& calcul) {
  data::TAngajat& a = AngajatX(X);
  // With the tick already clear the record is not changed. The only difference is then
  // LunaIntreaga, a flag that is part of the cache key, so the calculation can run in X itself and
  // use its cache.
  if (!a.Inregistrare()->GetConcediuMaternitate1()) {
    TSteagContext luna(X->LunaIntreaga, true);
    return calcul(X);
  }
  // From here until the function ends the employee's record itself says he is not on leave, for
  // every reader of it and not just for calcul. Keep the work done in this stretch down to that
  // one calculation.
  TSteagTemporar steag(&a, CitesteConcediuMaternitate, ScrieConcediuMaternitate, false);
  TContextFaraMemorie Y(*X);
  // Set on the local context only, so X keeps its own flag and nothing has to be put back.
  Y.LunaIntreaga = true;
  return calcul(&Y);
}

// The chosen method of the bonus entry of an employment for a configured
// bonus; null without an entry (or a variant out of range).
template <typename Incadrare>
const data::TMetodaCalculSpor* MetodaAleasa(const Incadrare* inc, const data::TSpor& spor) {
  if (!inc) return nullptr;
  // Entries are matched to the configured bonus by name, and the first match decides. If its
  // variant is out of range the answer is null, and later entries of the same name are not tried.
  const AnsiString& nume = spor.Inregistrare()->GetNumeSpor1();
  for (int32_t e = 0; e < inc->NumarSporuri(); ++e) {
    if (inc->GetNumeSpor(e) != nume) continue;
    const int32_t v = inc->GetVariantaSpor(e);
    if (v < 0 || v >= static_cast<int32_t>(spor.Variante.size())) return nullptr;
    return spor.Variante[v].get();
  }
  return nullptr;
}

// A percent method as the percent rules see it.
TMetodaProcent MetodaProcent(const data::TMetodaCalculSpor* m) {
  TMetodaProcent r;
  // Only the two percent kinds are translated. Any other method leaves Fel at its default and the
  // table empty, and the callers go by Fel to tell what they got.
  const TMetodaSporRegula regula = MetodaSpor(m);
  if (regula.Tip == TMetodaSporRegula::Procent) {
    r.Fel = TMetodaProcent::Procent;
    r.ValoareProcent = regula.ProcentSpor;
  } else if (regula.Tip == TMetodaSporRegula::ProcentLista) {
    r.Fel = TMetodaProcent::TabelVechime;
    for (const TRandProcent& rand : regula.RanduriTabel()) r.Tabel.push_back({rand.DeLa, rand.PinaLa, rand.Procent});
  }
  return r;
}

int64_t VechimeLaCatedraLegareTaxe(data::TAngajat& a, TContextBaza* X) { return VechimiAngajat(a, X).Sporuri; }

// The 2010 rules as the current statement applies them.
bool OrdinulSeAplica() { return AplicOrdinul42din2010(AnLegareTaxe(), CfgLegareTaxe().GetNuAplicOrdinul42din20101()); }

// A section without the 2010 rules, opened only while they apply (outside
// them it would change nothing).
class TSectiuneFaraOrdinul42 {
 public:
  // The optional stays empty when the 2010 rules do not apply. When it is filled, the section
  // lasts as long as this object, so a handler declares one as a local before the evaluations it
  // must cover.
  TSectiuneFaraOrdinul42() {
    if (OrdinulSeAplica()) sectiune_.emplace();
  }

 private:
  std::optional<TFaraOrdinul42> sectiune_;
};

// The statement that owns the catalogue (its rebuild lists). The catalogue
// is a member of its statement: once found among the loaded statements, it
// is that statement's for the catalogue's whole life, and is not looked for
// again for every value. Every copy of the source shares what it found.
TSursaColoane StatulCataloguluiLegareTaxe(const TCatalogVariabile& c) {
  auto gasit = std::make_shared<TStareColoane*>(nullptr);
  return [&c, gasit]() -> TStareColoane* {
    if (*gasit) return *gasit;
    // A miss is not remembered. If the catalogue's statement is not among the loaded ones yet, the
    // answer is null for now and the search is made again at the next call, so binding may come
    // before loading.
    for (int32_t i = 1; i < NumarStateIncarcate(); ++i)
      if (TImageColection* s = ImgCollectionArray(i); s && &s->Catalog == &c) return *gasit = &s->Coloane;
    return nullptr;
  };
}

// Declared ahead because LeagaTaxe ends with a call to it, before its definition.
void LeagaTaxeLunii(TCatalogVariabile& c, const TSursaColoane& coloane);

// One bonus's value for one employment by the bonus rules, evaluated through
// a temporary variable whose Tag is the bonus index.
int64_t RegulaSpor(TCatalogVariabile& c, TVariantaSpor varianta, int IndexSpor, TContextBaza* X) {
  const char* cheie = varianta == TVariantaSpor::DidacticBaza      ? "SporDidacticBaza.value"
                      : varianta == TVariantaSpor::NondidacticBaza ? "SporNondidacticBaza.value"
                      : varianta == TVariantaSpor::Secundar        ? "SporNondidacticSecundar.value"
                                                                   : "SporDidacticCompletare.value";
  // The bonus rules are looked up by their text key at the time of use, so they may be bound after
  // these handlers but must be there before the first evaluation. An entry that exists but holds
  // no function is refused like a missing one.
  auto it = c.Handlere.Valoare.find(cheie);
  if (it == c.Handlere.Valoare.end() || !it->second)
    throw platform::Exception(QStringLiteral("Regula de calcul \"%1\" nu este disponibila").arg(QLatin1String(cheie)));
  // The variable is a local, so no catalogue variable has its Tag changed to ask for one bonus,
  // and nested calls for different bonuses do not disturb each other.
  TVariabilaReferinta temporara;
  temporara.Tag = IndexSpor;
  return it->second(&temporara, X);
}

}  // namespace

void LeagaTaxe(TCatalogVariabile& c) { LeagaTaxe(c, StatulCataloguluiLegareTaxe(c)); }

// The source is copied into the handlers that need it and asked at each evaluation. Columns
// rebuilt after the binding are therefore seen without binding again.
void LeagaTaxe(TCatalogVariabile& c, TSursaColoane coloane) {
  const TValoareCatalog V{c};
  auto& val = c.Handlere.Valoare;
  auto& fwd = c.Handlere.Forward;

  // Forwarding.
  LeagaLegareTaxe(fwd, "SomajUniversal", kEvForward, [&c](TVariabila*, TContextBaza* X) {
    // A forward handler answers with a variable, not with an amount: the rule picks a name for
    // this employee and Cere turns it into the catalogue variable that takes this one's place.
    Verifica(X);
    return c.Cere(SomajUniversal(Bifa(X, "ConcediuMaternitate"), CfgLegareTaxe().GetRetin1si5Alba1(),
                                 static_cast<int32_t>(CitesteCampConstant(X, "TipIncadrare"))));
  });
  LeagaLegareTaxe(fwd, "PensieSuplimentaraUniversala", kEvForward, [&c](TVariabila*, TContextBaza* X) {
    // A positive date is settled here, before the employee is checked, and leads to the social
    // insurance contribution. The rule further down is reached only in the other case, which is
    // why its date argument is a plain 0.
    if (CfgLegareTaxe().GetDataCalculSalarii1() > 0) return c.DupaRand("ContributieCASTransfer");
    Verifica(X);
    return c.Cere(PensieSuplimentaraUniversala(0, Bifa(X, "ConcediuMaternitate"), CfgLegareTaxe().GetRetin1si5Alba1(),
                                               static_cast<int32_t>(CitesteCampConstant(X, "TipIncadrare"))));
  });
  LeagaLegareTaxe(fwd, "BazaCalculCASS", kEvForward, [&c](TVariabila*, TContextBaza* X) {
    return c.Cere(BazaCalculCASS(static_cast<int32_t>(CitesteCampConstant(X, "TipIncadrare"))));
  });
  LeagaLegareTaxe(fwd, "RestDePlataHook", kEvForward,
                  [&c](TVariabila*, TContextBaza* X) { return c.Cere(RestDePlataHook(Bifa(X, "ImpozitatAici"))); });
  // The rest is evaluated before the target is chosen, because its sign takes part in the choice.
  // RestDePlataHook is itself forwarded, to RestDePlata or RestDePlataNeimpozitat by the
  // ImpozitatAici tick, so R1 and R2 work for both kinds of employee.
  LeagaLegareTaxe(fwd, "R1", kEvForward, [&c, V](TVariabila*, TContextBaza* X) {
    return c.Cere(R1(V("RestDePlataHook", X), Bifa(X, "AreContPersonal")));
  });
  LeagaLegareTaxe(fwd, "R2", kEvForward, [&c, V](TVariabila*, TContextBaza* X) {
    return c.Cere(R2(V("RestDePlataHook", X), Bifa(X, "AreContPersonal")));
  });

  // Display names of the transfer variables.
  const char* const nume[][2] = {{"SomajUniversalTransfer", "SomajUniversal"},
                                 {"PensieSuplimentaraUniversalaTransfer", "PensieSuplimentaraUniversala"},
                                 {"CASSTransfer", "CASS"},
                                 {"DeducereaPersonalaSuplimentaraTransfer", "DeducereaPersonalaSuplimentara"},
                                 {"VenitImpozabilTransfer", "VenitImpozabil"}};
  for (const auto& n : nume) {
    // The literal's address is captured by value. The table is a local array and is gone by the
    // time the handler runs, while the literal it points to lives on.
    const char* tinta = n[1];
    LeagaLegareTaxe(c.Handlere.Nume, n[0], kEvNume,
                    [&c, tinta](TVariabila*, TContextBaza* X) { return c.Cere(tinta)->GetNume(X); });
  }

  // Constants.
  LeagaLegareTaxe(val, "ZeroConstant", kEvValoare, [](TVariabila*, TContextBaza*) -> int64_t { return 0; });
  LeagaLegareTaxe(val, "Constant15", kEvValoare, [](TVariabila*, TContextBaza*) { return Constant15(AnLegareTaxe()); });
  LeagaLegareTaxe(val, "Constanta1", kEvValoare,
                  [](TVariabila*, TContextBaza* X) -> int64_t { return Bifa(X, "Fara1procent") ? 0 : 1; });

  // Contributions.
  auto zile = [V](TContextBaza* X) {
    // Days worked, on medical leave and on holiday, added up. The contributions reckoned by days
    // are given this sum together with Z(), the working days of the month.
    return Adun(Adun(V("TimpLucrat", X), V("ConcediiMedicale", X)), V("ConcediiOdihna", X));
  };
  // The bases of these are the whole month's base salaries, which the month's
  // automatic reduction cuts as it cuts the gross.
  LeagaLegareTaxe(val, "SomajComplicat", kEvValoare, [V, zile, coloane](TVariabila*, TContextBaza* X) {
    // The excluded part is 0, so the whole base is cut: 2000 at a percent of 250000 becomes 1500.
    // In a month without a reduction the base passes through as it is. The two pension handlers
    // below treat their bases alike.
    const int64_t baza = DupaReducere(V("BazaDeCalculSomajComplicat", X), 0, ProcentReducereLunii(coloane));
    return SomajComplicat(baza, V("Constanta1", X), zile(X), Z(), YMLegareTaxe());
  });
  LeagaLegareTaxe(val, "PensieSuplimentaraSimpla", kEvValoare, [V, zile, coloane](TVariabila*, TContextBaza* X) {
    const int64_t baza = DupaReducere(V("BazaDeCalculPensiaSuplimentaraSimpla", X), 0, ProcentReducereLunii(coloane));
    return PensieSuplimentara(baza, Bifa(X, "Fara5procente"), zile(X), Z());
  });
  LeagaLegareTaxe(val, "PensieComplicata", kEvValoare, [V, zile, coloane](TVariabila*, TContextBaza* X) {
    const int64_t baza = DupaReducere(V("BazaDeCalculPensieComplexa", X), 0, ProcentReducereLunii(coloane));
    return PensieSuplimentara(baza, Bifa(X, "Fara5procente"), zile(X), Z());
  });
  LeagaLegareTaxe(val, "SumaContributiilorSociale", kEvValoare, [V](TVariabila*, TContextBaza* X) {
    const int32_t data = CfgLegareTaxe().GetDataCalculSalarii1();
    // Only one of the two pension contributions is evaluated, by the sign of the date. The other
    // is passed as 0, so its rules do not run for a month in which it has no part.
    return SumaContributiilorSociale(data, data > 0 ? V("ContributieCASTransfer", X) : 0,
                                     data > 0 ? 0 : V("PensieSuplimentaraUniversalaTransfer", X),
                                     V("SomajUniversalTransfer", X), V("CASSTransfer", X));
  });
  LeagaLegareTaxe(val, "TotalVenitAsigurat", kEvValoare,
                  [V](TVariabila*, TContextBaza* X) { return V("BazaCalculContributieCAS", X); });
  LeagaLegareTaxe(val, "CompensareVenitAsigurat", kEvValoare, [V](TVariabila*, TContextBaza* X) -> int64_t {
    // Leaves before TotalVenitAsigurat is evaluated. The compensation is then 0 and VenitAsigurat
    // equals TotalVenitAsigurat.
    if (!CfgLegareTaxe().GetCompensareaDupaBrut1()) return 0;
    return CompensareVenitAsigurat(true, V("TotalVenitAsigurat", X));
  });
  LeagaLegareTaxe(val, "VenitAsigurat", kEvValoare, [V](TVariabila*, TContextBaza* X) {
    return Adun(V("TotalVenitAsigurat", X), V("CompensareVenitAsigurat", X));
  });
  auto brut = [V](TVariabila*, TContextBaza* X) {
    return BrutFaraCAS(V("TotalBrutDePlataTransfer", X), V("CASCopilTransfer", X), V("ConcediuCASTransfer", X));
  };
  LeagaLegareTaxe(val, "BrutFaraCAS", kEvValoare, brut);
  // BrutTotal and BrutSanatate read the BrutFaraCAS variable and do not call the rule again, so
  // both follow whatever that variable evaluates to, as does BrutSomaj, which starts from
  // BrutTotal.
  LeagaLegareTaxe(val, "BrutTotal", kEvValoare, [V](TVariabila*, TContextBaza* X) { return V("BrutFaraCAS", X); });
  LeagaLegareTaxe(val, "BrutSanatate", kEvValoare, [V](TVariabila*, TContextBaza* X) { return V("BrutFaraCAS", X); });
  LeagaLegareTaxe(val, "CumulPentruSomajDacaEsteCazul", kEvValoare, [V](TVariabila*, TContextBaza* X) -> int64_t {
    return Bifa(X, "RetinSomajDinCumul") ? V("CumulDeFunctiiScoalaDeBaza", X) : 0;
  });

  LeagaLegareTaxe(val, "SomajSimplu", kEvValoare, [&c, V, zile](TVariabila*, TContextBaza* X) {
    if (AnLegareTaxe() > 2007) {
      // The catalogue may have no such variable; the differences left out of the unemployment fund
      // then count as 0. Up to 2007 they are not read at all and the contribution is reckoned by
      // days instead.
      const int64_t dif = c.DiferenteFaraSomaj ? ValoareaVariabilei(c.DiferenteFaraSomaj, X) : 0;
      return SomajSimplu2008(V("TotalBrutDePlataTransfer", X), dif, V("Constanta1", X), YMLegareTaxe());
    }
    // When the month's record exempts child care from this contribution, the SomajIngrijireCopil
    // amount is not evaluated. The flag is passed beside the 0, so the rule can tell an exemption
    // from an amount that happens to be 0.
    const bool faraCopil = LunaDB().FaraSomajIngrijireCopil;
    return SomajSimpluProratat(V("BazaDeCalculSomajSimplu", X), V("Constanta1", X), zile(X), Z(), YMLegareTaxe(),
                               faraCopil ? 0 : V("SomajIngrijireCopil", X), faraCopil);
  });
  LeagaLegareTaxe(val, "BrutPensii", kEvValoare, [V](TVariabila*, TContextBaza* X) {
    // The insured income includes the compensation, so it is the base only when the option for
    // compensating by the gross is on. The ContributieCAS handler chooses its base by the same
    // test, and the two should be changed together.
    const int64_t b =
        CfgLegareTaxe().GetCompensareaDupaBrut1() ? V("VenitAsigurat", X) : V("BazaCalculContributieCAS", X);
    return BrutPensii(b, CfgLegareTaxe().GetSalarMediuBrut1(), Bifa(X, "Fara5procente"));
  });
  LeagaLegareTaxe(val, "ZileCMFondCAS", kEvValoare, [V](TVariabila*, TContextBaza* X) {
    return ZileCMFondCAS(V("ConcediiMedicale", X), V("ZileCMFondSalarii", X));
  });

  // Health-declaration data.
  LeagaLegareTaxe(val, "CodFelPrestatii", kEvValoare, [](TVariabila*, TContextBaza* X) -> int64_t {
    TBifePrestatii b;
    b.IncapacitateTemporaraDeMunca = Bifa(X, "BifaIncapacitateTemporaraDeMunca");
    b.AccidenteDeMunca = Bifa(X, "BifaAccidenteDeMunca");
    b.PrevenireImbolnaviri = Bifa(X, "BifaPrevenireImbolnaviri");
    b.SarcinaSiLauzie = Bifa(X, "BifaSarcinaSiLauzie");
    b.IngrijireCopilBolnav = Bifa(X, "BifaIngrijireCopilBolnav");
    b.IngrijireCopilMic = Bifa(X, "BifaIngrijireCopilMic");
    b.RiscMaternal = Bifa(X, "BifaRiscMaternal");
    return CodFelPrestatii(b);
  });
  // The record keeps whether he appears in the declaration as a whole number,
  // shown as it is.
  LeagaLegareTaxe(val, "SanatateApareInDeclaratie", kEvValoare,
                  [](TVariabila*, TContextBaza* X) { return CitesteCampConstant(X, "ApareInDeclaratieSanatate"); });
  // The fields are named by constants: read through their bound field, not
  // looked up by a text made for every value.
  const struct {
    const char* variabila;
    TNumeConstant camp;
  } bife[] = {{"ContractDeMuncaCuPerioadaDeterminata", "BifatContractDeMuncaTemporar"},
              {"SanatateSolicitVigneta", "SolicitVigneta"},
              {"AmBifaFaraGarantareSalarii", "NuRetinGarantareSalarii"}};
  for (const auto& b : bife) {
    // Copied because b refers to an array that is gone when the handler runs.
    const TNumeConstant camp = b.camp;
    LeagaLegareTaxe(val, b.variabila, kEvValoare, [camp](TVariabila*, TContextBaza* X) -> int64_t {
      // Brought to 0 or 1, unlike SanatateApareInDeclaratie above, which shows the field's own
      // number.
      return CitesteCampConstant(X, camp) != 0 ? 1 : 0;
    });
  }

  // Tax and net pay.
  LeagaLegareTaxe(val, "DeducereaPersonalaSuplimentara", kEvValoare, [V](TVariabila*, TContextBaza* X) -> int64_t {
    // From 2005 the rule gives 0 whatever its inputs are, so neither the dependants nor the basic
    // deduction is read.
    if (AnLegareTaxe() >= 2005) return 0;
    data::TAngajat& a = AngajatX(X);
    const data::TStructuraConfigurare* cfg = data::StatulCurent().Configurare();
    if (!cfg) throw platform::Exception("Configurarea statului curent lipseste");
    const int32_t stare = static_cast<int32_t>(a.Inregistrare()->GetStare1());
    // The record counts the state from 0 and the configuration from 1: state 1 reads
    // DeduceriSuplimentare(1, 2). A state outside 0 to 2 brings no coefficient of his own, but the
    // dependants' factors still count.
    const int64_t propriu = stare >= 0 && stare <= 2 ? cfg->DeduceriSuplimentare(1, stare + 1) : 0;
    std::vector<int64_t> factori;
    if (const auto* l = a.Inregistrare()->GetListaPersoaneIntretinute1())
      for (int i = 0; i < l->Count(); ++i) factori.push_back(l->GetElem(i)->GetFactor());
    return taxes::DeducereaPersonalaSuplimentara(AnLegareTaxe(), propriu, factori, V("DeducereaPersonalaDeBaza", X));
  });
  LeagaLegareTaxe(val, "VenitNet", kEvValoare, [&c, V](TVariabila*, TContextBaza* X) {
    TIntrareVenitNet in;
    in.DataCalculSalarii = CfgLegareTaxe().GetDataCalculSalarii1();
    in.VenitBrutCumulat = V("VenitBrutCumulat", X);
    // Each branch fills only the fields that VenitNet uses for the same sign of the date. The
    // others keep their defaults, among them LaFunctiaDeBaza, which the rule does not look at
    // without a positive date.
    if (in.DataCalculSalarii > 0) {
      in.ContributieCAS = V("ContributieCASTransfer", X);
      in.RetineriDeduseSiScazute = V("SumaRetineriDeduseSiScazute", X);
      const auto* r = AngajatX(X).Inregistrare();
      in.LaFunctiaDeBaza = taxes::LaFunctiaDeBaza(AnLegareTaxe(), r->GetImpozitatAici1(), r->GetFaraDeduceri1());
    } else {
      in.PensieSuplimentara = V("PensieSuplimentaraUniversalaTransfer", X);
    }
    in.Somaj = V("SomajUniversalTransfer", X);
    in.CASS = V("CASSTransfer", X);
    // The net income declared is the gross less what the statement withheld
    // (SalarNet): an employee not taxed here has no contribution withheld,
    // but the health one of an hourly pay that is taxed here.
    if (!Bifa(X, "ImpozitatAici") && !CfgLegareTaxe().GetRetin1si5Alba1()) {
      in.ContributieCAS = in.PensieSuplimentara = in.Somaj = 0;
      if (!Bifa(X, "ImpozitezPlataCuOra")) in.CASS = 0;
    }
    // Read after the contributions have been cleared, so the professional expenses still lower the
    // net income of an employee who is not taxed here.
    in.CheltuieliProfesionale = V("CheltuieliProfesionale", X);
    in.AreDiferente = X->GetAreDiferente();
    // The correction held for the net salary is carried over to the net income, so the two move
    // together. When the context has no differences it is not looked up and the rule leaves it
    // out.
    if (in.AreDiferente) in.CorectieSalarNet = c.DupaRand("SalarNetTransfer")->GetOverride(X);
    return VenitNet(in);
  });
  LeagaLegareTaxe(val, "SalarNet", kEvValoare, [V](TVariabila*, TContextBaza* X) {
    const bool aici = Bifa(X, "ImpozitatAici"), alba = CfgLegareTaxe().GetRetin1si5Alba1();
    const bool ora = Bifa(X, "ImpozitezPlataCuOra");
    const int64_t brut = V("TotalBrutDePlataTransfer", X);
    // In this case the rule takes off at most the health contribution, and that only for an hourly
    // pay taxed here. The sum of all contributions is not used, so it is not evaluated and goes in
    // as 0; the line below is the opposite case.
    if (!aici && !alba) return SalarNet(false, false, ora, brut, ora ? V("CASS", X) : 0, 0);
    return SalarNet(aici, alba, ora, brut, 0, V("SumaContributiilorSociale", X));
  });
  // Collects the inputs common to both forms of the rest to pay. cuImpozit is false for the
  // employee taxed elsewhere, whose handler works out the tax itself and only when his hourly pay
  // is taxed here.
  auto rest = [&c, V](TContextBaza* X, bool cuImpozit) {
    TIntrareRestDePlata in;
    in.TotalBrut = V("TotalBrutDePlataTransfer", X);
    in.SumaContributiilorSociale = V("SumaContributiilorSociale", X);
    in.Avans = V("Avans", X);
    in.AvansAlteVenituri = V("AvansAlteVenituri", X);
    in.SumaRetineri = V("SumaRetineri", X);
    in.RetineriDeduseSiScazute = V("SumaRetineriDeduseSiScazute", X);
    if (cuImpozit) in.Impozit = V("ImpozitTransfer", X);
    in.AreDiferente = X->GetAreDiferente();
    if (in.AreDiferente) {
      in.CorectieSalarNet = c.DupaRand("SalarNetTransfer")->GetOverride(X);
      in.CorectieImpozit = c.DupaRand("ImpozitTransfer")->GetOverride(X);
    }
    return in;
  };
  LeagaLegareTaxe(val, "RestDePlata", kEvValoare,
                  [rest](TVariabila*, TContextBaza* X) { return RestDePlata(rest(X, true)); });
  auto impozit = [V](TContextBaza* X) {
    const data::TStructuraConfigurare* cfg = data::StatulCurent().Configurare();
    if (!cfg) throw platform::Exception("Configurarea statului curent lipseste");
    // The configuration's tax goes in as a function because the rule must first shape the amount
    // with BazaImpozitului. Calling CalculeazaImpozit directly on the taxable income would skip
    // that rounding to thousands outside lei.
    return Impozit(V("VenitImpozabilTransfer", X), AnLegareTaxe(), cfg->Inregistrare()->GetCalculezInRON1(),
                   [cfg](int64_t v) { return cfg->CalculeazaImpozit(v); });
  };
  LeagaLegareTaxe(val, "Impozit", kEvValoare, [impozit](TVariabila*, TContextBaza* X) { return impozit(X); });
  LeagaLegareTaxe(val, "RestDePlataNeimpozitat", kEvValoare, [rest, impozit, V](TVariabila*, TContextBaza* X) {
    TIntrareRestDePlata in = rest(X, false);
    const bool alba = CfgLegareTaxe().GetRetin1si5Alba1(), ora = Bifa(X, "ImpozitezPlataCuOra");
    if (ora) {
      // Computed directly from the taxable income, not read through ImpozitTransfer as RestDePlata
      // does. Without a taxed hourly pay it stays 0 and the tax is not evaluated.
      in.Impozit = impozit(X);
      // With Retin1si5Alba set the rule takes off the whole sum of contributions and does not use
      // CASS, so it is left at 0 here.
      if (!alba) in.CASS = V("CASSTransfer", X);
    }
    return RestDePlataNeimpozitat(in, alba, ora);
  });
  LeagaLegareTaxe(val, "VenitImpozabil", kEvValoare, [V](TVariabila*, TContextBaza* X) {
    TIntrareVenitImpozabil in;
    // The ticks decide which amounts are evaluated, following the order of cases in
    // VenitImpozabil. The second condition also stores its tick in the struct. An employee who
    // meets neither condition leaves the struct at its defaults and the rule returns 0.
    in.ImpozitatAici = Bifa(X, "ImpozitatAici");
    if (in.ImpozitatAici) {
      in.VenitNet = V("VenitNet", X);
      in.DeducereDeBaza = V("DeducereaPersonalaDeBaza", X);
      in.DeducereSuplimentara = V("DeducereaPersonalaSuplimentaraTransfer", X);
      in.VenitScutit = V("VenitScutitDeImpozit", X);
    } else if ((in.ImpozitezPlataCuOra = Bifa(X, "ImpozitezPlataCuOra"))) {
      in.Retin1si5Alba = CfgLegareTaxe().GetRetin1si5Alba1();
      in.PlataCuOra = V("PlataCuOraSumaTransfer", X);
      if (!in.Retin1si5Alba) in.CASS = V("CASSTransfer", X);
    }
    return VenitImpozabil(in);
  });
  // A completed norm's income is the other school's pay: in a month of the
  // automatic reduction it is cut as this school's gross is (its premiums
  // left out when the reduction leaves premiums out).
  LeagaLegareTaxe(val, "VenitBrutCompletareHook", kEvValoare, [V, coloane](TVariabila*, TContextBaza* X) -> int64_t {
    if (!Bifa(X, "ImpozitatAici")) return 0;
    const int64_t v = V("VenitBrutCompletare", X);
    const int32_t procent = ProcentReducereLunii(coloane);
    // Returning here keeps the premiums from being evaluated in a month without a reduction, where
    // the result would be the same amount.
    if (procent == 0) return v;
    const int64_t prime = CfgLegareTaxe().GetLg319_auto_exclus_prime1() ? V("PrimeCompletare", X) : 0;
    // Premiums left out of the cut remain in the result in full: an income of 3000 with 500 in
    // premiums at a percent of 100000 loses 10% of 2500 and becomes 2750.
    return DupaReducere(v, prime, procent);
  });

  // Amounts kept in the employee's record.
  const struct {
    const char* variabila;
    TNumeConstant camp;
  } campuri[] = {{"BrAlteScoliDed", "BrutAlteScoliDeducere"},
                 {"SndAlteScoliDed", "SindicatAlteScoliDeducere"},
                 {"PrimaDeVacanta", "PrimaDeVacanta"},
                 {"ZileIntrigireCopilFaraPlata", "NrZileFaraPlataIngrijireCopil"}};
  for (const auto& p : campuri) {
    const TNumeConstant camp = p.camp;
    LeagaLegareTaxe(val, p.variabila, kEvValoare,
                    [camp](TVariabila*, TContextBaza* X) { return CitesteCampConstant(X, camp); });
    // Typing writes the very field that the value handler above reads, as both capture the same
    // name. The old value is ignored, since the new one simply replaces it.
    LeagaLegareTaxe(
        c.Handlere.Altereaza, p.variabila, kEvAltereaza,
        [camp](TVariabila*, int32_t ValNou, int32_t, TContextBaza* X) { ScrieCampAngajat(X, camp.Text(), ValNou); });
  }

  LeagaTaxeLunii(c, coloane);
}

namespace {

// The rules that read the month record's lists and options, the employee's
// record beyond its whole-number fields, the configured bonuses and
// deductions, and the rebuild's variables.
void LeagaTaxeLunii(TCatalogVariabile& c, const TSursaColoane& coloane) {
  const TValoareCatalog V{c};
  auto& val = c.Handlere.Valoare;
  auto& alt = c.Handlere.Altereaza;

  // Personal deduction by income and dependants.
  LeagaLegareTaxe(val, "DeducereaPersonalaDeBaza", kEvValoare, [V](TVariabila*, TContextBaza* X) {
    data::TAngajat& a = AngajatX(X);
    const auto& cfg = CfgLegareTaxe();
    TIntrareDeducereDeBaza in;
    in.An = AnLegareTaxe();
    in.DeducereConfigurata = cfg.GetDeducereaPersonalaDeBaza1();
    in.FaraDeduceri = a.Inregistrare()->GetFaraDeduceri1();
    in.ImpozitatAici = a.Inregistrare()->GetImpozitatAici1();
    // The same condition under which the rule goes on to its income formula. In the other cases
    // the result is 0 or the configured deduction, so the cumulated gross and the dependants are
    // not needed.
    if (in.An >= 2005 && in.ImpozitatAici && !in.FaraDeduceri) {
      const auto* l = a.Inregistrare()->GetListaPersoaneIntretinute1();
      in.NumarPersoane = l ? l->Count() : 0;
      in.CalculezInRON = cfg.GetCalculezInRON1();
      in.AplicCorectFormulaLaDeducere200501 = cfg.GetAplicCorectFormulaLaDeducere2005011();
      in.VenitBrutCumulat = V("VenitBrutCumulat", X);
      in.BrAlteScoliDed = V("BrAlteScoliDed", X);
      // The rule takes this amount back out of the income only when the option is on, so only then
      // is it evaluated.
      if (in.AplicCorectFormulaLaDeducere200501) in.VeniturDeLaAlteScoli = V("VeniturDeLaAlteScoliUniversal", X);
    }
    return taxes::DeducereaPersonalaDeBaza(in);
  });

  // The two sums of user differences kept out of a fund.
  if (c.DiferenteFaraSomaj)
    LeagaLegareTaxe(val, "DiferenteFaraSomaj", kEvValoare, [coloane](TVariabila*, TContextBaza* X) {
      // The list is built again at each evaluation, so ticks changed in the configuration and
      // amounts typed since the last one are taken into account.
      return taxes::DiferenteFaraSomaj(Diferente(coloane, X));
    });
  if (c.DiferenteFaraSanatate)
    LeagaLegareTaxe(val, "DiferenteFaraSanatate", kEvValoare, [coloane](TVariabila*, TContextBaza* X) {
      return taxes::DiferenteFaraSanatate(Diferente(coloane, X));
    });

  // Employer's social insurance and its base.
  LeagaLegareTaxe(val, "ContributieCAS", kEvValoare, [V](TVariabila*, TContextBaza* X) {
    const auto& cfg = CfgLegareTaxe();
    TIntrareCAS in;
    in.Baza = cfg.GetCompensareaDupaBrut1() ? V("VenitAsigurat", X) : V("BazaCalculContributieCAS", X);
    in.Coeficient = cfg.GetCoeficientContributieCas1();
    in.SalarMediuBrut = cfg.GetSalarMediuBrut1();
    in.YM = YMLegareTaxe();
    // Only later months need the medical-leave days split between the two funds, and the minimum
    // salary. For earlier ones the three fields stay at their defaults and the month's record is
    // not read.
    if (in.YM > 200600) {
      in.ZileCMFondSalarii = V("ZileCMFondSalarii", X);
      in.ZileCMFondCAS = V("ZileCMFondCAS", X);
      in.SalarMinim = LunaDB().SalariulMinim;
    }
    in.Z = Z();
    in.Fara5procente = Bifa(X, "Fara5procente");
    return taxes::ContributieCAS(in);
  });
  LeagaLegareTaxe(val, "BazaCalculContributieCAS", kEvValoare, [V](TVariabila*, TContextBaza* X) {
    data::TAngajat& a = AngajatX(X);
    // 0 means that the function has no setting of its own. It stays so when the statement has no
    // list of functions, the employee has no base function or the list has none at that index, and
    // the configuration's option then decides.
    int32_t setare = 0;
    const data::IStatDePlata& stat = data::StatulCurent();
    if (data::TListaFunctii* f = stat.ListaFunctii()) {
      const int32_t i = a.IndexFunctieBaza();
      if (i >= 0)
        if (const data::TFunctie* functie = f->GetFunctie(i)) setare = functie->RetinCASDinPlataCuOra;
    }
    const bool ora = a.Inregistrare()->GetImpozitezPlataCuOra1();
    const bool nuRetin = CfgLegareTaxe().GetNuRetinCasLaPlataCuOra1();
    // A function's own setting replaces the configuration's option; only the hourly-pay tick
    // counts in both cases. With setare 1, the option on and ora false, scutita is false and the
    // hourly pay is passed as 0 without being evaluated.
    const bool scutita = setare != 0 ? (ora || setare == 2) : (nuRetin || ora);
    return taxes::BazaCalculContributieCAS(V("BazaCalculCASS", X), V("CASCopilTransfer", X),
                                           scutita ? V("PlataCuOraSumaTransfer", X) : 0, setare, ora, nuRetin);
  });

  // Health insurance and its base.
  LeagaLegareTaxe(val, "CASS", kEvValoare, [&c, V, coloane](TVariabila*, TContextBaza* X) {
    const auto& cfg = CfgLegareTaxe();
    TIntrareCASS in;
    in.BazaCalculCASS = V("BazaCalculCASS", X);
    in.CorectieTotalBrut = c.DupaRand("TotalBrutDePlataTransfer")->GetOverride(X);
    in.CompensareVenitAsigurat = V("CompensareVenitAsigurat", X);
    // The whole list is handed over with its flags, not a sum already chosen, so the choice of
    // differences is left to the CASS rule.
    in.Diferente = Diferente(coloane, X);
    in.YM = YMLegareTaxe();
    in.ConcediuMaternitate = Bifa(X, "ConcediuMaternitate");
    in.PlafonezLaSalarMinim = cfg.GetPlafonezSanatatePentruIngrijireCopilLaSalarMinim1();
    in.SalarMinim = LunaDB().SalariulMinim;
    in.CASCopil = V("CASCopilTransfer", X);
    in.Fara7procente = Bifa(X, "Fara7procente");
    return taxes::CASS(in);
  });
  // The terms of the gross, asked for every employee: each found in the
  // catalogue once, on its first use (the handler lives as long as it).
  auto termeni = std::make_shared<std::array<TVariabila*, 18>>();
  LeagaLegareTaxe(val, "BazaCalculCASSSimplu", kEvValoare, [&c, V, coloane, termeni](TVariabila*, TContextBaza* X) {
    data::TAngajat& a = AngajatX(X);
    const auto& cfg = CfgLegareTaxe();
    TIntrareBazaCASS in;
    in.ImpozitezPlataCuOra = a.Inregistrare()->GetImpozitezPlataCuOra1();
    in.ImpozitatAici = a.Inregistrare()->GetImpozitatAici1();
    in.Retin1si5Alba = cfg.GetRetin1si5Alba1();
    in.Calculez7Aiurea = cfg.GetCalculez7Aiurea1();
    // Three cases return before the terms of the gross are evaluated: hourly pay taxed here for
    // someone otherwise taxed elsewhere, the cumulated gross under Calculez7Aiurea, and 0 when
    // nothing is withheld. What follows runs only for an employee taxed here or with Retin1si5Alba
    // set.
    if (in.ImpozitezPlataCuOra && !in.ImpozitatAici && !in.Retin1si5Alba) {
      in.PlataCuOra = V("PlataCuOraSumaTransfer", X);
      return taxes::BazaCalculCASSSimplu(in);
    }
    if (in.ImpozitatAici && in.Calculez7Aiurea) {
      in.VenitBrutCumulat = V("VenitBrutCumulat", X);
      return taxes::BazaCalculCASSSimplu(in);
    }
    if (!in.ImpozitatAici && !in.Retin1si5Alba) return int64_t{0};
    in.DiferentePensii = DiferenteCuPensii(Diferente(coloane, X));
    // Without a statement the reduction and the transitional compensation keep their defaults, and
    // the base is made from the catalogue's terms alone.
    if (TStareColoane* s = coloane ? coloane() : nullptr) {
      // ReducereLegea319 returns its amount already negated, so what arrives here is negative for
      // a positive gross.
      if (s->PachetDif.Reducere319) in.Reducere = ValoareaVariabilei(s->PachetDif.Reducere319, X);
      if (OrdinulSeAplica()) {
        // The package is the rebuild's; a statement not rebuilt yet makes it here.
        if (!s->PachetOrdinul42) s->PachetOrdinul42 = std::make_unique<TPachetOrdinul42din2010>(c);
        in.CompensareTranzitorie = s->PachetOrdinul42->CompensareTranzitorie.GetValoare(X);
      }
    }
    static constexpr TNumeConstant kTermeni[] = {"TOTAL",
                                                 "PRIME",
                                                 "PrimaDeInstalare",
                                                 "AltePrime",
                                                 "AltePrime2",
                                                 "PrimaAnualaScoalaBaza",
                                                 "DiferenteScoalaDeBaza",
                                                 "AlteSporuri",
                                                 "AlteSporuri2",
                                                 "CumulDeFunctiiScoalaDeBaza",
                                                 "VeniturDeLaAlteScoliUniversal",
                                                 "PrimaAnualaAlteScoli",
                                                 "DiferenteAlteScoli",
                                                 "OreSuplimentare",
                                                 "SumaOreSambataDuminica",
                                                 "SumaOreUser",
                                                 "PrimaDeVacanta",
                                                 "PlataPrinCumulAlteScoli"};
    // Slot i of the cache belongs to name i of this list. Adding or removing a name without
    // changing the size of the array behind termeni stops the build here, before a slot could be
    // read out of range.
    static_assert(std::size(kTermeni) == std::tuple_size_v<std::remove_reference_t<decltype(*termeni)>>);
    for (size_t i = 0; i < std::size(kTermeni); ++i) {
      // A reference to the slot, so the variable found on the first evaluation is written back and
      // later ones skip the lookup. Copies of this handler share the array through the shared
      // pointer.
      TVariabila*& v = (*termeni)[i];
      if (!v) v = c.Cere(kTermeni[i]);
      in.G = Adun(in.G, ValoareaVariabilei(v, X));
    }
    in.ConcediuFondSalarii = V("ConcediuFondSalarii", X);
    in.ConcediuCAS = V("ConcediuCASTransfer", X);
    if (in.Retin1si5Alba || !in.ImpozitatAici) in.VenitAlteScoliExplicit = V("VenitAlteScoliExplicit", X);
    // These three amounts are already among the terms summed in G. They are passed once more on
    // their own for an employee taxed here with Retin1si5Alba set, so the rule can tell them from
    // the rest of the gross.
    if (in.Retin1si5Alba && in.ImpozitatAici) {
      in.PrimaAnualaAlteScoli = V("PrimaAnualaAlteScoli", X);
      in.DiferenteAlteScoli = V("DiferenteAlteScoli", X);
      in.PlataPrinCumulAlteScoli = V("PlataPrinCumulAlteScoli", X);
    }
    return taxes::BazaCalculCASSSimplu(in);
  });

  // Gross for unemployment and the income left out of the tax.
  LeagaLegareTaxe(val, "BrutSomaj", kEvValoare, [V, coloane](TVariabila*, TContextBaza* X) -> int64_t {
    // The tick is settled here, before the gross and the differences are evaluated, which is why
    // the rule is then given a plain false.
    if (Bifa(X, "NuRetinSomajAngajator")) return 0;
    return taxes::BrutSomaj(false, V("BrutTotal", X), taxes::DiferenteFaraSomaj(Diferente(coloane, X)));
  });
  LeagaLegareTaxe(val, "VenitScutitDeImpozit", kEvValoare, [V, coloane](TVariabila*, TContextBaza* X) {
    // Read from the month's record, so the exemption can differ from month to month. Without it
    // the child-care amount goes in as 0 and only the differences left out of the tax remain to be
    // exempted.
    const bool fara = LunaDB().FaraImpozitIngrijireCopil;
    return taxes::VenitScutitDeImpozit(fara, fara ? V("CASCopilTransfer", X) : 0,
                                       taxes::DiferenteFaraImpozit(Diferente(coloane, X)));
  });

  // Contributions during child-care leave.
  auto extra = [V](TContextBaza* X, bool cuCumul) {
    int64_t s = Adun(Adun(V("DiferenteScoalaDeBaza", X), V("AlteSporuri", X)), V("AlteSporuri2", X));
    // Only SanatateIngrijireCopil asks for the cumul term; the unemployment and pension rules
    // leave it out.
    return cuCumul ? Adun(s, V("CumulDeFunctiiScoalaDeBaza", X)) : s;
  };
  auto salariiBaza = [V](TContextBaza* X, bool cuVechime) {
    // The values must be read through Y, not X. For an employee on leave Y is the context without
    // a cache, made while the tick is cleared; reading through X would use the wrong month flag
    // and could store or fetch values that do not fit the changed record.
    return FaraConcediuLunaIntreaga(X, [&](TContextBaza* Y) {
      const int64_t t = V("TotalSalariiDeBazaUniversal", Y);
      return cuVechime ? Adun(t, V("SporVechimeTransfer", Y)) : t;
    });
  };
  LeagaLegareTaxe(
      val, "SomajIngrijireCopil", kEvValoare, [V, extra, salariiBaza](TVariabila*, TContextBaza* X) -> int64_t {
        // The rate is waived as a whole, so the function leaves before the full-month salaries,
        // the costly part, are computed.
        if (Bifa(X, "Fara1procent")) return 0;
        const int64_t baza = salariiBaza(X, false);
        // Read once salariiBaza has returned, because inside it the tick is cleared for a moment
        // and would read as false. With the tick set the days of leave are not looked up and go in
        // as 0.
        const bool concediu = Bifa(X, "ConcediuMaternitate");
        return taxes::SomajIngrijireCopil(false, baza, extra(X, false), concediu,
                                          concediu ? 0 : V("ZileConcediuMaternitate", X), Z(), YMLegareTaxe());
      });
  LeagaLegareTaxe(
      val, "PensieIngrijireCopil", kEvValoare, [&c, V, extra, salariiBaza](TVariabila*, TContextBaza* X) -> int64_t {
        if (Bifa(X, "Fara5procente")) return 0;
        // Unlike the unemployment contribution, this one counts the seniority bonus along with the
        // base salaries.
        int64_t s = Adun(salariiBaza(X, true), extra(X, false));
        // The bonuses of the pension base, as that base takes them.
        data::TAngajat& a = AngajatX(X);
        // These bonuses are evaluated in X itself, with the tick and the month flag as they stand;
        // only the base salaries and the seniority bonus come from the full month. A statement
        // without a list of bonuses adds nothing.
        if (const data::TListaSporuri* sporuri = data::StatulCurent().ListaSporuri())
          s = Adun(s, SporuriPensieSimpla(SporuriPensie(*sporuri), a.EsteDidactic(), a.EsteSecondat(),
                                          [&c, X](TVariantaSpor v, int i) { return RegulaSpor(c, v, i, X); }));
        return taxes::PensieIngrijireCopil(false, s);
      });
  LeagaLegareTaxe(val, "SanatateIngrijireCopil", kEvValoare, [extra, salariiBaza](TVariabila*, TContextBaza* X) {
    return taxes::SanatateIngrijireCopil(salariiBaza(X, true), extra(X, true));
  });
  LeagaLegareTaxe(val, "CASCopil", kEvValoare, [V, salariiBaza](TVariabila*, TContextBaza* X) {
    data::TAngajat& a = AngajatX(X);
    // Without the tick for a whole month of leave, the amount is worked out from the salary kept
    // in the record and the days in the month's list. The full-month salaries are not needed, and
    // X is left untouched.
    if (!a.Inregistrare()->GetConcediuMaternitate1())
      return taxes::CASCopil(false, false, 0, a.Inregistrare()->GetSalarPentru85procente1(),
                             V("ZileConcediuMaternitate", X), Z());
    const bool vechi = X->FaraCompensare;
    // Must come before the call to salariiBaza: the context built there copies the flags of X when
    // it is made, so a flag set later would not reach the calculation. The old value is saved
    // first, for the guard below.
    if (!a.Inregistrare()->GetConcediuCopilMicCompensat1()) X->FaraCompensare = true;
    // Puts the flag back when the scope ends, by the return or by an exception from the
    // evaluation. The return value is computed before the destructor runs, so the calculation
    // still sees the changed flag.
    struct Inapoi {
      TContextBaza* X;
      bool vechi;
      ~Inapoi() { X->FaraCompensare = vechi; }
    } inapoi{X, vechi};
    // The two zeros are the salary kept in the record and the days of leave, which only the other
    // call provides.
    return taxes::CASCopil(true, a.Inregistrare()->GetCopilul31(), salariiBaza(X, true), 0, 0, Z());
  });

  // Health-declaration data kept in the record.
  LeagaLegareTaxe(val, "SanatateCFAnterior", kEvValoare, [](TVariabila*, TContextBaza* X) {
    const auto* r = AngajatX(X).Inregistrare();
    return taxes::SanatateCFAnterior(r->GetAmCodFiscalAnterior1(), r->GetCodFiscalAnterior1());
  });
  LeagaLegareTaxe(val, "SanatateDataAngajarii", kEvValoare, [](TVariabila*, TContextBaza* X) {
    const auto* r = AngajatX(X).Inregistrare();
    return ZiDeData(r->GetAmDataAngajariiSanatate1(), r->GetDataAngajariiSanatate1());
  });
  LeagaLegareTaxe(val, "SanatateDataIncetarii", kEvValoare, [](TVariabila*, TContextBaza* X) {
    const auto* r = AngajatX(X).Inregistrare();
    return ZiDeData(r->GetAmDataIncetariiSanatate1(), r->GetDataIncetariiSanatate1());
  });

  // Leave days of the month's lists.
  LeagaLegareTaxe(val, "ZileConcediuMaternitate", kEvValoare,
                  [](TVariabila*, TContextBaza* X) { return DinLista(*LunaDB().ZileIngrijireCopil, X); });
  LeagaLegareTaxe(alt, "ZileConcediuMaternitate", kEvAltereaza,
                  [](TVariabila*, int32_t ValNou, int32_t, TContextBaza* X) {
                    // Stored under the employee's name in the list that the value handler reads,
                    // so the next evaluation finds it there. An employee without an entry reads as
                    // 0 through DinLista.
                    LunaDB().ZileIngrijireCopil->SetValoare(NumeAngajat(X), ValNou);
                  });
  LeagaLegareTaxe(val, "ZileCMFondSalarii", kEvValoare,
                  [](TVariabila*, TContextBaza* X) { return DinLista(*LunaDB().ZileConcediuFondSalarii, X); });
  LeagaLegareTaxe(alt, "ZileCMFondSalarii", kEvAltereaza, [&c](TVariabila*, int32_t ValNou, int32_t, TContextBaza* X) {
    // These days are a part of the month's medical leave, so typing them may have to change the
    // total as well. The rule decides what changes and is given access to both figures as
    // functions: one reads the total, one changes it and one stores the fund's days.
    TVariabila* total = c.DupaRand("ConcediiMedicale");
    const AnsiString nume = NumeAngajat(X);
    TAccesZileCM acces;
    acces.Total = [total, X] { return ValoareaVariabilei(total, X); };
    // The total is changed through its own variable, as if it had been typed, and not written
    // straight to a list, so its own way of storing is kept. The old value goes in as 0.
    acces.SchimbaTotal = [total, X](int64_t n) { total->VarModifica(0, static_cast<int32_t>(n), X); };
    acces.MemoreazaFond = [nume](int64_t n) {
      LunaDB().ZileConcediuFondSalarii->SetValoare(nume, static_cast<int32_t>(n));
    };
    SchimbaZileCMFondSalarii(ValNou, acces);
  });

  // Amounts typed for employees at other schools, kept in the configuration.
  LeagaLegareTaxe(val, "VenitAltaScoala1", kEvValoare, [](TVariabila*, TContextBaza* X) -> int64_t {
    const data::TStructuraConfigurare* cfg = data::StatulCurent().Configurare();
    if (!cfg) throw platform::Exception("Configurarea statului curent lipseste");
    return taxes::VenitAltaScoala1(*cfg, NumeAngajat(X));
  });
  LeagaLegareTaxe(alt, "VenitAltaScoala1", kEvAltereaza, [](TVariabila*, int32_t ValNou, int32_t, TContextBaza* X) {
    data::TStructuraConfigurare* cfg = data::StatulCurent().Configurare();
    if (!cfg) throw platform::Exception("Configurarea statului curent lipseste");
    SeteazaVenitAltaScoala1(*cfg, NumeAngajat(X), ValNou);
  });

  // Bonus percents.
  auto procentSpor = [](TVariabila* Sender, TContextBaza* X) -> int64_t {
    data::TAngajat& a = AngajatX(X);
    // Open until the handler returns, so that the method and the seniority below are both read
    // without the 2010 rules. Its destructor ends the section on each of the returns.
    TSectiuneFaraOrdinul42 sectiune;
    const data::TListaSporuri* sporuri = data::StatulCurent().ListaSporuri();
    const intptr_t i = Sender ? Sender->Tag : 0;
    // An index outside the configured bonuses gives 0 and no error, unlike the deductions below,
    // where an unknown index throws. Without a sender the first bonus is meant.
    if (!sporuri || i < 0 || i >= sporuri->NumarSporuri()) return 0;
    const data::TSpor& spor = *sporuri->GetSpor(static_cast<int32_t>(i));
    // The entry is looked for in the base employment that fits the employee, teaching or not. A
    // missing employment or entry gives a null method.
    const data::TMetodaCalculSpor* m = a.EsteDidactic() ? MetodaAleasa(a.GetFunctiaDidacticaBaza(), spor)
                                                        : MetodaAleasa(a.GetFunctiaNondidacticaBaza(), spor);
    const TMetodaProcent metoda = MetodaProcent(m);
    // Seniority matters only for a percent table, where it selects the row. For a fixed percent it
    // is not worked out and 0 is passed.
    return ProcentSpor(metoda, metoda.Fel == TMetodaProcent::TabelVechime ? VechimeLaCatedraLegareTaxe(a, X) : 0);
  };
  LeagaLegareTaxe(val, "NodProcentSpor", kEvValoare, procentSpor);
  // Written by its text key, which adds the entry if the map has none, where LeagaLegareTaxe would
  // pass it over. The Dif and Retinere handlers below are added the same way: one handler serves
  // several variables, told apart by the sender's Tag.
  val[std::string("NodProcentSpor.value")] = procentSpor;

  LeagaLegareTaxe(val, "ProcenteSporuriPco", kEvValoare, [V](TVariabila*, TContextBaza* X) -> int64_t {
    data::TAngajat& a = AngajatX(X);
    TSectiuneFaraOrdinul42 sectiune;
    if (!a.EsteDidactic()) return 0;
    const data::TListaSporuri* sporuri = data::StatulCurent().ListaSporuri();
    const data::TIncadrareDidacticaSimpla* inc = a.GetFunctiaDidacticaBaza();
    std::vector<TSporPco> pco;
    if (sporuri && inc) {
      for (int32_t e = 0; e < inc->NumarSporuri(); ++e) {
        const data::TSpor* spor = sporuri->SporDupaNume(inc->GetNumeSpor(e));
        // Only bonuses that the configuration grants to teaching staff go into the list; an entry
        // whose name is no longer configured is skipped as well.
        if (!spor || !spor->Inregistrare()->GetAcordSporLaDidactici1()) continue;
        // A variant out of range leaves the method null, but the bonus is still put in the list,
        // with whatever kind MetodaProcent gives for it.
        const int32_t v = inc->GetVariantaSpor(e);
        const data::TMetodaCalculSpor* m =
            v >= 0 && v < static_cast<int32_t>(spor->Variante.size()) ? spor->Variante[v].get() : nullptr;
        TSporPco x;
        x.Metoda = MetodaProcent(m);
        // Marked only when the method yields a percent. A bonus on the 123 salary without one
        // would otherwise ask for the salary totals below to no purpose.
        x.BazaSalar123 = MetodaSpor(m).Baza == TBazaDeCalculSpor::bcSalar123 && x.Metoda.Fel != TMetodaProcent::Niciuna;
        pco.push_back(std::move(x));
      }
    }
    const bool majorez = CfgLegareTaxe().GetAplicProcenteMajorateLaPCO1();
    bool cu123 = false;
    for (const TSporPco& x : pco) cu123 = cu123 || x.BazaSalar123;
    int64_t salar = 0, total123 = 0;
    // The two salaries are evaluated only when they can matter: the option for increased percents
    // is on and some bonus is based on the 123 salary. When the salary for the time worked is 0
    // the total is not asked for and stays 0 too.
    if (majorez && cu123) {
      salar = V("SalarPentruTimpLucratUniversal", X);
      if (salar != 0) total123 = V("TotalSalar123", X);
    }
    bool tabel = false;
    // One table among the bonuses is enough to need the seniority; with fixed percents alone it is
    // passed as 0.
    for (const TSporPco& x : pco) tabel = tabel || x.Metoda.Fel == TMetodaProcent::TabelVechime;
    return taxes::ProcenteSporuriPco(true, pco, tabel ? VechimeLaCatedraLegareTaxe(a, X) : 0, majorez, total123, salar);
  });
  LeagaLegareTaxe(val, "SporuriPco", kEvValoare, [V](TVariabila*, TContextBaza* X) -> int64_t {
    data::TAngajat& a = AngajatX(X);
    TSectiuneFaraOrdinul42 sectiune;
    if (!a.EsteDidactic()) return 0;
    return taxes::SporuriPco(true, V("SumaOreUniversal", X), V("TProcenteSporuriPco", X));
  });

  // Salary totals with the bonus amounts the rebuild lists for them.
  auto suma = [](const std::vector<TVariabila*>& l, TContextBaza* X) {
    int64_t s = 0;
    // Null entries are allowed and count as 0. SalarRealizat relies on this, since it passes three
    // pointers of the rebuild without testing them first.
    for (TVariabila* v : l)
      if (v) s = Adun(s, ValoareaVariabilei(v, X));
    return s;
  };
  LeagaLegareTaxe(val, "SalarRealizat", kEvValoare, [coloane, suma](TVariabila*, TContextBaza* X) -> int64_t {
    Verifica(X);
    TStareColoane* s = coloane ? coloane() : nullptr;
    // This total is made only of variables that the rebuild lists, so without a statement there is
    // nothing to add and it is 0. TotalSalar just below can still count its catalogue terms in
    // that case and only leaves out the listed bonuses.
    if (!s) return 0;
    return suma({s->VariabilaSalariiDeBaza, s->VariabilaSporVechime, s->VariabilaTotalConcediu}, X) +
           suma(s->SporuriSalarRealizat, X);
  });
  LeagaLegareTaxe(val, "TotalSalar", kEvValoare, [V, coloane, suma](TVariabila*, TContextBaza* X) {
    TStareColoane* s = coloane ? coloane() : nullptr;
    int64_t v = V("TotalSalariiDeBazaUniversal", X);
    if (s) v = Adun(v, suma(s->SporuriTotalSalar, X));
    return Adun(Adun(v, V("SporVechimeTransfer", X)), V("SporDeNoapte", X));
  });
  LeagaLegareTaxe(val, "TotalSalar123", kEvValoare, [&c, V, coloane, suma](TVariabila*, TContextBaza* X) {
    const int32_t tip = static_cast<int32_t>(CitesteCampConstant(X, "TipIncadrare"));
    // Checked before anything is evaluated, because the comparisons further down read the kind by
    // its place in the enumeration and would take a value outside it for a real kind.
    if (tip < 0 || tip >= tiNedefinit) throw platform::Exception("Tipul incadrarii este necunoscut");
    const int64_t salar = V("SalarPentruTimpLucratUniversal", X);
    TStareColoane* s = coloane ? coloane() : nullptr;
    // When the rebuild has listed the terms they are used as they are, and the configuration's
    // ticks are not looked at. An empty list is treated like a missing one and leads to the
    // reckoning below.
    if (s && !s->SporuriOug123.empty()) return Adun(salar, suma(s->SporuriOug123, X));
    // Without listed terms: the base-salary bonuses of the 123 salary by the
    // employment kind.
    int64_t v = salar;
    if (const data::TListaSporuri* sporuri = data::StatulCurent().ListaSporuri())
      for (int32_t i = 0; i < sporuri->NumarSporuri(); ++i) {
        const auto* r = sporuri->GetSpor(i)->Inregistrare();
        // A bonus needs both ticks, base salary and 123 salary, to count here.
        if (!r->GetSalarDeBaza1() || !r->GetSalarOug1231()) continue;
        // Relies on the order of the enumeration: the kinds up to this one are treated as
        // teaching, those after it as not. A kind inserted among them must respect that order.
        const bool didactic = tip <= tiDidacticaComletataSecondata;
        v = Adun(v, RegulaSpor(c, didactic ? TVariantaSpor::DidacticBaza : TVariantaSpor::NondidacticBaza, i, X));
        // The three kinds with a second employment add its bonus on top of the base one. For
        // tiNondidacticaSecondata each bonus is thus evaluated twice, once by the non-teaching
        // base rule and once by the rule for the second post.
        if (tip == tiDidacticaSecondata || tip == tiDidacticaComletataSecondata || tip == tiNondidacticaSecondata)
          v = Adun(v, RegulaSpor(c, TVariantaSpor::Secundar, i, X));
      }
    return v;
  });

  // User difference columns: the amount typed in the employee's record.
  auto cheieDif = [](TVariabila* Sender) {
    static constexpr TNumeConstant kCampuri[] = {"Dif1Valoare", "Dif2Valoare", "Dif3Valoare", "Dif4Valoare"};
    // The Tag counts columns from 1, so Tag 1 reads "Dif1Valoare" at index 0. A missing sender
    // gives 0 and ends in the exception, so an amount is never taken from or written to the wrong
    // column.
    const intptr_t n = Sender ? Sender->Tag : 0;
    if (n < 1 || n > 4) throw platform::Exception("Coloana de diferente necunoscuta");
    return kCampuri[n - 1];
  };
  val[std::string("Dif.value")] = [cheieDif](TVariabila* Sender, TContextBaza* X) {
    return CitesteCampConstant(X, cheieDif(Sender));
  };
  alt[std::string("Dif.typed")] = [cheieDif](TVariabila* Sender, int32_t ValNou, int32_t, TContextBaza* X) {
    ScrieCampAngajat(X, cheieDif(Sender).Text(), ValNou);
  };

  // Configured deductions: computed, or typed per employee in the month's list.
  auto retinere = [](TVariabila* Sender) -> const data::TRetinere& {
    const data::TListaRetineriDB* l = data::StatulCurent().ListaRetineri();
    // The Tag is the deduction's position counted from 0. A missing sender becomes -1, since 0
    // would silently mean the first deduction. Both the computed and the fixed deductions come
    // through this check.
    const intptr_t j = Sender ? Sender->Tag : -1;
    if (!l || j < 0 || j >= l->Count()) throw platform::Exception("Retinere necunoscuta");
    return *l->GetRetinere(static_cast<int32_t>(j));
  };
  val[std::string("Retinere.value")] = [V, retinere](TVariabila* Sender, TContextBaza* X) {
    data::TAngajat& a = AngajatX(X);
    const auto* r = retinere(Sender).Inregistrare();
    TIntrareRetinere in;
    const AnsiString& nume = r->GetNumeleRetinerii1();
    // The employee pays a deduction when its name is in his own list, so the name in the
    // configuration and the one in the record must agree exactly.
    for (const AnsiString& n : a.ListaRetineri) in.Platita = in.Platita || n == nume;
    in.Mod = static_cast<TModDeCalculRetinere>(r->GetModDeCalcul1());
    in.ProcentAlocatLocal = r->GetProcentAlocatLocal1();
    in.Value = r->GetValue1();
    in.ImpozitatAici = a.Inregistrare()->GetImpozitatAici1();
    // The base is evaluated only for a deduction that he pays, that is not a fixed amount, and
    // that is allocated locally or belongs to an employee taxed here. Otherwise it goes in as 0.
    if (in.Platita && in.Mod != crValoareFixa && (in.ProcentAlocatLocal || in.ImpozitatAici)) {
      // Indexed by the value that BazaRetinere returns, so the order of the names must follow that
      // enumeration. A base added there needs its name at the same place here.
      static constexpr TRandCatalog kBaze[] = {"IncadrareUniversala",        "TotalSalariiDeBazaUniversal",
                                               "TotalBrutDePlataTransfer",   "IncadrareCumulata",
                                               "TotalSaariiDeBazaCompletat", "VenitBrutCumulat"};
      const TBazaRetinere b = BazaRetinere(in.Mod, in.ProcentAlocatLocal, a.EsteDidactic() && a.EsteCompletat());
      in.Baza = V(kBaze[static_cast<int>(b)], X);
    }
    return RetinereCalculata(in);
  };
  auto listaFixa = [retinere](TVariabila* Sender) {
    // The month's list is found by the deduction's name, not by its position, so the position is
    // used only to reach the configured deduction. The month's record is asked for at each call
    // and follows the current statement.
    return LunaDB().Retineri->GetRetinereLista(retinere(Sender).Inregistrare()->GetNumeleRetinerii1());
  };
  val[std::string("RetinereFixa.value")] = [listaFixa](TVariabila* Sender, TContextBaza* X) -> int64_t {
    const AnsiString& nume = NumeAngajat(X);
    const data::TRetinereLista* l = listaFixa(Sender);
    const int32_t i = l->IndexOf(nume);
    // Without an entry the fixed deduction is 0, and reading adds none; an entry is written only
    // when an amount is typed.
    return i < 0 ? 0 : l->Valoare(i);
  };
  alt[std::string("RetinereFixa.typed")] = [listaFixa](TVariabila* Sender, int32_t ValNou, int32_t, TContextBaza* X) {
    const AnsiString& nume = NumeAngajat(X);
    listaFixa(Sender)->SetValoare(nume, ValNou);
  };
}

}  // namespace

}  // namespace calculation::taxes
