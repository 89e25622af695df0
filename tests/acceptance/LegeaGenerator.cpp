#include "tests/acceptance/LegeaGenerator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "calculation/ColoaneDec2009.h"
#include "calculation/Context.h"
#include "calculation/EvaluareAngajat.h"
#include "calculation/ImageColection.h"
#include "data/Angajat.h"
#include "data/CacheFunctii.h"
#include "data/Configurare.h"
#include "data/Incadrari.h"
#include "data/LunaCurenta.h"
#include "data/TranseVechimeLegale.h"
#include "month/StepNextMonthReguli.h"
#include "month/SumeLipsa.h"
#include "platform/MessageSink.h"
#include "platform/SystemFacts.h"
#include "shell/ComenziAscunse.h"
#include "tests/support/TestSupport.h"
#include "tools/InstitutieDemo.h"

namespace acceptance {

namespace {

platform::TDateTime Data(int zi, int luna, int an) {
  platform::TDateTime d = 0;
  EXPECT_TRUE(platform::TryEncodeDate(an, luna, zi, d));
  return d;
}

// Orthodox Easter Sunday: Meeus's Julian computus, moved 13 days onto the
// Gregorian calendar (right from 1900 to 2099).
std::pair<int, int> PastiOrtodox(int an) {
  const int a = an % 4, b = an % 7, c = an % 19;
  const int d = (19 * c + 15) % 30;
  const int e = (2 * a + 4 * b - d + 34) % 7;
  const int luna = (d + e + 114) / 31, zi = (d + e + 114) % 31 + 1;
  platform::TDateTime t = Data(zi, luna, an) + 13;
  const QDate q = QDate(1899, 12, 30).addDays(static_cast<qint64>(t));
  return {q.day(), q.month()};
}

data::TAngajat* Dupa(calculation::TImageColection& s, const char* inceput) {
  const AnsiString p = platform::Utf8ToAnsi(inceput);
  for (int i = 0; i < s.ListaAngajati().NumarAngajati(); ++i) {
    data::TAngajat* a = s.ListaAngajati().GetAngajat(i);
    if (a->Inregistrare()->GetNume1() == p) return a;
  }
  ADD_FAILURE() << "no employee " << inceput;
  return nullptr;
}

// A value typed into the statement's cell of the employee.
void Tasteaza(calculation::TImageColection& s, data::TAngajat* a, const char* variabila, int32_t valoare) {
  if (!a) return;
  calculation::TContext X;
  calculation::PregatesteContextul(X, a);
  calculation::TVariabila* v = s.Catalog[variabila];
  ASSERT_TRUE(v) << variabila;
  v->VarModifica(static_cast<int32_t>(v->GetValoare(&X)), valoare, &X);
}
int64_t Citeste(calculation::TImageColection& s, data::TAngajat* a, const char* variabila) {
  calculation::TContext X;
  calculation::PregatesteContextul(X, a);
  return s.Catalog[variabila]->GetValoare(&X);
}

// Days of leave typed as a user types them: the days worked first make room.
void Concediu(calculation::TImageColection& s, data::TAngajat* a, const char* variabila, int32_t zile) {
  if (!a) return;
  Tasteaza(s, a, "TimpLucrat", static_cast<int32_t>(Citeste(s, a, "TimpLucrat")) - zile);
  Tasteaza(s, a, variabila, zile);
}

void ConcediuMedical(calculation::TImageColection& s, data::TAngajat* a, int32_t zile, int32_t cas, int32_t fond) {
  if (!a) return;
  Tasteaza(s, a, "TimpLucrat", static_cast<int32_t>(Citeste(s, a, "TimpLucrat")) - zile);
  auto cm = std::make_unique<data::TConcediiMedicaleItem>();
  cm->Nume = a->Inregistrare()->GetNume1();
  cm->Functia =
      a->EsteDidactic() ? a->GetFunctiaDidacticaBaza()->NumeFunctie() : a->GetFunctiaNondidacticaBaza()->NumeFunctie();
  cm->SumaCAS = cas;
  cm->FondSalarii = fond;
  s.DateLunaCurenta().ConcediiMedicaleLunii->Adauga(std::move(cm))->SetNumarZile(zile);
}

// A hire from the demo's models, with its contract's first day.
data::TAngajat* Angajeaza(calculation::TImageColection& s, int32_t model, platform::TDateTime inceput) {
  const data::TLunaCurentaDB& l = s.DateLunaCurenta();
  tools::OptiuniDemo o;
  o.Luna = l.FLuna;
  o.An = l.FAn;
  o.ZileLucratoare = l.FZileLucratoare;
  data::TAngajat& a = tools::AngajeazaDinDemo(s, model, o);
  data::ActualizeazaIndexFunctii(a, *s.ListaFunctii());
  a.Inregistrare()->SetAmDataAngajariiSanatate1(true);
  a.Inregistrare()->SetDataAngajariiSanatate1(inceput);
  a.Inregistrare()->SetAmDataIncetariiSanatate1(false);
  // Hired under the 2010 rules: the figures the sheet offers to fill.
  if (l.FAn >= 2010) { EXPECT_TRUE(calculation::CompleteazaCifreDec2009(a)); }
  s.ActualizeazaColoanele(0, false);
  return &a;
}

// The employee's employments, each with whether its bonuses, as written,
// hold the seniority bonus.
std::map<int32_t, bool> AngajariCuSporVechime(data::TAngajat& a) {
  const AnsiString spor = platform::Utf8ToAnsi("Spor de vechime");
  auto are = [&](const data::TSporuriIncadrare* inc) {
    if (!inc) return false;
    for (const AnsiString& x : inc->Sporuri)
      if (x.size() >= 2 && x.substr(2) == spor) return true;
    return false;
  };
  std::map<int32_t, bool> r;
  r[1] = are(a.EsteDidactic() ? static_cast<const data::TSporuriIncadrare*>(a.GetFunctiaDidacticaBaza())
                              : static_cast<const data::TSporuriIncadrare*>(a.GetFunctiaNondidacticaBaza()));
  if (a.EsteSecondat()) r[2] = are(a.GetFunctiaNondidacticaSecundara());
  return r;
}

}  // namespace

const std::vector<TInstitutieLegii>& InstitutiileLegii() {
  static const std::vector<TInstitutieLegii> l = {
      {QStringLiteral("Scoala"), "C:\\Quendel\\ScoalaLegii\\", false},
      {QStringLiteral("Primaria"), "C:\\Quendel\\PrimariaLegii\\", true},
      // Paid by the hours from October 2009: through the January 2010
      // command, the cut and the hire of 2010.
      {QStringLiteral("Primaria pe ore"), "C:\\Quendel\\PrimariaOreLegii\\", true, true, 200910},
  };
  return l;
}

bool SarbatoareLegala(int32_t zi, int32_t luna, int32_t an) {
  const auto [pz, pl] = PastiOrtodox(an);
  const QDate pasti(an, pl, pz), d(an, luna, zi);
  const qint64 dupaPasti = pasti.daysTo(d);
  if (dupaPasti == 0 || dupaPasti == 1 || dupaPasti == 49 || dupaPasti == 50) return true;
  if (luna == 1 && (zi == 1 || zi == 2)) return true;
  if (luna == 5 && zi == 1) return true;
  if (luna == 8 && zi == 15 && an >= 2009) return true;
  if (luna == 11 && zi == 30 && an >= 2012) return true;
  if (luna == 12 && (zi == 1 || zi == 25 || zi == 26)) return true;
  return false;
}

int32_t ZileLucratoareLegale(int32_t luna, int32_t an) {
  int32_t n = 0;
  for (int zi = 1; zi <= QDate(an, luna, 1).daysInMonth(); ++zi) {
    const int zs = QDate(an, luna, zi).dayOfWeek();  // 1 Monday .. 7 Sunday
    if (zs <= 5 && !SarbatoareLegala(zi, luna, an)) ++n;
  }
  return n;
}

void TGeneratorLegii::Scrie() {
  tools::OptiuniDemo o;
  o.Luna = institutie_.DeLa % 100;
  o.An = institutie_.DeLa / 100;
  o.ZileLucratoare = ZileLucratoareLegale(o.Luna, o.An);
  o.Autosalvare = false;
  // A town hall as the README adds one: the demo writer with no employees.
  if (institutie_.Primarie) o.NumarAngajati = 0;
  tools::ScrieInstitutiaDemo(institutie_.Dosar, o);
  calculation::ElibereazaStatele();
  calculation::TImageColection& s = calculation::CreeazaStatDePlata(institutie_.Dosar);
  calculation::SetStatCurent(&s);
  data::CaleDate = institutie_.Dosar;
  if (!institutie_.Primarie) DoarLaOra.insert(platform::Utf8ToAnsi("Munteanu"));
  if (institutie_.Primarie) {
    // "Folosesc fisa personala scurta (pentru primarii)", its staff on
    // non-teaching positions: a secretary, an administrator with a second
    // post, a guard and a cleaner on a half norm.
    s.Configurare()->Inregistrare()->SetFolosescFisaPersonalaScurta1(true);
    s.Configurare()->Inregistrare()->SetBooleanByName("CalculezSalarInOre", institutie_.InOre);
    for (int32_t model : {4, 5, 8, 9}) tools::AngajeazaDinDemo(s, model, o);
    // The law's seniority by its bands, for every employee; the seniority
    // bonus granted on the administrator's base employment only, not on his
    // second job, which the law's seniority pays.
    data::TStructuraConfigurare& cfg = *s.Configurare();
    cfg.Inregistrare()->SetNumarCategorii1(static_cast<int32_t>(data::kTranseVechimeLegale.size()));
    for (size_t k = 0; k < data::kTranseVechimeLegale.size(); ++k) {
      const data::TTransaVechimeLegala& t = data::kTranseVechimeLegale[k];
      cfg.CategorieVechime(static_cast<int>(k) + 1) = {t.DeLa, t.PinaLa, t.Procent};
    }
    for (int32_t i = 0; i < s.ListaAngajati().NumarAngajati(); ++i) {
      data::TAngajat* a = s.ListaAngajati().GetAngajat(i);
      a->Inregistrare()->SetPrimesteSporDeVechime1(true);
      const bool bonus = a->Inregistrare()->GetNume1() == "Dumitru";
      if (!bonus && a->GetFunctiaNondidacticaBaza()) a->GetFunctiaNondidacticaBaza()->Sporuri.clear();
      if (a->EsteSecondat()) a->GetFunctiaNondidacticaSecundara()->Sporuri.clear();
      a->ActualizeazaIndexSporuri();
      data::ActualizeazaIndexFunctii(*a, *s.ListaFunctii());
    }
  }
  for (int32_t i = 0; i < s.ListaAngajati().NumarAngajati(); ++i) {
    data::TAngajat* a = s.ListaAngajati().GetAngajat(i);
    SporVechime[a->Inregistrare()->GetNume1()] = AngajariCuSporVechime(*a);
  }
  s.ActualizeazaColoanele(0, false);
}

void TGeneratorLegii::Evenimente(int32_t luna, int32_t an) {
  calculation::TImageColection& s = calculation::StatDePlataCurent();
  const int32_t anLuna = an * 100 + luna;
  if (anLuna == 201001) {
    // The main menu's command, its question answered yes.
    testsupport::ScopedEnv da("QUENDEL_ANSWERS", "1");
    platform::ResetHeadlessAnswers();
    const QStringList ramasi = shell::CompleteazaTabeleIan2010(nullptr);
    platform::ResetHeadlessAnswers();
    EXPECT_TRUE(ramasi.isEmpty()) << ramasi.join(QLatin1Char(',')).toStdString();
  }
  if (!institutie_.Primarie) {
    switch (anLuna) {
      case 200902:
        Concediu(s, Dupa(s, "Popescu"), "ConcediiOdihna", 5);
        break;
      case 200903:
        ConcediuMedical(s, Dupa(s, "Dobre"), 4, 220, 80);
        break;
      case 200905:
        Concediu(s, Dupa(s, "Constantinescu"), "ZileConcediuMaternitate", 5);
        break;
      case 200907: {
        // Back from child care: the whole month worked.
        data::TAngajat* a = Dupa(s, "Constantinescu");
        Tasteaza(s, a, "ZileConcediuMaternitate", 0);
        Tasteaza(s, a, "TimpLucrat", s.DateLunaCurenta().FZileLucratoare);
        break;
      }
      case 200911:
        Concediu(s, Dupa(s, "Marinescu"), "ZileIntrigireCopilFaraPlata", 3);
        break;
      case 200912: {
        data::TAngajat* a = Dupa(s, "Marinescu");
        Tasteaza(s, a, "ZileIntrigireCopilFaraPlata", 0);
        Tasteaza(s, a, "TimpLucrat", s.DateLunaCurenta().FZileLucratoare);
        break;
      }
      case 201002:
        // Hired on the 1st: a teacher on a completed norm.
        Angajeaza(s, 13, Data(1, 2, 2010));
        break;
      case 201003: {
        // The part-norm teacher's norm emptied for a month: his days must
        // still be paid, or named.
        data::TAngajat* stan = Dupa(s, "Stan");
        if (stan) stan->GetFunctiaDidacticaBaza()->Inregistrare()->SetNormaDidactica1(0);
        s.ActualizeazaColoanele(0, false);
        break;
      }
      case 201004: {
        data::TAngajat* stan = Dupa(s, "Stan");
        if (stan) stan->GetFunctiaDidacticaBaza()->Inregistrare()->SetNormaDidactica1(900);
        s.ActualizeazaColoanele(0, false);
        break;
      }
      case 201009: {
        // The secretary leaves on 15 September: 11 days worked and 5 days
        // of rest leave paid out with her last salary.
        data::TAngajat* a = Dupa(s, "Vasilescu");
        if (!a) break;
        a->Inregistrare()->SetAmDataIncetariiSanatate1(true);
        a->Inregistrare()->SetDataIncetariiSanatate1(Data(15, 9, 2010));
        Tasteaza(s, a, "TimpLucrat", 11);
        Tasteaza(s, a, "ConcediiOdihna", 5);
        break;
      }
      default:
        break;
    }
    // A completed norm's income at the other school, typed every month.
    if (anLuna >= 201001) Tasteaza(s, Dupa(s, "Ionescu"), "VenitAlteScoliExplicit", 400);
  } else {
    switch (anLuna) {
      case 201001: {
        // A guard hired on 1 January 2010, 1.500 lei, 18 years of
        // seniority: the law's seniority ticked and the seniority bonus by
        // the bands (20 %, 300). His December 2009 block typed by hand as
        // 1.500 / 0 / compensation 360, the law's December seniority inside
        // the compensation.
        data::TAngajat* a = Angajeaza(s, 20, Data(1, 1, 2010));
        if (!a) break;
        data::TIncadrareNondidactica* f = a->GetFunctiaNondidacticaBaza();
        f->Inregistrare()->SetMetodaCalcul1(data::mcSpecificat);
        f->Inregistrare()->SetValoareAsociata1(1500);
        a->Inregistrare()->SetPrimesteSporDeVechime1(true);
        a->ActualizeazaIndexSporuri();
        data::ActualizeazaIndexFunctii(*a, *s.ListaFunctii());
        data::TAngajatV2& r = *a->Inregistrare();
        r.SetBazaDec2009_11(1500);
        r.SetVechimeDec2009_11(0);
        r.SetCompensareTranzitorie_11(360);
        for (int k = 1; k <= 5; ++k) {
          r.SetInt64ByName("ValSporDec2009_1_idx_" + std::to_string(k), 0);
          r.SetStringByName("NumeSporDec2009_1_idx_" + std::to_string(k), "");
        }
        SporVechime[r.GetNume1()] = AngajariCuSporVechime(*a);
        VechimeInCompensare[r.GetNume1()] = 360;
        s.ActualizeazaColoanele(0, false);
        break;
      }
      case 201004: {
        // An inspector hired on 12 April 2010, her days typed by the law's
        // calendar.
        data::TAngajat* a = Angajeaza(s, 16, Data(12, 4, 2010));
        Tasteaza(s, a, "TimpLucrat", 15);
        break;
      }
      case 201006:
        Concediu(s, Dupa(s, "Marinescu"), "ConcediiOdihna", 10);
        break;
      default:
        break;
    }
  }
  // The seniority bonus of the employees hired this month, as written.
  for (int i = 0; i < s.ListaAngajati().NumarAngajati(); ++i) {
    data::TAngajat* a = s.ListaAngajati().GetAngajat(i);
    if (!SporVechime.count(a->Inregistrare()->GetNume1()))
      SporVechime[a->Inregistrare()->GetNume1()] = AngajariCuSporVechime(*a);
  }
  // The timesheet's hours: 8 a day worked, on each employment's norm (its
  // hours in hundredths of the position's 168).
  if (institutie_.InOre)
    for (int i = 0; i < s.ListaAngajati().NumarAngajati(); ++i) {
      data::TAngajat* a = s.ListaAngajati().GetAngajat(i);
      const int64_t zile = Citeste(s, a, "TimpLucrat");
      if (!a->EsteDidactic())
        Tasteaza(s, a, "Pontaj1",
                 static_cast<int32_t>(a->GetFunctiaNondidacticaBaza()->Inregistrare()->GetDimensiuneNorma1() * zile *
                                      8 / 168));
      if (a->EsteSecondat())
        Tasteaza(s, a, "Pontaj2",
                 static_cast<int32_t>(a->GetFunctiaNondidacticaSecundara()->Inregistrare()->GetDimensiuneNorma1() *
                                      zile * 8 / 168));
    }
  s.ActualizeazaColoanele(0, false);
}

std::optional<int64_t> TGeneratorLegii::BrutIntreg(const AnsiString& nume) const {
  calculation::TImageColection& s = calculation::StatDePlataCurent();
  for (int i = 0; i < s.ListaAngajati().NumarAngajati(); ++i) {
    data::TAngajat* a = s.ListaAngajati().GetAngajat(i);
    if (a->Inregistrare()->GetNume1() != nume) continue;
    calculation::TContext X;
    calculation::TTablouCalculRapid t(&X);
    X.SetTablouCalculRapid(&t);
    X.Angajat = a;
    X.AreDiferente = false;
    X.ListaOverride = &a->ListaDiferente();
    t.Goleste();
    X.LunaIntreaga = true;
    s.ActualizeazaColoanele(0, false);
    calculation::TVariabila* v = s.Catalog.Cere("TotalBrutDePlata");
    return v ? std::optional<int64_t>(v->GetValoare(&X)) : std::nullopt;
  }
  return std::nullopt;
}

void TGeneratorLegii::Noteaza() {
  calculation::TImageColection& s = calculation::StatDePlataCurent();
  const data::TLunaCurentaDB& l = s.DateLunaCurenta();
  const int32_t lunaNoua = l.FLuna == 12 ? 1 : l.FLuna + 1, anNou = l.FLuna == 12 ? l.FAn + 1 : l.FAn;
  if (l.FAn * 100 + l.FLuna == 200912)
    for (int i = 0; i < s.ListaAngajati().NumarAngajati(); ++i) {
      const AnsiString n = s.ListaAngajati().GetAngajat(i)->Inregistrare()->GetNume1();
      if (const auto b = BrutIntreg(n)) BrutDecembrie2009[n] = *b;
    }
  // What the closing's wizard names of the new month: a seniority band
  // reached, a bonus's percent, a base salary changed (not the salaries the
  // December 2009 figures take over).
  QStringList linii = month::ProcenteVechime(s, lunaNoua, anNou) + month::ProcenteSporuri(s, lunaNoua, anNou);
  for (const QString& x : month::SalariiIncadrare(s, lunaNoua, anNou))
    if (!x.endsWith(QStringLiteral(" la 0 LEI"))) linii << x;
  // January 2010 takes December 2009's pay whatever the wizard names, less
  // a seniority December paid twice where the missing-amounts check named it.
  if (anNou * 100 + lunaNoua == 201001) {
    linii.clear();
    for (const month::TSumaFaraExplicatie& x : month::SumeFaraExplicatie(s))
      if (x.Coloana == QStringLiteral("Spor Vechime")) linii << x.Angajat + QLatin1Char(':');
  }
  for (int i = 0; i < s.ListaAngajati().NumarAngajati(); ++i) {
    const AnsiString n = s.ListaAngajati().GetAngajat(i)->Inregistrare()->GetNume1();
    const QString q = platform::FromAnsi(n);
    for (const QString& x : linii)
      if (x.startsWith(q + QLatin1Char(' ')) || x.startsWith(q + QLatin1Char(':')) ||
          x.contains(QStringLiteral(" al ") + q + QLatin1Char(' ')))
        Schimbari.insert({n, anNou * 100 + lunaNoua});
  }
}

TContractLegii TGeneratorLegii::Contract(const AnsiString& nume) const {
  TContractLegii c;
  calculation::TImageColection& s = calculation::StatDePlataCurent();
  for (int i = 0; i < s.ListaAngajati().NumarAngajati(); ++i) {
    const auto* r = s.ListaAngajati().GetAngajat(i)->Inregistrare();
    if (r->GetNume1() != nume) continue;
    c.AreInceput = r->GetAmDataAngajariiSanatate1();
    c.Inceput = std::floor(r->GetDataAngajariiSanatate1());
    c.AreSfarsit = r->GetAmDataIncetariiSanatate1();
    c.Sfarsit = std::floor(r->GetDataIncetariiSanatate1());
  }
  return c;
}

}  // namespace acceptance
