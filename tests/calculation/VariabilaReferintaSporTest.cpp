#include <gtest/gtest.h>

#include "calculation/CatalogVariabile.h"
#include "calculation/VariabilaReferintaSpor.h"
#include "data/Angajat.h"
#include "platform/Exceptions.h"
#include "tests/calculation/CalculTestSupport.h"

namespace variabila_referinta_spor_test {

using namespace calculation;

namespace {

// Gives back an empty string when nothing was thrown, so a missing exception shows up as a failed
// comparison. Exceptions of other types pass through.
QString Mesaj(const std::function<void()>& f) {
  try {
    f();
  } catch (const platform::Exception& e) {
    return e.Message();
  }
  return {};
}

// The four bonus rules of the statement, each giving a figure that tells
// which rule ran for which bonus (the Sender's Tag).
void Reguli(TCatalogVariabile& c) {
  // The bases 1000, 2000 and 300 stay recognisable when added, and the Tag in the last digits
  // shows which bonus was asked for.
  c.Handlere.Valoare["SporDidacticBaza.value"] = [](TVariabila* s, TContextBaza*) -> int64_t { return 1000 + s->Tag; };
  c.Handlere.Valoare["SporNondidacticBaza.value"] = [](TVariabila* s, TContextBaza*) -> int64_t {
    return 2000 + s->Tag;
  };
  c.Handlere.Valoare["SporNondidacticSecundar.value"] = [](TVariabila* s, TContextBaza*) -> int64_t {
    return 300 + s->Tag;
  };
}

}  // namespace

TEST(VariabilaReferintaSpor, IdentityAndValueByKind) {
  TCatalogVariabile c;
  Reguli(c);
  struct Caz {
    int32_t Fel;
    int32_t IDVariabila;
    int32_t IdSpor;
    int64_t Valoare;
  };
  // IdBaza 3, bonus 2 of class 4: IDVariabila 3 + 2 × step, IdSpor code + 4000.
  const Caz cazuri[] = {{0, 200003, 4001, 1002}, {1, 200003, 4008, 1002}, {2, 400003, 4002, 2002},
                        {3, 200003, 4003, 302},  {4, 200003, 4004, 1304}, {5, 200003, 4005, 2304}};
  for (const auto& k : cazuri) {
    TVariabilaReferintaSpor v(c, 3, k.Fel, 2, "Spor de zi", 4);
    EXPECT_EQ(v.Tag, 2) << k.Fel;
    EXPECT_EQ(v.NumeVariabila, "Spor de zi");
    EXPECT_EQ(v.IDVariabila, k.IDVariabila) << k.Fel;
    EXPECT_EQ(v.IdSpor, k.IdSpor) << k.Fel;
    test::ContextTest X;
    EXPECT_EQ(v.GetValoare(&X), k.Valoare) << k.Fel;
  }
  // 6 and -1 lie just outside the accepted kinds 0 to 5; the constructor itself refuses them.
  EXPECT_EQ(Mesaj([&] { TVariabilaReferintaSpor(c, 0, 6, 0, "x", 0); }), "NU cunosc fel cont!");
  EXPECT_EQ(Mesaj([&] { TVariabilaReferintaSpor(c, 0, -1, 0, "x", 0); }), "NU cunosc fel cont!");
}

TEST(VariabilaReferintaSpor, CorrectionIsAddedAndAnEmptyRuleFailsThroughTheFrame) {
  TCatalogVariabile c;
  Reguli(c);
  TVariabilaReferintaSpor v(c, 0, 2, 1, "Spor", 0);
  test::ContextTest X;
  X.AreDiferente = true;
  v.SetOverride(&X, 15);
  // The rule gives 2000 + Tag 1 and the override is added on top, not put in its place.
  EXPECT_EQ(v.GetValoare(&X), 2001 + 15);

  // A rule not filled yet: the failure value 1 and the message, never a silent 0.
  TCatalogVariabile gol;
  TVariabilaReferintaSpor w(gol, 0, 4, 0, "Spor", 0);
  // Has to exist before GetValoare runs in order to collect its message.
  test::Mesaje mesaje;
  test::ContextTest Y;
  // Kind 4 needs two rules, but the first one missing ends the calculation: one message, and 1 as
  // the whole result.
  EXPECT_EQ(w.GetValoare(&Y), 1);
  ASSERT_EQ(mesaje.lista.size(), 1);
  EXPECT_TRUE(mesaje.lista[0].contains("Regula de calcul \"SporDidacticBaza.value\" nu este disponibila"))
      << mesaje.lista[0].toStdString();
}

TEST(VariabilaReferintaSpor, ListsTakeOnlyBonusVariables) {
  TCatalogVariabile c;
  TListaVariabileReferintaSpor l;
  TVariabilaReferintaSpor v(c, 0, 0, 0, "Spor", 0);
  EXPECT_EQ(l.Add(&v), 0);
  EXPECT_EQ(l.Items(0), &v);
  TVariabilaReferinta altceva;
  EXPECT_EQ(Mesaj([&] { l.Add(&altceva); }), "TVariabilaReferinta nu este TVariabilaReferintaSpor!");
  // The refused variable has left no entry behind.
  EXPECT_EQ(l.Count(), 1);
  EXPECT_THROW(l.Items(1), platform::EListError);
}

TEST(VariabilaReferintaSpor, ForwardByEmploymentKind) {
  TCatalogVariabile c;
  TSporuriPeIncadrari s;
  TListaVariabileReferintaSpor* liste[5] = {&s.SporuriDidacticBaza, &s.SporuriNondidacticBaza, &s.SporuriSecundar,
                                            &s.SporuriDidacticPlusNondidactic, &s.SporuriNondidacticPlusNondidactic};
  // Two bonuses; the second one's variables stand at position 1 of each list.
  for (int k = 0; k < 2; ++k)
    for (int l = 0; l < 5; ++l) {
      // VariabileSporuri owns the objects and the lists keep plain pointers. Growing the vector
      // moves only the unique_ptrs, so those pointers stay valid.
      s.VariabileSporuri.push_back(std::make_unique<TVariabilaReferintaSpor>(c, k, l == 0 ? 0 : l, k, "Spor", 0));
      liste[l]->Add(s.VariabileSporuri.back().get());
    }
  TVariabilaReferinta coloana;
  // The Tag is the position in the chosen list, so the second bonus is expected throughout.
  coloana.Tag = 1;
  data::TAngajat a(1);
  test::ContextTest X;
  X.Angajat = &a;
  // Kind → list: the secondary list is never chosen.
  const std::pair<data::TTipIncadrare, int> tabel[] = {
      {data::tiDidactica, 0},          {data::tiDidacticaCompletata, 0},
      {data::tiDidacticaSecondata, 3}, {data::tiDidacticaComletataSecondata, 3},
      {data::tiNondidactica, 1},       {data::tiNondidacticaSecondata, 4}};
  for (const auto& [tip, lista] : tabel) {
    // The same employee is changed between calls, so the kind must be read afresh on each one.
    a.Inregistrare()->SetTipIncadrare1(tip);
    EXPECT_EQ(s.SporDupaIncadrare(&coloana, &X), liste[lista]->Items(1)) << tip;
  }
  a.Inregistrare()->SetTipIncadrare1(data::tiNedefinit);
  EXPECT_EQ(Mesaj([&] { s.SporDupaIncadrare(&coloana, &X); }), "Tipul incadrarii este necunoscut");
  test::ContextTest faraAngajat;
  EXPECT_EQ(Mesaj([&] { s.SporDupaIncadrare(&coloana, &faraAngajat); }), "X.Angajat=nil");
  EXPECT_EQ(Mesaj([&] { s.SporDupaIncadrare(&coloana, nullptr); }), "X=nil");
  // Owner and lists must be emptied together, otherwise the lists would keep pointers to destroyed
  // variables.
  s.ElibereazaSporurile();
  EXPECT_EQ(s.SporuriNondidacticBaza.Count(), 0);
  EXPECT_TRUE(s.VariabileSporuri.empty());
}

}  // namespace variabila_referinta_spor_test
