#include <gtest/gtest.h>

#include "calculation/SteaguriTemporare.h"
#include "data/Configurare.h"
#include "printing/IdentitateUnitate.h"
#include "tests/shell/ShellFixture.h"

namespace shell {
namespace {

using test::ShellFixture;

TEST(TInfoUnitate, StoredRecordGivesTheIdentityInItsOwnOrder) {
  struct Caz {
    AnsiString Titlu;
    AnsiString Sef;
  };
  const std::vector<Caz> cazuri = {{"", "Director"}, {"@Primar", "Primar"}, {"@", ""}, {"Primar", "Director"}};
  for (const Caz& c : cazuri) {
    std::vector<AnsiString> l = {"contabil", "r1",     c.Titlu, "nume",    "intocmit", "sef",
                                 "prefix",   "adresa", "r2",    "C:\\D\\", "zece"};
    const auto u = TInfoUnitate::DinLinii(l);
    const TInfoUnitate& i = *u;
    EXPECT_EQ(i[TInfoUnitate::TitluSef], c.Sef) << c.Titlu;
    EXPECT_EQ(i[TInfoUnitate::Titlu], "") << c.Titlu;
    const std::array<AnsiString, 12> asteptat = {"nume",   "adresa", "sef", "intocmit", "",    "C:\\D\\",
                                                 "prefix", "r1",     "r2",  "zece",     c.Sef, "contabil"};
    EXPECT_EQ(i.Texte, asteptat);
  }
  EXPECT_THROW(TInfoUnitate::DinLinii(std::vector<AnsiString>(10)), platform::EStringListError);
}

using SchimbareUnitate = ShellFixture;

TEST_F(SchimbareUnitate, SavesThenLoadsTheOtherInstitutionAndRelabels) {
  calculation::TImageColection& a = Porneste(0);
  EXPECT_EQ(EtichetaUnitatii(), "Scoala A (Octombrie 2008)");
  Sterge(kA, "luna curenta.bin");
  int schimbari = 0;
  EXPECT_TRUE(SchimbaUnitatea(1, [&] {
    ++schimbari;
    EXPECT_TRUE(SchimbareInCurs);
  }));
  EXPECT_TRUE(Exista(kA, "luna curenta.bin"));  // saved before the switch
  ASSERT_EQ(Anunturi.size(), 1);
  EXPECT_TRUE(Anunturi[0].startsWith("Autosalvat in ")) << Anunturi[0].toStdString();
  EXPECT_EQ(schimbari, 1);
  EXPECT_FALSE(SchimbareInCurs);
  EXPECT_EQ(IndexUnitateCurenta, 1);
  EXPECT_EQ(CaleDate, kB);
  EXPECT_NE(calculation::StatCurent(), &a);
  EXPECT_EQ(calculation::StatCurent()->CaleDate(), kB);
  EXPECT_EQ(DenumireUnitate, "Liceul B");
  EXPECT_EQ(TitluConducator, "Directoare");
  EXPECT_EQ(ContabilUnitate, "Contabil Liceul B");
  EXPECT_EQ(EtichetaUnitatii(), "Liceul B (Octombrie 2008)");

  // Back: the loaded statement of A is reused, with its edits.
  const int incarcate = calculation::NumarStateIncarcate();
  EXPECT_TRUE(SchimbaUnitatea(0));
  EXPECT_EQ(calculation::StatCurent(), &a);
  EXPECT_EQ(calculation::NumarStateIncarcate(), incarcate);
  EXPECT_EQ(TitluConducator, "Director");
  EXPECT_TRUE(Mesaje.isEmpty()) << Mesaje.join('|').toStdString();
}

TEST_F(SchimbareUnitate, PrintedDocumentsSeeTheIdentityOfTheStartUpAndOfEverySwitch) {
  // Every text its own, so that no two can be mixed up unseen.
  for (int k = 0; k < 2; ++k) {
    ListaUnitati().Items(k)[TInfoUnitate::Adresa] = "Adresa " + ListaUnitati().Items(k)[TInfoUnitate::Denumire];
    ListaUnitati().Items(k)[TInfoUnitate::Intocmit] = "Intocmit " + ListaUnitati().Items(k)[TInfoUnitate::Denumire];
  }
  InregistreazaIdentitatea();
  Porneste(0);
  struct Asteptat {
    AnsiString Denumire, Adresa, Director, Intocmit, Contabil, Titlu;
  };
  const auto verifica = [](const Asteptat& a) {
    const printing::TIdentitateUnitate u = printing::IdentitateUnitate();
    EXPECT_EQ(u.DenumireUnitate, a.Denumire);
    EXPECT_EQ(u.AdresaUnitate, a.Adresa);
    EXPECT_EQ(u.DirectorUnitate, a.Director);
    EXPECT_EQ(u.IntocmitDe, a.Intocmit);
    EXPECT_EQ(u.ContabilUnitate, a.Contabil);
    EXPECT_EQ(u.TitluConducator, a.Titlu);
  };
  const auto dinUnitate = [](int k) {
    const TInfoUnitate& i = ListaUnitati().Items(k);
    return Asteptat{i[TInfoUnitate::Denumire], i[TInfoUnitate::Adresa],   i[TInfoUnitate::Director],
                    i[TInfoUnitate::Intocmit], i[TInfoUnitate::Contabil], i[TInfoUnitate::TitluSef]};
  };
  const Asteptat a = dinUnitate(0);
  const Asteptat b = dinUnitate(1);
  ASSERT_NE(a.Denumire, b.Denumire);
  ASSERT_NE(a.Titlu, b.Titlu);
  verifica(a);
  ASSERT_TRUE(SchimbaUnitatea(1));
  verifica(b);
  // A switch that fails puts the texts back, and the documents follow.
  EXPECT_FALSE(SchimbaUnitatea(3));
  verifica(b);
  ASSERT_TRUE(SchimbaUnitatea(0));
  verifica(a);
  printing::InregistreazaIdentitateUnitate(nullptr);
  EXPECT_EQ(printing::IdentitateUnitate().DenumireUnitate, "");
}

TEST_F(SchimbareUnitate, SameFolderOnlySaves) {
  calculation::TImageColection& a = Porneste(0);
  int schimbari = 0;
  EXPECT_FALSE(SchimbaUnitatea(2, [&] { ++schimbari; }));
  EXPECT_EQ(Anunturi.size(), 1);
  EXPECT_EQ(schimbari, 0);
  EXPECT_EQ(calculation::StatCurent(), &a);
  EXPECT_EQ(IndexUnitateCurenta, 0);
  EXPECT_EQ(DenumireUnitate, "Scoala A");
}

TEST_F(SchimbareUnitate, AFailedLoadPutsEverythingBackSoSavingStillWorks) {
  calculation::TImageColection& a = Porneste(0);
  EXPECT_FALSE(SchimbaUnitatea(3));
  ASSERT_EQ(Mesaje.size(), 1);
  EXPECT_EQ(CaleDate, kA);
  EXPECT_EQ(DenumireUnitate, "Scoala A");
  EXPECT_EQ(IndexUnitateCurenta, 0);
  EXPECT_EQ(calculation::StatCurent(), &a);
  EXPECT_FALSE(SchimbareInCurs);
  // Left on the new folder, every save would refuse with "Nu corespunde locatia in care salvez!".
  Mesaje.clear();
  EXPECT_TRUE(SalveazaCeleTreiFisiere());
  EXPECT_TRUE(Mesaje.isEmpty()) << Mesaje.join('|').toStdString();
}

TEST_F(SchimbareUnitate, AFailedSaveStopsTheSwitchBeforeAnythingChanges) {
  calculation::TImageColection& a = Porneste(0);
  CaleDate = kB;  // no longer the current statement's folder
  EXPECT_FALSE(SchimbaUnitatea(1));
  ASSERT_EQ(Mesaje.size(), 1);
  // The refusal, and that the switch which asked for the save stopped.
  EXPECT_TRUE(Mesaje[0].contains("Nu corespunde locatia in care salvez!")) << Mesaje[0].toStdString();
  EXPECT_TRUE(Mesaje[0].contains(QStringLiteral("Comanda a fost oprită"))) << Mesaje[0].toStdString();
  EXPECT_EQ(calculation::StatCurent(), &a);
  EXPECT_EQ(IndexUnitateCurenta, 0);
  EXPECT_TRUE(Anunturi.isEmpty());
}

TEST_F(SchimbareUnitate, TimerAndF12SkipWithoutANoticeDuringASwitchOrAnExclusiveOperation) {
  Porneste(0);
  bool salvatInTimpulSchimbarii = true;
  SchimbaUnitatea(1, [&] { salvatInTimpulSchimbarii = SalvarePeriodica(false) || SalvarePeriodica(true); });
  EXPECT_FALSE(salvatInTimpulSchimbarii);
  EXPECT_EQ(Anunturi.size(), 1);  // only the switch's own save
  EXPECT_TRUE(Mesaje.isEmpty());
  {
    TOperatieExclusiva inchidereLuna;
    EXPECT_FALSE(SalvarePeriodica(false));
    EXPECT_FALSE(SalvarePeriodica(true));
  }
  EXPECT_EQ(Anunturi.size(), 1);
  EXPECT_TRUE(SalvarePeriodica(true));
  ASSERT_EQ(Anunturi.size(), 2);
  EXPECT_TRUE(Anunturi[1].startsWith("Salvat MANUAL in ")) << Anunturi[1].toStdString();
}

}  // namespace
}  // namespace shell
