/*
 * Drives a list of corrections keyed by id, variable name and class through storing, changing,
 * removal and streaming. Storing 0 removes an entry and reading an absent key gives 0, so a stored
 * 0 cannot be told from no correction. For three transfer names the id drops out of the match
 * while the class still counts.
 */
#include <gtest/gtest.h>

#include "AngajatTestSupport.h"
#include "data/OverrideList.h"

using namespace data;
using namespace monthtest;

TEST(OverrideList, StoreChangeRemoveByFullKey) {
  TOverrideList l;
  l.SeteazaValoare(12, "A", 5, "C");
  EXPECT_EQ(l.Valoare(12, "A", "C"), 5);
  EXPECT_EQ(l.Valoare(12, "A", "D"), 0);  // another class
  EXPECT_EQ(l.Valoare(13, "A", "C"), 0);  // another id
  l.SeteazaValoare(12, "A", 9, "C");
  EXPECT_EQ(l.Count(), 1);
  EXPECT_EQ(l.Valoare(12, "A", "C"), 9);
  l.SeteazaValoare(12, "A", 0, "C");
  EXPECT_EQ(l.Count(), 0);
  l.SeteazaValoare(12, "A", 0, "C");  // absent, 0: nothing
  EXPECT_EQ(l.Count(), 0);
}

// A transfer variable's correction stays reachable after its id changed: it
// can be changed and cleared, never doubled into a second, hidden entry.
TEST(OverrideList, TransferEntryFollowsTheVariableWhateverItsId) {
  for (const char* name : {"PlataCuOraSumaTransfer", "TotalBrutDePlataTransfer", "SomajUniversalTransfer"}) {
    TOverrideList l;
    l.SeteazaValoare(12, name, 4, "C");
    EXPECT_EQ(l.Valoare(99, name, "C"), 4) << name;
    EXPECT_TRUE(l.Item(0).Folosit);
    // Id 99 reaches the entry stored under 12: 4 becomes 7 and the count stays 1.
    l.SeteazaValoare(99, name, 7, "C");
    ASSERT_EQ(l.Count(), 1) << name;
    EXPECT_EQ(l.Valoare(99, name, "C"), 7);
    EXPECT_EQ(l.Valoare(5, name, "C"), 7);
    EXPECT_EQ(l.Valoare(99, name, "X"), 0);  // the class still counts
    l.SeteazaValoare(42, name, 0, "C");
    EXPECT_EQ(l.Count(), 0) << name;
  }
}

TEST(OverrideList, StreamRoundTripKeepsOrderAndClearsUse) {
  TOverrideList l;
  l.SeteazaValoare(3, "Spor", 150, "TVariabilaSuma");
  // Beyond 32 bits, so a value narrowed on its way through the stream would come back changed.
  l.SeteazaValoare(1, "Brut", 5000000000LL, "TVariabila");
  // Without this lookup before saving, the Folosit check after loading could pass on an entry
  // never marked.
  l.Valoare(3, "Spor", "TVariabilaSuma");
  const QByteArray bytes = Written([&](TWriter& w) { l.SaveToWriter(w); });
  auto back = ReadFrom(bytes, [](TReader& r) { return TOverrideList::CreateFromReader(r); });
  ASSERT_EQ(back->Count(), 2);
  EXPECT_EQ(back->Item(0).NumeVariabila, "Spor");
  EXPECT_EQ(back->Item(0).Valoare, 150);
  EXPECT_FALSE(back->Item(0).Folosit);
  EXPECT_EQ(back->Item(1).ClasaVariabila, "TVariabila");
  EXPECT_EQ(back->Item(1).Valoare, 5000000000LL);
  EXPECT_EQ(Written([&](TWriter& w) { back->SaveToWriter(w); }), bytes);
  TOverrideList empty;
  // The length is given because the bytes hold zeros, where a plain C string would end.
  EXPECT_EQ(Written([&](TWriter& w) { empty.SaveToWriter(w); }), QByteArray("\x02\x00\x02\x00", 4));
}

TEST(OverrideList, TruncatedRecordRaises) {
  TOverrideList l;
  l.SeteazaValoare(3, "Spor", 150, "C");
  QByteArray bytes = Written([&](TWriter& w) { l.SaveToWriter(w); });
  bytes.chop(2);
  EXPECT_THROW(ReadFrom(bytes, [](TReader& r) { return TOverrideList::CreateFromReader(r); }), platform::Exception);
}
