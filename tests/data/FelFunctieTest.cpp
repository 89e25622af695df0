// A position as its kind: what the rules take for a teaching or a
// non-teaching position is what a cast through the hierarchy gives.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "data/Functii.h"

namespace fel_functie_test {

using namespace data;

TEST(FelFunctie, EachKindIsWhatTheCastGives) {
  std::vector<std::unique_ptr<TFunctie>> functii;
  functii.push_back(std::make_unique<TFunctieDidactica>("Profesor", nullptr, nullptr, nullptr, 1));
  functii.push_back(std::make_unique<TFunctieNondidactica>("Secretar", 2));
  for (const auto& f : functii) {
    EXPECT_EQ(f->CaDidactica(), dynamic_cast<const TFunctieDidactica*>(f.get())) << f->Nume;
    EXPECT_EQ(f->CaNondidactica(), dynamic_cast<const TFunctieNondidactica*>(f.get())) << f->Nume;
    // Exactly one kind.
    EXPECT_NE(f->CaDidactica() == nullptr, f->CaNondidactica() == nullptr) << f->Nume;
  }
}

}  // namespace fel_functie_test
