#include "calculation/rules/LegareListe.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "calculation/CatalogVariabile.h"
#include "calculation/Context.h"
#include "calculation/ImageColection.h"
#include "calculation/Ordinul42.h"
#include "calculation/ValoriText.h"
#include "calculation/rules/CorectiiDespartite.h"
#include "calculation/rules/DateReguli.h"
#include "calculation/rules/ListeLunare.h"
#include "calculation/rules/Ore.h"
#include "calculation/rules/Rotunjiri.h"
#include "calculation/rules/TimpLucrat.h"
#include "calculation/taxes/Ordinul42.h"
#include "calculation/taxes/Ordinul42Variabile.h"
#include "data/Angajat.h"
#include "data/Configurare.h"
#include "data/DateStat.h"
#include "data/Functii.h"
#include "data/Limite.h"
#include "data/LunaCurenta.h"
#include "data/Sporuri.h"
#include "data/StatementServices.h"
#include "platform/CodePage.h"
#include "platform/Exceptions.h"
#include "platform/MessageSink.h"

namespace calculation {

namespace {

using platform::CheckedAdd;
using platform::CheckedMul;

[[noreturn, gnu::cold, gnu::noinline]] void FaraAngajat(TContextBaza* X) {
  if (!X) throw platform::Exception("X=nil");
  throw platform::Exception("X.Angajat=nil");
}

// Inline: the rules ask for the employee of nearly every value; the failures
// stay out of line.
inline data::TAngajat& Angajat(TContextBaza* X) {
  if (!X || !X->Angajat) [[unlikely]]
    FaraAngajat(X);
  return *X->Angajat;
}

const AnsiString& Nume(TContextBaza* X) { return Angajat(X).Inregistrare()->GetNume1(); }

// The current statement's month, whose lists are keyed by the employee's name.
data::TLunaCurentaDB& Luna() { return data::LunaStatuluiCurent(); }

bool Maternitate(TContextBaza* X) { return Angajat(X).Inregistrare()->GetConcediuMaternitate1(); }

int64_t Valoare(const TCatalogVariabile& c, TRandCatalog nume, TContextBaza* X) {
  return ValoareaVariabilei(c.DupaRand(nume), X);
}

const data::TStructuraConfigurare& Configurare() {
  const data::TStructuraConfigurare* cfg = data::StatulCurent().ConfigurareaSa();
  if (!cfg) throw platform::Exception(QStringLiteral("Statul curent nu are configurare"));
  return *cfg;
}

// A position of the current statement by name.
const data::TFunctie& FunctieDupaNume(const AnsiString& nume) {
  const data::TListaFunctii* functii = data::StatulCurent().ListaFunctii();
  if (!functii) throw platform::Exception(QStringLiteral("Statul curent nu are functii"));
  return *functii->GetFunctie(functii->IndexDupaNume(nume));
}

const data::TFunctieNondidactica& FunctieNondidactica(const AnsiString& nume) {
  const data::TFunctieNondidactica* f = FunctieDupaNume(nume).CaNondidactica();
  if (!f) throw platform::Exception(QStringLiteral("Functia \"%1\" nu este nedidactica").arg(platform::FromAnsi(nume)));
  return *f;
}

// The position a new medical-leave item is filed under.
AnsiString NumeFunctieDeBaza(const data::TAngajat& a) {
  if (a.EsteDidactic()) return a.GetFunctiaDidacticaBaza()->NumeFunctie();
  return a.GetFunctiaNondidacticaBaza()->NumeFunctie();
}

class TDiferenteContext {
 public:
  TDiferenteContext(TContextBaza* X, bool valoare) : X_(X), vechi_(X->GetAreDiferente()) {
    X_->SetAreDiferente(valoare);
  }
  ~TDiferenteContext() { X_->SetAreDiferente(vechi_); }
  TDiferenteContext(const TDiferenteContext&) = delete;
  TDiferenteContext& operator=(const TDiferenteContext&) = delete;

