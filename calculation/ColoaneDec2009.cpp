#include "calculation/ColoaneDec2009.h"

#include <string>

#include "calculation/CatalogVariabile.h"
#include "calculation/taxes/Ordinul42.h"
#include "data/Angajat.h"

namespace calculation {

namespace {

data::TAngajatV2& Fisa(TContextBaza* X) {
  if (!X) throw platform::Exception("X=nil");
  if (!X->Angajat) throw platform::Exception("X.Angajat=nil");
  return *X->Angajat->Inregistrare();
}

bool Secondat(TContextBaza* X) { return taxes::EsteSecondat(Fisa(X).GetTipIncadrare1()); }

taxes::TSloturiDec2009 Sloturi(const data::TAngajatV2& r, int set) {
  taxes::TSloturiDec2009 s;
  for (int k = 0; k < 5; ++k) {
    const std::string sufix = "_" + std::to_string(set) + "_idx_" + std::to_string(k + 1);
    s[k].Nume = r.GetStringByName("NumeSporDec2009" + sufix);
    s[k].Valoare = r.GetInt64ByName("ValSporDec2009" + sufix);
  }
  return s;
}

}  // namespace

int64_t TVariabilaSporDec2009::GetValoare(TContextBaza* X) {
  if (!X) return 0;
  return Evalueaza(X, [&] {
    const data::TAngajatV2& r = Fisa(X);
    const auto set1 = Sloturi(r, 1);
    if (!Secondat(X)) return taxes::ValoareSporDec2009(NumeSporAsociat, set1, nullptr);
    const auto set2 = Sloturi(r, 2);
    return taxes::ValoareSporDec2009(NumeSporAsociat, set1, &set2);
  });
}

bool TVariabilaSporDec2009::GetVarAcceptaModificari(TContextBaza* X) { return !Secondat(X); }

void TVariabilaSporDec2009::VarModifica(int32_t, int32_t ValNou, TContextBaza* X) {
  if (Secondat(X)) return;
  data::TAngajatV2& r = Fisa(X);
  auto set1 = Sloturi(r, 1);
  if (!taxes::ModificaSporDec2009(set1, NumeSporAsociat, ValNou)) return;
  for (int k = 0; k < 5; ++k) {
    const std::string sufix = "_1_idx_" + std::to_string(k + 1);
    r.SetStringByName("NumeSporDec2009" + sufix, set1[k].Nume);
    r.SetInt64ByName("ValSporDec2009" + sufix, set1[k].Valoare);
  }
}

TPachetOrdinul42din2010::TPachetOrdinul42din2010(TCatalogVariabile& c) {
  auto leaga = [](taxes::TVariabilaLegataDeFisaPersonala& v, const char* cheie, const char* nume, int32_t special) {
    v.CheieBaza = std::string(cheie) + "_1";
    v.CheieSecundara = std::string(cheie) + "_2";
    v.NumeVariabila = nume;
    v.AtribuieSpecialID(special);
  };
  leaga(BazaDec2009, "BazaDec2009", "Conform grilei Decembrie 2009", 901);
  leaga(VechimeDec2009, "VechimeDec2009", "Vechime dec 2009", 902);
  leaga(CompensareTranzitorie, "CompensareTranzitorie", "Compensare tranzitorie", 904);
  CompensareTranzitorie.VariabilaTimpLucrat = c["TimpLucrat"];
  for (int k = 0; k < 5; ++k) SporuriDec2009[k].AtribuieSpecialID(802 + k);
  GrilaIan2010.Pachet = this;
  GrilaIan2010.AtribuieSpecialID(903);
}

}  // namespace calculation
