#include <gtest/gtest.h>

#include <functional>

#include "employees/ReguliTranse.h"
#include "platform/Exceptions.h"

namespace employees {
namespace {

using Transe = std::vector<std::pair<int, int>>;

Transe Citeste(const TReguliTranse& r) {
  Transe t;
  for (int i = 1; i <= r.NumarTranse(); ++i) t.emplace_back(r.GetDeLa(i), r.GetPinaLa(i));
  return t;
}

// Deleting a band: the rows below move up and the row now in its place
// starts after the band above it.
TEST(ReguliTranse, DeletingABandJoinsItsNeighbours) {
  struct Caz {
    const char* nume;
    Transe inainte;
    int sterg;
    Transe dupa;
  } cazuri[] = {
      {"second of the eleven preset bands",
       TReguliTranse::TranseIncadrare(),
       2,
       {{0, 23},
        {24, 119},
        {120, 167},
        {168, 215},
        {216, 263},
        {264, 299},
        {300, 359},
        {360, 419},
        {420, 479},
        {480, 99999}}},
      {"first of the reduced-norm bands", TReguliTranse::TranseNormaRedusa(), 1, {{0, 99999}}},
      {"last band", {{0, 10}, {11, 20}, {21, 99999}}, 3, {{0, 10}, {11, 20}}},
      {"middle band", {{0, 10}, {11, 20}, {21, 99999}}, 2, {{0, 10}, {11, 99999}}},
  };
  for (const Caz& c : cazuri) {
    TReguliTranse r;
    r.Incarca(c.inainte, {});
    r.Intra(c.sterg, TReguliTranse::TEdit::PinaLa);
    EXPECT_TRUE(r.StergeLinia()) << c.nume;
    EXPECT_EQ(Citeste(r), c.dupa) << c.nume;
    // The lower bound after the last band in use follows it again.
    if (r.NumarTranse() < TReguliTranse::kRanduri) {
      EXPECT_EQ(r.GetDeLa(r.NumarTranse() + 1), c.dupa.back().second + 1) << c.nume;
    }
  }
}

TEST(ReguliTranse, NothingToDeleteWithoutAFocusedBoundOrWithOneBand) {
  TReguliTranse r;
  r.Incarca(TReguliTranse::TranseNormaRedusa(), {});
  EXPECT_FALSE(r.StergeLinia());  // no upper bound has the focus
  r.Intra(1, TReguliTranse::TEdit::Valoare);
  EXPECT_FALSE(r.StergeLinia());  // a value edit is not an upper bound
  r.Iese(1, TReguliTranse::TEdit::Valoare);
  r.Intra(1, TReguliTranse::TEdit::PinaLa);
  EXPECT_TRUE(r.StergeLinia());
  EXPECT_FALSE(r.StergeLinia());  // a single band stays
  EXPECT_EQ(Citeste(r), (Transe{{0, 99999}}));
}

TEST(ReguliTranse, ANewFrameProlongedAndTyped) {
  TReguliTranse r;
  EXPECT_EQ(r.NumarTranse(), 1);
  EXPECT_EQ(Citeste(r), (Transe{{0, 0}}));
  for (int i = 2; i <= TReguliTranse::kRanduri; ++i) EXPECT_EQ(r.TextDeLa(i), "0") << i;
  EXPECT_EQ(r.Prelungeste(), 2);
  EXPECT_EQ(Citeste(r), (Transe{{0, 0}, {0, 1}}));
  // 23 typed as the first upper bound: band 2 reads 24-1, in red.
  r.Intra(1, TReguliTranse::TEdit::PinaLa);
  r.SchimbaPinaLa(1, "2");
  r.SchimbaPinaLa(1, "23");
  EXPECT_EQ(Citeste(r), (Transe{{0, 23}, {24, 1}}));
  EXPECT_EQ(r.CuloarePinaLa(2), TCuloareLimita::Rosu);
  EXPECT_EQ(r.CuloarePinaLa(1), TCuloareLimita::Albastru);
  // Its bound typed: still red until the focus passes over it.
  r.Iese(1, TReguliTranse::TEdit::PinaLa);
  EXPECT_EQ(r.CuloarePinaLa(1), TCuloareLimita::Negru);
  r.SchimbaPinaLa(2, "71");
  EXPECT_EQ(r.CuloarePinaLa(2), TCuloareLimita::Rosu);
  r.Intra(2, TReguliTranse::TEdit::PinaLa);
  EXPECT_EQ(r.CuloarePinaLa(2), TCuloareLimita::Albastru);
  EXPECT_TRUE(r.Evidentiat(2));
  r.Iese(2, TReguliTranse::TEdit::PinaLa);
  EXPECT_EQ(r.CuloarePinaLa(2), TCuloareLimita::Negru);
  EXPECT_FALSE(r.Evidentiat(2));
}

TEST(ReguliTranse, AnEmptiedUpperBoundRipplesToTheLastRow) {
  TReguliTranse r;
  r.Incarca({{0, 10}, {11, 20}, {21, 30}}, {});
  r.SchimbaPinaLa(2, "");
  EXPECT_EQ(r.TextDeLa(3), "0");
  // The hidden rows' upper bounds still hold 0: each lower bound after them is 1.
  for (int i = 4; i <= TReguliTranse::kRanduri; ++i) EXPECT_EQ(r.TextDeLa(i), i == 4 ? "31" : "1") << i;
  // Row 3's own upper bound (30) is above its new lower bound: not red.
  EXPECT_NE(r.CuloarePinaLa(3), TCuloareLimita::Rosu);
}

TEST(ReguliTranse, WithoutPropagationBoundsAreWrittenAsTheyCome) {
  TReguliTranse r;
  r.PropagaLimitele = false;
  r.SetNumarTranse(3);
  r.SetDeLa(2, 5);
  r.SetPinaLa(1, 100);
  EXPECT_EQ(r.GetDeLa(2), 5);
  r.PropagaLimitele = true;
  r.SetPinaLa(1, 100);
  EXPECT_EQ(r.GetDeLa(2), 101);
}

TEST(ReguliTranse, ProlongingStopsAtThirtyBands) {
  TReguliTranse r;
  for (int i = 2; i <= TReguliTranse::kRanduri; ++i) EXPECT_EQ(r.Prelungeste(), i);
  EXPECT_FALSE(r.PotPrelungi());
  EXPECT_EQ(r.Prelungeste(), 0);
  EXPECT_EQ(r.NumarTranse(), TReguliTranse::kRanduri);
  // Each new band starts one month after the one above and is one month long.
  EXPECT_EQ(r.GetDeLa(30), r.GetPinaLa(29) + 1);
  EXPECT_EQ(r.GetPinaLa(30), r.GetDeLa(30) + 1);
}

// A damaged method can name more than 30 bands: the frame refuses it before
// touching any row.
TEST(ReguliTranse, ACountBeyondTheRowsRaisesTheListIndexErrorAndChangesNothing) {
  for (int n : {31, 40, -1}) {
    TReguliTranse r;
    r.Incarca(TReguliTranse::TranseNormaRedusa(), {});
    try {
      r.SetNumarTranse(n);
      ADD_FAILURE() << n;
    } catch (const platform::EListError& e) {
      EXPECT_EQ(e.Message(), QString::fromUtf8("Tabelul transelor de vechime are 30 rânduri: rândul %1 nu există.")
                                 .arg(n < 0 ? 0 : 31))
          << n;
    }
    EXPECT_EQ(Citeste(r), TReguliTranse::TranseNormaRedusa()) << n;
  }
  TReguliTranse r;
  r.SetNumarTranse(30);
  EXPECT_EQ(r.NumarTranse(), 30);
}

TEST(ReguliTranse, PresetsEmptyTheValuesAndTurnTheBoundsBlack) {
  TReguliTranse r;
  r.Incarca({{0, 5}, {6, 1}}, "x");
  r.Intra(2, TReguliTranse::TEdit::PinaLa);
  EXPECT_EQ(r.CuloarePinaLa(2), TCuloareLimita::Rosu);
  r.SetValoare(1, "1, 50000");
  r.Incarca(TReguliTranse::TranseIncadrare(), "*, *****");
  EXPECT_EQ(Citeste(r), TReguliTranse::TranseIncadrare());
  EXPECT_EQ(r.CuloarePinaLa(2), TCuloareLimita::Negru);
  for (int i = 1; i <= 11; ++i) EXPECT_EQ(r.TextValoare(i), "*, *****") << i;
}

TEST(ReguliTranse, ABoundThatIsNotANumberRaisesTheConversionError) {
  TReguliTranse r;
  r.PropagaLimitele = false;
  r.SchimbaPinaLa(1, "");
  EXPECT_THROW(r.GetPinaLa(1), platform::EConvertError);
  EXPECT_THROW(r.GetDeLa(31), platform::EListError);
}

// A bound left empty or typed wrong is a Romanian message naming the edit
// and its row, not the class library's "'' is not a valid integer value".
TEST(ReguliTranse, ABoundThatIsNoNumberNamesItsEdit) {
  TReguliTranse t;
  t.SetNumarTranse(2);
  t.SetDeLa(1, 0);
  t.SetPinaLa(1, 59);
  const struct {
    std::function<void()> strica;
    std::function<void()> citeste;
    const char* mesaj;
  } cazuri[] = {
      {[&] { t.SchimbaPinaLa(2, QString()); }, [&] { (void)t.GetPinaLa(2); },
       "Caseta \"Pina la ..., rândul 2\" este goală: scrieţi în ea un număr întreg."},
      {[&] { t.SchimbaPinaLa(1, QStringLiteral("5x")); }, [&] { (void)t.GetPinaLa(1); },
       "Caseta \"Pina la ..., rândul 1\" trebuie să conţină un număr întreg; \"5x\" nu este un număr întreg."},
  };
  for (const auto& c : cazuri) {
    try {
      c.strica();
      c.citeste();
      ADD_FAILURE() << c.mesaj;
    } catch (const platform::EConvertError& e) {
      EXPECT_EQ(e.Message(), QString::fromUtf8(c.mesaj));
    }
  }
}

}  // namespace
}  // namespace employees
