// Seniority is paid once for one employment under the 2010 rules, whatever
// road filled the December 2009 block (the main menu's command and the offer
// at OK, which both fill it through CompleteazaCifreDec2009; the statement's
// cell and the column import, which store through the column's variable; the
// December 2009 window and an import of the sheet, which store the record's
// field) and however the bonus that pays it is set. And the hours of a
// timesheet are paid from the block, as the days are.
#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <memory>
#include <string>

#include "calculation/ColoaneDec2009.h"
#include "calculation/Context.h"
#include "calculation/EvaluareStat.h"
#include "calculation/ImageColection.h"
#include "calculation/Ordinul42.h"
#include "calculation/rules/LegareSalarii.h"
#include "data/Angajat.h"
#include "data/CacheFunctii.h"
#include "data/Configurare.h"
#include "data/Functii.h"
#include "data/Incadrari.h"
#include "data/ListeLunare.h"
#include "data/LunaCurenta.h"
#include "data/Sporuri.h"
#include "data/Vechime.h"
#include "tests/support/TestSupport.h"
#include "tools/InstitutieDemo.h"

namespace calculation {
namespace vechime_dec2009_test {
namespace {

const char* kFolder = "C:\\Scoala\\";

// The demo school in a month of 2010, current; its bonus 0 is "Spor de
// vechime" by the seniority bands (5 % from 36 months, 10 % from 60, 15 %
// from 120, 20 % from 180, 25 % from 240), of the salary for time worked.
class VechimeOData : public ::testing::Test {
 protected:
  void Incarca(int32_t luna, int32_t zile, int32_t angajati = 12) {
    ElibereazaStatele();
    tools::OptiuniDemo o;
    o.NumarAngajati = angajati;
    o.Luna = luna;
    o.An = 2010;
    o.ZileLucratoare = zile;
    tools::ScrieInstitutiaDemo(kFolder, o);
    s = &CreeazaStatDePlata(kFolder);
    SetStatCurent(s);
    ASSERT_TRUE(AplicOrdinul42din2010());
  }
  void TearDown() override { ElibereazaStatele(); }

  data::TAngajat& Dupa(const char* inceput) {
    for (int i = 0; i < s->ListaAngajati().NumarAngajati(); ++i) {
      data::TAngajat* a = s->ListaAngajati().GetAngajat(i);
      if (a->Inregistrare()->GetNume1().rfind(inceput, 0) == 0) return *a;
    }
    throw std::runtime_error(inceput);
  }
  data::TSpor& Vechime() { return *s->ListaSporuri()->GetSpor(0); }
  // A value of the evaluated statement, by employee and column caption.
  static int64_t Coloana(const TStatEvaluat& e, const data::TAngajat& a, const char* coloana) {
    for (size_t i = 0; i < e.Angajati.size(); ++i) {
      if (e.Angajati[i] != a.Inregistrare()->GetNume1()) continue;
      for (size_t c = 0; c < e.Coloane.size(); ++c)
        if (e.Coloane[c].NumeColoana == coloana) return e.Valori[i][c];
    }
    ADD_FAILURE() << coloana;
    return -1;
  }
  int64_t Brut(data::TAngajat& a) {
    const TStatEvaluat e = EvalueazaStatul(*s, 0);
    EXPECT_TRUE(e.Erori.empty()) << e.Erori.front().toStdString();
    return Coloana(e, a, "Venit brut");
  }
  // Typed into the statement's December 2009 seniority column, as the cell
  // and the column import store it.
  void InCelula(data::TAngajat& a, int32_t valoare) {
    s->ActualizeazaColoanele(0, false);
    TVariabila* v = nullptr;
    for (int k = 0; k < s->Catalog.LiniaDeCalcul.Count(); ++k)
      if (s->Catalog.LiniaDeCalcul.Coloana(k).GetVariabila() == &s->Coloane.PachetOrdinul42->VechimeDec2009)
        v = s->Catalog.LiniaDeCalcul.Coloana(k).GetVariabila();
    ASSERT_NE(v, nullptr);
    TContext X;
    X.Angajat = &a;
    ASSERT_TRUE(v->GetVarAcceptaModificari(&X));
    v->VarModifica(0, valoare, &X);
  }
  // Stored in the record's field, as the December 2009 window and an
  // import of the sheet store it.
  static void InFisa(data::TAngajat& a, int32_t valoare) { a.Inregistrare()->SetVechimeDec2009_11(valoare); }

