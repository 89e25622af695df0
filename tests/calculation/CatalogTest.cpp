/*
 * Pins the catalogue's static tables row by row, so that an accidental edit to a key, id, event
 * mask or order shows up as a failure. The tests go from the whole table to its details: the
 * catalogue's own check and size, then order and spelling, sample rows, the linked tables of
 * members, summands and columns, and last the handler keys. They share no state and can run in any
 * order; the two helpers look rows up by key so that most checks do not depend on a position.
 */
#include <gtest/gtest.h>

#include <map>

#include "calculation/Catalog.h"

using namespace calculation;

namespace {

// EXPECT is used because a gtest ASSERT cannot stand in a function that returns a value. A missing
// key therefore reports its name and still goes on to at() with the negative index.
const TIntrareCatalog& Intrare(const char* cheie) {
  const int i = IndexInCatalog(cheie);
  EXPECT_GE(i, 0) << cheie;
  return IntrariCatalog().at(i);
}

// The first matching row wins. A null result means there is no such row, while an empty text means
// the row exists and names no member; EXPECT_STREQ tells the two apart.
const char* Membru(const char* variabila, TRolMembru rol) {
  for (const auto& m : MembriCatalog())
    if (std::string_view(m.Variabila) == variabila && m.Rol == rol) return m.Membru;
  return nullptr;
}

}  // namespace

TEST(Catalog, TableIsConsistent) {
  const auto probleme = VerificaCatalogul();
  for (const auto& p : probleme) ADD_FAILURE() << p;
  EXPECT_EQ(IntrariCatalog().size(), 234u);
}

TEST(Catalog, CreationOrderEndsAndNamesKeepTheirSpelling) {
  const auto& v = IntrariCatalog();
  EXPECT_STREQ(v.front().Cheie, "DiferenteFaraSomaj");
  EXPECT_TRUE(v.front().FaraNume);
  EXPECT_TRUE(v[1].FaraNume);
  EXPECT_FALSE(v[2].FaraNume);
  EXPECT_STREQ(v.back().Cheie, "AmBifaFaraGarantareSalarii");
  // Misspelt names are keys of stored corrections.
  for (const char* n :
       {"TotalSaariiDeBazaCompletat", "DimensiiuneaNormeiSecundare", "SalarTimplLucratNondidacticBazaCompensatTransfer",
        "ZileIntrigireCopilFaraPlata", "VeniturDeLaAlteScoliUniversal"})
    EXPECT_GE(IndexInCatalog(n), 0) << n;
  EXPECT_STREQ(Intrare("SumaOreUser").NumeTabel, "Totalul orelor|definte de tulizator");
  EXPECT_STREQ(Intrare("DeducereaPersonalaSuplimentaraTransfer").NumeTabel, "Deducere perosnala|suplimentara");
}

TEST(Catalog, PropertiesOfSampleRows) {
  struct Caz {
    const char* cheie;
    TTipCatalog tip;
    int id, tipv, special;
    // The mask is compared whole, so an extra event bit fails just as a missing one does; 0 stands
    // for a row with no events.
    uint32_t ev;
  };
  const Caz cazuri[] = {
      {"NrOreSambataDuminica", TTipCatalog::Referinta, 0, 2, 9225, kEvValoare | kEvAltereaza},
      {"IncadrareUniversala", TTipCatalog::Referinta, 1, 0, 1000, kEvForward},
      {"Pontaje", TTipCatalog::Referinta, 789, 0, 1350, kEvForward},
      {"TOTAL", TTipCatalog::SumaNedefinita, 14, 0, 16000, 0},
      {"SomajUniversalTransfer", TTipCatalog::Transfer, 1800, 0, 70000, kEvNume},
      {"SalarRealizat", TTipCatalog::Transfer, 0, 0, 0, kEvValoare},
      {"IncadrareDidacticaBaza", TTipCatalog::Proportionala, 0, 0, 0, kEvNume},
      {"CheltuieliProfesionale", TTipCatalog::Procent, 0, 0, 95000, 0},
      {"AltePrime2", TTipCatalog::ReferintaGen, 0, 0, 17003, 0},
      {"AmBifaFaraGarantareSalarii", TTipCatalog::Referinta, 0, 0, 357858, kEvValoare},
  };
  for (const auto& c : cazuri) {
    const auto& e = Intrare(c.cheie);
    EXPECT_EQ(e.Tip, c.tip) << c.cheie;
    EXPECT_EQ(e.IDVariabila, c.id) << c.cheie;
    EXPECT_EQ(e.TipVariabila, c.tipv) << c.cheie;
    EXPECT_EQ(e.SpcialID, c.special) << c.cheie;
    EXPECT_EQ(e.Evenimente, c.ev) << c.cheie;
  }
  EXPECT_STREQ(Intrare("AltePrime2").NumeCamp, "ValAltePrime2");
  EXPECT_STREQ(Intrare("CASCopil").NumeVariabila, "CAS \xEEngrijire copil");
  // Summed over the whole table: setting the flag on one more row would give 5.
  int accepta = 0;
  for (const auto& e : IntrariCatalog()) accepta += e.AcceptaModificari;
  EXPECT_EQ(accepta, 4);
}

