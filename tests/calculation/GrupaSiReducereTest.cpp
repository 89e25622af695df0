// Two rules the documents and month closing share: the name a staff group
// is printed under, from the institution's positions; and the months of the
// automatic salary reduction.
#include <gtest/gtest.h>

#include "calculation/GrupeFunctii.h"
#include "calculation/GrupePersonal.h"
#include "calculation/ReducereSalarii.h"
#include "data/Angajat.h"
#include "data/Configurare.h"
#include "data/Functii.h"
#include "data/Sporuri.h"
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

TEST(GrupaFunctiilor, ASchoolNameOverNonTeachingPositionsGivesWayToThePositions) {
  testsupport::TempRoot root;
  UitaNumeGrupe();
  IncarcaNumeGrupe();
  data::TListaFunctii primarie;
  primarie.Add(Nedidactica("Referent", 0));
  primarie.Add(Nedidactica("Consilier", 0));
  primarie.Add(Nedidactica("Paznic", 9));
  primarie.Add(Nedidactica("Sofer", 1));
  primarie.Add(Nedidactica("Secretar", 5));
  primarie.Add(Nedidactica("Casier", 14));
  data::TListaFunctii scoala;
  scoala.Add(Didactica("Profesor", 0));
  scoala.Add(Nedidactica("Secretar", 0));
  scoala.Add(Nedidactica("Laborant", 5));
  struct Caz {
    const data::TListaFunctii* functii;
    int32_t grupa;
    const char* scoala;    // the name where the institution is a school
    const char* primarie;  // where it is a town hall
  };
  const Caz cazuri[] = {
      // "Didactic" without a teaching post, either way.
      {&primarie, 0, "Referent, Consilier", "Referent, Consilier"},
      {&primarie, 1, "Sofer", "Sofer"},  // "Profesori" likewise
      // An auxiliary school name: a school's own staff keep it, a town
      // hall's are named by their positions.
      {&primarie, 5, "Didactic auxiliar", "Secretar"},
      {&primarie, 14, "Didactic aux. cumul", "Casier"},
      {&scoala, 5, "Didactic auxiliar", "Laborant"},
      {&primarie, 9, "Muncitori", "Muncitori"},    // a non-school name stays
      {&primarie, 3, "Invatatori", "Invatatori"},  // no position: the name
      {&scoala, 0, "Didactic", "Didactic"},        // a teaching post keeps it
      {&primarie, 25, "Grupa neidentificata (25)", "Grupa neidentificata (25)"},
  };
  for (const Caz& c : cazuri) {
    EXPECT_EQ(NumeGrupaFunctiilor(*c.functii, c.grupa, false), c.scoala) << c.grupa;
    EXPECT_EQ(NumeGrupaFunctiilor(*c.functii, c.grupa, true), c.primarie) << c.grupa;
  }

  // A name the institution gave its group in the list file stays as given.
  root.WriteFile("C:\\Quendel\\numegrupe.txt", "Aparat propriu\r\nProfesori\r\n");
  IncarcaNumeGrupe();
  EXPECT_EQ(NumeGrupaFunctiilor(primarie, 0, true), "Aparat propriu");
  EXPECT_EQ(NumeGrupaFunctiilor(primarie, 1, true), "Sofer");
  EXPECT_FALSE(PoartaNumeScolar(0));
  EXPECT_TRUE(PoartaNumeScolar(1));
  UitaNumeGrupe();
}

// An employee on a position of the name, teaching or not.
std::unique_ptr<data::TAngajat> Angajat(const char* functie, bool didactica) {
  auto a = data::TAngajat::Create(0);
  if (didactica) {
    a->SetTipIncadrare(data::tiDidactica);
    auto i = data::TIncadrareDidacticaSimpla::Create(0);
    i->Inregistrare()->SetNumeFunctie1(functie);
    a->SetFunctiaDidacticaBaza(std::move(i));
  } else {
    a->SetTipIncadrare(data::tiNondidactica);
    auto i = data::TIncadrareNondidactica::Create(0);
    i->Inregistrare()->SetNumeFunctie1(functie);
    a->SetFunctiaNondidacticaBaza(std::move(i));
  }
  return a;
}

