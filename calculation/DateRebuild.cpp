#include "calculation/DateRebuild.h"

#include <QFile>

#include "data/Configurare.h"
#include "data/Functii.h"
#include "data/Sporuri.h"
#include "data/ValueStream.h"
#include "platform/Exceptions.h"
#include "platform/SafeFs.h"

namespace calculation {

namespace {

AnsiString Taiat(AnsiString s) {
  const auto a = s.find_first_not_of(' ');
  if (a == AnsiString::npos) return {};
  const auto b = s.find_last_not_of(' ');
  return s.substr(a, b - a + 1);
}

}  // namespace

void CompleteazaDateRebuild(TDateRebuild& d, const data::TStructuraConfigurare* cfg, const data::TListaSporuri* sporuri,
                            const data::TListaRetineriDB* retineri) {
  if (cfg) {
    const auto* r = cfg->Inregistrare();
    d.CalculezSalarInOre = r->GetBooleanByName("CalculezSalarInOre");
    d.CalculezAutomatDPCO = r->GetBooleanByName("CalculezAutomatDPCO");
    d.PCOCompensat = r->GetBooleanByName("PCOCompensat");
    d.AfisezSporPCO = r->GetBooleanByName("AfisezSporPCO");
    d.AfisezProcentSporPCO = r->GetBooleanByName("AfisezProcentSporPCO");
    d.DataCalculSalarii = r->GetIntegerByName("DataCalculSalarii");
    d.Maschez829 = r->GetBooleanByName("Maschez829");
    d.CompensareaDupaBrut = r->GetBooleanByName("CompensareaDupaBrut");
    d.CoeficientContributieCas = r->GetIntegerByName("CoeficientContributieCas");
    d.ProcentCAS = d.CoeficientContributieCas;  // the social-insurance rate is the configuration's
    d.FolosescRestDePlataNumerarSiRestDePlataCont = r->GetBooleanByName("FolosescRestDePlataNumerarSiRestDePlataCont");
    for (int n = 1; n <= 4; ++n) {
      const std::string p = "Dif" + std::to_string(n);
      auto& dif = d.Diferente4[n - 1];
      dif.Denumire = r->GetStringByName(p + "Denumire");
      dif.RetinImpozit = r->GetBooleanByName(p + "RetinImpozit");
      dif.RetinSomaj = r->GetBooleanByName(p + "RetinSomaj");
      dif.RetinSanatate = r->GetBooleanByName(p + "RetinSanatate");
      dif.RetinPensii = r->GetBooleanByName(p + "RetinPensii");
    }
    auto& r319 = d.Lg319;
    r319.Luna = r->GetIntegerByName("Lg319_auto_luna");
    r319.Anul = r->GetIntegerByName("Lg319_auto_anul");
    r319.Procent = r->GetIntegerByName("Lg319_auto_procent");
    r319.ExcludCas = r->GetBooleanByName("Lg319_auto_exclud_cas");
    r319.ExclusFSalarii = r->GetBooleanByName("Lg319_auto_exclus_fsalarii");
    r319.ExclusPrime = r->GetBooleanByName("Lg319_auto_exclus_prime");
    r319.ExclusSumaPre = r->GetBooleanByName("Lg319_auto_exclus_suma_pre");
    r319.ExclusOreSuplimentare = r->GetBooleanByName("Lg319_auto_exclus_ore_suplimentare");
    for (int n = 1; n <= 4; ++n)
      r319.ExclusSumeUtilizator[n - 1] = r->GetBooleanByName("Lg319_auto_exclus_sume_utilizator_" + std::to_string(n));
    d.OreUtilizator.clear();
    for (int n = 1; n <= 20; ++n) {
      const std::string p = "UserPco" + std::to_string(n);
      TIntrareOre e;
      e.Index = n;
      e.DenumireColoana = Taiat(r->GetStringByName(p + "DenumireColoana"));
      e.NumeColoanaTotalizatoare = Taiat(r->GetStringByName(p + "NumeColoanaTotalizatoare"));
      e.Umbrela1 = Taiat(r->GetStringByName(p + "Umbrela1"));
      e.Umbrela2 = Taiat(r->GetStringByName(p + "Umbrela2"));
      e.ModStabilireNrOre = r->GetIntegerByName(p + "ModStabilireNrOre");
      e.CifraStabilireNrOre = r->GetIntegerByName(p + "CifraStabilireNrOre");
      e.SporSuplimentarColoana = r->GetIntegerByName(p + "SporSuplimentarColoana");
      d.OreUtilizator.push_back(std::move(e));
    }
  }
  if (sporuri) {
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
      d.Retineri.push_back({r->GetNumeleRetinerii1(), r->GetDedusDinImpozit1(),
                            r->GetModDeCalcul1() == data::crValoareFixa && r->GetValoriFixeDistincte1(),
                            r->GetAsociat1()});
    }
  }
}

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
  d.ListaSporuri = nullptr;  // read here only
  // The positions close the file: read them only to see it end there.
  data::TListaFunctii::CreateFromReader(r);
  return r.BytesLeft() <= 0;
}

}  // namespace calculation