 private:
  TContextBaza* X_;
  bool vechi_;
};

// The monthly list a list column reads.
data::TBasicList& ListaColoanei(data::TLunaCurentaDB& l, const TColoanaLista& col) {
  if (col.ListaSpeciala) return l.ListaSpeciala(col.ListaSpeciala);
  const std::string_view v = col.Variabila;
  if (v == "ConcediiOdihna") return *l.ZileOdihna;
  if (v == "AlteVenituri") return *l.AlteVenituri;
  if (v == "PrimeCompletare") return *l.PrimeCompletare;
  if (v == "Avans") return *l.Avans;
  if (v == "AvansAlteVenituri") return *l.AvansAlteVenituri;
  if (v == "VenitAlteScoliExplicit") return *l.CompletareNorma;
  throw platform::Exception(QStringLiteral("Nu gasesc lista lunara pentru %1").arg(QString::fromLatin1(col.Variabila)));
}

// How a list column reaches its list in the month read at the time: chosen
// once, when the column is bound, instead of comparing the column's name
// with every list's at every value. The month's lists themselves are read
// when the value is, so a month loaded again is the one read.
using TListaLunii = data::TBasicList& (*)(data::TLunaCurentaDB&, const TColoanaLista&);
TListaLunii AlegeListaColoanei(const TColoanaLista& col) {
  using L = data::TLunaCurentaDB;
  using C = TColoanaLista;
  if (col.ListaSpeciala) return &ListaColoanei;
  const std::string_view v = col.Variabila;
  if (v == "ConcediiOdihna") return [](L& l, const C&) -> data::TBasicList& { return *l.ZileOdihna; };
  if (v == "AlteVenituri") return [](L& l, const C&) -> data::TBasicList& { return *l.AlteVenituri; };
  if (v == "PrimeCompletare") return [](L& l, const C&) -> data::TBasicList& { return *l.PrimeCompletare; };
  if (v == "Avans") return [](L& l, const C&) -> data::TBasicList& { return *l.Avans; };
  if (v == "AvansAlteVenituri") return [](L& l, const C&) -> data::TBasicList& { return *l.AvansAlteVenituri; };
  if (v == "VenitAlteScoliExplicit") return [](L& l, const C&) -> data::TBasicList& { return *l.CompletareNorma; };
  // No list of that name: the value's reading raises, as ListaColoanei does.
  return &ListaColoanei;
}

// The month's switch of a special list.
bool SteagListaSpeciala(const data::TLunaCurentaDB& l, int32_t lista) {
  switch (lista) {
    case 1:
      return l.Diferente;
    case 2:
      return l.DiferenteAlteScoli;
    case 3:
      return l.PrimaAnuala;
    case 4:
      return l.PrimaAnualaAlteScoli;
    case 5:
      return l.CumulDeFunctii;
    case 6:
      return l.CumulDeFunctiiAlteScoli;
    default:
      return false;
  }
}

TStareAngajatLista StareLista(TContextBaza* X, const data::TLunaCurentaDB& l, const TColoanaLista& col) {
  const auto* r = Angajat(X).Inregistrare();
  TStareAngajatLista s;
  s.ConcediuMaternitate = r->GetConcediuMaternitate1();
  s.ImpozitatAici = r->GetImpozitatAici1();
  s.SteagLuna = SteagListaSpeciala(l, col.ListaSpeciala);
  return s;
}

// The statement whose catalogue this is; null for a catalogue of its own
// (tests).
TImageColection* StatulCataloguluiLegareListe(const TCatalogVariabile& c) {
  for (int32_t i = 1; i < NumarStateIncarcate(); ++i)
    if (TImageColection* s = ImgCollectionArray(i); s && &s->Catalog == &c) return s;
  return nullptr;
}

// The month's remembered answers. The month answers -1 both for a question
// never answered and for one the user closed; a closed one is told apart by
// its remembered line, so that it is not asked again for the same amount.
TRaspunsuriLuna RaspunsuriLuna(data::TLunaCurentaDB& l) {
  TRaspunsuriLuna r;
  r.Cauta = [&l](const AnsiString& nume, const AnsiString& coloana, int64_t suma) -> std::optional<int32_t> {
    const int32_t v = l.CautaRaspuns(nume, coloana, suma);
    if (v != -1) return v;
    const AnsiString prefix = nume + "|" + coloana + "|" + std::to_string(suma) + "|";
    for (const AnsiString& linie : l.Raspunsuri)
      if (linie.compare(0, prefix.size(), prefix) == 0) return -1;
    return std::nullopt;
  };
  r.Memoreaza = [&l](const AnsiString& nume, const AnsiString& coloana, int64_t suma, int32_t raspuns) {
    l.MemoreazaRaspuns(nume, coloana, suma, raspuns);
  };
  return r;
}

// What both gross amounts of the employments need: the corrections as the
// context gives them and, only when one is not 0, the employments.
struct TCorectiiContext {
  TIncadrariAngajat I;
  TCorectiiAngajat C;
};

TCorectiiContext CorectiiContext(const TCatalogVariabile& c, TContextBaza* X) {
  data::TAngajat& a = Angajat(X);
  const auto* r = a.Inregistrare();
  TCorectiiContext k;
  k.C.AreDiferente = r->GetAreDiferente1();
  k.C.CorectieSumaOre = c.DupaRand("PlataCuOraSumaTransfer")->GetOverride(X);
  k.C.CorectieVenitBrut = c.DupaRand("TotalBrutDePlataTransfer")->GetOverride(X);
  if (k.C.CorectieSumaOre == 0 && k.C.CorectieVenitBrut == 0) return k;
  const bool secondat = a.EsteSecondat();
  k.I = IncadrariAngajat(a.IndexFunctieBaza(), secondat, secondat ? a.IndexFunctieSecundara() : 0,
                         r->GetIncadrarePCO1(), r->GetIncadrareCumul1());
  const TIncadrariAngajat I = k.I;
  const AnsiString nume = r->GetNume1();
  k.C.Atribuie = [I, nume](const AnsiString& coloana, int64_t suma) {
    auto numeFunctie = [](int32_t index) -> AnsiString {
      const data::TListaFunctii* functii = data::StatulCurent().ListaFunctii();
      return functii ? functii->GetFunctie(index)->Nume : AnsiString();
    };
    return AtribuieCorectie(nume, coloana, suma, ValoareInText(0, suma), I, numeFunctie, RaspunsuriLuna(Luna()));
  };
  return k;
}

void LeagaValoare(TCatalogVariabile& c, const char* variabila,
                  std::function<int64_t(TVariabila*, TContextBaza*)> regula) {
  c.Handlere.Valoare[CheieHandler(variabila, kEvValoare)] = std::move(regula);
}

void LeagaTastare(TCatalogVariabile& c, const char* variabila,
                  std::function<void(TVariabila*, int32_t, int32_t, TContextBaza*)> regula) {
  c.Handlere.Altereaza[CheieHandler(variabila, kEvAltereaza)] = std::move(regula);
}

// A variable read from and typed into one list of the month, ungated.
void LeagaListaSimpla(TCatalogVariabile& c, const char* variabila,
                      std::unique_ptr<data::TAvans> data::TLunaCurentaDB::*lista) {
  LeagaValoare(c, variabila, [lista](TVariabila*, TContextBaza* X) -> int64_t {
    const AnsiString& nume = Nume(X);
    return (Luna().*lista)->GetValoare(nume);
  });
  LeagaTastare(c, variabila, [lista](TVariabila*, int32_t ValNou, int32_t, TContextBaza* X) {
    const AnsiString& nume = Nume(X);
    (Luna().*lista)->SetValoare(nume, ValNou);
  });
}

void LeagaTimpSiOre(TCatalogVariabile& c) {
  LeagaValoare(c, "TimpLucrat", [&c](TVariabila*, TContextBaza* X) -> int64_t {
    TIntrariTimpLucrat t;
    t.ConcediuMaternitate = Maternitate(X);
    t.ZileConcediuOdihna = X->ZileConcediuOdihna;
    t.LunaIntreaga = X->LunaIntreaga;
    // Only the figure the rule takes is read: reading the days-worked list
    // adds a missing employee to it.
    if (!t.ConcediuMaternitate) {
      if (t.ZileConcediuOdihna)
        t.ZileOdihna = Valoare(c, "ConcediiOdihna", X);
      else if (t.LunaIntreaga)
        t.ZileLucratoare = Luna().ZileLucratoare();
      else
        t.ZileLucrate = Luna().TimpLucrat->GetValoare(Nume(X));
    }
    return TimpLucrat(t);
  });
  LeagaTastare(c, "TimpLucrat", [](TVariabila*, int32_t ValNou, int32_t, TContextBaza* X) {
    const AnsiString& nume = Nume(X);
    data::TLunaCurentaDB& l = Luna();
    // Refused as typed, before the rule would cut it to the working days:
    // past what the month leaves him (the narrower range, which the message
    // names), then past what the file keeps.
    l.TimpLucrat->VerificaInLuna(nume, ValNou);
    l.TimpLucrat->VerificaLimita(nume, ValNou);
    l.TimpLucrat->SetValoare(nume, ZileLucrateTastate(ValNou, l.ZileLucratoare()));
  });

  LeagaValoare(c, "NumarOreFunctiaDidacticaBaza",
               [](TVariabila*, TContextBaza* X) -> int64_t { return Luna().NumarOre->GetValoare(Nume(X)); });
  LeagaTastare(c, "NumarOreFunctiaDidacticaBaza", [](TVariabila*, int32_t ValNou, int32_t, TContextBaza* X) {
    Luna().NumarOre->SetValoare(Nume(X), ValNou);
  });
  LeagaListaSimpla(c, "NumarOre50p", &data::TLunaCurentaDB::NumarOre50);
  LeagaListaSimpla(c, "NumarOre100p", &data::TLunaCurentaDB::NumarOre100);

  LeagaValoare(c, "Pontaj1", [](TVariabila*, TContextBaza* X) -> int64_t {
    data::TAngajat& a = Angajat(X);
    data::TLunaCurentaDB& l = Luna();
    if (!X->LunaIntreaga) return a.Inregistrare()->GetConcediuMaternitate1() ? 0 : l.Pontaj1->GetValoare(Nume(X));
    // A whole month: four weeks of the teaching norm, or the base position's
    // days by its hours base times the employee's norm.
    if (a.EsteDidactic()) return CheckedMul(4, a.GetFunctiaDidacticaBaza()->NormaTotala());
    const data::TIncadrareNondidactica* baza = a.GetFunctiaNondidacticaBaza();
    const data::TFunctieNondidactica& f = FunctieNondidactica(baza->NumeFunctie());
    return Pontaj1LunaIntreaga(f.Pe, l.ZileLucratoare(), l.Luna(), l.An(), baza->Inregistrare()->GetDimensiuneNorma1());
  });
  LeagaTastare(c, "Pontaj1", [](TVariabila*, int32_t ValNou, int32_t, TContextBaza* X) {
    Luna().Pontaj1->SetValoare(Nume(X), ValNou);
  });
  LeagaValoare(c, "Pontaj2", [](TVariabila*, TContextBaza* X) -> int64_t {
    data::TAngajat& a = Angajat(X);
    if (!X->LunaIntreaga) return Luna().Pontaj2->GetValoare(Nume(X));
    const data::TIncadrareNondidactica* secundara = a.GetFunctiaNondidacticaSecundara();
    if (!secundara) throw platform::Exception("incadrarea este nil");
    return CheckedMul(static_cast<int64_t>(data::OreBazaFunctie(FunctieNondidactica(secundara->NumeFunctie()))), 100);
  });
  LeagaTastare(c, "Pontaj2", [](TVariabila*, int32_t ValNou, int32_t, TContextBaza* X) {
    Luna().Pontaj2->SetValoare(Nume(X), ValNou);
  });
  LeagaValoare(c, "Pontaj1plus2", [&c](TVariabila*, TContextBaza* X) -> int64_t {
    return Pontaj1plus2(Valoare(c, "Pontaj1", X), Valoare(c, "Pontaj2", X));
  });
  // The typed value is not used: the hours window asks for both timesheets.
  LeagaTastare(c, "Pontaj1plus2", [&c](TVariabila*, int32_t, int32_t, TContextBaza* X) {
    Angajat(X);
    TVariabila* p1 = c.DupaRand("Pontaj1");
    TVariabila* p2 = c.DupaRand("Pontaj2");
    EditeazaPontaje(ValoareaVariabilei(p1, X), ValoareaVariabilei(p2, X), [&](int32_t v1, int32_t v2) {
      p1->VarModifica(0, v1, X);
      p2->VarModifica(0, v2, X);
    });
  });
  c.Handlere.Forward[CheieHandler("Pontaje", kEvForward)] = [&c](TVariabila*, TContextBaza* X) {
    return c.Cere(Angajat(X).EsteSecondat() ? "Pontaj1plus2" : "Pontaj1");
  };
}

void LeagaNormeSiVechime(TCatalogVariabile& c) {
  LeagaValoare(c, "Norma2", [](TVariabila*, TContextBaza* X) -> int64_t {
    data::TAngajat& a = Angajat(X);
    const data::TFunctie& f = FunctieDupaNume(a.GetNumeFunctieBaza());
    return CheckedMul(f.OrePlataCuOra(VechimiAngajat(a, X).InInvatamant, a.Inregistrare()->GetGradDidactic1()), 100);
  });
  LeagaValoare(c, "NormaCompletare", [](TVariabila*, TContextBaza* X) -> int64_t {
    data::TAngajat& a = Angajat(X);
    switch (a.Inregistrare()->GetTipIncadrare1()) {
      case data::tiDidacticaCompletata:
      case data::tiDidacticaComletataSecondata:
        return a.GetFunctiaDidacticaCompletare()->NormaTotala();
      case data::tiDidactica:
      case data::tiDidacticaSecondata:
      case data::tiNondidactica:
      case data::tiNondidacticaSecondata:
        throw platform::Exception("Norma nu este didactica completata");
      default:
        throw platform::Exception("Nu pot lucra cu acest tip de incadrare deocamdata");
    }
  });
  LeagaValoare(c, "ProcentVechime", [](TVariabila*, TContextBaza* X) -> int64_t {
    data::TAngajat& a = Angajat(X);
    const auto* r = a.Inregistrare();
    const bool ordinul42 = AplicOrdinul42In(X);
    const bool maternitate = r->GetConcediuMaternitate1();
    const bool primeste = r->GetPrimesteSporDeVechime1();
    if (ordinul42 || maternitate || !primeste) return 0;
    const std::vector<TCategorieVechime> categorii = CategoriiVechime(Configurare());
    return ProcentVechime(ordinul42, maternitate, primeste, VechimiAngajat(a, X).Totala, X->ReducereVechime, categorii,
                          static_cast<int32_t>(categorii.size()));
  });
}

void LeagaListeLunare(TCatalogVariabile& c) {
  for (const TColoanaLista& col : kColoaneListe) {
    const TListaLunii lista = AlegeListaColoanei(col);
    LeagaValoare(c, col.Variabila, [&col, lista](TVariabila*, TContextBaza* X) -> int64_t {
      data::TLunaCurentaDB& l = Luna();
      // An open gate asks nothing of the employee (his name is asked below,
      // with the same check of the context).
      if (col.PoartaValoare != TPoartaLista::Mereu && !PoartaDeschisa(col.PoartaValoare, StareLista(X, l, col)))
        return 0;
      const AnsiString& nume = Nume(X);
      return lista(l, col).GetValoare(nume);
    });
    if (col.PoartaMemorare == TPoartaLista::Niciodata) continue;
    LeagaTastare(c, col.Variabila, [&col, lista](TVariabila*, int32_t ValNou, int32_t, TContextBaza* X) {
      data::TLunaCurentaDB& l = Luna();
      // A closed gate ignores the typed value.
      if (!PoartaDeschisa(col.PoartaMemorare, StareLista(X, l, col))) return;
      lista(l, col).SetValoare(Nume(X), ValNou);
    });
  }
  // The other-income advance is typed through a rule of its own, with no gate.
  LeagaTastare(c, "AvansAlteVenituri", [](TVariabila*, int32_t ValNou, int32_t, TContextBaza* X) {
    Luna().AvansAlteVenituri->SetValoare(Nume(X), ValNou);
  });

  LeagaValoare(c, "PRIME", [&c](TVariabila*, TContextBaza* X) -> int64_t {
    data::TLunaCurentaDB& l = Luna();
    if (!l.CalculezAutomatPremiul2) return l.Prime->GetValoare(Nume(X));
    const auto* r = Angajat(X).Inregistrare();
    return PrimeAutomate(Valoare(c, "TotalSalar", X), Valoare(c, "TotalConcediuTransfer", X), r->GetProcentPrima1(),
                         r->GetProcentPrima21(), r->GetProcentPrima31());
  });
  LeagaTastare(c, "PRIME", [](TVariabila*, int32_t ValNou, int32_t, TContextBaza* X) {
    data::TLunaCurentaDB& l = Luna();
    const AnsiString& nume = Nume(X);
    if (!l.CalculezAutomatPremiul2) l.Prime->SetValoare(nume, ValNou);
  });
}

// The employee's medical-leave item, appended with his base position and the
// given figures when he has none.
data::TConcediiMedicaleItem& ItemConcediu(TContextBaza* X, data::TLunaCurentaDB& l, int32_t zile, int32_t fond,
                                          int32_t cas, bool& nou) {
  const data::TAngajat& a = Angajat(X);
  const AnsiString& nume = a.Inregistrare()->GetNume1();
  nou = false;
  if (data::TConcediiMedicaleItem* item = l.ConcediiMedicaleLunii->Cauta(nume)) return *item;
  auto item = std::make_unique<data::TConcediiMedicaleItem>();
  item->Nume = nume;
  item->Functia = NumeFunctieDeBaza(a);
  item->FondSalarii = fond;
  item->SumaCAS = cas;
  data::TConcediiMedicaleItem* adaugat = l.ConcediiMedicaleLunii->Adauga(std::move(item));
  adaugat->SetNumarZile(zile);
  nou = true;
  return *adaugat;
}

// A figure of the medical leave is checked against the month file's range
// before the leave item is looked up or made, so that a refused value leaves
// the month as it was, whichever column (the list's own or one passing it on)
// it was typed in.
void VerificaConcediu(const data::TLimita& Limita, TContextBaza* X, int32_t Valoare) {
  // Days: what the month leaves beside the employee's other days, the
  // narrower range and the one the message names.
  if (Limita.Regula != data::TRegulaLunii::Niciuna)
    data::VerificaLimitaLunii(Luna().LimitaInLuna(Limita, Nume(X)), platform::Utf8ToAnsi("Concedii medicale"), Nume(X),
                              Valoare);
  if (!Limita.Contine(Valoare))
    data::VerificaLimita(Limita, platform::Utf8ToAnsi("Concedii medicale"), Nume(X), Valoare);
  data::DupaVerificari();
}

std::optional<int64_t> ZileItem(const data::TConcediiMedicaleItem* item) {
  return item ? std::optional<int64_t>(item->NumarZile()) : std::nullopt;
}

void LeagaConcedii(TCatalogVariabile& c) {
  LeagaValoare(c, "ConcediiMedicale", [](TVariabila*, TContextBaza* X) -> int64_t {
    const bool maternitate = Maternitate(X);
    data::TLunaCurentaDB& l = Luna();
    return ZileConcediiMedicale(maternitate, l.ZileLucratoare(), ZileItem(l.ConcediiMedicaleLunii->Cauta(Nume(X))));
  });
  LeagaTastare(c, "ConcediiMedicale", [&c](TVariabila*, int32_t ValNou, int32_t, TContextBaza* X) {
    VerificaConcediu(data::limite::ZileMedicale, X, ValNou);
    data::TLunaCurentaDB& l = Luna();
    bool nou = false;
    data::TConcediiMedicaleItem& item = ItemConcediu(X, l, ValNou, 0, 0, nou);
    if (!nou) item.SetNumarZile(ValNou);
    // The days as they now stand, not a value computed before the change.
    const int64_t zile = ZileConcediiMedicale(Maternitate(X), l.ZileLucratoare(), item.NumarZile());
    TVariabila* fond = c.DupaRand("ZileCMFondSalarii");
    const int64_t dinFond = ValoareaVariabilei(fond, X);
    if (const std::optional<int64_t> scazut = ZileFondSalariiDupaConcediu(zile, dinFond)) {
      // Part of the leave that is no longer there: cut with it, and said.
      platform::ShowMessage(
          QStringLiteral("Zilele de concediu medical plătite din fondul de salarii ale angajatului %1 "
                         "au fost reduse de la %2 la %3, cât are acum concediul medical.")
              .arg(platform::FromAnsi(Nume(X)))
              .arg(dinFond)
              .arg(*scazut),
          QStringLiteral("Quendel"));
      fond->VarModifica(0, ValoareTastata32(*scazut), X);
    }
  });
  LeagaValoare(c, "ConcediuFondSalarii", [](TVariabila*, TContextBaza* X) -> int64_t {
    const AnsiString& nume = Nume(X);
    const data::TConcediiMedicaleItem* item = Luna().ConcediiMedicaleLunii->Cauta(nume);
    return item ? item->FondSalarii : 0;
  });
  LeagaTastare(c, "ConcediuFondSalarii", [](TVariabila*, int32_t ValNou, int32_t, TContextBaza* X) {
    VerificaConcediu(data::limite::FondSalarii, X, ValNou);
    bool nou = false;
    ItemConcediu(X, Luna(), 0, ValNou, 0, nou).FondSalarii = ValNou;
  });
  LeagaValoare(c, "ConcediuCAS", [](TVariabila*, TContextBaza* X) -> int64_t {
    const AnsiString& nume = Nume(X);
    const data::TConcediiMedicaleItem* item = Luna().ConcediiMedicaleLunii->Cauta(nume);
    return item ? item->SumaCAS : 0;
  });
  LeagaTastare(c, "ConcediuCAS", [](TVariabila*, int32_t ValNou, int32_t, TContextBaza* X) {
    VerificaConcediu(data::limite::SumaCAS, X, ValNou);
    bool nou = false;
    ItemConcediu(X, Luna(), 0, 0, ValNou, nou).SumaCAS = ValNou;
  });

  LeagaValoare(c, "TotalConcediu", [&c](TVariabila*, TContextBaza* X) -> int64_t {
    if (!X) throw platform::Exception("X=nil");
    const data::TStructuraConfigurare& cfg = Configurare();
    // No days of rest leave, no rest-leave money: every term below is paid
    // for the leave's days, which the leave's time worked reads under the
    // flags set below. Most of the staff take none in a month, and their
    // terms would be computed again under the leave's key only to give 0.
    // The days are the month's list's, whatever the flags: read before they
    // are set, they are the value the row's own key holds (its column reads
    // them), not one computed again under the leave's key.
    if (Valoare(c, "ConcediiOdihna", X) == 0) return 0;
    const TSteaguriConcediu s = SteaguriConcediuOdihna({X->FaraCompensare, X->ZileConcediuOdihna, X->GetAreDiferente()},
                                                       cfg.Inregistrare()->GetCalculezCOCompensat1());
    TSteagContext faraCompensare(X->FaraCompensare, s.FaraCompensare);
    TSteagContext zileOdihna(X->ZileConcediuOdihna, s.ZileConcediuOdihna);
    TDiferenteContext diferente(X, s.AreDiferente);

    int64_t total = CheckedAdd(Valoare(c, "TotalSalariiDeBazaUniversal", X), Valoare(c, "SporVechimeTransfer", X));
    const bool ordinul42 = AplicOrdinul42In(X);
    const data::TListaSporuri* lista = data::StatulCurent().ListaSporuri();
    // On the stack for the bonuses an institution has; a longer list takes the heap.
    constexpr size_t kPeStiva = 64;
    const size_t n = lista ? static_cast<size_t>(std::max<int32_t>(lista->NumarSporuri(), 0)) : 0;
    std::array<TSporConcediu, kPeStiva> sporuriStiva;
    std::array<int, kPeStiva> pozitiiStiva;
    std::vector<TSporConcediu> sporuriHeap;
    std::vector<int> pozitiiHeap;
    if (n > kPeStiva) {
      sporuriHeap.resize(n);
      pozitiiHeap.resize(n);
    }
    const std::span<TSporConcediu> sporuri =
        n > kPeStiva ? std::span<TSporConcediu>(sporuriHeap) : std::span<TSporConcediu>(sporuriStiva.data(), n);
    const std::span<int> pozitii = n > kPeStiva ? std::span<int>(pozitiiHeap) : std::span<int>(pozitiiStiva.data(), n);
    if (lista) SporuriConcediu(*lista, sporuri);
    PozitiiSumeSporuri(sporuri, ordinul42, pozitii);
    TImageColection* stat = StatulCataloguluiLegareListe(c);
    total = CheckedAdd(total, SporuriConcediuOdihna(sporuri, ordinul42, [&](int i) -> std::optional<int64_t> {
                         const int p = pozitii[i];
                         if (!stat || p < 0 || p >= static_cast<int>(stat->Coloane.SumeSporuri.size()) ||
                             !stat->Coloane.SumeSporuri[p])
                           return std::nullopt;
                         return ValoareaVariabilei(stat->Coloane.SumeSporuri[p], X);
                       }));
    if (ordinul42) {
      // The 2010 package is the statement's, made on its first use.
      if (!stat) throw platform::Exception(QStringLiteral("Nu gasesc pachetul Ordinului 42/2010 al statului"));
      if (!stat->Coloane.PachetOrdinul42)
        stat->Coloane.PachetOrdinul42 = std::make_unique<TPachetOrdinul42din2010>(stat->Catalog);
      // The month's compensation is shared between the days worked (paid in
      // the gross) and the rest leave, rounded once over both: the leave's
      // share is what its days add to the share of the days worked, so that
      // the two never pay more than the whole (two halves of 1 leu each
      // rounded up would pay 2).
      taxes::TVariabilaCompensareTranzitorie& compensare = stat->Coloane.PachetOrdinul42->CompensareTranzitorie;
      if (compensare.VariabilaTimpLucrat && X->ZileConcediuOdihna) {
        const int64_t odihna = ValoareaVariabilei(compensare.VariabilaTimpLucrat, X);
        int64_t lucrat = 0;
        {
          TSteagContext zileLucrate(X->ZileConcediuOdihna, false);
          lucrat = ValoareaVariabilei(compensare.VariabilaTimpLucrat, X);
        }
        const int64_t c = compensare.CompensareaLunii(X);
        const int64_t z = data::LunaCurentaStatuluiCurent().ZileLucratoare();
        total =
            CheckedAdd(total, platform::CheckedSub(taxes::CompensareTranzitorie(true, c, CheckedAdd(lucrat, odihna), z),
                                                   taxes::CompensareTranzitorie(true, c, lucrat, z)));
      } else {
        total = CheckedAdd(total, compensare.GetValoare(X));
      }
    }
    return total;
  });
  LeagaValoare(c, "TotalConcediuCompletare", [&c](TVariabila*, TContextBaza* X) -> int64_t {
    if (!X) throw platform::Exception("X=nil");
    TSteagContext zileOdihna(X->ZileConcediuOdihna, true);
    return CheckedAdd(Valoare(c, "TotalSalariiDeBazaCompletare", X), Valoare(c, "SporVechimeCompletare", X));
  });
}

void LeagaCorectiiDespartite(TCatalogVariabile& c) {
  LeagaValoare(c, "BrutPlataCuOra", [&c](TVariabila*, TContextBaza* X) -> int64_t {
    const int64_t v = Valoare(c, "PlataCuOra2", X);
    const TCorectiiContext k = CorectiiContext(c, X);
    return BrutPlataCuOra(v, k.I, k.C);
  });
  LeagaValoare(c, "BrutCumul", [&c](TVariabila*, TContextBaza* X) -> int64_t {
    const int64_t v = Valoare(c, "CumulDeFunctiiScoalaDeBaza", X);
    const TCorectiiContext k = CorectiiContext(c, X);
    return BrutCumul(v, k.I, k.C);
  });
}

}  // namespace

void LeagaListe(TCatalogVariabile& c) {
  LeagaTimpSiOre(c);
  LeagaNormeSiVechime(c);
  LeagaListeLunare(c);
  LeagaConcedii(c);
  LeagaCorectiiDespartite(c);
}

}  // namespace calculation