TEST(Catalog, MembersSummandsAndColumns) {
  EXPECT_STREQ(Membru("SporVechime", TRolMembru::Procent), "TotalSalariiDeBazaUniversal");
  EXPECT_STREQ(Membru("SporVechime", TRolMembru::Sursa), "ProcentVechime");
  EXPECT_STREQ(Membru("SalarConformLegiiD", TRolMembru::ForwardVar), "IncadrareDidacticiRef");
  EXPECT_STREQ(Membru("TimpLucratCompletare", TRolMembru::Impartit), "");
  EXPECT_STREQ(Membru("SalarRealizat", TRolMembru::ForwardVar), "");

  std::map<std::string, std::vector<std::string>> sume;
  // Terms are appended in table order, so the checks on back() and on the full list below also pin
  // the order of the summands.
  for (const auto& t : TermeniCatalog()) sume[t.Suma].push_back(t.Termen);
  EXPECT_EQ(sume["TOTAL"].size(), 8u);
  EXPECT_EQ(sume["TotalBrutDePlata"].size(), 15u);
  EXPECT_EQ(sume["TotalBrutDePlata"].back(), "SumaOreUser");
  EXPECT_EQ(sume["TotalCompletare"].size(), 2u);
  EXPECT_EQ(sume["PlataCuOraSuma"], (std::vector<std::string>{"PlataCuOra2", "SumaOreUniversal", "TSporuriPco"}));
  EXPECT_EQ(sume.count("SumaRetineri"), 0u);
  ASSERT_EQ(SumeFaraOrdinul42().size(), 1u);
  EXPECT_STREQ(SumeFaraOrdinul42()[0], "PlataCuOraSuma");

  std::vector<const TColoanaCatalog*> c;
  // Keeps pointers into the catalogue, whose rows must outlive this loop.
  for (const auto& col : ColoaneCatalog())
    if (col.Linie == TLinieCatalog::LiniaDeCalculC) c.push_back(&col);
  // Stops the test here on a wrong count, since c[24] is read unchecked below.
  ASSERT_EQ(c.size(), 36u);
  EXPECT_STREQ(c[24]->NumeColoana, "Salar Net");
  EXPECT_STREQ(c[24]->Variabila, "SalarNetTransfer");
  EXPECT_EQ(c[24]->Grupa, 1430);
  EXPECT_STREQ(c.back()->NumeColoana, "Avans alte venituri");
}

TEST(Catalog, SharedHandlerKey) {
  // Equal keys let two variables share one value handler; the event is part of the key, so one
  // variable's events stay apart.
  EXPECT_EQ(CheieHandler("IncadrareDidacticiRefTavrin", kEvValoare), CheieHandler("IncadrareDidacticiRef", kEvValoare));
  EXPECT_NE(CheieHandler("TimpLucrat", kEvValoare), CheieHandler("TimpLucrat", kEvAltereaza));
}
