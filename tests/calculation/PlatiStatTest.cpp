#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QString>
#include <string>
#include <vector>

#include "calculation/PlatiStat.h"
#include "platform/CodePage.h"

namespace calculation {
namespace {

// The words "zile", "zilele", "ore" and "orele", whole and of any case, as
// the pairs search the statement's captions for them ("|" parts a caption's
// lines).
bool CautaCuvintele(const AnsiString& captie) {
  static const QRegularExpression cuvinte(QStringLiteral("\\b(zile|zilele|ore|orele)\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
  QString t = platform::FromAnsi(captie);
  t.replace(QLatin1Char('|'), QLatin1Char(' '));
  return cuvinte.match(t).hasMatch();
}

TEST(CaptiePereche, ACaptionNamesDaysOrHoursByTheWholeWordOfAnyCase) {
  struct Caz {
    const char* captie;
    bool numeste;
  };
  const Caz cazuri[] = {
      {"Zile lucrate", true},    {"ZILE CO", true},
      {"Nr. ore", true},         {"Ore|suplimentare", true},
      {"Orele de noapte", true}, {"Total zilele", true},
      {"Spor ore-noapte", true}, {"oRe", true},
      {"(zile)", true},          {"zIlElE", true},
      {"Valoare", false},        {"Core", false},
      {"Salar brut", false},     {"Zile2", false},
      {"ore_noapte", false},     {"Scorer", false},
      {"Ozile", false},          {"", false},
      {"Total|zi", false},       {"zil e", false},
      {"o r e", false},          {"orezile", false},
  };
  for (const Caz& c : cazuri) {
    EXPECT_EQ(CaptieDeZileSauOre(c.captie), c.numeste) << c.captie;
    EXPECT_EQ(CautaCuvintele(c.captie), c.numeste) << c.captie;
  }
}

// Every byte of the code page beside the words or in place of one of their
// letters, and fragments of the words beside each other, answer as the
// search by whole words answers.
TEST(CaptiePereche, EveryByteBesideOrInsideTheWordsAnswersAsTheSearchByWords) {
  std::vector<AnsiString> captii;
  for (int b = 1; b < 256; ++b) {
    const AnsiString c(1, static_cast<char>(b));
    for (const char* cuvant : {"ore", "ORE", "Zile", "zilele", "Orele"}) {
      captii.push_back(c + cuvant);
      captii.push_back(cuvant + c);
      captii.push_back(c + cuvant + c);
    }
  }
  for (const char* cuvant : {"zile", "zilele", "ore", "orele", "ZILE", "Ore"})
    for (size_t poz = 0; cuvant[poz]; ++poz)
      for (int b = 1; b < 256; ++b) {
        AnsiString c = AnsiString("Nr. ") + cuvant + " lucrate";
        c[4 + poz] = static_cast<char>(b);
        captii.push_back(c);
      }
  const char* fragmente[] = {"ore", "ORE",     "oRE",  "zile", "ZILE", "Zilele", "orele", "xore", "ore1", "zile_",
                             "a",   "Valoare", "\xBA", "\xDE", "\xAA", "z",      "il",    "e",    "o",    "re"};
  const char* despartitori[] = {"", " ", "|", "-", "(", "\xBA", "\xE2", "_", "9"};
  for (const char* a : fragmente)
    for (const char* d : despartitori)
      for (const char* b : fragmente) captii.push_back(AnsiString(a) + d + b);
  int numite = 0;
  for (const AnsiString& c : captii) {
    const bool asteptat = CautaCuvintele(c);
    numite += asteptat;
    EXPECT_EQ(CaptieDeZileSauOre(c), asteptat) << c;
  }
  // Both answers occur among the captions.
  EXPECT_GT(numite, 100);
  EXPECT_LT(numite, static_cast<int>(captii.size()) - 100);
}

}  // namespace
}  // namespace calculation
