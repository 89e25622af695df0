/*
 * Builds a statement's package of variables on first request and computes their values from
 * numbered name and amount fields in the employee's record. A bonus variable copies the record's
 * slots into an array, works on it through the slot functions and, after an edit, writes it back.
 * The grid total reaches the other variables through the package and evaluates them in its own
 * context. The record is the only store of the amounts, so variables of the same employee see each
 * other's edits.
 */
#include "calculation/taxes/PachetOrdinul42.h"

#include <string>

#include "calculation/ImageColection.h"
#include "calculation/taxes/Aritmetica.h"
#include "calculation/taxes/Ordinul42.h"
#include "data/Angajat.h"

namespace calculation::taxes {

namespace {

data::TAngajat& AngajatDin(TContextBaza* X) {
  if (!X) throw platform::Exception("X=nil");
  if (!X->Angajat) throw platform::Exception("X.Angajat=nil");
  return *X->Angajat;
}

// Slots count from 0 in memory and from 1 in field names: "NumeSpor", set 1, k = 0 gives
// "NumeSporDec2009_1_idx_1".
std::string Cheie(const char* camp, int set, int k) {
  return std::string(camp) + "Dec2009_" + std::to_string(set) + "_idx_" + std::to_string(k + 1);
}

// Returns a copy; changes to it reach the record only when VarModifica writes them back.
TSloturiDec2009 Sloturi(const data::TAngajat& a, int set) {
  TSloturiDec2009 s;
  const auto* r = a.Inregistrare();
  for (int k = 0; k < 5; ++k) {
    s[k].Nume = r->GetStringByName(Cheie("NumeSpor", set, k));
    s[k].Valoare = r->GetInt64ByName(Cheie("ValSpor", set, k));
  }
  return s;
}

}  // namespace

int64_t TVariabilaSporDec2009::GetValoare(TContextBaza* X) {
  if (!X) return 0;
  return Evalueaza(X, [&] {
    const data::TAngajat& a = AngajatDin(X);
    const TSloturiDec2009 set1 = Sloturi(a, 1);
    if (!a.EsteSecondat()) return ValoareSporDec2009(NumeSporAsociat, set1, nullptr);
    const TSloturiDec2009 set2 = Sloturi(a, 2);
    return ValoareSporDec2009(NumeSporAsociat, set1, &set2);
  });
}

bool TVariabilaSporDec2009::GetVarAcceptaModificari(TContextBaza* X) { return !AngajatDin(X).EsteSecondat(); }

void TVariabilaSporDec2009::VarModifica(int32_t, int32_t ValNou, TContextBaza* X) {
  data::TAngajat& a = AngajatDin(X);
  if (a.EsteSecondat()) return;
  TSloturiDec2009 set1 = Sloturi(a, 1);
  // When no slot could take the amount, leaving here keeps the record as it was.
  if (!ModificaSporDec2009(set1, NumeSporAsociat, ValNou)) return;
  auto* r = a.Inregistrare();
  // All five slots are written, since the amount may have gone to any of them and a newly taken
  // slot needs its name saved too.
  for (int k = 0; k < 5; ++k) {
    r->SetStringByName(Cheie("NumeSpor", 1, k), set1[k].Nume);
    r->SetInt64ByName(Cheie("ValSpor", 1, k), set1[k].Valoare);
  }
}

int64_t TVariabilaGrilaIan2010::GetValoare(TContextBaza* X) {
  if (!X) return 0;
  return Evalueaza(X, [&] {
    if (!Pachet) throw platform::Exception("Pachetul ordinului 42/2010 lipseste");
    // A reference not bound to a variable counts as 0 in the total.
    auto valoare = [X](TVariabila* v) { return v ? v->GetValoare(X) : 0; };
    std::array<std::optional<int64_t>, 5> sporuri;
    for (int i = 0; i < 5; ++i) {
      TVariabilaSporDec2009* s = Pachet->SporDec2009(i);
      // A variable without a bonus name is left out; evaluated, its empty name would match a blank
      // slot of the record.
      if (s && !platform::FromAnsi(s->NumeSporAsociat).isEmpty()) sporuri[i] = s->GetValoare(X);
    }
    return taxes::GrilaIan2010(valoare(Pachet->BazaDec2009), sporuri, valoare(Pachet->VechimeDec2009));
  });
}

TPachetOrdinul42din2010::TPachetOrdinul42din2010() {
  OnGetValue = [](TVariabila*, TContextBaza*) -> int64_t { return 0; };
  for (auto& s : SporuriDec2009) s = std::make_unique<TReferintaVariabila>();
}

TVariabilaSporDec2009* TPachetOrdinul42din2010::SporDec2009(int i) const {
  // Null when the reference is empty or holds another kind of variable; an index outside 0..4
  // makes at() throw.
  return dynamic_cast<TVariabilaSporDec2009*>(SporuriDec2009.at(i)->get());
}

TPachetOrdinul42din2010& PachetOrdinul42din2010(TImageColection& Stat) {
  if (auto* p = dynamic_cast<TPachetOrdinul42din2010*>(Stat.CautaVariabila(kNumePachetOrdinul42))) return *p;
  auto& p = Stat.CreeazaVariabila<TPachetOrdinul42din2010>(kNumePachetOrdinul42);
  auto legata = [&Stat](auto& v, const char* nume, int32_t special, const char* baza, const char* secundara) {
    v.NumeVariabila = nume;
    v.AtribuieSpecialID(special);
    v.CheieBaza = baza;
    v.CheieSecundara = secundara;
  };
  auto& baza = Stat.CreeazaVariabila<TVariabilaLegataDeFisaPersonala>(AnsiString());
  legata(baza, "Conform grilei Decembrie 2009", 901, "BazaDec2009_1", "BazaDec2009_2");
  p.BazaDec2009 = &baza;
  for (int i = 0; i < 5; ++i) {
    auto& s = Stat.CreeazaVariabila<TVariabilaSporDec2009>(AnsiString());
    // The five variables get IDs 802 to 806. Their bonus names stay empty here, so they add
    // nothing to the grid until one is assigned.
    s.AtribuieSpecialID(802 + i);
    *p.SporuriDec2009[i] = &s;
  }
  auto& vechime = Stat.CreeazaVariabila<TVariabilaLegataDeFisaPersonala>(AnsiString());
  legata(vechime, "Vechime dec 2009", 902, "VechimeDec2009_1", "VechimeDec2009_2");
  p.VechimeDec2009 = &vechime;
  p.GrilaIan2010 = std::make_unique<TVariabilaGrilaIan2010>();
  // A plain back pointer is enough: the package owns the grid variable, so it outlives it.
  p.GrilaIan2010->Pachet = &p;
  p.GrilaIan2010->AtribuieSpecialID(903);
  auto& comp = Stat.CreeazaVariabila<TVariabilaCompensareTranzitorie>(AnsiString());
  legata(comp, "Compensare tranzitorie", 904, "CompensareTranzitorie_1", "CompensareTranzitorie_2");
  // Bound once, at creation; later requests return the existing package above and do not repeat
  // the search.
  comp.VariabilaTimpLucrat = Stat.CautaVariabila("TimpLucrat");
  p.CompensareTranzitorie = &comp;
  return p;
}

}  // namespace calculation::taxes
