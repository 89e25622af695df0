// A non-teaching employment's bonus variant: the first two characters of the
// bonus entry, digits with a sign and spaces around them, read as Qt reads a
// trimmed integer; anything else raises EConvertError naming the two.
#include <gtest/gtest.h>

#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "data/Incadrari.h"
#include "platform/Exceptions.h"

namespace {

// What the entry's variant is, read through Qt's own integer parsing.
std::optional<int32_t> DupaQt(const std::string& e) {
  const std::string d = e.substr(0, 2);
  if (d.size() != 2) return std::nullopt;
  for (char c : d)
    if (!((c >= '0' && c <= '9') || c == '+' || c == '-' || c == ' ')) return std::nullopt;
  bool ok = false;
  const int32_t v = QString::fromLatin1(d.c_str()).trimmed().toInt(&ok);
  if (!ok) return std::nullopt;
  return v;
}

TEST(VariantaSpor, EveryTwoCharacterEntryReadsAsQtReadsIt) {
  const std::string litere = "0123456789+- a\t";
  std::vector<std::string> intrari = {"", "5", "7Spor", "-1Spor"};
  for (char a : litere)
    for (char b : litere) intrari.push_back(std::string{a, b} + "Spor de noapte");
  data::TIncadrareNondidactica inc(0);
  int valide = 0;
  for (const std::string& e : intrari) {
    SCOPED_TRACE("'" + e + "'");
    inc.Sporuri = {e};
    const std::optional<int32_t> asteptat = DupaQt(e);
    if (asteptat) {
      ++valide;
      EXPECT_EQ(inc.GetVariantaSpor(0), *asteptat);
    } else {
      try {
        inc.GetVariantaSpor(0);
        ADD_FAILURE() << "no exception";
      } catch (const platform::EConvertError& ex) {
        EXPECT_EQ(ex.Message(),
                  QStringLiteral("'%1' is not a valid integer value").arg(QString::fromLatin1(e.substr(0, 2).c_str())));
      }
    }
  }
  // The table holds both kinds: numbers with and without signs and spaces,
  // and refusals.
  EXPECT_GT(valide, 100);
  EXPECT_LT(valide, static_cast<int>(intrari.size()));
}

}  // namespace
