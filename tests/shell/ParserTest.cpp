/*
 * Checks the reading of an institution's description text from single characters up to the four
 * finished values. The lower tests feed text to the buffers and the tokenizer directly; the upper
 * ones write a file under a temporary root and read it back through CitesteDescriereaUnitatii.
 * Keywords must come in the order denumire, director, secretar, adresa, and a wrong one ends the
 * reading with an exception. Expected values are compared as code page 1250 bytes, while messages
 * are compared as Unicode text.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/Exceptions.h"
#include "shell/Parser.h"
#include "tests/support/TestSupport.h"

namespace shell {
namespace {

// Splits a whole text into tokens, leaving out the end marker, so empty or blank input gives an
// empty list.
std::vector<AnsiString> Tokens(const AnsiString& text) {
  TBasicParser p;
  p.PushText(text);
  std::vector<AnsiString> out;
  for (;;) {
    AnsiString t = p.NextToken();
    // The end marker is a string of length one holding a zero character, not an empty string;
    // comparing with "" would miss it.
    if (t == AnsiString(1, '\0')) break;
    out.push_back(t);
    // Stops after 51 tokens, so a tokenizer that fails to reach its end marker gives a failed
    // comparison instead of a test that hangs.
    if (out.size() > 50) break;
  }
  return out;
}

struct Caz {
  const char* Nume;
  AnsiString Intrare;
  std::vector<AnsiString> Asteptat;
};

// The escape character inside strings is '/', and it acts only before a quote, n or r. A string
// token keeps its opening quote, which tells it from a bare word. The literal "a\xE2" is cut
// before "b" because b is a hex digit and would otherwise be read as part of the escape.
TEST(TBasicParser, TokenizesWordsNumbersStringsCommentsAndSingleCharacters) {
  const std::vector<Caz> cazuri = {
      {"words and numbers", "abc _x1 42 a7", {"abc", "_x1", "42", "a7"}},
      {"number then word split", "12ab", {"12", "ab"}},
      {"string keeps its opening quote only", "\"Liceul\"", {"\"Liceul"}},
      {"slash-quote is a quote", "\"a/\"b\"", {"\"a\"b"}},
      {"slash-n and slash-r", "\"a/nb/rc\"", {"\"a\nb\rc"}},
      {"two quotes stand for one", "\"a\"\"b\"", {"\"a\"b"}},
      {"slash before another character keeps both", "\"C:/x/y\"", {"\"C:/x/y"}},
      {"paren-star comment", "a (* skip ** this *) b", {"a", "b"}},
      {"slash-star comment", "a /* x * / y **/ b", {"a", "b"}},
      {"line comment to LF", "a // gone\nb", {"a", "b"}},
      {"line comment to CR", "a // gone\rb", {"a", "b"}},
      {"paren without star is a token", "( a", {"(", "a"}},
      {"slash without comment is a token", "/ a", {"/", "a"}},
      {"paren right before a word", "(a", {"(", "a"}},
      {"other characters alone", "a=b;", {"a", "=", "b", ";"}},
      {"value glued to next keyword", "\"x\"director", {"\"x", "director"}},
      {"unterminated string runs to the end", "\"abc", {"\"abc"}},
      {"whitespace only", " \t\r\n", {}},
      {"letters beyond ASCII are single tokens",
       "a\xE2"
       "b",
       {"a", "\xE2", "b"}},
  };
  for (const Caz& c : cazuri) EXPECT_EQ(Tokens(c.Intrare), c.Asteptat) << c.Nume;
}

TEST(TBasicParser, EndOfInputGivesTheZeroCharacterToken) {
  TBasicParser p;
  p.PushText("x");
  EXPECT_EQ(p.NextToken(), "x");
  EXPECT_EQ(p.NextToken(), AnsiString(1, '\0'));
  EXPECT_EQ(p.NextToken(), AnsiString(1, '\0'));
}

// Pushed texts are read last in, first out: "ab" goes in second but comes out first. The lengths
// asked of the head include the texts behind it, hence 4 and not 2.
TEST(TBufferManager, ReadsPushedTextsHeadFirstAndFreesExhaustedHeads) {
  TBufferManager m;
  m.PushText("cd");
  m.PushText("ab");
  EXPECT_EQ(m.Cap().TotalLength(), 4);
  EXPECT_EQ(m.Cap().RemainingLength(), 4);
  AnsiString read;
  for (char c; (c = m.NextChar()) != '\0';) read += c;
  EXPECT_EQ(read, "abcd");
  EXPECT_EQ(m.Cap().RemainingLength(), 0);
  // A character can be pushed back even after everything has been read; it comes out once and then
  // the end shows again.
  m.PushBack('z');
  EXPECT_EQ(m.NextChar(), 'z');
  EXPECT_EQ(m.NextChar(), '\0');
}

