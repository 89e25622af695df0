/*
 * Checks how settings objects are tied to registry keys: which key an object gets, in what order
 * and with which kinds its properties are listed, and what is stored when it is freed and read
 * back when the next one is created. The fixture fixes the program path that becomes part of the
 * generic keys. Tests that look at stored data open the same key through a separate TRegistry,
 * either to inspect what a freed object wrote or to plant values before Create reads them.
 */
#include "tests/shell/RegistryClassTest.h"

#include <gtest/gtest.h>

#include "platform/Exceptions.h"
#include "platform/Registry.h"
#include "tests/support/TestSupport.h"

namespace shell {
namespace {

using test::TSetariDeProba;

class SetariRegistru : public ::testing::Test {
 protected:
  void SetUp() override { SetCaleProgram(QStringLiteral("C:\\Quendel\\zev.exe")); }
  void TearDown() override { SetCaleProgram(QString()); }
  testsupport::TempRoot root;
  const QString cheie = QStringLiteral("Software\\Morvane SOFT\\Generic\\C__Quendel_zev_exe\\TSetariDeProba");
};

TEST_F(SetariRegistru, QuickKeyIsMadeOfTheProgramPathAndTheClassName) {
  EXPECT_EQ(CheieGenerica(QStringLiteral("C:\\Quendel\\zev.exe"), QStringLiteral("TUltimaAfisareConfigurareCifre")),
            QStringLiteral("Software\\Morvane SOFT\\Generic\\C__Quendel_zev_exe\\TUltimaAfisareConfigurareCifre"));
  // Blank and hyphen become underscores just like the colon, backslash and dot, so "D:\Alt
  // loc\zev-2.exe" gives D__Alt_loc_zev_2_exe.
  EXPECT_EQ(CheieGenerica(QStringLiteral("D:\\Alt loc\\zev-2.exe"), QStringLiteral("X")),
            QStringLiteral("Software\\Morvane SOFT\\Generic\\D__Alt_loc_zev_2_exe\\X"));
  auto o = TKytRegistryClass::Create<TUltimaAfisareConfigurareCifre>();
  EXPECT_EQ(o->Cheie(),
            QStringLiteral("Software\\Morvane SOFT\\Generic\\C__Quendel_zev_exe\\TUltimaAfisareConfigurareCifre"));
  // TV2Config has a fixed key of its own, without the program path in it.
  auto v2 = TKytRegistryClass::Create<TV2Config>();
  EXPECT_EQ(v2->Cheie(), QStringLiteral("Software\\Morvane SOFT\\ZEV\\v2config"));
}

TEST_F(SetariRegistru, PropertiesAreListedAlphabeticallyWithoutRegardToCase) {
  TSetariDeProba o;
  TKytRTTIShell rtti(&o);
  QStringList nume;
  for (int i = 0; i < rtti.Numar(); ++i) nume << rtti.Nume(i);
  // With regard to case, "alfa" would come last, since capitals sort before small letters.
  EXPECT_EQ(nume, (QStringList{"alfa", "Bifat", "Mare", "Nuanta", "Real", "Zeta"}));
  EXPECT_EQ(rtti.Tip(nume.indexOf("Real")), TTipProprietate::Ignorata);
  EXPECT_EQ(rtti.Tip(nume.indexOf("Nuanta")), TTipProprietate::Intreg);
  EXPECT_EQ(rtti.Tip(nume.indexOf("Zeta")), TTipProprietate::Text);
}

TEST_F(SetariRegistru, FirstUseCreatesTheKeyAndFreeingWritesEveryHandledProperty) {
  {
    auto o = TKytRegistryClass::Create<TSetariDeProba>();
    EXPECT_TRUE(o->Zeta.isEmpty());
    EXPECT_EQ(o->alfa, 0);
    platform::TRegistry reg;
    EXPECT_TRUE(reg.KeyExists(cheie));
    // These assignments reach the registry only when `o` is freed at the closing brace, so the
    // checks must stay outside this block.
    o->Zeta = QStringLiteral("Pagina 3");
    o->Bifat = true;
    o->Mare = 0x100000005LL;  // only the low 32 bits are kept
    o->Nuanta = TSetariDeProba::Albastru;
    o->Real = 2.5;
  }
  platform::TRegistry reg;
  ASSERT_TRUE(reg.OpenKey(cheie, false));
  QStringList valori = reg.GetValueNames();
  valori.sort(Qt::CaseInsensitive);
  EXPECT_EQ(valori, (QStringList{"alfa", "Bifat", "Mare", "Nuanta", "Zeta"}));
  EXPECT_EQ(reg.GetDataType("Bifat"), platform::RegDataType::rdInteger);
  EXPECT_EQ(reg.ReadInteger("Bifat"), 1);
  EXPECT_EQ(reg.ReadInteger("Mare"), 5);
  // An enumeration is stored as its number: Rosu 0, Verde 1, Albastru 2.
  EXPECT_EQ(reg.ReadInteger("Nuanta"), 2);
  EXPECT_EQ(reg.ReadString("Zeta"), QStringLiteral("Pagina 3"));

  auto again = TKytRegistryClass::Create<TSetariDeProba>();
  EXPECT_EQ(again->Zeta, QStringLiteral("Pagina 3"));
  EXPECT_TRUE(again->Bifat);
  EXPECT_EQ(again->Mare, 5);
  EXPECT_EQ(again->Nuanta, TSetariDeProba::Albastru);
  EXPECT_EQ(again->Real, 0.0);  // floating point is neither read nor written
}

TEST_F(SetariRegistru, AMismatchedValueFailsTheCreationAndLeavesTheStoredValues) {
  {
    platform::TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(cheie, true));
    reg.WriteString("alfa", "nu e numar");
    reg.WriteString("Zeta", "pastrat");
  }
  // The text in "alfa" cannot be read as an int. The failed creation must not write defaults on
  // its way out, hence the checks that both texts remain and "Bifat" was not added.
  EXPECT_THROW(TKytRegistryClass::Create<TSetariDeProba>(), platform::ERegistryException);
  platform::TRegistry reg;
  ASSERT_TRUE(reg.OpenKey(cheie, false));
  EXPECT_EQ(reg.ReadString("Zeta"), QStringLiteral("pastrat"));
  EXPECT_EQ(reg.ReadString("alfa"), QStringLiteral("nu e numar"));
  EXPECT_FALSE(reg.ValueExists("Bifat"));

