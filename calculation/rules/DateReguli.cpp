/*
 * Reads the configuration record and the bonus list through their getters and fills the rules' own
 * structs and vectors, so that the rules work on plain values. The vectors keep the source order,
 * so an index into one is also the bonus's index in the list. SporConfigurat differs: it reads
 * nothing until the function it returns is called.
 */
#include "calculation/rules/DateReguli.h"

#include <algorithm>
#include <type_traits>
#include <typeinfo>

#include "data/Configurare.h"
#include "data/Sporuri.h"

namespace calculation {

TSetariCompensare SetariCompensare(const data::TStructuraConfigurare& Configurare) {
  const auto* r = Configurare.Inregistrare();
  TSetariCompensare c;
  c.Maschez829 = r->GetMaschez8291();
  c.CompensareaDupaBrut = r->GetCompensareaDupaBrut1();
  c.DataCalculSalarii = r->GetDataCalculSalarii1();
  c.CoeficientCompensare = r->GetCoeficientCompensare1();
  return c;
}

TSetariReferinta SetariReferinta(const data::TStructuraConfigurare& Configurare) {
  const auto* r = Configurare.Inregistrare();
  TSetariReferinta s;
  s.ReferintaDidactici = r->GetReferintaDidactici1();
  s.MetodaRotunjire = r->GetMetodaRotunjire1();
  s.RotunjescLa = r->GetRotunjescLa1();
  s.SalarMinimProfesori = r->GetSalarMinimProfesori1();
  s.RotunjireNormala = r->GetRotunjireNormala1();
  s.CalculezInRON = r->GetCalculezInRON1();
  s.RONcompatibilROL = r->GetRONcompatibilROL1();
  s.NuRetinCasLaPlataCuOra = r->GetNuRetinCasLaPlataCuOra1();
  s.AfisezBifaPentruReducere15procente = r->GetAfisezBifaPentruReducere15procente1();
  s.MetodaReducere15procente = r->GetMetodaReducere15procente1();
  return s;
}

std::vector<TCategorieVechime> CategoriiVechime(const data::TStructuraConfigurare& Configurare) {
  // The stored count is forced into 0..kMaxCategorii, so the loop stays within the categories
  // kept: 35 gives 30, and -1 gives an empty vector.
  const int n =
      std::clamp<int>(Configurare.Inregistrare()->GetNumarCategorii1(), 0, data::TStructuraConfigurare::kMaxCategorii);
  std::vector<TCategorieVechime> v;
  v.reserve(n);
  // Categories are numbered from 1, so category 1 lands in v[0].
  for (int rand = 1; rand <= n; ++rand) {
    const data::TCategorieVechime& c = Configurare.CategorieVechime(rand);
    v.push_back({c.DeLa, c.PinaLa, c.Valoare});
  }
  return v;
}

std::vector<TSporConcediu> SporuriConcediu(const data::TListaSporuri& Sporuri) {
  // Sized beforehand because the overload assigns by index and does not append; a negative count
  // gives an empty vector.
  std::vector<TSporConcediu> v(static_cast<size_t>(std::max<int32_t>(Sporuri.NumarSporuri(), 0)));
  SporuriConcediu(Sporuri, v);
  return v;
}

// v must hold at least NumarSporuri() elements, as the index is not checked; elements past that
// count keep their old values.
void SporuriConcediu(const data::TListaSporuri& Sporuri, std::span<TSporConcediu> v) {
  for (int32_t i = 0; i < Sporuri.NumarSporuri(); ++i) {
    const auto* r = Sporuri.GetSpor(i)->Inregistrare();
    v[static_cast<size_t>(i)] = {r->GetSalarDeBaza1(), r->GetSporulSeAcordaLaConcediulDeOdiha1(),
                                 r->GetClasificareIan20101()};
  }
}

std::vector<TSporPensie> SporuriPensie(const data::TListaSporuri& Sporuri) {
  std::vector<TSporPensie> v;
  for (int32_t i = 0; i < Sporuri.NumarSporuri(); ++i) {
    const auto* r = Sporuri.GetSpor(i)->Inregistrare();
    v.push_back({r->GetSalarDeBaza1(), r->GetContributiiSociale1()});
  }
  return v;
}

// The list is captured by reference, so it must outlive the returned function; each call searches
// the list as it then stands.
std::function<bool(const AnsiString&)> SporConfigurat(const data::TListaSporuri& Sporuri) {
  return [&Sporuri](const AnsiString& Nume) { return Sporuri.SporDupaNume(Nume) != nullptr; };
}

}  // namespace calculation