  // A teacher of 18 hours on a position of 1,5 times the reference salary of
  // 1.000 lei (1.500 lei), 185 months at the chair: the school's bonus pays
  // 20 %, 300 lei.
  data::TAngajat& ProfesorNou() {
    data::TListaFunctii& f = *s->ListaFunctii();
    f.Add(std::make_unique<data::TFunctieDidactica>("Profesor II", std::make_unique<data::TValoareConstanta>(150000),
                                                    std::make_unique<data::TValoareConstanta>(18),
                                                    std::make_unique<data::TValoareConstanta>(18), 1));
    f.ActualizeazaIndex();
    auto a = data::TAngajat::Create(s->Index());
    a->Inregistrare()->SetNume1("Neagu Ana");
    a->SetTipIncadrare(data::tiDidactica);
    auto inc = data::TIncadrareDidacticaSimpla::Create(s->Index());
    inc->Inregistrare()->SetNumeFunctie1("Profesor II");
    inc->Inregistrare()->SetNormaDidactica1(1800);
    inc->Sporuri = {"00Spor de vechime"};
    a->SetFunctiaDidacticaBaza(std::move(inc));
    a->Vechime()->CorectieCatedra = 185;
    a->Vechime()->SetProcentCrestere(0);
    data::TAngajat* p = a.get();
    s->ListaAngajati().Add(std::move(a));
    data::ActualizeazaIndexFunctii(*p, f);
    p->ActualizeazaIndexSporuri();
    return *p;
  }

