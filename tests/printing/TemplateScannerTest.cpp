// Filling of the banks' templates.
#include <gtest/gtest.h>

#include <QBuffer>

#include "platform/Exceptions.h"
#include "printing/IdentitateUnitate.h"
#include "printing/TemplateScanner.h"
#include "tests/support/TestSupport.h"

using namespace printing;
using testsupport::ScopedEnv;
using testsupport::TempRoot;

namespace {

// Gives each test a fixed institution, a temporary root and a set clock, so the expected texts can
// be written out in full. Tests reach the code in two ways: Completeaza goes through a template
// file and returns lines, Brut runs the scanner over memory buffers and returns the bytes.
class Sablon : public ::testing::Test {
 protected:
  void SetUp() override {
    InregistreazaIdentitateUnitate([] {
      TIdentitateUnitate id;
      id.DenumireUnitate = "Scoala Nr. 5";
      id.AdresaUnitate = "Str. Lunga 3";
      id.DirectorUnitate = "Pop Ana";
      id.IntocmitDe = "Ene Dan";
      id.ContabilUnitate = "Radu Ion";
      return id;
    });
  }
  // The identity callback outlives the fixture object, so it is withdrawn here and not left for
  // tests that run later.
  void TearDown() override { InregistreazaIdentitateUnitate(nullptr); }

  std::vector<AnsiString> Completeaza(const QByteArray& sablon, const TListaPerechi* extra) {
    root.WriteFile("C:\\Quendel\\Sabloane\\Banci\\Test.rtf", sablon);
    // The old entry shows that the filler replaces the target's content: an appended result would
    // still begin with "vechi".
    std::vector<AnsiString> rezultat{"vechi"};
    CompleteazaSablon("C:\\Quendel\\Sabloane\\Banci\\Test.rtf", extra, rezultat);
    return rezultat;
  }
  // The raw bytes written, without the splitting into lines.
  AnsiString Brut(const QByteArray& sablon, const TListaPerechi& perechi) {
    QBuffer in, out;
    in.setData(sablon);
    in.open(QIODevice::ReadOnly);
    out.open(QIODevice::WriteOnly);
    TTemplateScanner s(in, out, perechi);
    // EXPECT, because ASSERT returns without a value and would not compile in a function that
    // returns one.
    EXPECT_EQ(s.Scaneaza(), 0);
    return out.data().toStdString();
  }

  TempRoot root;
  ScopedEnv acum{"QUENDEL_NOW", "2009-12-05 10:11:12"};
};

TEST_F(Sablon, KeywordsDatesCaseAndCallerPairs) {
  // A caller's pair beats the institution's own, so DENUMIRE gives "Alt nume" and not "Scoala Nr.
  // 5". GOL has an empty value and prints nothing, unlike an unknown name, which stays without its
  // '$'.
  const TListaPerechi extra = {"BANCA|BCR Sector 2", "DENUMIRE|Alt nume", "GOL|"};
  const auto linii = Completeaza(
      "Catre $BANCA, de la $DENUMIRE.\r\n"
      "$Denumire $$X $ASTAZI_ROMAN / $ASTAZI_SCURT / $ASTAZI_LUNG\n"
      "[$CONTABIL][$NUME_NECUNOSCUT][$GOL] cost 5$\r\n"
      "$ADRESA;$DIRECTOR;$INTOCMIT;$DENUMIRE_2",
      &extra);
  // Keywords match by case and as a whole: $Denumire and $DENUMIRE_2 are not DENUMIRE and lose
  // only the '$'. "$$" gives one '$', and $CONTABIL gives a single space.
  const std::vector<AnsiString> asteptat = {
      "Catre BCR Sector 2, de la Alt nume.",
      "Denumire $X 5 a XII-a 2009 / 5-12-2009 / 5 decembrie 2009",
      "[ ][NUME_NECUNOSCUT][] cost 5$",
      "Str. Lunga 3;Pop Ana;Ene Dan;DENUMIRE_2",
  };
  EXPECT_EQ(linii, asteptat);
}

TEST_F(Sablon, LineEndsAndTheEndOfTheText) {
  const TListaPerechi perechi = PerechiImplicite(5, 12, 2009);
  struct {
    QByteArray sablon;
    AnsiString iesire;
  } cazuri[] = {
      {"fara sfarsit", "fara sfarsit\r\n"},                     // the last line gains its line end
      {"a\rb\r\nc\n", "ab\r\nc\r\n"},                           // carriage returns inside a line are dropped
      {"", ""},                                                 // nothing in, nothing out
      {"$\n$", "$\r\n$\r\n"},                                   // a lone '$' at a line end is copied
      {QByteArray("ab\0cd\n", 6), "ab"},                        // a zero byte ends the text
      {"x$DENUMIRE\n\n", "xScoala Nr. 5\r\n\r\n"},              // empty lines stay
      {"\xAA\xDE$ADRESA\xFE", "\xAA\xDEStr. Lunga 3\xFE\r\n"},  // code-page bytes copied as they are
  };
  for (const auto& c : cazuri) {
    SCOPED_TRACE(c.sablon.toStdString());
    EXPECT_EQ(Brut(c.sablon, perechi), c.iesire);
  }
}

TEST_F(Sablon, EmployeeLinesComeFromCommaText) {
  const TListaPerechi perechi = {"LINIE_ANGAJAT|Ion,\"Pop Ana\" \"a \"\"b\"\"\",x", "LINIE_ANGAJAT|Ion,\"Pop Ana\" x,"};
  // The last pair wins; its items become lines, a trailing comma an empty one.
  EXPECT_EQ(Brut("<$LINIE_ANGAJAT>", perechi), "<Ion\r\nPop Ana\r\nx\r\n\r\n>\r\n");
  // Blanks and commas both separate items, a doubled quote inside quotes stands for one, and two
  // commas in a row enclose an empty item.
  EXPECT_EQ(ElementeCommaText("  a,\"b c\"  \"d\"\"e\" ,, f"), (std::vector<AnsiString>{"a", "b c", "d\"e", "", "f"}));
}

TEST_F(Sablon, ALongKeywordAndALongLineAreReadWhole) {
  const AnsiString nume(3000, 'K');
  const AnsiString linie(5000, 'x');
  const TListaPerechi perechi = {nume + "|gasit"};
  // Expected are 5000 + 5 + 1 characters and the line end; a fixed buffer shorter than the keyword
  // or the line would cut the result.
  EXPECT_EQ(Brut(QByteArray::fromStdString(linie + "$" + nume + "!"), perechi), linie + "gasit!\r\n");
}

TEST_F(Sablon, AMissingTemplateRaisesAndLeavesTheTarget) {
  std::vector<AnsiString> rezultat{"vechi"};
  // The open fails before the target is touched, so the old entry must still be there.
  EXPECT_THROW(CompleteazaSablon("C:\\Quendel\\Sabloane\\Banci\\Lipsa.rtf", nullptr, rezultat), platform::EFOpenError);
  EXPECT_EQ(rezultat, std::vector<AnsiString>{"vechi"});
}

}  // namespace