TEST(TTextBuffer, ConsumedAndRestTextFollowThePosition) {
  TTextBuffer b("abc");
  EXPECT_EQ(b.RestText(), "abc");
  EXPECT_EQ(b.NextChar(), 'a');
  // The position stands on the next character to be read, so after 'a' the 'b' belongs to both the
  // consumed text and the rest.
  EXPECT_EQ(b.ConsumedText(), "ab");  // up to and including the position
  EXPECT_EQ(b.RestText(), "bc");
  EXPECT_EQ(b.Text(), "abc");
}

TEST(TTextBuffer, FileLinesEndWithCrLfWhateverTheirEnding) {
  testsupport::TempRoot root;
  root.WriteFile("C:\\Quendel\\d.txt", "a\nb\r\nc\rd");
  auto b = TTextBuffer::DinFisier("C:\\Quendel\\d.txt");
  // LF, CRLF and a lone CR each end one line, and the last line gains an ending it did not have.
  EXPECT_EQ(b->Text(), "a\r\nb\r\nc\r\nd\r\n");
}

class DescriereUnitate : public ::testing::Test {
 protected:
  testsupport::TempRoot root;
  // Each call replaces the file at the same path, so one test can run several contents; the error
  // messages checked below quote that path.
  TDescriereUnitate Citeste(const QByteArray& continut) {
    root.WriteFile("C:\\Quendel\\unitate.txt", continut);
    return CitesteDescriereaUnitatii("C:\\Quendel\\unitate.txt");
  }
};

TEST_F(DescriereUnitate, GivesTheFourValuesWithoutQuotes) {
  const auto d = Citeste(
      "// demo\r\ndenumire \"Scoala \"\"Mihai\"\" nr. 1\"\r\n(* head *) director \"Ion Pop\"\r\n"
      "secretar \"Ana/nMaria\" /* data */ adresa \"C:/Quendel/Demo\\\" anything after is ignored (");
  EXPECT_EQ(d.Denumire, "Scoala \"Mihai\" nr. 1");
  EXPECT_EQ(d.Director, "Ion Pop");
  EXPECT_EQ(d.Secretar, "Ana\nMaria");
  EXPECT_EQ(d.Adresa, "C:/Quendel/Demo\\");  // not normalised
}

// The value token normally begins with its opening quote, and the reader drops that first
// character whatever it is: Liceu becomes "iceu".
TEST_F(DescriereUnitate, ValueWithoutQuotesLosesItsFirstCharacter) {
  const auto d = Citeste("denumire Liceu director \"a\" secretar \"b\" adresa \"c\\\"");
  EXPECT_EQ(d.Denumire, "iceu");
  EXPECT_EQ(d.Adresa, "c\\");
}

TEST_F(DescriereUnitate, WrongOrMissingKeywordStopsWithTheInputError) {
  // The message names the file, the keyword expected and what stands there.
  const struct {
    const char* nume;
    QByteArray continut;
    // Only a fragment of the message, in UTF-8. The ordinal in it is the place of the expected
    // keyword, so a secretar standing second is reported against "director". Keywords are
    // case-sensitive.
    const char* asteptat;
  } cazuri[] = {
      {"capital first letter", "Denumire \"a\" director \"b\" secretar \"c\" adresa \"d\"",
       "al 1-lea cuvânt cheie trebuie să fie \"denumire\""},
      {"keywords out of order", "denumire \"a\" secretar \"c\" director \"b\" adresa \"d\"",
       "al 2-lea cuvânt cheie trebuie să fie \"director\""},
      {"file ends early", "denumire \"a\" director \"b\"", "fişierul se termină înaintea lui"},
      {"empty file", "", "al 1-lea cuvânt cheie"},
  };
  for (const auto& c : cazuri) {
    try {
      Citeste(c.continut);
      ADD_FAILURE() << c.nume;
    } catch (const platform::EAbort& e) {
      EXPECT_TRUE(e.Message().startsWith("Eroare in fisierul input \"C:\\Quendel\\unitate.txt\": "))
          << c.nume << ": " << e.Message().toStdString();
      EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.asteptat))) << c.nume << ": " << e.Message().toStdString();
    }
  }
  try {
    Citeste("denumire \"a\" secretar \"c\"");
  } catch (const platform::EAbort& e) {
    EXPECT_TRUE(e.Message().contains("în locul lui este \"secretar\"")) << e.Message().toStdString();
  }
}

