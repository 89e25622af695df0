/*
 * Checks the helpers around the statement's column list, whose texts have the form
 * name|group|flag. The tests cover how the texts are read into a group index, how a list is
 * repaired against the current columns, which columns stay, how columns are ordered and captioned,
 * and what the diagnostic files hold. Ordering works through callbacks, so plain vectors stand in
 * for columns. File tests create a TempRoot first and read the results back through it.
 */
#include <gtest/gtest.h>

#include "calculation/ListaColoane.h"
#include "platform/Exceptions.h"
#include "tests/support/TestSupport.h"

using namespace calculation;

// Flag 0 makes a group neither active nor visible, 1 active, 3 visible, 2 and 4 both. A group not
// in the list counts as active and visible, with position 0; a listed one gives its zero-based
// place, so 1300 gives 3.
TEST(ListaColoane, GroupIndexFlags) {
  TIndexGrupe idx;
  idx.Actualizeaza({"A|1000|0", "B|1100|1", "C|1200|2", "D|1300|3", "E|1400|4", "F|1500", "G|1100|3"});
  EXPECT_FALSE(idx.GrupaActiva(1000));
  EXPECT_FALSE(idx.GrupaVizibila(1000));
  EXPECT_TRUE(idx.GrupaActiva(1100));  // the first entry of the group decides
  EXPECT_FALSE(idx.GrupaVizibila(1100));
  EXPECT_TRUE(idx.GrupaActiva(1200) && idx.GrupaVizibila(1200));
  EXPECT_TRUE(!idx.GrupaActiva(1300) && idx.GrupaVizibila(1300));
  EXPECT_TRUE(idx.GrupaActiva(1400) && idx.GrupaVizibila(1400));
  EXPECT_TRUE(idx.GrupaActiva(1500) && !idx.GrupaVizibila(1500));  // single "|" is flag 1
  EXPECT_TRUE(idx.GrupaActiva(7777) && idx.GrupaVizibila(7777));
  EXPECT_EQ(idx.PozitiaGrupei(1300), 3);
  EXPECT_EQ(idx.PozitiaGrupei(7777), 0);
}

// The group and flag fields read as numbers: plain digits as the lists write
// them, and whatever else a list typed by hand may hold, read as before.
TEST(ListaColoane, GroupAndFlagFieldsOfEveryShape) {
  struct Caz {
    const char* text;
    int32_t grupa;
    const char* flag;
    // An entry is group * 100 + flag, held to the int32_t range: 1000 and 2 give 100002, -7 and 1
    // give -699, and 999999999 stops at INT32_MAX.
    int32_t intrare;  // the index's entry
  };
  // A group that is not a number or does not fit in int32_t reads as 0, and a missing or
  // unreadable flag counts as 1. So "A|2147483648|1" and "A|1-2|x" both give entry 1. Blanks,
  // leading zeros and a plus sign are accepted, and a fourth field is ignored.
  const Caz cazuri[] = {
      {"A|1000|2", 1000, "2", 100002},
      {"A|0001300|04", 1300, "04", 130004},
      {"A| 1100 | 3 ", 1100, " 3 ", 110003},
      {"A|+1200|+2", 1200, "+2", 120002},
      {"A|-7|1", -7, "1", -699},
      {"A|999999999|1", 999999999, "1", INT32_MAX},
      {"A|2147483647|1", 2147483647, "1", INT32_MAX},
      {"A|-2147483648|1", INT32_MIN, "1", INT32_MIN},
      {"A|2147483648|1", 0, "1", 1},
      {"A|12345678901|7", 0, "7", 7},
      {"A|-|-", 0, "-", 1},
      {"A|1-2|x", 0, "x", 1},
      {"A||", 0, "", 1},
      {"A|1500", 1500, "1", 150001},
      {"A", 0, "1", 1},
      {"", 0, "1", 1},
      {"A|1600|3|extra", 1600, "3", 160003},
  };
  for (const Caz& c : cazuri) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(GrupaTextului(c.text), c.grupa);
    EXPECT_EQ(FlagulTextului(c.text), c.flag);
    TIndexGrupe idx;
    idx.Actualizeaza({c.text});
    EXPECT_EQ(idx.Intrari(), std::vector<int32_t>{c.intrare});
  }
}