  // The reverse: a number where a text is expected.
  reg.WriteString("alfa", "1");
  // With "alfa" gone, the number in "Zeta" is the one mismatch left to cause the exception.
  reg.DeleteValue("alfa");
  reg.WriteInteger("Zeta", 3);
  EXPECT_THROW(TKytRegistryClass::Create<TSetariDeProba>(), platform::ERegistryException);
}

TEST_F(SetariRegistru, TheEmployeeListChoiceRoundTrips) {
  // The temporary object is freed at the end of this statement, which writes the choice before the
  // next line reads it.
  TKytRegistryClass::Create<TV2Config>()->ListaAngajatiV2 = QStringLiteral("NU");
  EXPECT_EQ(TKytRegistryClass::Create<TV2Config>()->ListaAngajatiV2, QStringLiteral("NU"));
  auto s = TKytRegistryClass::Create<TMemParametriRaportListaSemnaturi>();
  s->Edit7 = QStringLiteral("Director");
  // Freed explicitly, because the next Create sees only what has already been written.
  s.reset();
  EXPECT_EQ(TKytRegistryClass::Create<TMemParametriRaportListaSemnaturi>()->Edit7, QStringLiteral("Director"));
}

}  // namespace
}  // namespace shell

#include "moc_RegistryClassTest.cpp"
