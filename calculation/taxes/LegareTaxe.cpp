#include "calculation/taxes/LegareTaxe.h"

#include "calculation/CatalogVariabile.h"
#include "calculation/taxes/Aritmetica.h"
#include "calculation/taxes/Contributii.h"
#include "calculation/taxes/Impozit.h"
#include "calculation/taxes/ZileSiPrestatii.h"
#include "data/Configurare.h"
#include "data/StatementServices.h"

namespace calculation::taxes {

namespace {

void Verifica(TContextBaza* X) {
  if (!X) throw platform::Exception("X=nil");
  if (!X->Angajat) throw platform::Exception("X.Angajat=nil");
}

int64_t Camp(TContextBaza* X, const char* camp) {
  Verifica(X);
  const TCampuriAngajat& c = CampuriAngajat();
  if (!c.Citeste) throw platform::Exception("X.Angajat=nil");
  return c.Citeste(X->Angajat, camp);
}

bool Bifa(TContextBaza* X, const char* camp) { return Camp(X, camp) != 0; }

void ScrieCamp(TContextBaza* X, const char* camp, int32_t v) {
  Verifica(X);
  const TCampuriAngajat& c = CampuriAngajat();
  if (!c.Scrie) throw platform::Exception("X.Angajat=nil");
  c.Scrie(X->Angajat, camp, v);
}

const data::ITTStructuraConfigurareV2_Ver1& Cfg() {
  const data::TStructuraConfigurare* cfg = data::StatulCurent().Configurare();
  if (!cfg) throw platform::Exception("Configurarea statului curent lipseste");
  return *cfg->Inregistrare();
}

int32_t An() { return data::LunaCurentaStatuluiCurent().An(); }
int32_t YM() { return An() * 100 + data::LunaCurentaStatuluiCurent().Luna(); }
int64_t Z() { return data::LunaCurentaStatuluiCurent().ZileLucratoare(); }

TVariabila* Var(const TCatalogVariabile& c, const char* nume) {
  TVariabila* v = c.Variabila(nume);
  if (!v) throw platform::Exception(QStringLiteral("Nu gasesc variabila %1").arg(QString::fromLatin1(nume)));
  return v;
}

// Binds only slots the catalogue has, so a renamed variable shows up as an
// unfilled slot rather than a dead handler.
template <typename Harta, typename F>
void Leaga(Harta& h, const char* variabila, uint32_t ev, F f) {
  auto it = h.find(CheieHandler(variabila, ev));
  if (it != h.end()) it->second = f;
}

}  // namespace

void LeagaTaxe(TCatalogVariabile& c) {
  auto V = [&c](const char* nume, TContextBaza* X) { return Var(c, nume)->GetValoare(X); };
  auto& val = c.Handlere.Valoare;
  auto& fwd = c.Handlere.Forward;

  // Forwarding.
  Leaga(fwd, "SomajUniversal", kEvForward, [&c](TVariabila*, TContextBaza* X) {
    Verifica(X);
    return Var(c, SomajUniversal(Bifa(X, "ConcediuMaternitate"), Cfg().GetRetin1si5Alba1(),
                                 static_cast<int32_t>(Camp(X, "TipIncadrare"))));
  });
  Leaga(fwd, "PensieSuplimentaraUniversala", kEvForward, [&c](TVariabila*, TContextBaza* X) {
    if (Cfg().GetDataCalculSalarii1() > 0) return Var(c, "ContributieCASTransfer");
    Verifica(X);
    return Var(c, PensieSuplimentaraUniversala(0, Bifa(X, "ConcediuMaternitate"), Cfg().GetRetin1si5Alba1(),
                                               static_cast<int32_t>(Camp(X, "TipIncadrare"))));
  });
  Leaga(fwd, "BazaCalculCASS", kEvForward, [&c](TVariabila*, TContextBaza* X) {
    return Var(c, BazaCalculCASS(static_cast<int32_t>(Camp(X, "TipIncadrare"))));
  });
  Leaga(fwd, "RestDePlataHook", kEvForward,
        [&c](TVariabila*, TContextBaza* X) { return Var(c, RestDePlataHook(Bifa(X, "ImpozitatAici"))); });
  Leaga(fwd, "R1", kEvForward, [&c, V](TVariabila*, TContextBaza* X) {
    return Var(c, R1(V("RestDePlataHook", X), Bifa(X, "AreContPersonal")));
  });
  Leaga(fwd, "R2", kEvForward, [&c, V](TVariabila*, TContextBaza* X) {
    return Var(c, R2(V("RestDePlataHook", X), Bifa(X, "AreContPersonal")));
  });

  // Display names of the transfer variables.
  const char* const nume[][2] = {{"SomajUniversalTransfer", "SomajUniversal"},
                                 {"PensieSuplimentaraUniversalaTransfer", "PensieSuplimentaraUniversala"},
                                 {"CASSTransfer", "CASS"},
                                 {"DeducereaPersonalaSuplimentaraTransfer", "DeducereaPersonalaSuplimentara"},
                                 {"VenitImpozabilTransfer", "VenitImpozabil"}};
  for (const auto& n : nume) {
    const char* tinta = n[1];
    Leaga(c.Handlere.Nume, n[0], kEvNume,
          [&c, tinta](TVariabila*, TContextBaza* X) { return Var(c, tinta)->GetNume(X); });
  }

  // Constants.
  Leaga(val, "ZeroConstant", kEvValoare, [](TVariabila*, TContextBaza*) -> int64_t { return 0; });
  Leaga(val, "Constant15", kEvValoare, [](TVariabila*, TContextBaza*) { return Constant15(An()); });
  Leaga(val, "Constanta1", kEvValoare,
        [](TVariabila*, TContextBaza* X) -> int64_t { return Bifa(X, "Fara1procent") ? 0 : 1; });

  // Contributions.
  auto zile = [V](TContextBaza* X) {
    return Adun(Adun(V("TimpLucrat", X), V("ConcediiMedicale", X)), V("ConcediiOdihna", X));
  };
  Leaga(val, "SomajComplicat", kEvValoare, [V, zile](TVariabila*, TContextBaza* X) {
    return SomajComplicat(V("BazaDeCalculSomajComplicat", X), V("Constanta1", X), zile(X), Z(), YM());
  });
  Leaga(val, "PensieSuplimentaraSimpla", kEvValoare, [V, zile](TVariabila*, TContextBaza* X) {
    return PensieSuplimentara(V("BazaDeCalculPensiaSuplimentaraSimpla", X), Bifa(X, "Fara5procente"), zile(X), Z());
  });
  Leaga(val, "PensieComplicata", kEvValoare, [V, zile](TVariabila*, TContextBaza* X) {
    return PensieSuplimentara(V("BazaDeCalculPensieComplexa", X), Bifa(X, "Fara5procente"), zile(X), Z());
  });
  Leaga(val, "SumaContributiilorSociale", kEvValoare, [V](TVariabila*, TContextBaza* X) {
    const int32_t data = Cfg().GetDataCalculSalarii1();
    return SumaContributiilorSociale(data, data > 0 ? V("ContributieCASTransfer", X) : 0,
                                     data > 0 ? 0 : V("PensieSuplimentaraUniversalaTransfer", X),
                                     V("SomajUniversalTransfer", X), V("CASSTransfer", X));
  });
  Leaga(val, "TotalVenitAsigurat", kEvValoare,
        [V](TVariabila*, TContextBaza* X) { return V("BazaCalculContributieCAS", X); });
  Leaga(val, "CompensareVenitAsigurat", kEvValoare, [V](TVariabila*, TContextBaza* X) -> int64_t {
    if (!Cfg().GetCompensareaDupaBrut1()) return 0;
    return CompensareVenitAsigurat(true, V("TotalVenitAsigurat", X));
  });
  Leaga(val, "VenitAsigurat", kEvValoare, [V](TVariabila*, TContextBaza* X) {
    return Adun(V("TotalVenitAsigurat", X), V("CompensareVenitAsigurat", X));
  });
  auto brut = [V](TVariabila*, TContextBaza* X) {
    return BrutFaraCAS(V("TotalBrutDePlataTransfer", X), V("CASCopilTransfer", X), V("ConcediuCASTransfer", X));
  };
  Leaga(val, "BrutFaraCAS", kEvValoare, brut);
  Leaga(val, "BrutTotal", kEvValoare, [V](TVariabila*, TContextBaza* X) { return V("BrutFaraCAS", X); });
  Leaga(val, "BrutSanatate", kEvValoare, [V](TVariabila*, TContextBaza* X) { return V("BrutFaraCAS", X); });
  Leaga(val, "CumulPentruSomajDacaEsteCazul", kEvValoare, [V](TVariabila*, TContextBaza* X) -> int64_t {
    return Bifa(X, "RetinSomajDinCumul") ? V("CumulDeFunctiiScoalaDeBaza", X) : 0;
  });

  Leaga(val, "SomajSimplu", kEvValoare, [&c, V](TVariabila*, TContextBaza* X) {
    if (An() > 2007) {
      const int64_t dif = c.DiferenteFaraSomaj ? c.DiferenteFaraSomaj->GetValoare(X) : 0;
      return SomajSimplu2008(V("TotalBrutDePlataTransfer", X), dif, V("Constanta1", X), YM());
    }
    // The month's child-care option is not reachable from the engine yet.
    throw platform::Exception("Somajul dinainte de 2008 nu este disponibil");
  });
  Leaga(val, "BrutPensii", kEvValoare, [V](TVariabila*, TContextBaza* X) {
    const int64_t b = Cfg().GetCompensareaDupaBrut1() ? V("VenitAsigurat", X) : V("BazaCalculContributieCAS", X);
    return BrutPensii(b, Cfg().GetSalarMediuBrut1(), Bifa(X, "Fara5procente"));
  });
  Leaga(val, "ZileCMFondCAS", kEvValoare, [V](TVariabila*, TContextBaza* X) {
    return ZileCMFondCAS(V("ConcediiMedicale", X), V("ZileCMFondSalarii", X));
  });

  // Health-declaration data.
  Leaga(val, "CodFelPrestatii", kEvValoare, [](TVariabila*, TContextBaza* X) -> int64_t {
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
  const char* const bife[][2] = {{"ContractDeMuncaCuPerioadaDeterminata", "BifatContractDeMuncaTemporar"},
                                 {"SanatateApareInDeclaratie", "ApareInDeclaratieSanatate"},
                                 {"SanatateSolicitVigneta", "SolicitVigneta"},
                                 {"AmBifaFaraGarantareSalarii", "NuRetinGarantareSalarii"}};
  for (const auto& b : bife) {
    const char* camp = b[1];
    Leaga(val, b[0], kEvValoare, [camp](TVariabila*, TContextBaza* X) -> int64_t { return Bifa(X, camp) ? 1 : 0; });
  }

  // Tax and net pay.
  Leaga(val, "DeducereaPersonalaSuplimentara", kEvValoare, [](TVariabila*, TContextBaza* X) -> int64_t {
    if (An() >= 2005) return 0;
    Verifica(X);
    throw platform::Exception("Deducerea suplimentara dinainte de 2005 nu este disponibila");
  });
  Leaga(val, "VenitNet", kEvValoare, [&c, V](TVariabila*, TContextBaza* X) {
    TIntrareVenitNet in;
    in.DataCalculSalarii = Cfg().GetDataCalculSalarii1();
    in.VenitBrutCumulat = V("VenitBrutCumulat", X);
    if (in.DataCalculSalarii > 0) {
      in.ContributieCAS = V("ContributieCASTransfer", X);
      in.RetineriDeduseSiScazute = V("SumaRetineriDeduseSiScazute", X);
    } else {
      in.PensieSuplimentara = V("PensieSuplimentaraUniversalaTransfer", X);
    }
    in.Somaj = V("SomajUniversalTransfer", X);
    in.CASS = V("CASSTransfer", X);
    in.CheltuieliProfesionale = V("CheltuieliProfesionale", X);
    in.AreDiferente = X->GetAreDiferente();
    if (in.AreDiferente) in.CorectieSalarNet = Var(c, "SalarNetTransfer")->GetOverride(X);
    return VenitNet(in);
  });
  Leaga(val, "SalarNet", kEvValoare, [V](TVariabila*, TContextBaza* X) {
    const bool aici = Bifa(X, "ImpozitatAici"), alba = Cfg().GetRetin1si5Alba1();
    const bool ora = Bifa(X, "ImpozitezPlataCuOra");
    const int64_t brut = V("TotalBrutDePlataTransfer", X);
    if (!aici && !alba) return SalarNet(false, false, ora, brut, ora ? V("CASS", X) : 0, 0);
    return SalarNet(aici, alba, ora, brut, 0, V("SumaContributiilorSociale", X));
  });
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
      in.CorectieSalarNet = Var(c, "SalarNetTransfer")->GetOverride(X);
      in.CorectieImpozit = Var(c, "ImpozitTransfer")->GetOverride(X);
    }
    return in;
  };
  Leaga(val, "RestDePlata", kEvValoare, [rest](TVariabila*, TContextBaza* X) { return RestDePlata(rest(X, true)); });
  auto impozit = [V](TContextBaza* X) {
    const data::TStructuraConfigurare* cfg = data::StatulCurent().Configurare();
    if (!cfg) throw platform::Exception("Configurarea statului curent lipseste");
    return Impozit(V("VenitImpozabilTransfer", X), An(), cfg->Inregistrare()->GetCalculezInRON1(),
                   [cfg](int64_t v) { return cfg->CalculeazaImpozit(v); });
  };
  Leaga(val, "Impozit", kEvValoare, [impozit](TVariabila*, TContextBaza* X) { return impozit(X); });
  Leaga(val, "RestDePlataNeimpozitat", kEvValoare, [rest, impozit, V](TVariabila*, TContextBaza* X) {
    TIntrareRestDePlata in = rest(X, false);
    const bool alba = Cfg().GetRetin1si5Alba1(), ora = Bifa(X, "ImpozitezPlataCuOra");
    if (ora) {
      in.Impozit = impozit(X);
      if (!alba) in.CASS = V("CASSTransfer", X);
    }
    return RestDePlataNeimpozitat(in, alba, ora);
  });
  Leaga(val, "VenitImpozabil", kEvValoare, [V](TVariabila*, TContextBaza* X) {
    TIntrareVenitImpozabil in;
    in.ImpozitatAici = Bifa(X, "ImpozitatAici");
    if (in.ImpozitatAici) {
      in.VenitNet = V("VenitNet", X);
      in.DeducereDeBaza = V("DeducereaPersonalaDeBaza", X);
      in.DeducereSuplimentara = V("DeducereaPersonalaSuplimentaraTransfer", X);
      in.VenitScutit = V("VenitScutitDeImpozit", X);
    } else if ((in.ImpozitezPlataCuOra = Bifa(X, "ImpozitezPlataCuOra"))) {
      in.Retin1si5Alba = Cfg().GetRetin1si5Alba1();
      in.PlataCuOra = V("PlataCuOraSumaTransfer", X);
      if (!in.Retin1si5Alba) in.CASS = V("CASSTransfer", X);
    }
    return VenitImpozabil(in);
  });
  Leaga(val, "VenitBrutCompletareHook", kEvValoare, [V](TVariabila*, TContextBaza* X) -> int64_t {
    return Bifa(X, "ImpozitatAici") ? V("VenitBrutCompletare", X) : 0;
  });

  // Amounts kept in the employee's record.
  const char* const campuri[][2] = {{"BrAlteScoliDed", "BrutAlteScoliDeducere"},
                                    {"SndAlteScoliDed", "SindicatAlteScoliDeducere"},
                                    {"PrimaDeVacanta", "PrimaDeVacanta"},
                                    {"ZileIntrigireCopilFaraPlata", "NrZileFaraPlataIngrijireCopil"}};
  for (const auto& p : campuri) {
    const char* camp = p[1];
    Leaga(val, p[0], kEvValoare, [camp](TVariabila*, TContextBaza* X) { return Camp(X, camp); });
    Leaga(c.Handlere.Altereaza, p[0], kEvAltereaza,
          [camp](TVariabila*, int32_t ValNou, int32_t, TContextBaza* X) { ScrieCamp(X, camp, ValNou); });
  }
}

}  // namespace calculation::taxes
