/*
 * Plans the statement's columns for hours and their amounts, and computes the amounts.
 * PlanificaColoaneOre sorts the configured entries into separate columns and groups under a shared
 * total, and the caption functions build their headings. For an amount, TSporUtilizator_SumaOre
 * multiplies the monthly salary by the hours, divides by BazaOre, adds the share of the applicable
 * bonuses through CotaSpor and rounds once in RotunjesteSumaOre. Until that last step amounts are
 * kept in ten-thousandths, so the scales of these functions must change together.
 */
#include "calculation/ColoaneOre.h"

#include <QString>
#include <algorithm>
#include <string>

#include "data/Angajat.h"
#include "data/Functii.h"
#include "data/ImgCollection.h"
#include "data/LimiteCampuri.h"
#include "data/Sporuri.h"
#include "platform/SystemFacts.h"

namespace calculation {

namespace {

// Lowercases through Unicode text, so that accented letters fold too, which a byte-wise conversion
// would miss.
AnsiString Mici(const AnsiString& s) { return platform::ToAnsi(platform::FromAnsi(s).toLower()); }

}  // namespace

// Members are stored as positions in intrari, so the plan holds good as long as that vector keeps
// its order. Entries without a column name get no column and join no total.
TPlanOre PlanificaColoaneOre(const std::vector<TIntrareOre>& intrari) {
  TPlanOre plan;
  std::vector<AnsiString> chei;
  for (int k = 0; k < static_cast<int>(intrari.size()); ++k) {
    const auto& e = intrari[k];
    if (e.DenumireColoana.empty()) continue;
    if (e.NumeColoanaTotalizatoare.empty()) {
      plan.Separate.push_back(k);
      continue;
    }
    // Totals are matched regardless of case, while the heading keeps the spelling of the first
    // entry that named it.
    const AnsiString cheie = Mici(e.NumeColoanaTotalizatoare);
    int t = 0;
    while (t < static_cast<int>(chei.size()) && chei[t] != cheie) ++t;
    if (t == static_cast<int>(chei.size())) {
      chei.push_back(cheie);
      TPlanTotalOre total;
      total.Denumire = e.NumeColoanaTotalizatoare;
      // The id follows the order in which totals first appear: the first gets 9510, the second
      // 9511. Reordering the entries can therefore change the id of a total.
      total.SpecialId = 9510 + t;
      total.Umbrela1 = e.Umbrela1;
      total.Umbrela2 = e.Umbrela2;
      plan.Totaluri.push_back(total);
    }
    auto& total = plan.Totaluri[t];
    // A total keeps an umbrella heading while its members agree on it. Once cleared it stays
    // empty, since a later member can only match the empty text or clear it again.
    if (!total.Membri.empty()) {
      if (e.Umbrela1 != total.Umbrela1) total.Umbrela1.clear();
      if (e.Umbrela2 != total.Umbrela2) total.Umbrela2.clear();
    }
    total.Membri.push_back(k);
  }
  return plan;
}

// Without an umbrella the middle level is left out, so the heading has no empty level between two
// bars.
AnsiString CaptieNrOre(const TIntrareOre& e) {
  return e.Umbrela1.empty() ? "Nr. ore|" + e.DenumireColoana : "Nr. ore|" + e.Umbrela1 + "|" + e.DenumireColoana;
}

AnsiString CaptieSumaOre(const TIntrareOre& e, bool subTotal) {
  const AnsiString prefix = subTotal ? "Suma ore|" : "Suma|";
  return e.Umbrela1.empty() ? prefix + e.DenumireColoana : prefix + e.Umbrela1 + "|" + e.DenumireColoana;
}

// Modes 0 and 1 multiply by 100 while the others take cifra as it is: in mode 2 a cifra of 800
// gives the same divisor as a daily norm of 8 in mode 0. An unknown mode gives 0, which the caller
// turns into a zero amount.
int64_t BazaOre(int32_t mod, int64_t N, int32_t zileLucratoare, int32_t D, int32_t cifra) {
  switch (mod) {
    case 0:
      return N * zileLucratoare * 100;
    case 1:
      return N * D * 100;
    case 2:
      return static_cast<int64_t>(cifra) * zileLucratoare;
    case 3:
      return static_cast<int64_t>(cifra) * D;
    case 4:
      return cifra;
    default:
      return 0;
  }
}

// Here p is in hundredths of a percent, applied before the single rounding from the half up. With
// t = 1250000 and p = 2500, the product 15625000000 gives 156; with p = 0 the result is 125.
int64_t RotunjesteSumaOre(int64_t t, int32_t p) {
  if (p != 0) {
    const int64_t v = platform::CheckedMul(t, 10000 + static_cast<int64_t>(p));
    return v / 100000000 + (v % 100000000 >= 50000000 ? 1 : 0);
  }
  return t / 10000 + (t % 10000 >= 5000 ? 1 : 0);
}

// The included bonuses enlarge the base in list order, each calculated on the base already
// enlarged by those before it. A percent of 100000 means 10%: on 1250000, a 10% bonus including a
// 20% one first adds 250000, then returns 150000. The depth limit ends a simple cycle; the count
// shared through s stops one that branches.
int64_t CotaSpor(const TSursaCoteSpor& s, int i, int adancime, int64_t baza) {
  if (adancime > 100) return 0;
  if (++s.Cote > s.LimitaCote)
    throw platform::Exception(
        "Sporurile incluse unele in altele formeaza un ciclu prea ramificat: suma orelor nu poate fi calculata");
  const int64_t procent = s.Procent(i);
  if (procent < 0) return 0;
  for (int j = 0; j < s.NumarSporuri; ++j)
    if (s.Include(i, j)) baza = platform::CheckedAdd(baza, CotaSpor(s, j, adancime + 1, baza));
  const int64_t t = platform::CheckedMul(baza, procent);
  return t / 1000000 + (t % 1000000 >= 500000 ? 1 : 0);
}

namespace {

data::TAngajat& AngajatContext(TContextBaza* X) {
  if (!X) throw platform::Exception("X=nil");
  if (!X->Angajat) throw platform::Exception("X.Angajat=nil");
  return *X->Angajat;
}

std::string CampOre(int n) { return "UserPco" + std::to_string(n) + "NrOre"; }

const data::TFunctie* FunctiaNumita(const data::TListaFunctii* functii, const AnsiString& nume) {
  if (!functii) throw platform::Exception("Statul nu are lista de functii");
  for (int32_t i = 0; i < functii->NumarFunctii(); ++i)
    if (functii->GetFunctie(i)->Nume == nume) return functii->GetFunctie(i);
  throw platform::Exception(QStringLiteral("Functia %1 nu exista").arg(platform::FromAnsi(nume)));
}

// The loaded statement the employee belongs to, null for a record of none.
const data::IStatDePlata* StatulAngajatului(const data::TAngajat& a) {
  try {
    return &data::ImgCollectionArray(a.id_stat_de_plata());
  } catch (const platform::EListError&) {
    return nullptr;
  }
}

}  // namespace

int64_t TSporUtilizator_NrOre::GetValoare(TContextBaza* X) {
  return AngajatContext(X).Inregistrare()->GetIntegerByName(CampOre(IndexPco));
}

void TSporUtilizator_NrOre::VarModifica(int32_t, int32_t ValNou, TContextBaza* X) {
  // A value the employee list's file cannot keep is refused before it is stored.
  data::VerificaCampulTastat("TAngajat", CampOre(IndexPco), AngajatContext(X).Inregistrare()->GetNume1(), ValNou);
  AngajatContext(X).Inregistrare()->SetIntegerByName(CampOre(IndexPco), ValNou);
}

// A missing base employment gives 0 hours, hence a zero amount, but a position name absent from
// the list throws.
int64_t TSporUtilizator_SumaOre::OreZilnice(data::TAngajat& a, const data::TListaFunctii* functii) const {
  switch (a.TipIncadrareEfectiv()) {
    case data::tiDidactica:
    case data::tiDidacticaCompletata:
    case data::tiDidacticaSecondata:
    case data::tiDidacticaComletataSecondata: {
      const auto* baza = a.GetFunctiaDidacticaBaza();
      if (!baza) return 0;
      return FunctiaNumita(functii, baza->NumeFunctie())
          ->Norma(a.Vechime()->VechimeInInvatamant(), a.Inregistrare()->GetGradDidactic1());
    }
    case data::tiNondidactica:
    case data::tiNondidacticaSecondata: {
      const auto* baza = a.GetFunctiaNondidacticaBaza();
      if (!baza) return 0;
      const auto* f = dynamic_cast<const data::TFunctieNondidactica*>(FunctiaNumita(functii, baza->NumeFunctie()));
      return f ? f->Ore : 0;
    }
    default:
      return 0;
  }
}

int64_t TSporUtilizator_SumaOre::GetValoare(TContextBaza* X) {
  data::TAngajat& a = AngajatContext(X);
  if (!Ore || !SalarLunar) throw platform::Exception("Suma orelor nu are variabilele ei");
  const int64_t h = ValoareaVariabilei(Ore, X);
  int64_t s;
  {
    // The hourly rate rests on the whole month's salary. The flag belongs to the shared context,
    // so it is restored on failure too, or later variables would be evaluated with it.
    const bool vechi = X->LunaIntreaga;
    X->LunaIntreaga = true;
    try {
      s = ValoareaVariabilei(SalarLunar, X);
    } catch (...) {
      X->LunaIntreaga = vechi;
      throw;
    }
    X->LunaIntreaga = vechi;
  }
  // The positions and bonuses of the employee's own statement, which follow a
  // re-reading of its data files; for a record of no loaded statement, the
  // lists the rebuild gave.
  const data::IStatDePlata* stat = StatulAngajatului(a);
  const data::TListaFunctii* functii = stat && stat->ListaFunctii() ? stat->ListaFunctii() : Functii;
  const data::TListaSporuri* lista = stat && stat->ListaSporuri() ? stat->ListaSporuri() : Sporuri;
  // Scaling before the division keeps four decimals. For a salary of 2100, h = 1000 and a divisor
  // of 8 x 21 x 100 = 16800, t becomes 1250000, that is 125.
  int64_t t = platform::CheckedMul(platform::CheckedMul(s, h), 10000);
  // The norm is looked up just for the modes that use it, so a missing position does not stop the
  // others.
  const int64_t N = ModStabilireNrOre <= 1 ? OreZilnice(a, functii) : 0;
  const int64_t d =
      BazaOre(ModStabilireNrOre, N, ZileLucratoare, platform::DaysInMonth(Anul, Luna), CifraStabilireNrOre);
  if (d == 0) return 0;
  t = platform::CheckedDiv(t, d);
  // The bonuses that apply to this entry, each on the employment that carries it.
  TSursaCoteSpor sursa;
  // Without a list the count is 0, so the lambdas below, which dereference lista, are not called.
  sursa.NumarSporuri = lista ? lista->NumarSporuri() : 0;
  const auto tip = a.TipIncadrareEfectiv();
  const data::TSporuriIncadrare* incadrare = nullptr;
  // Relies on the teaching types coming first in the enumeration; the casts in metoda repeat this
  // test and must stay in step with it.
  if (tip <= data::tiDidacticaComletataSecondata)
    incadrare = a.GetFunctiaDidacticaBaza();
  else if (tip == data::tiNondidactica || tip == data::tiNondidacticaSecondata)
    incadrare = a.GetFunctiaNondidacticaBaza();
  const std::string seAplica = "UserPco" + std::to_string(IndexPco) + "SeAplicaLa";
  auto metoda = [&](int i) -> const data::TMetodaCalculSpor* {
    if (!incadrare) return nullptr;
    const data::TSpor* spor = lista->GetSpor(i);
    if (!spor->Inregistrare()->GetBooleanByName(seAplica)) return nullptr;
    const int32_t k = incadrare->PozitiaSporului(i);
    if (k < 0) return nullptr;
    const int32_t v = tip <= data::tiDidacticaComletataSecondata
                          ? static_cast<const data::TIncadrareDidacticaSimpla*>(incadrare)->GetVariantaSpor(k)
                          : static_cast<const data::TIncadrareNondidactica*>(incadrare)->GetVariantaSpor(k);
    if (v < 0 || v >= static_cast<int32_t>(spor->Variante.size())) return nullptr;
    return spor->Variante[v].get();
  };
  // -1 marks a bonus that does not apply; a method that is not a percentage gives 0 and so adds
  // nothing.
  sursa.Procent = [&](int i) -> int64_t {
    const auto* m = metoda(i);
    if (!m) return -1;
    const auto* p = dynamic_cast<const data::TMetodaCalculSporProcent*>(m);
    return p ? p->InregistrareProcent()->GetProcent1() : 0;
  };
  sursa.Include = [&](int i, int j) {
    const auto* m = metoda(i);
    if (!m) return false;
    const AnsiString& nume = lista->GetSpor(j)->Inregistrare()->GetNumeSpor1();
    return std::find(m->ListaSporuriIncluse.begin(), m->ListaSporuriIncluse.end(), nume) !=
           m->ListaSporuriIncluse.end();
  };
  int64_t adaos = 0;
  // Every bonus starts from the same t, so bonuses compound only where one includes another.
  for (int i = 0; i < sursa.NumarSporuri; ++i) adaos = platform::CheckedAdd(adaos, CotaSpor(sursa, i, 0, t));
  t = platform::CheckedAdd(t, adaos);
  return RotunjesteSumaOre(t, SporSuplimentarColoana);
}

int64_t TSporUtilizator_Total::GetValoare(TContextBaza* X) {
  int64_t r = 0;
  for (const auto& m : Membri)
    if (TVariabila* v = m->get()) r = platform::CheckedAdd(r, ValoareaVariabilei(v, X));
  return r;
}

}  // namespace calculation