TEST(ListaColoane, HideGroupTouchesFirstTextOnly) {
  std::vector<AnsiString> t{"Cheltuieli|1450|2", "X|1450|2"};
  AscundeGrupaInTexte(t, 1450);
  EXPECT_EQ(t[0], "Cheltuieli|1450|0");
  EXPECT_EQ(t[1], "X|1450|2");
}

// Ret B is dropped because no column has its id, Ret C is added after Ret A with flag 1, and
// 500000 adds nothing. The CAS text takes a caption built from the rate in hundredths, 1050 giving
// 10,50%, and keeps its flag.
TEST(ListaColoane, RepairKeepsRenamesAndInserts) {
  const std::vector<AnsiString> texte{"Salar|1080|2", "CAS|1410|2", "Ret A|500003|1", "Ret B|500007|2", "Rest|1550|2"};
  const std::vector<std::pair<AnsiString, int32_t>> coloane{{"Ret A", 500003}, {"Ret C", 500009}, {"Ret 0", 500000}};
  auto nou = ReparaListaColoane(texte, coloane, 1, 1050);
  const std::vector<AnsiString> asteptat{"Salar|1080|2", "Contributie CAS (10,50%)|1410|2", "Ret A|500003|1",
                                         "Ret C|500009|1", "Rest|1550|2"};
  EXPECT_EQ(nou, asteptat);
  // With 0 as the third argument the caption is the fixed 5% one, whatever rate is passed.
  nou = ReparaListaColoane({"CAS|1410|3"}, {}, 0, 1050);
  EXPECT_EQ(nou, (std::vector<AnsiString>{"Pensie suplimentara (5%)|1410|3"}));
  // Every flag "2": after the first text.
  nou = ReparaListaColoane({"A|1|2", "B|2|2"}, {{"R", 500001}}, 0, 0);
  EXPECT_EQ(nou, (std::vector<AnsiString>{"A|1|2", "R|500001|1", "B|2|2"}));
}

// With no text to insert after, the new entries are appended in the order of the columns.
TEST(ListaColoane, RepairOfAnEmptyListAppends) {
  const auto nou = ReparaListaColoane({}, {{"Ret 1", 500001}, {"Ret 2", 500002}}, 0, 0);
  EXPECT_EQ(nou, (std::vector<AnsiString>{"Ret 1|500001|1", "Ret 2|500002|1"}));
}

TEST(ListaColoane, Variant0Rules) {
  TIndexGrupe idx;
  idx.Actualizeaza({"X|1100|0"});
  TConfigurareVarianta cfg;
  // Captures idx and cfg by reference, so each change to cfg below applies to the calls after it.
  auto ramane = [&](int32_t grupa, int32_t special) { return RamaneInStat({"c", grupa, 0, special, -1}, idx, cfg); };
  // The group's flag 0 is enough to drop the column.
  EXPECT_FALSE(ramane(1100, 1));
  EXPECT_FALSE(ramane(1220, 9351));
  EXPECT_FALSE(ramane(1220, 9361));
  cfg.AfisezProcentSporPCO = cfg.AfisezSporPCO = true;
  EXPECT_TRUE(ramane(1220, 9351));
  // Without a salary date: the compensation and CAS columns go, the pension stays.
  for (int32_t s : {1402, 1404, 75253}) EXPECT_FALSE(ramane(1, s)) << s;
  EXPECT_TRUE(ramane(1, 75000));
  // A salary date turns the rule round: 1402 and 75253 now stay and 75000 goes.
  cfg.DataCalculSalarii = 1;
  EXPECT_TRUE(ramane(1, 1402));
  EXPECT_TRUE(ramane(1, 75253));
  EXPECT_FALSE(ramane(1, 75000));
  // The salary date is still set here, so the mask takes out 1402 and 1404 but leaves 75253.
  cfg.Maschez829 = true;
  for (int32_t s : {1402, 1404, 75000}) EXPECT_FALSE(ramane(1, s)) << s;
  EXPECT_TRUE(ramane(1, 75253));
}