TEST_F(DescriereUnitate, ValuesReadBeforeAWrongKeywordAreHandedOver) {
  root.WriteFile("C:\\Quendel\\u.txt", "denumire \"Liceu\" director \"Pop\" Secretar \"x\" adresa \"y\"");
  std::vector<std::pair<int, AnsiString>> primite;
  // The callback receives the field's index from 0 and its value as reading goes on, before the
  // exception. "Secretar" with a capital fails as the third keyword, so fields 0 and 1 have
  // arrived by then and the caller keeps them.
  EXPECT_THROW(CitesteDescriereaUnitatii("C:\\Quendel\\u.txt",
                                         [&](int camp, const AnsiString& v) { primite.emplace_back(camp, v); }),
               platform::EAbort);
  const std::vector<std::pair<int, AnsiString>> asteptat = {{0, "Liceu"}, {1, "Pop"}};
  EXPECT_EQ(primite, asteptat);
}

// A description file saved by another editor: UTF-8 with or without its
// byte-order mark is read as UTF-8, any other text as code page 1250; a
// name the code page cannot hold is refused as a text field refuses it.
TEST_F(DescriereUnitate, AFileFromAnotherEditorIsReadInItsOwnEncoding) {
  // The literals are split after the escapes because the c of "coala" is a hex digit. The UTF-8
  // form uses S with comma below (U+0218), which code page 1250 lacks; it must arrive as the
  // cedilla letter, byte 0xAA.
  const AnsiString scoala = "\xAA" "coala Gimnazial\xE3";  // "Şcoala Gimnazială", code page 1250
  const QByteArray utf8 = "\xC8\x98" "coala Gimnazial\xC4\x83";
  const struct {
    const char* ce;
    QByteArray continut;
  } cazuri[] = {
      {"UTF-8 with its mark", "\xEF\xBB\xBF" "denumire \"" + utf8 + "\" director \"a\" secretar \"b\" adresa \"C:\\D\\\""},
      {"UTF-8", "denumire \"" + utf8 + "\" director \"a\" secretar \"b\" adresa \"C:\\D\\\""},
      {"code page 1250",
       "denumire \"" + QByteArray::fromStdString(scoala) + "\" director \"a\" secretar \"b\" adresa \"C:\\D\\\""},
  };
  for (const auto& c : cazuri) {
    SCOPED_TRACE(c.ce);
    const auto d = Citeste(c.continut);
    EXPECT_EQ(d.Denumire, scoala);
    EXPECT_EQ(d.Adresa, "C:\\D\\");
  }
  try {
    // The line break puts director on row 2, the row the message names. The refusal quotes that
    // row's text and lists the characters that do not fit, and its type differs from the EAbort of
    // a wrong keyword.
    Citeste("denumire \"a\"\r\ndirector \"\xD0\x9F\xD0\xB5\xD1\x82\xD1\x80\" secretar \"b\" adresa \"C:\\D\\\"");
    ADD_FAILURE() << "a Cyrillic name was taken";
  } catch (const platform::EConvertError& e) {
    EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Textul \"director \"Петр\" secretar")))
        << e.Message().toStdString();
    EXPECT_TRUE(e.Message().contains(QStringLiteral("din fişierul C:\\Quendel\\unitate.txt, rândul 2 nu a fost "
                                                    "primit: caracterele \"П\", \"е\", \"т\", \"р\" nu se pot păstra în "
                                                    "fişierele programului")))
        << e.Message().toStdString();
  }
}

// A file that cannot be opened is said in Romanian.
TEST_F(DescriereUnitate, AMissingFileIsSaidInRomanian) {
  // Failing to open the file has its own exception type, apart from the keyword and encoding
  // errors, and the message is compared whole.
  try {
    CitesteDescriereaUnitatii("C:\\Quendel\\lipsa.txt");
    ADD_FAILURE() << "read";
  } catch (const platform::EFOpenError& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Fişierul \"C:\\Quendel\\lipsa.txt\" nu poate fi deschis: fişierul nu există."));
  }
}

}  // namespace
}  // namespace shell
