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
    EXPECT_EQ(e.Message(), QString::fromUtf8("Datele şcolii au 10 rânduri în loc de 11: completaţi din nou datele "
                                             "şcolii."));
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

// An institution list saved by another editor: UTF-8 with or without its
// byte-order mark is read as UTF-8 (the comma-below letters kept as their
// cedilla forms), any other text as code page 1250.
TEST_F(ImportLista, AListFromAnotherEditorIsReadInItsOwnEncoding) {
  const QByteArray cp1250 = "\xAA" "coala Gimnazial\xE3";  // "Şcoala Gimnazială"
  const struct {
    const char* ce;
    QByteArray nume;
    QByteArray inceput;
  } cazuri[] = {
      {"UTF-8 with its mark", QByteArray("\xC8\x98" "coala Gimnazial\xC4\x83"), QByteArray("\xEF\xBB\xBF")},
      {"UTF-8", QByteArray("\xC8\x98" "coala Gimnazial\xC4\x83"), QByteArray()},
      {"UTF-8, cedilla", QByteArray("\xC5\x9E" "coala Gimnazial\xC4\x83"), QByteArray()},
      {"code page 1250", cp1250, QByteArray()},
  };
  for (const auto& c : cazuri) {
    SCOPED_TRACE(c.ce);
    root.WriteFile("C:\\Quendel\\ListaInfoUnitate.ini",
                   c.inceput + "[General]\r\nTotalUnitati=1\r\n[u0]\r\nDenumire=" + c.nume +
                       "\r\nDirector=Ion \xC8\x9A" "ene\r\nPrefix BD=C:\\Quendel\\S\r\n");
    ImportaListaInfoUnitate();
    const auto scoli = ScoliDinValoare(*CitesteValoareaCODE());
    ASSERT_EQ(scoli.size(), 1u);
    EXPECT_EQ(scoli[0].Denumire(), cp1250.toStdString());
    EXPECT_EQ(scoli[0].CaleDate(), "C:\\Quendel\\S\\");
    // The whole file is read in one encoding: in a code page 1250 file the
    // same two bytes are two letters of that code page.
    EXPECT_EQ(scoli[0].Director(), std::string(*c.nume.data() == '\xAA' ? "Ion \xC8\x9A" "ene" : "Ion \xDE" "ene"));
  }
}

// A count of institutions no list holds is refused before the defaults of
// the missing ones fill the memory; the stored list stays.
TEST_F(ImportLista, ACountNoListHoldsIsRefused) {
  root.WriteFile("C:\\Quendel\\ListaInfoUnitate.ini", "[General]\r\nTotalUnitati=1\r\n[u0]\r\nDenumire=Prima\r\n");
  ImportaListaInfoUnitate();
  root.WriteFile("C:\\Quendel\\ListaInfoUnitate.ini", "[General]\r\nTotalUnitati=2000000000\r\n");
  try {
    ImportaListaInfoUnitate();
    FAIL() << "taken";
  } catch (const platform::EListError& e) {
    EXPECT_TRUE(e.Message().contains(QStringLiteral("\"TotalUnitati\" din secţiunea \"General\" este 2000000000")))
        << e.Message().toStdString();
  }
  EXPECT_EQ(ScoliDinValoare(*CitesteValoareaCODE())[0].Denumire(), "Prima");
}

// A name that code page 1250 cannot hold is refused as a text field refuses
// it, naming the file and its line; the stored list stays as it was.
TEST_F(ImportLista, ANameTheCodePageCannotHoldIsRefused) {
  root.WriteFile("C:\\Quendel\\ListaInfoUnitate.ini", "[General]\r\nTotalUnitati=1\r\n[u0]\r\nDenumire=Prima\r\n");
  ImportaListaInfoUnitate();
  root.WriteFile("C:\\Quendel\\ListaInfoUnitate.ini",
                 "[General]\r\nTotalUnitati=1\r\n[u0]\r\n; Pe\xC3\xB1" "a in a comment is no name\r\n"
                 "Denumire=Colegiul Pe\xC3\xB1" "a\r\n");
  try {
    ImportaListaInfoUnitate();
    FAIL() << "taken";
  } catch (const platform::EConvertError& e) {
    EXPECT_EQ(e.Message(),
              QStringLiteral("Textul \"Colegiul Peña\" din fişierul C:\\Quendel\\ListaInfoUnitate.ini, rândul 5 nu a "
                             "fost primit: caracterul \"ñ\" nu se pot păstra în fişierele programului (pagina de cod "
                             "Windows 1250, a literelor româneşti). Scrieţi litera fără semn (de exemplu n în loc de "
                             "ñ). Corectaţi textul în fişier şi încercaţi din nou."));
  }
  ASSERT_EQ(ScoliDinValoare(*CitesteValoareaCODE()).size(), 1u);
  EXPECT_EQ(ScoliDinValoare(*CitesteValoareaCODE())[0].Denumire(), "Prima");
}

}  // namespace
}  // namespace shell
