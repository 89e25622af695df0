/*
 * Checks the rules behind the position editors with no window open. The page tests set the flags
 * of a TPasiWiz, step it and read its page number. The problem tests hand bands and cell texts to
 * free functions and compare the lines that come back. The last tests build small position lists,
 * where names are compared without regard to case and employees refer to positions by an index.
 */
#include <gtest/gtest.h>

#include "data/Angajat.h"
#include "data/Functii.h"
#include "employees/FunctiiReguli.h"

namespace employees {
namespace {

using L = TLinieProblema;

// One row of the path table. Rows are filled by position and the five flags are all bool, so a
// changed field order would still compile and silently test another path.
struct CazDrum {
  const char* nume;
  bool didactica, salarStudii, salarVechime, normaVechime, normaStudii;
  std::vector<int> pagini;  // pages reached by Next from Pagina1 to Pagina19
  std::vector<int> inapoi;  // pages reached by Back from Pagina19 to Pagina1
};

// One object walks to page 19 and back to 1, so the way back runs on the modes stored on the way
// forward. With seniority alone, page 4 leads to 8 and 7 for the salary, then to 14 and 13 for the
// norm. A non-teaching position goes from 3 straight to 18 and 20.
TEST(PasiWiz, NextAndBackFollowTheBranchesAndTheRememberedModes) {
  const CazDrum cazuri[] = {
      {"both, both",
       true,
       true,
       true,
       true,
       true,
       {2, 3, 4, 5, 6, 7, 11, 12, 13, 20, 19},
       {20, 13, 12, 11, 7, 6, 5, 4, 3, 2, 1}},
      {"seniority, seniority",
       true,
       false,
       true,
       true,
       false,
       {2, 3, 4, 8, 7, 14, 13, 20, 19},
       {20, 13, 14, 7, 8, 4, 3, 2, 1}},
      {"studies, studies",
       true,
       true,
       false,
       false,
       true,
       {2, 3, 4, 9, 7, 15, 13, 20, 19},
       {20, 13, 15, 7, 9, 4, 3, 2, 1}},
      {"constant, constant",
       true,
       false,
       false,
       false,
       false,
       {2, 3, 4, 10, 7, 16, 13, 20, 19},
       {20, 13, 16, 7, 10, 4, 3, 2, 1}},
      {"non-teaching", false, true, true, true, true, {2, 3, 18, 20, 19}, {20, 18, 3, 2, 1}},
  };
  for (const CazDrum& c : cazuri) {
    SCOPED_TRACE(c.nume);
    TPasiWiz p;
    p.Didactica = c.didactica;
    p.SalarStudii = c.salarStudii;
    p.SalarVechime = c.salarVechime;
    p.NormaVechime = c.normaVechime;
    p.NormaStudii = c.normaStudii;
    std::vector<int> inainte;
    while (p.Pagina != 19) {
      p.Inainte();
      inainte.push_back(p.Pagina);
      // Bounds the loop: steps that went round in a circle would otherwise never end the test.
      ASSERT_LT(inainte.size(), 20u);
    }
    EXPECT_EQ(inainte, c.pagini);
    EXPECT_FALSE(p.InainteActiv);
    std::vector<int> inapoi;
    while (p.Pagina != 1) {
      p.Inapoi();
      inapoi.push_back(p.Pagina);
      ASSERT_LT(inapoi.size(), 20u);
    }
    EXPECT_EQ(inapoi, c.inapoi);
    EXPECT_FALSE(p.InapoiActiv);
    EXPECT_TRUE(p.InainteActiv);
  }
}

TEST(PasiWiz, BackFromTheNormPageFollowsTheSalaryBranchActuallyTaken) {
  // The boxes of Pagina4 changed after the branch was completed: Back follows
  // the remembered mode, not the boxes.
  TPasiWiz p;
  p.Pagina = 4;
  p.SalarVechime = true;
  p.Inainte();  // 8
  p.Inainte();  // 7, mode 2
  // By the boxes alone the salary page would now be 9, the one for studies; the stored mode 2
  // still leads to 8.
  p.SalarVechime = false;
  p.SalarStudii = true;
  p.Inapoi();
  EXPECT_EQ(p.Pagina, 8);
  EXPECT_EQ(p.ModIncadrare, 2);
}

// Categories and columns count from 1, so column 2 is the band 24 to 71. Months are shown as years
// + months: 24 = 2 * 12 + 0 and 71 = 5 * 12 + 11. A single star makes a cell incomplete.
TEST(ProblemeWiz, OneEmptyCellOfAThreeBandGridGivesOneLine) {
  const TTranse transe = {{0, 23}, {24, 71}, {72, 99999}};
  const TProbleme p = ProblemeGrilaStudii(transe, [](int cat, int col) {
    return cat == 6 && col == 2 ? QStringLiteral("*, 50000") : QStringLiteral("1, 50000");
  });
  const TProbleme asteptat = {
      {L::Titlu, " "},
      {L::Titlu, " "},
      {L::Titlu, QString::fromUtf8("Am descoperit următoarele probleme:")},
      {L::Titlu, " "},
      {L::Corp, QString::fromUtf8("   Următoarele celule din tabel nu au fost completate:")},
      {L::Punct, QString::fromUtf8("Transa de vechime [ 2 + 0 ] - [ 5 + 11 ] şi categoria de studii "
                                   "\"Studii superioare Diminuate, Grad didactic II\"")},
      {L::Corp, " "},
  };
  EXPECT_EQ(p, asteptat);
  // A complete grid gives no lines at all, not even the heading.
  EXPECT_TRUE(ProblemeGrilaStudii(transe, [](int, int) { return QStringLiteral("1, 50000"); }).empty());
}

TEST(ProblemeWiz, BandsAndCategoriesListEveryIncompleteValueInOrder) {
  const TProbleme t = ProblemeTranseValori({{0, 23}, {24, 99999}}, {QStringLiteral("**"), QStringLiteral("*8")},
                                           QString::fromUtf8(kExplicatieNormaVechime));
  ASSERT_EQ(t.size(), 8u);
  EXPECT_EQ(t[2].Text, QString::fromUtf8("Am găsit următoarele probleme:"));
  EXPECT_EQ(t[4].Text, QString::fromUtf8(kExplicatieNormaVechime));
  EXPECT_EQ(t[6], (L{L::Punct, QStringLiteral("De la 0 pina la 23")}));
  EXPECT_EQ(t[7], (L{L::Punct, QStringLiteral("De la 24 pina la 99999")}));

  // This list counts from 0: entry 0 is category 1 and entry 11 is category 12.
  QStringList s(12, QStringLiteral("18"));
  s[0] = QStringLiteral("**");
  s[11] = QStringLiteral(" *");
  const TProbleme st = ProblemeStudii(s, QString::fromUtf8(kExplicatieNormaStudii));
  ASSERT_EQ(st.size(), 8u);
  EXPECT_EQ(st[6].Text, QStringLiteral("Categoria de studii \"Studii superioare, Grad didactic I\""));
  EXPECT_EQ(st[7].Text, QStringLiteral("Categoria de studii \"Studii Medii, Grad Debutant\""));
}

// An empty answer means the salary is accepted. The limit is on length: eight digits pass, nine do
// not.
TEST(ProblemeWiz, NonTeachingSalaryIsRefusedEmptyOrLongerThanEightDigits) {
  EXPECT_EQ(VerificaSalarNondidactic(""), "Nu ati introdus valoarea salarului");
  EXPECT_EQ(VerificaSalarNondidactic("123456789"), "Valoarea salarului introdusa este prea mare");
  EXPECT_EQ(VerificaSalarNondidactic("12345678"), "");
}

TEST(ProblemeDFunc, TheExplanationNamesThePageInQuotes) {
  const QString t = TextCuPagina(
      "  Norma didactică nu a fost introdusă pentru următoarele tranşe de vechime, în pagina ", "Norma Didactică");
  EXPECT_EQ(t, QString::fromUtf8("  Norma didactică nu a fost introdusă pentru următoarele tranşe de vechime, în "
                                 "pagina \"Norma Didactică\""));
  const TProbleme g = ProblemeDFuncGrila(
      {{0, 119}}, [](int c, int) { return c == 1 ? "*, *****" : "1, 00000"; }, QStringLiteral("x"));
  ASSERT_EQ(g.size(), 4u);
  EXPECT_EQ(g[0].Text, QString::fromUtf8("Am descoperit următoarele probleme:"));
  EXPECT_EQ(g[3].Text, QString::fromUtf8("Transa de vechime [ 0 + 0 ] - [ 9 + 11 ] şi categoria de studii "
                                         "\"Studii superioare, Grad didactic I\""));
}

// Appends to what the list already holds, so repeated calls build up an order; the list takes
// ownership of each position.
data::TListaFunctii& Lista(data::TListaFunctii& l, std::initializer_list<const char*> nume) {
  for (const char* n : nume) l.Add(std::make_unique<data::TFunctieNondidactica>(n, 0));
  return l;
}

// The position being renamed is left out of the search for duplicates: its own name in other
// letters is a valid change, and the very same name is neither a change nor a refusal.
TEST(NumeFunctii, RenameIsRefusedForAnotherPositionsNameInAnyCase) {
  data::TListaFunctii l;
  Lista(l, {"Profesor", "Secretar"});
  data::TFunctie* prof = l.GetFunctie(0);
  struct {
    const char* nou;
    bool schimbat;
    bool refuzat;
  } cazuri[] = {{"Profesor", false, false},
                {"PROFESOR", true, false},
                {"secretar", false, true},
                {"Secretar", false, true},
                {"Director", true, false}};
  for (const auto& c : cazuri) {
    SCOPED_TRACE(c.nou);
    const TVerdictNume v = VerificaNumeFunctie(l, prof, c.nou);
    EXPECT_EQ(v.Schimbat, c.schimbat);
    EXPECT_EQ(!v.Refuz.isEmpty(), c.refuzat);
  }
  // A new position (the wizard) may not take an existing name either.
  EXPECT_EQ(VerificaNumeFunctie(l, nullptr, "profesor").Refuz, "Numele specificat exista deja in baza de date");
}

// Runs with the copy after its original and then before it, since the search must cover the whole
// list. The message repeats the name as asked, though the comparison ignores case.
TEST(NumeFunctii, ProfesorCopiedTwiceIsRefusedTheSecondTimeWhereverTheCopyStands) {
  for (bool copiaPrima : {false, true}) {
    data::TListaFunctii l;
    if (copiaPrima) Lista(l, {"Profesor (2)"});
    Lista(l, {"Profesor"});
    if (!copiaPrima) {
      EXPECT_EQ(VerificaCopie(l, NumeCopie("Profesor")), "");
      Lista(l, {"Profesor (2)"});
    }
    EXPECT_EQ(VerificaCopie(l, NumeCopie("Profesor")), "Deja exista un obiect cu numeleProfesor (2)");
    EXPECT_EQ(VerificaCopie(l, NumeCopie("PROFESOR")), "Deja exista un obiect cu numelePROFESOR (2)");
  }
}

// Indices count from 1 and 0 means no position. The final order is D, A, C, so the pair (1, 4)
// becomes (2, 1), and (2, 3) becomes (0, 3) because B is gone. An index beyond the list, such as
// 7, stays as it is.
TEST(IndexFunctii, PluralityAndCumulationFollowTheirPositionAndGoToZeroWhenItIsDeleted) {
  data::TListaFunctii l;
  Lista(l, {"A", "B", "C", "D"});
  data::TListaAngajati ang;
  // (PCO, cumul) before -> after moving D before A and deleting B.
  const std::pair<int, int> inainte[] = {{1, 4}, {2, 3}, {0, 0}, {7, 1}};
  const std::pair<int, int> dupa[] = {{2, 1}, {0, 3}, {0, 0}, {7, 2}};
  for (auto [p, c] : inainte) {
    auto a = data::TAngajat::Create(0);
    a->Inregistrare()->SetIncadrarePCO1(p);
    a->Inregistrare()->SetIncadrareCumul1(c);
    ang.Add(std::move(a));
  }
  // Must be taken before the list changes: the remapping needs the old order to know which
  // position each index meant.
  const auto ordine = OrdineFunctii(l);
  l.MutaInainte(l.GetFunctie(3), l.GetFunctie(0));  // D A B C
  l.Sterge(l.GetFunctie(2));                        // D A C
  RemapeazaIndexFunctii(ang, ordine, l);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(ang.GetAngajat(i)->Inregistrare()->GetIncadrarePCO1(), dupa[i].first);
    EXPECT_EQ(ang.GetAngajat(i)->Inregistrare()->GetIncadrareCumul1(), dupa[i].second);
  }
}

}  // namespace
}  // namespace employees
