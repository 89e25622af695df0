/*
 * Tests employment records, teaching and non-teaching, and the older dependant record. Streams are
 * written by hand in an old layout or by saving an object, then read back and compared, so both
 * upgrading and round trips are covered. The remaining tests work in memory: norms per level,
 * bonus entries made of a two-digit variant followed by a name, and the index linking those
 * entries to the statement's bonus list. That index is rebuilt explicitly after the entries
 * change, before it is read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AngajatTestSupport.h"
#include "data/Configurare.h"
#include "data/Incadrari.h"
#include "data/Sporuri.h"

namespace incadrari_test {

using namespace data;
using namespace monthtest;

TEST(Incadrari, SimpleVersionZeroNormIsInHundredths) {
  StatDeTest s;
  // Hand-written version 0 layout: the version comes first and the norm is in whole units, so 18
  // must load as 1800.
  const QByteArray v0 = Written([](TWriter& w) {
    w.WriteInteger(0);
    w.WriteInteger(1);
    w.WriteString("03Spor");
    w.WriteString("Profesor");
    w.WriteInteger(18);
  });
  auto inc = ReadFrom(v0, [](TReader& r) { return TIncadrareDidacticaSimpla::CreateFromReader(r, 0); });
  EXPECT_EQ(inc->GetNormaNivel(0), 1800);
  EXPECT_EQ(inc->GetNormaNivel(9), 0);
  const QByteArray v2 = Written([&](TWriter& w) { inc->SaveToWriter(w); });
  auto back = ReadFrom(v2, [](TReader& r) { return TIncadrareDidacticaSimpla::CreateFromReader(r, 0); });
  EXPECT_EQ(back->GetNormaNivel(0), 1800);
  EXPECT_EQ(back->GetNumeSpor(0), "Spor");
  // Byte 0 is the integer's type tag and byte 1 its value, so this checks that saving writes
  // version 2 even for a record loaded from version 0.
  EXPECT_EQ(v2.at(1), 2);
}

TEST(Incadrari, LevelNorms) {
  StatDeTest s;
  TIncadrareDidacticaSimpla inc(0);
  inc.SetNormaNivel(3, 70000);
  // Norms are kept in 16 bits, so a larger value wraps: 70000 - 65536 = 4464.
  EXPECT_EQ(inc.GetNormaNivel(3), 4464);
  auto mesaj = [](auto&& f) {
    try {
      f();
    } catch (const platform::Exception& e) {
      return e.Message();
    }
    return QString();
  };
  // Levels are indexed 0 to 9 but reported from one, so index 10 appears as 11. The getter and the
  // setter word the message differently.
  EXPECT_EQ(mesaj([&] { inc.GetNormaNivel(10); }), "Nu exista nivelul de invatamant 11");
  EXPECT_EQ(mesaj([&] { inc.SetNormaNivel(10, 5); }), "Nu exista nivelul de studii 11");
}

TEST(Incadrari, BonusEntries) {
  StatDeTest s;
  TIncadrareDidacticaSimpla d(0);
  TIncadrareNondidactica n(0);
  // Both classes go through the same base pointer and must behave alike. A rename replaces the
  // name in every matching entry, keeps each variant prefix, and changes nothing when the name is
  // absent.
  for (TSporuriIncadrare* e : {static_cast<TSporuriIncadrare*>(&d), static_cast<TSporuriIncadrare*>(&n)}) {
    e->Sporuri = {"03Spor de vechime", "00Alt spor", "01Spor de vechime"};
    e->RedenumesteSpor("Spor de vechime", "Vechime");
    EXPECT_EQ(e->Sporuri[0], "03Vechime");
    EXPECT_EQ(e->Sporuri[2], "01Vechime");
    e->RedenumesteSpor("Absent", "X");
    EXPECT_EQ(e->Sporuri[1], "00Alt spor");
    EXPECT_EQ(e->GetNumeSpor(0), "Vechime");
  }
  d.SetVariantaSpor(0, 7);
  n.SetVariantaSpor(0, 7);
  EXPECT_EQ(d.Sporuri[0], "07Vechime");
  EXPECT_EQ(n.Sporuri[0], "07Vechime");
  // Only the last two digits fit the prefix, so 123 reads back as 23 and the name is not pushed
  // out of place.
  d.SetVariantaSpor(0, 123);
  n.SetVariantaSpor(0, 123);
  EXPECT_EQ(d.GetVariantaSpor(0), 23);
  EXPECT_EQ(n.GetVariantaSpor(0), 23);
  n.Sporuri[1] = "xxAlt";
  EXPECT_THROW(n.GetVariantaSpor(1), platform::EConvertError);
}

// An entry shorter than two characters raises the conversion error instead of
// reading past its end.
TEST(Incadrari, ShortEntryRaisesTheConversionError) {
  StatDeTest s;
  TIncadrareDidacticaSimpla d(0);
  TIncadrareNondidactica n(0);
  for (const char* e : {"", "7"}) {
    d.Sporuri = {e};
    n.Sporuri = {e};
    EXPECT_THROW(d.GetVariantaSpor(0), platform::EConvertError) << e;
    EXPECT_THROW(n.GetVariantaSpor(0), platform::EConvertError) << e;
  }
  // An index past the list is a different failure from a malformed entry and raises the list
  // error.
  EXPECT_THROW(d.GetVariantaSpor(5), platform::EListError);
}

TEST(Incadrari, NonDidacticVersionZeroHasNoTexts) {
  StatDeTest s;
  const QByteArray v0 = Written([](TWriter& w) {
    w.WriteInteger(0);
    w.WriteString("Secretar");
    w.WriteInteger(100);
    w.WriteInt64(123456);
    w.WriteInteger(1);
    w.WriteInteger(0);
  });
  auto inc = ReadFrom(v0, [](TReader& r) { return TIncadrareNondidactica::CreateFromReader(r, 0); });
  EXPECT_EQ(inc->Inregistrare()->GetValoareAsociata1(), 123456);
  EXPECT_EQ(inc->Inregistrare()->GetMetodaCalcul1(), mcSpecificat);
  // Version 0 has no such text; once set, it must survive the newer layout.
  inc->Inregistrare()->Sets31("text");
  const QByteArray v1 = Written([&](TWriter& w) { inc->SaveToWriter(w); });
  auto back = ReadFrom(v1, [](TReader& r) { return TIncadrareNondidactica::CreateFromReader(r, 0); });
  EXPECT_EQ(back->Inregistrare()->Gets31(), "text");
  // Saving the reloaded record must give identical bytes, which also catches fields not compared
  // one by one above.
  EXPECT_EQ(Written([&](TWriter& w) { back->SaveToWriter(w); }), v1);
}

TEST(Incadrari, OlderDependantAlwaysCarriesThirteenCharacters) {
  TPersoanaInIntretinere p;
  const QByteArray nou = Written([&](TWriter& w) { p.SaveToWriter(w); });
  // Each character is stored as its own string: type tag 6, length 1, then the character. A new
  // dependant therefore holds thirteen separate asterisks.
  EXPECT_EQ(nou.count("\x06\x01*"), 13);
  p.Inregistrare()->SetCNP1("123");
  auto back = ReadFrom(Written([&](TWriter& w) { p.SaveToWriter(w); }),
                       [](TReader& r) { return TPersoanaInIntretinere::CreateFromReader(r); });
  // Three characters are padded with ten asterisks to reach thirteen; the padding stays in the
  // value when read back.
  EXPECT_EQ(back->Inregistrare()->GetCNP1(), "123**********");
  EXPECT_EQ(back->Inregistrare()->GetNumeSiPrenume1(), "FaraNume");
  EXPECT_EQ(back->Inregistrare()->GetGradRudenie1(), grAltul);
}

TEST(Incadrari, NormsFollowTheConfiguredLevels) {
  StatDeTest s;
  TIncadrareDidacticaSimpla inc(0);
  inc.SetNormaNivel(0, 1000);
  inc.SetNormaNivel(1, 200);
  inc.SetNormaNivel(2, 30);
  s.stat->Configurare()->ListaNivele = {"Primar", "Gimnazial", "Liceal"};
  // Only as many levels as the configuration lists are summed: 1000 + 200 + 30 = 1230.
  EXPECT_EQ(inc.NormaTotala(), 1230);
  Mesaje m;
  inc.SetNormaUnica(1800);
  // With several levels configured, setting a single norm shows a message and leaves the stored
  // norms untouched.
  EXPECT_EQ(inc.GetNormaNivel(0), 1000);
  ASSERT_EQ(m.shown.size(), 1);
  EXPECT_EQ(m.shown[0], "Aceast mod de lucru nu este disponibil daca utilizati mai multe nivele de invatamant!");
  s.stat->Configurare()->ListaNivele = {"Primar"};
  // The level list is consulted at each call, so shortening it drops 200 and 30 from the total at
  // once.
  EXPECT_EQ(inc.NormaTotala(), 1000);
  inc.SetNormaUnica(1800);
  EXPECT_EQ(inc.GetNormaNivel(0), 1800);
}

TEST(Incadrari, BonusIndexTakesTheFirstBonusOfTheName) {
  StatDeTest s;
  // The name at positions 0 and 2 is deliberately the same, to show which one an entry resolves
  // to.
  for (const char* n : {"Vechime", "Noapte", "Vechime"}) {
    auto spor = std::make_unique<TSpor>();
    spor->Inregistrare()->SetNumeSpor1(n);
    s.stat->ListaSporuri()->Add(std::move(spor));
  }
  TIncadrareNondidactica inc(0);
  inc.Sporuri = {"00Noapte", "01Absent", "02Vechime"};
  inc.ActualizeazaIndexSporuri(0);
  // One position per entry: Noapte is bonus 1, Absent has none and gives -1, and Vechime resolves
  // to 0, its first occurrence.
  EXPECT_EQ(inc.IndexSporuri, (std::vector<int32_t>{1, -1, 0}));
  EXPECT_EQ(inc.PozitiaSporului(0), 2);
  // The reverse lookup goes from bonus to entry. Bonus 2 repeats an earlier name, so no entry
  // points at it and the answer is -1.
  EXPECT_EQ(inc.PozitiaSporului(2), -1);
}

// The positions are kept inside the employment up to a few entries and in a
// list of their own past them: an employment that grows or shrinks across
// that limit between rebuilds finds every entry's bonus, each at its place.
TEST(Incadrari, BonusIndexOfEveryLengthAcrossRebuilds) {
  StatDeTest s;
  for (int k = 0; k < 12; ++k) {
    auto spor = std::make_unique<TSpor>();
    spor->Inregistrare()->SetNumeSpor1("Spor" + std::to_string(k));
    s.stat->ListaSporuri()->Add(std::move(spor));
  }
  TIncadrareNondidactica inc(0);
  // Entry i names bonus (i * 5) mod 12, every third entry none.
  auto umple = [&](int n) {
    std::vector<int32_t> asteptat;
    inc.Sporuri.clear();
    for (int i = 0; i < n; ++i) {
      // 5 and 12 share no factor, so up to twelve entries name distinct bonuses in scrambled
      // order. For n = 3 the expected positions are 0, 5 and -1.
      const int k = (i * 5) % 12;
      const bool lipsa = i % 3 == 2;
      inc.Sporuri.push_back("00" + (lipsa ? "Absent" + std::to_string(i) : "Spor" + std::to_string(k)));
      asteptat.push_back(lipsa ? -1 : k);
    }
    return asteptat;
  };
  // Lengths rise and fall, and include zero, so positions left over from a longer list would show
  // up after a rebuild.
  for (const int n : {0, 3, 8, 9, 12, 2, 11, 8, 0, 10}) {
    SCOPED_TRACE(n);
    const std::vector<int32_t> asteptat = umple(n);
    inc.ActualizeazaIndexSporuri(0);
    EXPECT_EQ(inc.IndexSporuri, asteptat);
    ASSERT_EQ(inc.IndexSporuri.size(), static_cast<size_t>(n));
    for (int32_t k = 0; k < 12; ++k) {
      // The expected reverse lookup is found by a plain search, independent of the index under
      // test.
      const auto gasit = std::find(asteptat.begin(), asteptat.end(), k);
      EXPECT_EQ(inc.PozitiaSporului(k), gasit == asteptat.end() ? -1 : static_cast<int32_t>(gasit - asteptat.begin()));
    }
    // A copy of the employment keeps its own positions.
    const TIndexSporuri copie = inc.IndexSporuri;
    // Overwriting the original with sevens would show through a copy that shared its storage. The
    // index is left wrong here, and the next pass rebuilds it.
    inc.IndexSporuri.assign(static_cast<size_t>(n), 7);
    EXPECT_EQ(copie, asteptat);
  }
}

}  // namespace incadrari_test
