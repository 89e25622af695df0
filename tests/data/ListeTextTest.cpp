/*
 * Checks the two text forms of a string list, comma-separated and one item per line, by comparing
 * exact results. The comma form has one table run in both directions and another for looser input
 * that is only read.
 */
#include <gtest/gtest.h>

#include "data/ListeText.h"

using namespace data;

TEST(ListeText, CommaFormWrites) {
  struct Case {
    TListaTexte items;
    const char* text;
  };
  // Quotes keep a blank, tab, comma or quote inside one item, with inner quotes doubled: a"b
  // becomes "a""b". The lone empty item needs them because empty text already means an empty list.
  const Case cases[] = {
      {{}, ""},
      {{""}, "\"\""},
      {{"Banca Transilvania", "BRD"}, "\"Banca Transilvania\",BRD"},
      {{"a\"b", "c,d", "e"}, "\"a\"\"b\",\"c,d\",e"},
      {{"", "x"}, ",x"},  // only a lone empty item is quoted
      {{"tab\there"}, "\"tab\there\""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ScrieFormaCuVirgule(c.items), c.text);
    EXPECT_EQ(CitesteFormaCuVirgule(c.text), c.items) << c.text;
  }
}

TEST(ListeText, CommaFormReadsBlanksAsSeparators) {
  struct Case {
    const char* text;
    TListaTexte items;
  };
  // A comma promises another item, so "a," yields two, while trailing blanks add none. A closing
  // quote ends its item even with no separator after it.
  const Case cases[] = {
      {"  a b", {"a", "b"}},
      {"a , b", {"a", "b"}},
      {"a,", {"a", ""}},
      {"a,  ", {"a", ""}},
      {"a,,b", {"a", "", "b"}},
      {"\"x y\"z", {"x y", "z"}},
      {"\"unterminated", {"unterminated"}},
      {"   ", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(CitesteFormaCuVirgule(c.text), c.items) << c.text;
  // A NUL ends the text, as it did for the original's scan.
  EXPECT_EQ(CitesteFormaCuVirgule(std::string("a,b\0c", 5)), (TListaTexte{"a", "b"}));
}

TEST(ListeText, TextForm) {
  EXPECT_EQ(ScrieFormaText({"Primar", "Gimnazial", ""}), "Primar\r\nGimnazial\r\n\r\n");
  EXPECT_EQ(CitesteFormaText("Primar\r\nGimnazial\r\n\r\n"), (TListaTexte{"Primar", "Gimnazial", ""}));
  // CR, LF and the CR LF pair each end one line, and the last line needs no ending.
  EXPECT_EQ(CitesteFormaText("a\rb\nc\r\nd"), (TListaTexte{"a", "b", "c", "d"}));
  EXPECT_EQ(CitesteFormaText(""), TListaTexte{});
  EXPECT_EQ(CitesteFormaText("\n\n"), (TListaTexte{"", ""}));
}
