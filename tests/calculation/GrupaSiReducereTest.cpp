// Two rules the documents and month closing share: the name a staff group
// is printed under, from the institution's positions; and the months of the
// automatic salary reduction.
#include <gtest/gtest.h>

#include "calculation/GrupeFunctii.h"
#include "calculation/GrupePersonal.h"
#include "calculation/ReducereSalarii.h"
#include "data/Configurare.h"
#include "data/Functii.h"
#include "tests/support/TestSupport.h"

namespace calculation {
namespace {

std::unique_ptr<data::TFunctie> Nedidactica(const char* nume, int32_t grupa) {
  auto f = std::make_unique<data::TFunctieNondidactica>(nume, 0);
  f->SetGrupa(grupa);
  return f;
}

std::unique_ptr<data::TFunctie> Didactica(const char* nume, int32_t grupa) {
  auto f = std::make_unique<data::TFunctieDidactica>(nume, std::make_unique<data::TValoareConstanta>(100000),
                                                     std::make_unique<data::TValoareConstanta>(18),
                                                     std::make_unique<data::TValoareConstanta>(18), 0);
  f->SetGrupa(grupa);
  return f;
}

TEST(GrupaFunctiilor, ATeachingNameOverNonTeachingPositionsGivesWayToThePositions) {
  testsupport::TempRoot root;
  UitaNumeGrupe();
  IncarcaNumeGrupe();
  data::TListaFunctii primarie;
  primarie.Add(Nedidactica("Referent", 0));
  primarie.Add(Nedidactica("Consilier", 0));
  primarie.Add(Nedidactica("Paznic", 9));
  primarie.Add(Nedidactica("Sofer", 1));
  data::TListaFunctii scoala;
  scoala.Add(Didactica("Profesor", 0));
  scoala.Add(Nedidactica("Secretar", 0));
  scoala.Add(Nedidactica("Laborant", 5));
  struct Caz {
    const data::TListaFunctii* functii;
    int32_t grupa;
    const char* nume;
  };
  const Caz cazuri[] = {
      {&primarie, 0, "Referent, Consilier"},  // "Didactic" without a teaching post
      {&primarie, 1, "Sofer"},                // "Profesori" likewise
      {&primarie, 9, "Muncitori"},            // a non-teaching name stays
      {&primarie, 3, "Invatatori"},           // no position: the name
      {&scoala, 0, "Didactic"},               // a teaching post keeps it
      {&scoala, 5, "Didactic auxiliar"},      // a school's auxiliary staff keep theirs
      {&primarie, 25, "Grupa neidentificata (25)"},
  };
  for (const Caz& c : cazuri) EXPECT_EQ(NumeGrupaFunctiilor(*c.functii, c.grupa), c.nume) << c.grupa;

  // A name the institution gave its group in the list file stays as given.
  root.WriteFile("C:\\Quendel\\numegrupe.txt", "Aparat propriu\r\nProfesori\r\n");
  IncarcaNumeGrupe();
  EXPECT_EQ(NumeGrupaFunctiilor(primarie, 0), "Aparat propriu");
  EXPECT_EQ(NumeGrupaFunctiilor(primarie, 1), "Sofer");
  UitaNumeGrupe();
}

TEST(ReducereSalarii, TheMonthsOfTheReductionAndItsMove) {
  data::TStructuraConfigurare c(-1);
  auto& r = *c.Inregistrare();
  r.SetLg319_auto_luna1(7);
  r.SetLg319_auto_anul1(2010);
  r.SetLg319_auto_procent1(250000);
  struct Caz {
    int32_t luna, an;
    bool configurata, cuReducere;
  };
  const Caz cazuri[] = {{6, 2010, false, false}, {7, 2010, true, true},   {8, 2010, false, true},
                        {12, 2010, false, true}, {1, 2011, false, false}, {7, 2009, false, false}};
  for (const Caz& k : cazuri) {
    SCOPED_TRACE(k.luna * 10000 + k.an);
    EXPECT_EQ(ReducereaConfigurataPentru(c, k.luna, k.an), k.configurata);
    EXPECT_EQ(LunaCuReducere(c, k.luna, k.an), k.cuReducere);
  }
  MutaReducerea(c, 3, 2011);
  EXPECT_TRUE(ReducereaConfigurataPentru(c, 3, 2011));
  EXPECT_TRUE(LunaCuReducere(c, 3, 2011));
  EXPECT_EQ(ReducereaConfigurata(c).Procent, 250000);
  // Without a percent nothing is reduced, whatever the month it names.
  r.SetLg319_auto_procent1(0);
  EXPECT_FALSE(ReducereaConfigurataPentru(c, 3, 2011));
  EXPECT_FALSE(LunaCuReducere(c, 3, 2011));
}

}  // namespace
}  // namespace calculation
