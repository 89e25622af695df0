/*
 * Copies configuration, bonus and deduction records into the plain structure the column rebuild
 * works from. CompleteazaDateRebuild does the copying from objects already loaded, while
 * CitesteDateRebuild first reads those objects from a file and then hands them over. The numbered
 * configuration fields are reached through tables of accessor pointers, so one loop body serves
 * every numbered entry. The bonus list is also kept as a borrowed pointer, which ties the filled
 * structure to that list's lifetime.
 */
#include "calculation/DateRebuild.h"

#include <QFile>
#include <iterator>

#include "data/Configurare.h"
#include "data/Functii.h"
#include "data/Sporuri.h"
#include "data/ValueStream.h"
#include "platform/Exceptions.h"
#include "platform/SafeFs.h"

namespace calculation {

namespace {

// Strips spaces at both ends and keeps inner ones; tabs are not touched. For "  Ore CO " a is 2
// and b is 7, so six characters from position 2 remain: "Ore CO". Empty or all-space text gives an
// empty string.
AnsiString Taiat(AnsiString s) {
  const auto a = s.find_first_not_of(' ');
  if (a == AnsiString::npos) return {};
  const auto b = s.find_last_not_of(' ');
  return s.substr(a, b - a + 1);
}

using TCfg = data::ITTStructuraConfigurareV2_Ver1;
using TText = const AnsiString& (TCfg::*)() const;
using TBool = const bool& (TCfg::*)() const;
using TIntreg = const int32_t& (TCfg::*)() const;

// The fields of the four user differences, in their order.
struct TCampuriDiferenta {
  // The initialisers in the macro below are positional, so the member order here must match the
  // accessor order there. The four flags share one pointer type, and the compiler would accept
  // them swapped.
  TText Denumire;
  TBool RetinImpozit, RetinSomaj, RetinSanatate, RetinPensii;
};
// N is pasted into the middle of the accessor name and the final 1 belongs to the name itself: N =
// 2 gives GetDif2Denumire1.
#define QUENDEL_CAMPURI_DIFERENTA(N)                                                             \
  TCampuriDiferenta {                                                                            \
    &TCfg::GetDif##N##Denumire1, &TCfg::GetDif##N##RetinImpozit1, &TCfg::GetDif##N##RetinSomaj1, \
        &TCfg::GetDif##N##RetinSanatate1, &TCfg::GetDif##N##RetinPensii1                         \
  }
// Position n holds the accessors of difference n + 1, the same shift as in Diferente4.
const TCampuriDiferenta kCampuriDiferente[4] = {QUENDEL_CAMPURI_DIFERENTA(1), QUENDEL_CAMPURI_DIFERENTA(2),
                                                QUENDEL_CAMPURI_DIFERENTA(3), QUENDEL_CAMPURI_DIFERENTA(4)};
#undef QUENDEL_CAMPURI_DIFERENTA

// The fields of the twenty user hour-bonus entries, in their order.
struct TCampuriOre {
  // Also filled by position: the four texts share a type, as do the three integers, so a changed
  // order would compile and mix up the fields.
  TText DenumireColoana, NumeColoanaTotalizatoare, Umbrela1, Umbrela2;
  TIntreg ModStabilireNrOre, CifraStabilireNrOre, SporSuplimentarColoana;
};
// For N = 12 the first Umbrela accessor becomes GetUserPco12Umbrela11: the entry number, then the
// field's own number, then the final 1 of the name.
#define QUENDEL_CAMPURI_ORE(N)                                                                                      \
  TCampuriOre {                                                                                                     \
    &TCfg::GetUserPco##N##DenumireColoana1, &TCfg::GetUserPco##N##NumeColoanaTotalizatoare1,                        \
        &TCfg::GetUserPco##N##Umbrela11, &TCfg::GetUserPco##N##Umbrela21, &TCfg::GetUserPco##N##ModStabilireNrOre1, \
        &TCfg::GetUserPco##N##CifraStabilireNrOre1, &TCfg::GetUserPco##N##SporSuplimentarColoana1                   \
  }
// The length of this table sets how many hour entries are produced; the loop that reads it takes
// its bound from std::size.
const TCampuriOre kCampuriOre[20] = {
    QUENDEL_CAMPURI_ORE(1),  QUENDEL_CAMPURI_ORE(2),  QUENDEL_CAMPURI_ORE(3),  QUENDEL_CAMPURI_ORE(4),
    QUENDEL_CAMPURI_ORE(5),  QUENDEL_CAMPURI_ORE(6),  QUENDEL_CAMPURI_ORE(7),  QUENDEL_CAMPURI_ORE(8),
    QUENDEL_CAMPURI_ORE(9),  QUENDEL_CAMPURI_ORE(10), QUENDEL_CAMPURI_ORE(11), QUENDEL_CAMPURI_ORE(12),
    QUENDEL_CAMPURI_ORE(13), QUENDEL_CAMPURI_ORE(14), QUENDEL_CAMPURI_ORE(15), QUENDEL_CAMPURI_ORE(16),
    QUENDEL_CAMPURI_ORE(17), QUENDEL_CAMPURI_ORE(18), QUENDEL_CAMPURI_ORE(19), QUENDEL_CAMPURI_ORE(20)};
#undef QUENDEL_CAMPURI_ORE

}  // namespace

// The three sources are independent, so a caller may refresh one part by passing null for the
// others. The lists are cleared before they are refilled, so a repeated call replaces entries
// instead of appending to them.
void CompleteazaDateRebuild(TDateRebuild& d, const data::TStructuraConfigurare* cfg, const data::TListaSporuri* sporuri,
                            const data::TListaRetineriDB* retineri) {
  if (cfg) {
    // Each field read by its own accessor: the configuration has one record
    // kind, whose fields the names below are.
    const auto* r = cfg->Inregistrare();
    d.CalculezSalarInOre = r->GetCalculezSalarInOre1();
    d.CalculezAutomatDPCO = r->GetCalculezAutomatDPCO1();
    d.PCOCompensat = r->GetPCOCompensat1();
    d.AfisezSporPCO = r->GetAfisezSporPCO1();
    d.AfisezProcentSporPCO = r->GetAfisezProcentSporPCO1();
    d.DataCalculSalarii = r->GetDataCalculSalarii1();
    d.Maschez829 = r->GetMaschez8291();
    d.CompensareaDupaBrut = r->GetCompensareaDupaBrut1();
    d.CoeficientContributieCas = r->GetCoeficientContributieCas1();
    d.ProcentCAS = d.CoeficientContributieCas;  // the social-insurance rate is the configuration's
    d.FolosescRestDePlataNumerarSiRestDePlataCont = r->GetFolosescRestDePlataNumerarSiRestDePlataCont1();
    for (int n = 0; n < 4; ++n) {
      const TCampuriDiferenta& f = kCampuriDiferente[n];
      auto& dif = d.Diferente4[n];
      dif.Denumire = (r->*f.Denumire)();
      dif.RetinImpozit = (r->*f.RetinImpozit)();
      dif.RetinSomaj = (r->*f.RetinSomaj)();
      dif.RetinSanatate = (r->*f.RetinSanatate)();
      dif.RetinPensii = (r->*f.RetinPensii)();
    }
    auto& r319 = d.Lg319;
    r319.Luna = r->GetLg319_auto_luna1();
    r319.Anul = r->GetLg319_auto_anul1();
    r319.Procent = r->GetLg319_auto_procent1();
    r319.ExcludCas = r->GetLg319_auto_exclud_cas1();
    r319.ExclusFSalarii = r->GetLg319_auto_exclus_fsalarii1();
    r319.ExclusPrime = r->GetLg319_auto_exclus_prime1();
    r319.ExclusSumaPre = r->GetLg319_auto_exclus_suma_pre1();
    r319.ExclusOreSuplimentare = r->GetLg319_auto_exclus_ore_suplimentare1();
    // The user sums count from 1 in the accessor names and from 0 in the array: the accessor
    // ending in _11 is sum 1 and goes to position 0.
    r319.ExclusSumeUtilizator[0] = r->GetLg319_auto_exclus_sume_utilizator_11();
    r319.ExclusSumeUtilizator[1] = r->GetLg319_auto_exclus_sume_utilizator_21();
    r319.ExclusSumeUtilizator[2] = r->GetLg319_auto_exclus_sume_utilizator_31();
    r319.ExclusSumeUtilizator[3] = r->GetLg319_auto_exclus_sume_utilizator_41();
    d.OreUtilizator.clear();
    d.OreUtilizator.reserve(std::size(kCampuriOre));
    // n runs from 1 because it is stored as the entry's Index; the table is read at n - 1. An
    // entry is added even when its texts are empty, so Index is always the position plus one.
    for (int n = 1; n <= static_cast<int>(std::size(kCampuriOre)); ++n) {
      const TCampuriOre& f = kCampuriOre[n - 1];
      TIntrareOre e;
      e.Index = n;
      e.DenumireColoana = Taiat((r->*f.DenumireColoana)());
      e.NumeColoanaTotalizatoare = Taiat((r->*f.NumeColoanaTotalizatoare)());
      e.Umbrela1 = Taiat((r->*f.Umbrela1)());
      e.Umbrela2 = Taiat((r->*f.Umbrela2)());
      e.ModStabilireNrOre = (r->*f.ModStabilireNrOre)();
      e.CifraStabilireNrOre = (r->*f.CifraStabilireNrOre)();
      e.SporSuplimentarColoana = (r->*f.SporSuplimentarColoana)();
      d.OreUtilizator.push_back(std::move(e));
    }
  }
  if (sporuri) {
    // Only the pointer is kept: the caller's list must outlive its use through `d`, or the pointer
    // must be reset as CitesteDateRebuild does.
    d.ListaSporuri = sporuri;
    d.Sporuri.clear();
    for (int32_t i = 0; i < sporuri->NumarSporuri(); ++i) {
      const auto* r = sporuri->GetSpor(i)->Inregistrare();
      d.Sporuri.push_back({r->GetNumeSpor1(), r->GetSalarDeBaza1(), r->GetSalarOug1231(), r->GetContributiiSociale1(),
                           r->GetVreauProcentInStatulDePlata1(), r->GetAsimilatClasei1(), r->GetClasificareIan20101()});
    }
  }
  if (retineri) {
    d.Retineri.clear();
    for (int32_t j = 0; j < retineri->Count(); ++j) {
      const auto* r = retineri->GetRetinere(j)->Inregistrare();
      // The third value is true only when the deduction is of the fixed-value mode and its
      // distinct-values flag is set; the flag alone, under another mode, gives false.
      d.Retineri.push_back({r->GetNumeleRetinerii1(), r->GetDedusDinImpozit1(),
                            r->GetModDeCalcul1() == data::crValoareFixa && r->GetValoriFixeDistincte1(),
                            r->GetAsociat1()});
    }
  }
}

// The sections are read in sequence from one reader, so their order must follow the file's. `d` is
// first changed after three of them are read: an exception before that leaves it as it was, one
// while reading the positions leaves it filled.
bool CitesteDateRebuild(const QString& salarBinNativ, TDateRebuild& d) {
  QFile f;
  if (!platform::OpenForReading(f, salarBinNativ))
    throw platform::EFOpenError(QStringLiteral("Nu pot deschide %1").arg(salarBinNativ));
  data::TReader r(f, 1024);
  data::TListaSporuri sporuri;
  sporuri.LoadFromReader(r);
  auto retineri = data::TListaRetineriDB::CreateFromReader(r);
  auto cfg = data::TStructuraConfigurare::CreateFromReader(r, 0);
  CompleteazaDateRebuild(d, cfg.get(), &sporuri, retineri.get());
  // The list is a local of this function, so the pointer would dangle after the return; the copied
  // entries in d.Sporuri remain.
  d.ListaSporuri = nullptr;  // read here only
  // The positions close the file: read them only to see it end there.
  data::TListaFunctii::CreateFromReader(r);
  return r.BytesLeft() <= 0;
}

}  // namespace calculation