TEST(ListaColoane, OrderingIsStable) {
  std::vector<std::pair<int, char>> v{{3, 'a'}, {1, 'b'}, {3, 'c'}, {0, 'd'}, {1, 'e'}};
  // Positions are read from v itself, so the callback sees the effect of earlier swaps. Equal
  // positions keep their order: d has 0, b and e have 1, a and c have 3.
  OrdoneazaDupaPozitie(
      static_cast<int>(v.size()), [&](int i) { return v[i].first; }, [&](int i, int j) { std::swap(v[i], v[j]); });
  std::string ordine;
  for (auto& p : v) ordine += p.second;
  EXPECT_EQ(ordine, "dbeac");
}

TEST(ListaColoane, OugRunPutsOug123BonusesFirst) {
  // groups and whether the variable is an OUG 123 bonus's
  std::vector<std::pair<int32_t, char>> v{{1130, 's'}, {1143, 'N'}, {1140, 'p'}, {1140, 'Q'},
                                          {1140, 'r'}, {1140, 'T'}, {1150, 'z'}};
  // Both conditions are needed: N is upper case but in group 1143, so only Q and T count as
  // bonuses.
  auto oug = [&](int i) { return std::isupper(static_cast<unsigned char>(v[i].second)) && v[i].first == 1140; };
  OrdoneazaColoaneOug(
      static_cast<int>(v.size()), [&](int i) { return v[i].first; }, oug, [&](int i, int j) { std::swap(v[i], v[j]); });
  std::string ordine;
  for (auto& p : v) ordine += p.second;
  // Q and T move ahead of N, while N, p, r and z keep their order among themselves.
  EXPECT_EQ(ordine, "sQTNprz");
  EXPECT_EQ(ColoanaCeaMaiApropiataDe1140({1100, 1150, 1130}), 1);  // 1150 and 1130 are equally near: the first
  EXPECT_EQ(ColoanaCeaMaiApropiataDe1140({}), -1);
}

// Dates are year * 100 + month, and the CASS rate changes between 200806 and 200807. Rates are in
// hundredths of a percent, so 50 shows as 0,50% and 100 as 1%. For 2003 the rate passed in does
// not show: 50 still gives 1% and 1050 gives 11,67%.
TEST(ListaColoane, CaptionsByDate) {
  EXPECT_EQ(CaptieCASS(200807), "CASS (5,5%)");
  EXPECT_EQ(CaptieCASS(200806), "CASS (6,5%)");
  EXPECT_EQ(CaptieCASS(200301), "CASS (6,5%)");
  EXPECT_EQ(AntetCASS(200212), "CASS|(7%)");
  EXPECT_EQ(CaptieSomaj(2003, 50), "Somaj (1%)");
  EXPECT_EQ(CaptieSomaj(2010, 50), "Somaj (0,50%)");
  EXPECT_EQ(CaptieSomaj(2010, 100), "Somaj (1%)");
  EXPECT_EQ(AntetSomaj(200312, 50), "1% somaj");
  EXPECT_EQ(AntetSomaj(201001, 50), "0,50% somaj");
  EXPECT_EQ(CaptieCas(2003, 1050), "Contributie CAS (11,67%)");
  EXPECT_EQ(CaptieCas(2011, 1050), "Contributie CAS (10,50%)");
  EXPECT_EQ(CaptieContributieCas(950), "Contributie CAS (9,50%)");
}

