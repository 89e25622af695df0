// The stored list of institutions: the record's eleven lines, the import from
// the initialisation file and the scrambled value both readers agree on.
#include <gtest/gtest.h>

#include "data/ListeText.h"
#include "foundation/UVistaKey.h"
#include "foundation/WinUtil.h"
#include "platform/Exceptions.h"
#include "platform/Registry.h"
#include "shell/InformatiiScoala.h"
#include "tests/support/TestSupport.h"

namespace shell {
namespace {

TEST(NormalizeazaCale, TurnsSlashesAndCollapsesRuns) {
  const struct {
    const char* in;
    const char* out;
  } cazuri[] = {
      {"C:/Quendel/Scoala/", "C:\\Quendel\\Scoala\\"},
      {"C:\\Quendel\\\\Scoala\\\\", "C:\\Quendel\\Scoala\\"},
      {"\\\\server\\x", "\\server\\x"},
      {"a//\\/b", "a\\b"},
      {"", ""},
      {"\\", "\\"},
  };
  for (const auto& c : cazuri) EXPECT_EQ(NormalizeazaCale(c.in), c.out) << c.in;
}

TEST(TInformatiiScoala, ElevenLinesInAndOut) {
  TInformatiiScoala s;
  s.SetDenumire("Scoala \"Nr. 1\", Brasov");
  s.SetCaleDate("C:\\Quendel\\S1\\");
  s.SetSursaTitlu("@Directoare");
  const AnsiString text = s.Text();
  EXPECT_EQ(data::CitesteFormaText(text).size(), 11u);
  TInformatiiScoala t(text);
  EXPECT_EQ(t.Denumire(), s.Denumire());
  EXPECT_EQ(t.Linie(3), s.Denumire());
  EXPECT_EQ(t.CaleDate(), "C:\\Quendel\\S1\\");
  EXPECT_EQ(t.SursaTitlu(), "@Directoare");
  EXPECT_EQ(t.Text(), text);
}

TEST(TInformatiiScoala, FewerThanElevenLinesIsTheListIndexError) {
  try {
    TInformatiiScoala s("a\r\nb\r\nc\r\nd\r\ne\r\nf\r\ng\r\nh\r\ni\r\nj\r\n");
    FAIL() << "ten lines accepted";
  } catch (const platform::EStringListError& e) {
    EXPECT_EQ(e.Message().toStdString(), "List index out of bounds (10)");
  }
}

class ImportLista : public ::testing::Test {
 protected:
  testsupport::TempRoot root;
};

TEST_F(ImportLista, FileToStoredRecordsWithDefaultsForMissingSections) {
  // Two declared, one section written; keys with blanks, a comma and a quote
  // in a name, a prefix with forward and doubled slashes.
  root.WriteFile("C:\\Quendel\\ListaInfoUnitate.ini",
                 "[General]\r\nTotalUnitati=2\r\n\r\n[u0]\r\nDenumire=Liceul \"Andrei\", Sibiu\r\n"
                 "Adresa=Str. Mare 1\r\nDirector=Ionescu\r\nCine intocmeste statul=Pop\r\n"
                 "Contabil=Vasile\r\nPrefix BD=C:/Quendel//Liceu\r\n");
  ImportaListaInfoUnitate();
  const auto valoare = CitesteValoareaCODE();
  ASSERT_TRUE(valoare.has_value());
  const auto scoli = ScoliDinValoare(*valoare);
  ASSERT_EQ(scoli.size(), 2u);
  EXPECT_EQ(scoli[0].Denumire(), "Liceul \"Andrei\", Sibiu");
  EXPECT_EQ(scoli[0].Adresa(), "Str. Mare 1");
  EXPECT_EQ(scoli[0].Director(), "Ionescu");
  EXPECT_EQ(scoli[0].IntocmitDe(), "Pop");
  EXPECT_EQ(scoli[0].Contabil(), "Vasile");
  EXPECT_EQ(scoli[0].CaleDate(), "C:\\Quendel\\Liceu\\");
  for (int linie : {1, 2, 6, 8, 10}) EXPECT_EQ(scoli[0].Linie(linie), "") << linie;
  EXPECT_EQ(scoli[1].Denumire(), "<fara denumire>");
  EXPECT_EQ(scoli[1].CaleDate(), "\\");
  // Item 5 and the last item are the same list.
  const auto item5 = ScoliDinValoare(*valoare, 5);
  ASSERT_EQ(item5.size(), 2u);
  EXPECT_EQ(item5[0].Text(), scoli[0].Text());
  // Stored scrambled, not as plain text.
  platform::TRegistry reg(foundation::CheiaRadacina());
  ASSERT_TRUE(reg.OpenKey(kCheieQuendel, false));
  EXPECT_EQ(reg.ReadString("CODE").indexOf("Liceul"), -1);
}

TEST_F(ImportLista, ReplacesTheWholeListAndAnEmptyFileStoresNone) {
  root.WriteFile("C:\\Quendel\\ListaInfoUnitate.ini", "[General]\nTotalUnitati=1\n[U0]\nDENUMIRE=Prima\n");
  ImportaListaInfoUnitate();
  ASSERT_EQ(ScoliDinValoare(*CitesteValoareaCODE()).size(), 1u);
  EXPECT_EQ(ScoliDinValoare(*CitesteValoareaCODE())[0].Denumire(), "Prima");
  root.WriteFile("C:\\Quendel\\ListaInfoUnitate.ini", "[General]\n");
  ImportaListaInfoUnitate();
  EXPECT_TRUE(ScoliDinValoare(*CitesteValoareaCODE()).empty());
}

TEST_F(ImportLista, NoKeyNoValue) { EXPECT_FALSE(CitesteValoareaCODE().has_value()); }

}  // namespace
}  // namespace shell
