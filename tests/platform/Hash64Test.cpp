#include <gtest/gtest.h>

#include <QByteArray>

#include "platform/Hash64.h"

using platform::Hash64;

namespace {

// Bytes i*7+3 (mod 256): every value, no run the hash could take for padding.
QByteArray Pattern(int size) {
  QByteArray b(size, Qt::Uninitialized);
  for (int i = 0; i < size; ++i) b[i] = static_cast<char>((i * 7 + 3) % 256);
  return b;
}

}  // namespace

// The published function's values, for every path through it: the short
// form below one stripe, the 8-, 4- and 1-byte tails, whole stripes with and
// without a tail.
TEST(Hash64, GivesTheFunctionsPublishedValues) {
  struct Case {
    int size;
    const char* hex;
  };
  const Case cases[] = {
      {0, "ef46db3751d8e999"},    {1, "1f25c8d0bc1f4bb6"},      {3, "31d2363f52e564c9"},  {4, "9bb64b7d66ee9fda"},
      {7, "9a7b149959ce60d8"},    {8, "dab99d95c6f90092"},      {31, "a2aa5f33cc4a6119"}, {32, "23c3c17ef790fd97"},
      {33, "50a7cfc7ba588784"},   {63, "5e3e54b431c7493c"},     {64, "0eb64b3ef6eeb01f"}, {100, "a61f8d4c170fe531"},
      {1000, "5f235fa033f1a3fb"}, {100003, "924a64f3ae9ea839"},
  };
  for (const Case& c : cases) {
    Hash64 h;
    h.Add(Pattern(c.size));
    EXPECT_EQ(h.Hex(), QByteArray(c.hex)) << c.size << " bytes";
  }
  EXPECT_EQ(Hash64::Of("abc", 3), 0x44bc2cf5ad770999ULL);
  const QByteArray fox("The quick brown fox jumps over the lazy dog");
  EXPECT_EQ(Hash64::Of(fox.constData(), fox.size()), 0x0b242d361fda71bcULL);
}

// A file is hashed a slice at a time as it is written: any split of the same
// bytes gives the hash of the whole, and the value can be read midway.
TEST(Hash64, AnySplitGivesTheHashOfTheWhole) {
  const QByteArray all = Pattern(5000);
  const uint64_t whole = Hash64::Of(all.constData(), all.size());
  const int pieces[] = {1, 5, 31, 32, 33, 64, 257, 4096};
  for (int piece : pieces) {
    Hash64 h;
    for (int at = 0; at < all.size(); at += piece) {
      h.Add(all.constData() + at, std::min<int>(piece, all.size() - at));
      if (at == 0) {
        EXPECT_EQ(h.Value(), Hash64::Of(all.constData(), std::min<int>(piece, all.size())));
      }
    }
    EXPECT_EQ(h.Value(), whole) << "pieces of " << piece;
  }
  // One byte changed anywhere, or the bytes cut short, changes the hash.
  for (int at : {0, 31, 32, 4095, 4999}) {
    QByteArray changed = all;
    changed[at] = static_cast<char>(changed[at] ^ 0x01);
    EXPECT_NE(Hash64::Of(changed.constData(), changed.size()), whole) << "byte " << at;
  }
  EXPECT_NE(Hash64::Of(all.constData(), all.size() - 1), whole);
}