  testsupport::TempRoot root;
  testsupport::ScopedEnv headless{"QUENDEL_HEADLESS", "1"};
  TImageColection* s = nullptr;
};

// Popescu of the demo, "Profesor" at 1.450 lei with 263 months and more at
// the chair: the school's "Spor de vechime" (not classified for January
// 2010, so paid on the statement) 25 % x 1.450 = 362,5 -> 363, "Spor de
// dirigentie" 100, a bonus of 150: December 2009 and January 2010 both gross
// 1.450 + 363 + 100 + 150 = 2.063, the block 1.450 with no seniority of its
// own and no compensation. 363 typed as his December 2009 seniority, by
// the cell or into the sheet, is not paid beside the bonus: 2.063, not 2.426.
TEST_F(VechimeOData, PopescuSeniorityTypedIntoTheBlockIsNotPaidBesideTheSchoolsBonus) {
  struct Drum {
    const char* nume;
    std::function<void(data::TAngajat&)> scrie;
  } drumuri[] = {
      {"celula statului / import coloana", [this](data::TAngajat& a) { InCelula(a, 363); }},
      {"fereastra Cifrele din Decembrie 2009 / fisa", [](data::TAngajat& a) { InFisa(a, 363); }},
  };
  for (const Drum& d : drumuri) {
    SCOPED_TRACE(d.nume);
    Incarca(1, 20);
    data::TAngajat& p = Dupa("Popescu");
    ASSERT_TRUE(CompleteazaCifreDec2009(p));
    EXPECT_EQ(p.Inregistrare()->GetBazaDec2009_11(), 1450);
    EXPECT_EQ(p.Inregistrare()->GetVechimeDec2009_11(), 0);
    EXPECT_EQ(p.Inregistrare()->GetCompensareTranzitorie_11(), 0);
    EXPECT_EQ(Brut(p), 2063);
    EXPECT_TRUE(NoteVechimeDec2009(*s, p, nullptr).empty());

    d.scrie(p);
    EXPECT_EQ(p.Inregistrare()->GetVechimeDec2009_11(), 363);
    const TStatEvaluat e = EvalueazaStatul(*s, 0);
    EXPECT_EQ(Coloana(e, p, "Venit brut"), 2063);
    // The statement shows which one was paid.
    EXPECT_EQ(Coloana(e, p, "Spor de vechime"), 363);
    EXPECT_EQ(Coloana(e, p, "Spor de vechime - dec 2009"), 0);
    const auto note = NoteVechimeDec2009(*s, p, nullptr);
    ASSERT_EQ(note.size(), 1u);
    EXPECT_EQ(note[0].Coloana, QStringLiteral("Spor de vechime - dec 2009"));
    EXPECT_TRUE(note[0].Motiv.contains(QStringLiteral("(363 LEI) nu se plateste"))) << note[0].Motiv.toStdString();
    EXPECT_TRUE(
        note[0].Motiv.contains(QStringLiteral("s-a pastrat sporul \"Spor de vechime\" (363 LEI, platit in "
                                              "statul de plata)")))
        << note[0].Motiv.toStdString();
  }
}

// A teacher in March 2010 (22 working days, all worked), whose block holds
// 1.500 lei, 300 lei of seniority and a compensation of 41, and whose
// school pays seniority by its own bonus by the bands, 20 % x 1.500 = 300:
// 1.500 + 300 + 41 = 1.841, not 2.141, however the bonus is set:
//  - paid on the statement (classified 0): the block's salary 1.500, the
//    bonus 300, the compensation 41;
//  - kept as its December amount in the block (classified 1, 300 among the
//    five): the block's salary 1.500 + 300, the compensation 41;
//  - passed into the compensation (classified 2, which then holds 341): the
//    block's salary 1.500, the compensation 341.
// Each with the seniority typed by the cell or into the sheet.
TEST_F(VechimeOData, ATeachersBlockSeniorityIsNotPaidBesideTheBonusHoweverItIsSet) {
  struct Drum {
    const char* nume;
    std::function<void(data::TAngajat&)> scrie;
  } drumuri[] = {
      {"celula statului / import coloana", [this](data::TAngajat& a) { InCelula(a, 300); }},
      {"fereastra Cifrele din Decembrie 2009 / fisa", [](data::TAngajat& a) { InFisa(a, 300); }},
  };
  struct Spor {
    int32_t clasificare;
    int64_t slot, compensare;
    const char* unde;
    int64_t coloanaSpor;  // the bonus's own statement column, -1 when it has none
  } sporuri[] = {
      {0, 0, 41, "platit in statul de plata", 300},
      {1, 300, 41, "din cifrele din Decembrie 2009", -1},
      {2, 0, 341, "cuprins in sumele compensatorii tranzitorii", -1},
  };
  for (const Drum& d : drumuri)
    for (const Spor& k : sporuri) {
      SCOPED_TRACE(std::string(d.nume) + " / " + std::to_string(k.clasificare));
      Incarca(3, 22, 1);
      Vechime().Inregistrare()->SetClasificareIan20101(k.clasificare);
      data::TAngajat& a = ProfesorNou();
      auto& r = *a.Inregistrare();
      r.SetBazaDec2009_11(1500);
      r.SetCompensareTranzitorie_11(k.compensare);
      if (k.slot) {
        r.SetStringByName("NumeSporDec2009_1_idx_1", "Spor de vechime");
        r.SetInt64ByName("ValSporDec2009_1_idx_1", k.slot);
      }
      EXPECT_EQ(Brut(a), 1841);
      d.scrie(a);
      EXPECT_EQ(r.GetVechimeDec2009_11(), 300);
      const TStatEvaluat e = EvalueazaStatul(*s, 0);
      EXPECT_EQ(Coloana(e, a, "Venit brut"), 1841);
      EXPECT_EQ(Coloana(e, a, "Sume compensatorii tranzitorii"), k.compensare);
      const char* coloanaVechime =
          k.clasificare == 1 ? "Spor de vechime legal - dec 2009" : "Spor de vechime - dec 2009";
      EXPECT_EQ(Coloana(e, a, coloanaVechime), 0);
      if (k.coloanaSpor >= 0) {
        EXPECT_EQ(Coloana(e, a, "Spor de vechime"), k.coloanaSpor);
      }
      const auto note = NoteVechimeDec2009(*s, a, nullptr);
      ASSERT_EQ(note.size(), 1u);
      EXPECT_EQ(note[0].Coloana, QString::fromLatin1(coloanaVechime));
      EXPECT_TRUE(note[0].Motiv.contains(QString::fromLatin1(k.unde))) << note[0].Motiv.toStdString();
      // Without the bonus the block's seniority is his and is paid.
      a.GetFunctiaDidacticaBaza()->Sporuri.clear();
      a.ActualizeazaIndexSporuri();
      r.SetInt64ByName("ValSporDec2009_1_idx_1", 0);
      r.SetCompensareTranzitorie_11(41);
      EXPECT_EQ(Brut(a), 1500 + 300 + 41);
      EXPECT_TRUE(NoteVechimeDec2009(*s, a, nullptr).empty());
    }
}

// A town hall with the law's seniority bands loaded, and an administrator
// (salary 1.500 typed, the whole norm of 168 hours) with 185 months and the
// bonus "Spor de vechime" by its bands ("Conform legii") ticked. December
// 2009 paid him 1.500, the bonus 20 % x 1.500 = 300 (a base-salary bonus)
// and the law's seniority 20 % of both, 360: 2.160, the seniority twice.
// The command (and the offer at OK, which runs it for one employee) keeps
// no legal seniority beside the bonus, in the block or in the compensation:
// block 1.500, seniority 0, compensation (2.160 - 360) - 1.800 = 0, and
// January 2010 (20 working days, all worked) pays 1.500 + 300 = 1.800, not
// 1.500 + 360 + 300 = 2.160.
TEST_F(VechimeOData, TheCommandKeepsNoLegalSeniorityInTheCompensationBesideTheBonus) {
  Incarca(1, 20, 1);
  data::TStructuraConfigurare& cfg = *s->Configurare();
  const int32_t benzi[][3] = {{36, 59, 5}, {60, 119, 10}, {120, 179, 15}, {180, 239, 20}, {240, 1200, 25}};
  cfg.Inregistrare()->SetNumarCategorii1(5);
  for (int k = 0; k < 5; ++k) cfg.CategorieVechime(k + 1) = {benzi[k][0], benzi[k][1], benzi[k][2]};
  auto a = data::TAngajat::Create(s->Index());
  a->Inregistrare()->SetNume1("Marin Ion");
  a->Inregistrare()->SetModelFisaPersonala1(2);
  a->Inregistrare()->SetPrimesteSporDeVechime1(true);
  a->SetTipIncadrare(data::tiNondidactica);
  auto inc = data::TIncadrareNondidactica::Create(s->Index());
  inc->Inregistrare()->SetNumeFunctie1("Administrator");
  inc->Inregistrare()->SetDimensiuneNorma1(16800);
  inc->Inregistrare()->SetMetodaCalcul1(data::mcSpecificat);
  inc->Inregistrare()->SetValoareAsociata1(1500);
  inc->Sporuri = {"00Spor de vechime"};
  a->SetFunctiaNondidacticaBaza(std::move(inc));
  a->Vechime()->CorectieTotala = 185;
  a->Vechime()->SetProcentCrestere(0);
  data::TAngajat& m = *a;
  s->ListaAngajati().Add(std::move(a));
  data::ActualizeazaIndexFunctii(m, *s->ListaFunctii());
  m.ActualizeazaIndexSporuri();

  ASSERT_TRUE(CompleteazaCifreDec2009(m));
  EXPECT_EQ(m.Inregistrare()->GetBazaDec2009_11(), 1500);
  EXPECT_EQ(m.Inregistrare()->GetVechimeDec2009_11(), 0);
  EXPECT_EQ(m.Inregistrare()->GetCompensareTranzitorie_11(), 0);
  const TStatEvaluat e = EvalueazaStatul(*s, 0);
  EXPECT_EQ(Coloana(e, m, "Spor de vechime"), 300);
  EXPECT_EQ(Coloana(e, m, "Venit brut"), 1800);
}

// A school that pays by the timesheet's hours: an administrator with a
// typed salary of 1.500 lei over the position's 168 hours and the fixed
// "Spor de dirigentie" of 100, classified into the grid. December 2009,
// the whole month: 1.500 + 100 = 1.600; the block 1.500 and the bonus's
// 100. January 2010 pays the hours from the block, 1.600 for the whole
// month, so the command adds no compensation (it added 1.600 - 1.500 = 100
// while the hours ignored the block). With 80 of the 168 hours typed:
// 1.600 x 80 / 168 = 761,90 -> 762, once (not 714 + 100).
TEST_F(VechimeOData, HoursArePaidFromTheBlockAndTheCommandAddsNoDifferenceForThem) {
  Incarca(1, 20, 1);
  s->Configurare()->Inregistrare()->SetBooleanByName("CalculezSalarInOre", true);
  data::TSpor& dirigentie = *s->ListaSporuri()->GetSpor(1);
  ASSERT_EQ(dirigentie.Inregistrare()->GetNumeSpor1(), "Spor de dirigentie");
  dirigentie.Inregistrare()->SetClasificareIan20101(1);
  auto a = data::TAngajat::Create(s->Index());
  a->Inregistrare()->SetNume1("Marin Ion");
  a->SetTipIncadrare(data::tiNondidactica);
  auto inc = data::TIncadrareNondidactica::Create(s->Index());
  inc->Inregistrare()->SetNumeFunctie1("Administrator");
  inc->Inregistrare()->SetDimensiuneNorma1(16800);
  inc->Inregistrare()->SetMetodaCalcul1(data::mcSpecificat);
  inc->Inregistrare()->SetValoareAsociata1(1500);
  inc->Sporuri = {"01Spor de dirigentie"};
  a->SetFunctiaNondidacticaBaza(std::move(inc));
  data::TAngajat& m = *a;
  s->ListaAngajati().Add(std::move(a));
  data::ActualizeazaIndexFunctii(m, *s->ListaFunctii());
  m.ActualizeazaIndexSporuri();

  ASSERT_TRUE(CompleteazaCifreDec2009(m));
  EXPECT_EQ(m.Inregistrare()->GetBazaDec2009_11(), 1500);
  EXPECT_EQ(m.Inregistrare()->GetInt64ByName("ValSporDec2009_1_idx_1"), 100);
  EXPECT_EQ(m.Inregistrare()->GetCompensareTranzitorie_11(), 0);
  s->DateLunaCurenta().Pontaj1->SetValoare("Marin Ion", 8000);
  const TStatEvaluat e = EvalueazaStatul(*s, 0);
  EXPECT_TRUE(e.Erori.empty());
  EXPECT_EQ(Coloana(e, m, "Sume compensatorii tranzitorii"), 0);
  EXPECT_EQ(Coloana(e, m, "Venit brut"), 762);
}

// A December 2009 block of 1.500 / seniority 0 / compensation 360, typed by
// hand as December's figures are (or stored so by an earlier fill), for an
// employee with the law's seniority ticked and the legal bands loaded
// (20 % from 180 months), beside the bonus "Spor de vechime" by the bands
// that pays 20 % x 1.500 = 300: the compensation holds the law's December
// seniority, 20 % of 1.500 + 300 = 360, and January would pay it beside the
// bonus (2.160 for 1.800). The missing-amounts check names the employee,
// the compensation and the seniority it holds, and the bonus; a
// compensation below the law's seniority, one without the law's seniority
// ticked and one without a bonus that pays seniority are not named. A town
// hall's administrator and a school's teacher alike.
TEST_F(VechimeOData, SeniorityInTheCompensationBesideTheBonusIsNamed) {
  struct Caz {
    const char* denumire;
    bool primariei;         // the town hall's sheet, else a school teacher
    int64_t compensare;     // typed into the block
    bool conformLegii;      // "Spor de vechime (Conform legii)" ticked
    bool spor;              // the bonus granted
    int64_t vechimeNumita;  // the seniority named in the compensation, 0 when nothing is named
  } cazuri[] = {
      {"primarie", true, 360, true, true, 360},
      {"scoala", false, 360, true, true, 360},
      {"primarie, compensare mica", true, 41, true, true, 0},
      {"scoala, fara vechime legala", false, 360, false, true, 0},
      {"primarie, fara spor", true, 360, true, false, 0},
  };
  for (const Caz& c : cazuri) {
    SCOPED_TRACE(c.denumire);
    Incarca(1, 20, 1);
    data::TStructuraConfigurare& cfg = *s->Configurare();
    const int32_t benzi[][3] = {{36, 59, 5}, {60, 119, 10}, {120, 179, 15}, {180, 239, 20}, {240, 1200, 25}};
    cfg.Inregistrare()->SetNumarCategorii1(5);
    for (int k = 0; k < 5; ++k) cfg.CategorieVechime(k + 1) = {benzi[k][0], benzi[k][1], benzi[k][2]};
    data::TAngajat* m = nullptr;
    if (c.primariei) {
      auto a = data::TAngajat::Create(s->Index());
      a->Inregistrare()->SetNume1("Marin Ion");
      a->Inregistrare()->SetModelFisaPersonala1(2);
      a->SetTipIncadrare(data::tiNondidactica);
      auto inc = data::TIncadrareNondidactica::Create(s->Index());
      inc->Inregistrare()->SetNumeFunctie1("Administrator");
      inc->Inregistrare()->SetDimensiuneNorma1(16800);
      inc->Inregistrare()->SetMetodaCalcul1(data::mcSpecificat);
      inc->Inregistrare()->SetValoareAsociata1(1500);
      inc->Sporuri = {"00Spor de vechime"};
      a->SetFunctiaNondidacticaBaza(std::move(inc));
      a->Vechime()->CorectieTotala = 185;
      a->Vechime()->SetProcentCrestere(0);
      m = a.get();
      s->ListaAngajati().Add(std::move(a));
      data::ActualizeazaIndexFunctii(*m, *s->ListaFunctii());
      m->ActualizeazaIndexSporuri();
    } else {
      m = &ProfesorNou();
      m->Vechime()->CorectieTotala = 185;
      m->Vechime()->SetProcentCrestere(0);
    }
    if (!c.spor) {
      if (m->EsteDidactic())
        m->GetFunctiaDidacticaBaza()->Sporuri.clear();
      else
        m->GetFunctiaNondidacticaBaza()->Sporuri.clear();
      m->ActualizeazaIndexSporuri();
    }
    auto& r = *m->Inregistrare();
    r.SetPrimesteSporDeVechime1(c.conformLegii);
    r.SetBazaDec2009_11(1500);
    r.SetVechimeDec2009_11(0);
    r.SetCompensareTranzitorie_11(c.compensare);
    const auto gasita = CompensareCuVechimeDec2009(*s, *m, nullptr);
    const auto note = NoteVechimeDec2009(*s, *m, nullptr);
    if (c.vechimeNumita == 0) {
      EXPECT_FALSE(gasita.has_value());
      EXPECT_TRUE(note.empty()) << note.front().Motiv.toStdString();
      continue;
    }
    ASSERT_TRUE(gasita.has_value());
    EXPECT_EQ(gasita->Compensare, c.compensare);
    EXPECT_EQ(gasita->VechimeLegala, c.vechimeNumita);
    EXPECT_EQ(gasita->SumaSpor, 300);
    ASSERT_EQ(note.size(), 1u);
    EXPECT_EQ(note[0].Coloana, QStringLiteral("Sume compensatorii tranzitorii"));
    EXPECT_TRUE(note[0].Motiv.contains(QStringLiteral("(360 LEI)"))) << note[0].Motiv.toStdString();
    EXPECT_TRUE(note[0].Motiv.contains(QStringLiteral("\"Spor de vechime\" (300 LEI"))) << note[0].Motiv.toStdString();
    EXPECT_TRUE(note[0].Fereastra.contains(QStringLiteral("Completeaza tabele pentru Ian 2010")));
  }
}

// The January 2010 command decides by employment: each employment keeps its
// own legal seniority unless a bonus that pays seniority pays that same
// employment. The demo's Dumitru (administrator, and guard on a half norm)
// and Georgescu (a completed teacher, and librarian on a half norm), with
// the law's seniority ticked and the legal bands loaded, the school's bonus
// by the bands granted on neither, one or both employments. The block keeps
// the seniority of the employments no bonus pays; January pays what December
// did less the legal seniority a bonus replaces, that employment's only.
TEST_F(VechimeOData, TheCommandKeepsEachEmploymentsOwnSeniority) {
  struct Caz {
    const char* angajat;
    bool sporBaza, sporSecundar;
  } cazuri[] = {
      {"Dumitru", true, false},  {"Dumitru", false, true},   {"Dumitru", true, true},
      {"Dumitru", false, false}, {"Georgescu", true, false}, {"Georgescu", false, true},
  };
  for (const Caz& c : cazuri) {
    SCOPED_TRACE(std::string(c.angajat) + (c.sporBaza ? " spor baza" : "") + (c.sporSecundar ? " spor secundar" : ""));
    Incarca(1, 20);
    data::TStructuraConfigurare& cfg = *s->Configurare();
    const int32_t benzi[][3] = {{36, 59, 5}, {60, 119, 10}, {120, 179, 15}, {180, 239, 20}, {240, 1200, 25}};
    cfg.Inregistrare()->SetNumarCategorii1(5);
    for (int k = 0; k < 5; ++k) cfg.CategorieVechime(k + 1) = {benzi[k][0], benzi[k][1], benzi[k][2]};
    data::TAngajat& a = Dupa(c.angajat);
    ASSERT_NE(a.GetFunctiaNondidacticaSecundara(), nullptr);
    a.Inregistrare()->SetPrimesteSporDeVechime1(true);
    data::TSporuriIncadrare& baza = a.EsteDidactic()
                                        ? static_cast<data::TSporuriIncadrare&>(*a.GetFunctiaDidacticaBaza())
                                        : static_cast<data::TSporuriIncadrare&>(*a.GetFunctiaNondidacticaBaza());
    baza.Sporuri.clear();
    if (c.sporBaza) baza.Sporuri = {"00Spor de vechime"};
    if (a.EsteCompletat()) a.GetFunctiaDidacticaCompletare()->Sporuri = baza.Sporuri;
    a.GetFunctiaNondidacticaSecundara()->Sporuri.clear();
    if (c.sporSecundar) a.GetFunctiaNondidacticaSecundara()->Sporuri = {"00Spor de vechime"};
    a.ActualizeazaIndexSporuri();
    // The whole month worked, without the demo's rest leave.
    s->DateLunaCurenta().ZileOdihna->SetValoare(a.Inregistrare()->GetNume1(), 0);
    s->DateLunaCurenta().TimpLucrat->SetValoare(a.Inregistrare()->GetNume1(), 20);

    // December 2009 as it paid him: the gross, the law's seniority and the
    // secondary employment's share of it (its percent of that salary).
    auto& luna = s->DateLunaCurenta();
    luna.FLuna = 12;
    luna.FAn = 2009;
    cfg.Inregistrare()->SetNuAplicOrdinul42din20101(true);
    s->ActualizeazaColoanele(0, false);
    const int64_t brutDec = Brut(a);
    TContext X;
    TTablouCalculRapid tablou(&X);
    X.SetTablouCalculRapid(&tablou);
    X.Angajat = &a;
    auto val = [&](const char* v) {
      tablou.Goleste();
      return s->Catalog.Cere(v)->GetValoare(&X);
    };
    const int64_t legala = val("SporVechimeTransfer");
    const int64_t procent = val("ProcentVechime");
    const int64_t legalaSecundara = ProcentRotunjit(val("TotalSalariiDeBazaSecundar"), procent);
    X.SetTablouCalculRapid(nullptr);
    ASSERT_GT(legalaSecundara, 0);
    ASSERT_GT(legala, legalaSecundara);
    luna.FLuna = 1;
    luna.FAn = 2010;
    cfg.Inregistrare()->SetNuAplicOrdinul42din20101(false);
    s->ActualizeazaColoanele(0, false);

    ASSERT_TRUE(CompleteazaCifreDec2009(a));
    const auto& r = *a.Inregistrare();
    EXPECT_EQ(r.GetVechimeDec2009_11() == 0, c.sporBaza) << r.GetVechimeDec2009_11();
    // Set 2 holds the secondary employment's whole norm, and its seniority.
    const int64_t vechimeSecundara = c.sporSecundar ? 0 : ProcentRotunjit(r.GetBazaDec2009_21(), procent);
    EXPECT_EQ(r.GetVechimeDec2009_21(), vechimeSecundara);
    const int64_t inlocuita = (c.sporBaza ? legala - legalaSecundara : 0) + (c.sporSecundar ? legalaSecundara : 0);
    EXPECT_NEAR(Brut(a), brutDec - inlocuita, 1) << "December " << brutDec << ", legal seniority " << legala;
  }
}

// The compensation holds the law's seniority of December 2009, whatever band
// the seniority reaches later: a town-hall administrator with 239 months in
// December 2009 (20 %) and 245 in June 2010 (25 %, the sheet growing it a
// month a month from January 2010), block 1.500 / 0 / 360, is still named in
// June, with December's 20 % and its 360 lei.
TEST_F(VechimeOData, SeniorityInTheCompensationIsDecembersAfterABandReached) {
  Incarca(6, 22, 1);
  data::TStructuraConfigurare& cfg = *s->Configurare();
  const int32_t benzi[][3] = {{36, 59, 5}, {60, 119, 10}, {120, 179, 15}, {180, 239, 20}, {240, 1200, 25}};
  cfg.Inregistrare()->SetNumarCategorii1(5);
  for (int k = 0; k < 5; ++k) cfg.CategorieVechime(k + 1) = {benzi[k][0], benzi[k][1], benzi[k][2]};
  auto a = data::TAngajat::Create(s->Index());
  a->Inregistrare()->SetNume1("Marin Ion");
  a->Inregistrare()->SetModelFisaPersonala1(2);
  a->SetTipIncadrare(data::tiNondidactica);
  auto inc = data::TIncadrareNondidactica::Create(s->Index());
  inc->Inregistrare()->SetNumeFunctie1("Administrator");
  inc->Inregistrare()->SetDimensiuneNorma1(16800);
  inc->Inregistrare()->SetMetodaCalcul1(data::mcSpecificat);
  inc->Inregistrare()->SetValoareAsociata1(1500);
  inc->Sporuri = {"00Spor de vechime"};
  a->SetFunctiaNondidacticaBaza(std::move(inc));
  a->Vechime()->CorectieTotala = 240;
  a->Vechime()->SetLunaReferinta(1);
  a->Vechime()->SetAnulReferinta(2010);
  a->Vechime()->SetProcentCrestere(100);
  data::TAngajat* m = a.get();
  s->ListaAngajati().Add(std::move(a));
  data::ActualizeazaIndexFunctii(*m, *s->ListaFunctii());
  m->ActualizeazaIndexSporuri();
  ASSERT_EQ(m->Vechime()->VechimeTotala(), 245);
  auto& r = *m->Inregistrare();
  r.SetPrimesteSporDeVechime1(true);
  r.SetBazaDec2009_11(1500);
  r.SetVechimeDec2009_11(0);
  r.SetCompensareTranzitorie_11(360);
  const auto gasita = CompensareCuVechimeDec2009(*s, *m, nullptr);
  ASSERT_TRUE(gasita.has_value());
  EXPECT_EQ(gasita->Procent, 20);
  EXPECT_EQ(gasita->VechimeLegala, 360);
  EXPECT_EQ(NoteVechimeDec2009(*s, *m, nullptr).size(), 1u);
}

// Before the 2010 rules the law's seniority is taken on the base salaries of
// every employment, a base-salary bonus included: beside the school's bonus
// by the bands granted on an employment, that employment's seniority is paid
// twice (and the law's percent on the bonus). The demo's Dumitru
// (administrator, and guard on a half norm) in December 2009, the legal bands
// loaded: the missing-amounts note names the law's amount and each
// employment the bonus pays; without the bonus, without the law's seniority
// ticked, without bands or under the 2010 rules nothing is named.
TEST_F(VechimeOData, TheLawsSeniorityBesideASeniorityBonusIsNamedBefore2010) {
  struct Caz {
    const char* denumire;
    bool sporBaza, sporSecundar, conformLegii, benzi, reguli2010;
    const char* incadrari;  // the employments named, empty when nothing is
  } cazuri[] = {
      {"spor pe baza", true, false, true, true, false, "de bază"},
      {"spor pe secundara", false, true, true, true, false, "secundară"},
      {"spor pe amandoua", true, true, true, true, false, "de bază,secundară"},
      {"fara spor", false, false, true, true, false, ""},
      {"fara vechime legala", true, false, false, true, false, ""},
      {"fara transe", true, false, true, false, false, ""},
      {"regulile din 2010", true, false, true, true, true, ""},
  };
  for (const Caz& c : cazuri) {
    SCOPED_TRACE(c.denumire);
    Incarca(12, 21);
    data::TStructuraConfigurare& cfg = *s->Configurare();
    if (c.benzi) {
      const int32_t benzi[][3] = {{36, 59, 5}, {60, 119, 10}, {120, 179, 15}, {180, 239, 20}, {240, 1200, 25}};
      cfg.Inregistrare()->SetNumarCategorii1(5);
      for (int k = 0; k < 5; ++k) cfg.CategorieVechime(k + 1) = {benzi[k][0], benzi[k][1], benzi[k][2]};
    }
    data::TAngajat& a = Dupa("Dumitru");
    a.Inregistrare()->SetPrimesteSporDeVechime1(c.conformLegii);
    a.GetFunctiaNondidacticaBaza()->Sporuri.clear();
    if (c.sporBaza) a.GetFunctiaNondidacticaBaza()->Sporuri = {"00Spor de vechime"};
    a.GetFunctiaNondidacticaSecundara()->Sporuri.clear();
    if (c.sporSecundar) a.GetFunctiaNondidacticaSecundara()->Sporuri = {"00Spor de vechime"};
    a.ActualizeazaIndexSporuri();
    auto& luna = s->DateLunaCurenta();
    if (!c.reguli2010) {
      luna.FAn = 2009;
      cfg.Inregistrare()->SetNuAplicOrdinul42din20101(true);
    }
    s->ActualizeazaColoanele(0, false);
    const auto nota = NotaVechimeLegalaLangaSpor(*s, a, nullptr);
    const QStringList incadrari = QString::fromUtf8(c.incadrari).split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (incadrari.isEmpty()) {
      EXPECT_FALSE(nota.has_value()) << nota->Motiv.toStdString();
      continue;
    }
    ASSERT_TRUE(nota.has_value());
    EXPECT_EQ(nota->Coloana, QStringLiteral("Spor Vechime"));
    TContext X;
    TTablouCalculRapid tablou(&X);
    X.SetTablouCalculRapid(&tablou);
    X.Angajat = &a;
    const int64_t legala = s->Catalog.Cere("SporVechimeTransfer")->GetValoare(&X);
    ASSERT_GT(legala, 0);
    EXPECT_TRUE(
        nota->Motiv.contains(QStringLiteral("25% din salariile de bază ale tuturor încadrărilor, %1 LEI").arg(legala)))
        << nota->Motiv.toStdString();
    for (const char* inc : {"de bază", "secundară"})
      EXPECT_EQ(nota->Motiv.contains(QStringLiteral("încadrarea %1)").arg(QString::fromUtf8(inc))),
                incadrari.contains(QString::fromUtf8(inc)))
          << nota->Motiv.toStdString();
  }
}

}  // namespace
}  // namespace vechime_dec2009_test
}  // namespace calculation