TEST(ListaColoane, ListFileSortsAsTexts) {
  EXPECT_EQ(SorteazaCaTexte({9, 10, 100, 2, -5, 0}), (std::vector<AnsiString>{"-5", "0", "10", "100", "2", "9"}));
  // A text before the longer ones it begins, "-" before the digits, the
  // widest numbers of either sign, a number listed twice.
  EXPECT_EQ(SorteazaCaTexte({-5, -12, -1, 0, 1, 10, 100, 2, 19, INT32_MAX, INT32_MIN, 1, -10, 1000000000, 9}),
            (std::vector<AnsiString>{"-1", "-10", "-12", "-2147483648", "-5", "0", "1", "1", "10", "100", "1000000000",
                                     "19", "2", "2147483647", "9"}));
  testsupport::TempRoot root;
  // Sorted as text, 10 comes before 2, and the repeated 5000 is written twice.
  ASSERT_TRUE(ScrieListaIdentitati({2, 10}, {5000, 5000}));
  EXPECT_EQ(root.ReadFile("C:\\Temp\\lista.txt"),
            QByteArray("IDVariabila:\r\n10\r\n2\r\n\r\n\r\n\r\n\r\n\r\n\r\nSpecialID:\r\n5000\r\n5000\r\n"));
}

// Without the folder the writers return false and do not throw, so a failed diagnostic cannot stop
// the caller.
TEST(ListaColoane, DiagnosticFilesAreBestEffort) {
  testsupport::TempRoot root(false);  // no C:\Temp
  EXPECT_FALSE(ScrieInfoColoane({{"a", 1, 2, 3, -1}}));
  EXPECT_FALSE(ScrieListaIdentitati({1}, {2}));
}

// Rows keep the order of the input, with tabs between fields and a line end after the last row
// too.
TEST(ListaColoane, InfoFileLayout) {
  testsupport::TempRoot root;
  ASSERT_TRUE(ScrieInfoColoane({{"Salar Net", 1430, 0, 85000, -1}, {"Spor", 1140, 0, 1501, 6}}));
  EXPECT_EQ(root.ReadFile("C:\\Temp\\info coloane.txt"),
            QByteArray("Denumire coloana\tGrupa\tID_VARIABILA\tSPECIAL_ID\tSPOR_ID\r\n"
                       "Salar Net\t1430\t0\t85000\t-1\r\nSpor\t1140\t0\t1501\t6\r\n"));
}

TEST(ListaColoane, UniquenessIgnoresBonusesAndListsOnRequest) {
  // The last field is -1 for a column that is not a bonus. Column b repeats id 5 but carries 3006,
  // so it is exempt.
  EXPECT_NO_THROW(VerificaUnicitateaColoanelor({{"a", 1, 0, 5, -1}, {"b", 1, 0, 5, 3006}, {"c", 1, 0, 6, -1}}));
  // The column named is the first, in the columns' order, whose id came before.
  try {
    // Here z is exempt and w repeats the 9 of x before v repeats the 3 of y, so w is named.
    VerificaUnicitateaColoanelor(
        {{"x", 1, 0, 9, -1}, {"y", 1, 0, 3, -1}, {"z", 1, 0, 3, 7}, {"w", 1, 0, 9, -1}, {"v", 1, 0, 3, -1}});
    FAIL() << "no exception";
  } catch (const platform::Exception& e) {
    EXPECT_EQ(e.Message(), "Identificatorul coloanei ar trebui sa fie unic! Problema la coloana w (9)");
  }
  testsupport::TempRoot root;
  // The presence of this file, even empty, is what asks for the listing checked below.
  root.WriteFile("C:\\primaria.work.txt", "");
  try {
    VerificaUnicitateaColoanelor({{"a", 1, 0, 5, -1}, {"b", 1, 0, 6, -1}, {"Venit net", 1, 0, 5, -1}});
    FAIL() << "no exception";
  } catch (const platform::Exception& e) {
    EXPECT_EQ(e.Message(), "Identificatorul coloanei ar trebui sa fie unic! Problema la coloana Venit net (5)");
  }
  // The repeated column is marked with an arrow and closes the list.
  EXPECT_EQ(root.ReadFile("C:\\Temp\\lista.txt"), QByteArray("5: a\r\n6: b\r\n-> 5: Venit net\r\n"));
}
