// The case-insensitive order of names (positions, incomes from other
// schools): its ASCII path must order exactly as the wide texts' comparison
// does, punctuation between the cases included.
#include <gtest/gtest.h>

#include <QString>

#include "data/Functii.h"

namespace {

// Reduces a comparison result to -1, 0 or 1, since two comparisons may agree on the order yet
// return different magnitudes: 32 gives 1 - 0 = 1 and -7 gives 0 - 1 = -1.
int Semn(int x) { return (x > 0) - (x < 0); }

}  // namespace

// Takes Qt's case-insensitive comparison of the converted texts as the reference, so no expected
// order is written by hand. A change to ComparaNumeFaraCaz must keep the same sign for each pair
// of the list, and 0 for names that differ only in case.
TEST(ComparaNumeFaraCaz, OrdersAsTheWideTextsFoldedToLowerCase) {
  // The characters [ ^ _ ` have codes 91 to 96, between Z (90) and a (97), so they show which way
  // case is folded: "_" (95) comes before "Z" folded to z (122), but would come after it if
  // letters were folded to upper case. The prefixes, the trailing space and the non-ASCII letters
  // cover the other turns of the comparison.
  const std::vector<data::AnsiString> nume = {"",
                                              "a",
                                              "A",
                                              "ab",
                                              "AB",
                                              "aB",
                                              "abc",
                                              "b",
                                              "B",
                                              "[",
                                              "_",
                                              "`",
                                              "^",
                                              "Z",
                                              "z",
                                              "{",
                                              "@",
                                              "Profesor",
                                              "PROFESOR",
                                              "profesor ",
                                              "Prof",
                                              "Profesor I",
                                              "profesor i",
                                              "Ingrijitor",
                                              "1",
                                              "10",
                                              "9",
                                              " ",
                                              "~",
                                              "Secretar",
                                              "secretara",
                                              platform::Utf8ToAnsi("Ştefănescu"),
                                              platform::Utf8ToAnsi("ştefănescu"),
                                              platform::Utf8ToAnsi("Ştefan"),
                                              platform::Utf8ToAnsi("STEFAN"),
                                              platform::Utf8ToAnsi("Îngrijitor"),
                                              platform::Utf8ToAnsi("îngrijitor"),
                                              platform::Utf8ToAnsi("abcă"),
                                              platform::Utf8ToAnsi("ABCĂ"),
                                              platform::Utf8ToAnsi("abcâ")};
  // Both loops run over the whole list, so each pair is tried in both orders and each name against
  // itself, which also catches an order that is not symmetric.
  for (const auto& a : nume)
    for (const auto& b : nume) {
      const int asteptat = Semn(QString::compare(platform::FromAnsi(a), platform::FromAnsi(b), Qt::CaseInsensitive));
      EXPECT_EQ(Semn(data::ComparaNumeFaraCaz(a, b)), asteptat)
          << platform::FromAnsi(a).toStdString() << " / " << platform::FromAnsi(b).toStdString();
    }
}
