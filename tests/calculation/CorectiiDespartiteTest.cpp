/*
 * Follows a correction typed for an employee with several positions to the one position it belongs
 * to. The distinct employment indexes are worked out first; with more than one, the user is asked,
 * and the answer is stored under name, column and amount. The gross-pay functions then add only
 * the corrections attributed to their own position. A map and a scripted question handler replace
 * the real month and user.
 */
#include <gtest/gtest.h>

#include <map>
#include <tuple>

#include "calculation/rules/CorectiiDespartite.h"
#include "platform/Exceptions.h"
#include "platform/MessageSink.h"

using namespace calculation;

namespace {
// The month's remembered answers and a scripted user.
struct Luna {
  std::map<std::tuple<AnsiString, AnsiString, int64_t>, int32_t> raspunsuri;
  TRaspunsuriLuna R() {
    TRaspunsuriLuna r;
    // An empty result means never asked. It must stay distinct from a stored -1, which means asked
    // and cancelled, or a closed dialog would come up again.
    r.Cauta = [this](const AnsiString& n, const AnsiString& c, int64_t s) -> std::optional<int32_t> {
      auto it = raspunsuri.find({n, c, s});
      if (it == raspunsuri.end()) return std::nullopt;
      return it->second;
    };
    r.Memoreaza = [this](const AnsiString& n, const AnsiString& c, int64_t s, int32_t v) { raspunsuri[{n, c, s}] = v; };
    return r;
  }
};
struct Utilizator {
  std::vector<platform::Question> intrebari;
  int buton = 0;
  platform::QuestionHandler vechi;
  Utilizator() {
    // The handler is global and captures this, so the object must stay in place until its
    // destructor puts the previous handler back.
    vechi = platform::SetQuestionHandler([this](const platform::Question& q) {
      intrebari.push_back(q);
      return buton;
    });
  }
  ~Utilizator() { platform::SetQuestionHandler(std::move(vechi)); }
};
AnsiString Functie(int32_t i) { return i == 0 ? "Profesor" : i == 2 ? "Profesor plata cu ora" : "Secretar"; }
}  // namespace

TEST(CorectiiDespartite, EmploymentIndexes) {
  // With the flag false the secondary index 5 is ignored, and a PCO position of 0 adds nothing, so
  // only the base remains.
  TIncadrariAngajat I = IncadrariAngajat(0, false, 5, 0, 0);
  EXPECT_EQ(IndexuriDistincte(I), std::vector<int32_t>{0});
  I = IncadrariAngajat(0, true, 1, 3, 2);
  EXPECT_EQ(I.Secundara, 1);
  // The PCO position is given counting from 1 and kept counting from 0: 3 becomes 2.
  EXPECT_EQ(I.PCO, 2);
  EXPECT_EQ(I.Cumul, 1);
  EXPECT_EQ(IndexuriDistincte(I), (std::vector<int32_t>{0, 1, 2}));
  try {
    VerificaIncadrari(IncadrariAngajat(0, true, -1, 0, 0));
    ADD_FAILURE();
  } catch (const platform::Exception& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Posibilitati[2] = -1"));
  }
}

TEST(CorectiiDespartite, OneEmploymentIsNeverAsked) {
  Utilizator u;
  Luna l;
  const TIncadrariAngajat I = IncadrariAngajat(4, false, 0, 5, 0);  // PCO on the base position itself
  EXPECT_EQ(AtribuieCorectie("Pop Ion", "Venit brut", 500, "500", I, Functie, l.R()), 4);
  EXPECT_TRUE(u.intrebari.empty());
  EXPECT_TRUE(l.raspunsuri.empty());
}

TEST(CorectiiDespartite, AskedOncePerAmountAndRemembered) {
  Utilizator u;
  Luna l;
  const TIncadrariAngajat I = IncadrariAngajat(0, false, 0, 3, 0);  // base 0, PCO 2
  u.buton = 2;
  // Buttons count from 1 over the distinct indexes {0, 2}, so button 2 picks the second entry,
  // employment 2; 0 means the dialog was closed.
  EXPECT_EQ(AtribuieCorectie("Pop Ion", "Venit brut", 500, "500", I, Functie, l.R()), 2);
  ASSERT_EQ(u.intrebari.size(), 1u);
  // This reference points into the vector and must be used before the next question, which may
  // reallocate it.
  const platform::Question& q = u.intrebari[0];
  EXPECT_EQ(q.Caption, "Quendel");
  EXPECT_EQ(q.Lines, (QStringList{"Angajatul \"Pop Ion\" figureaza cu 2 incadrari.",
                                  "Pe rubrica Venit brut a fost introdusa o diferenta de 500 LEI. La care dintre "
                                  "urmatoarele",
                                  "functii face referire aceasta diferenta?"}));
  EXPECT_EQ(q.Buttons, (QStringList{"Profesor", "Profesor plata cu ora"}));
  // The same amount again: the remembered answer.
  EXPECT_EQ(AtribuieCorectie("Pop Ion", "Venit brut", 500, "500", I, Functie, l.R()), 2);
  EXPECT_EQ(u.intrebari.size(), 1u);
  // Another amount asks again; closing the dialog gives -1, remembered too.
  u.buton = 0;
  EXPECT_EQ(AtribuieCorectie("Pop Ion", "Venit brut", 600, "600", I, Functie, l.R()), -1);
  EXPECT_EQ(AtribuieCorectie("Pop Ion", "Venit brut", 600, "600", I, Functie, l.R()), -1);
  EXPECT_EQ(u.intrebari.size(), 2u);
}

TEST(CorectiiDespartite, GrossAmountsTakeTheCorrectionsAttributedToThem) {
  Utilizator u;
  Luna l;
  const TIncadrariAngajat I = IncadrariAngajat(0, false, 0, 3, 0);
  TCorectiiAngajat c;
  c.AreDiferente = true;
  c.CorectieVenitBrut = 500;
  c.Atribuie = [&](const AnsiString& col, int64_t s) {
    return AtribuieCorectie("Pop Ion", col, s, std::to_string(s), I, Functie, l.R());
  };
  u.buton = 2;  // the hourly-paid position
  EXPECT_EQ(BrutPlataCuOra(1000, I, c), 1500);
  EXPECT_EQ(BrutCumul(200, I, c), 200);  // cumul is the base position here
  EXPECT_EQ(u.intrebari.size(), 1u);
  c.CorectieSumaOre = 30;
  // Only "Suma ore" is a new question here. The 500 is already remembered for the hourly position,
  // so 1000 + 500 stays.
  u.buton = 1;
  EXPECT_EQ(BrutPlataCuOra(1000, I, c), 1500);  // "Suma ore" went to the base
  u.buton = 0;
  // A new amount is a new key, so the earlier answer for 500 does not apply and the user is asked
  // again.
  c.CorectieVenitBrut = 600;  // cancelled: left out of both
  EXPECT_EQ(BrutPlataCuOra(1000, I, c), 1000);
  EXPECT_EQ(BrutCumul(200, I, c), 200);
  // Without corrections both are their base amounts and nobody is asked.
  const size_t intrebari = u.intrebari.size();
  TCorectiiAngajat fara;
  fara.Atribuie = c.Atribuie;
  EXPECT_EQ(BrutPlataCuOra(1000, I, fara), 1000);
  EXPECT_EQ(BrutCumul(200, I, fara), 200);
  EXPECT_EQ(u.intrebari.size(), intrebari);
}