// The groups the print choices and a position's category list offer: a
// school every group; a town hall no group still named as a school's group
// unless an employee is in it, and for a non-teaching position none at all.
TEST(GrupaFunctiilor, ATownHallOffersNoSchoolNamedGroupButOneItsStaffIsIn) {
  testsupport::TempRoot root;
  UitaNumeGrupe();
  IncarcaNumeGrupe();
  // The README's town hall keeps the school's teaching positions until they
  // are deleted.
  data::TListaFunctii primarie;
  primarie.Add(Nedidactica("Referent", 0));  // "Didactic" holding a non-teaching post
  primarie.Add(Didactica("Profesor", 1));
  primarie.Add(Didactica("Educator", 4));
  primarie.Add(Nedidactica("Secretar", 5));
  primarie.ActualizeazaIndex();
  data::TListaAngajati faraEducator, cuEducator;
  faraEducator.Add(Angajat("Secretar", false));
  cuEducator.Add(Angajat("Secretar", false));
  cuEducator.Add(Angajat("Educator", true));
  std::vector<int32_t> toate;
  for (int32_t i = 0; i < NumarGrupe(); ++i) toate.push_back(i);
  const std::vector<int32_t> faraScolare = {0, 5, 7, 8, 9, 15, 16, 17, 18};
  const std::vector<int32_t> cuGrupaEducatorului = {0, 4, 5, 7, 8, 9, 15, 16, 17, 18};
  struct Caz {
    const char* cine;
    const data::TListaAngajati* angajati;
    bool primarie, nedidactica;
    const std::vector<int32_t>* grupe;
  } cazuri[] = {
      {"school", &cuEducator, false, false, &toate},
      {"school, non-teaching post", &cuEducator, false, true, &toate},
      {"town hall", &faraEducator, true, false, &faraScolare},
      {"town hall, non-teaching post", &faraEducator, true, true, &faraScolare},
      {"town hall with an educator", &cuEducator, true, false, &cuGrupaEducatorului},
      {"town hall with an educator, non-teaching post", &cuEducator, true, true, &faraScolare},
  };
  for (const Caz& c : cazuri) {
    SCOPED_TRACE(c.cine);
    EXPECT_EQ(GrupeOferite(&primarie, c.angajati, c.primarie, c.nedidactica), *c.grupe);
  }
  // What a town hall offers a non-teaching post bears no school name.
  for (int32_t g : GrupeOferite(&primarie, &cuEducator, true, true)) {
    const QString nume = QString::fromLatin1(NumeGrupaFunctiilor(primarie, g, true).c_str());
    for (const char* scolar : {"Didactic", "Profesori", "Invatatori", "Maistr"})
      EXPECT_FALSE(nume.contains(QLatin1String(scolar))) << nume.toStdString();
  }
  UitaNumeGrupe();
}

// What a town hall's documents leave off: a bonus counted in a class only
// teaching staff have, and the columns only teaching staff fill, while no
// employee of it has them; a school leaves off nothing.
TEST(GrupaFunctiilor, ATownHallLeavesOffTeachingBonusesAndColumnsNoEmployeeHas) {
  auto spor = [](const char* nume, int32_t clasa) {
    auto s = std::make_unique<data::TSpor>();
    s->Inregistrare()->SetNumeSpor1(nume);
    s->Inregistrare()->SetAsimilatClasei1(clasa);
    return s;
  };
  const auto dirigentie = spor("Spor de dirigentie", 4), special = spor("Indemnizatie invatamant special", 3),
             practica = spor("Spor practica pedagogica", 9), vechime = spor("Spor de vechime", 7),
             conducere = spor("Indemnizatie de conducere", 0);
  data::TListaAngajati nedidactici, cuDiriginte;
  nedidactici.Add(Angajat("Secretar", false));
  cuDiriginte.Add(Angajat("Secretar", false));
  auto diriginte = Angajat("Educator", true);
  diriginte->GetFunctiaDidacticaBaza()->Sporuri = {"00Spor de vechime", "01Spor de dirigentie"};
  cuDiriginte.Add(std::move(diriginte));
  struct Caz {
    const data::TSpor* spor;
    bool primarie;
    const data::TListaAngajati* angajati;
    bool lasat;
  } cazuri[] = {
      {dirigentie.get(), true, &nedidactici, true},  {special.get(), true, &nedidactici, true},
      {practica.get(), true, &nedidactici, true},    {vechime.get(), true, &nedidactici, false},
      {conducere.get(), true, &nedidactici, false},  {dirigentie.get(), false, &nedidactici, false},
      {dirigentie.get(), true, &cuDiriginte, false}, {special.get(), true, &cuDiriginte, true},
      {dirigentie.get(), true, nullptr, true},
  };
  for (const Caz& c : cazuri)
    EXPECT_EQ(SporLasatDeoparte(c.primarie, *c.spor, c.angajati), c.lasat)
        << c.spor->Inregistrare()->GetNumeSpor1() << " " << c.primarie << " " << (c.angajati == &cuDiriginte);
  // "Grad didactic", "Tranşa salarizare", "Norma didactică" and no other.
  for (int32_t g : {452, 600, 700, 800, 900, 1000}) {
    const bool didactica = g == 700 || g == 800 || g == 1000;
    EXPECT_EQ(ColoanaLasataDeoparte(true, g, &nedidactici), didactica) << g;
    EXPECT_FALSE(ColoanaLasataDeoparte(true, g, &cuDiriginte)) << g;
    EXPECT_FALSE(ColoanaLasataDeoparte(false, g, &nedidactici)) << g;
  }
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
