/*
 * Checks the reader of total definitions against files built in memory. Fisier writes the records
 * field by field in the order the reader expects, the bytes go to a temporary root, and
 * CitesteTotaluri fills a vector of owned records from them. Cutting or extending the bytes shows
 * what survives when a file is missing, empty, damaged or followed by other data.
 */
#include <gtest/gtest.h>

#include <QBuffer>

#include "calculation/Totaluri.h"
#include "data/ValueStream.h"
#include "platform/Exceptions.h"
#include "tests/support/TestSupport.h"

using namespace calculation;

namespace {

struct Termen {
  int32_t special;
  const char* nume;
  bool aduna, lunaIntreaga;
};

// A negative numar writes the true number of records; any other value is written as it is, which
// lets a test announce records that do not follow.
QByteArray Fisier(
    const std::vector<std::tuple<const char*, const char*, const char*, std::vector<Termen>, int32_t>>& totaluri,
    int32_t numar = -1) {
  QByteArray bytes;
  QBuffer b(&bytes);
  b.open(QIODevice::WriteOnly);
  {
    data::TWriter w(b);
    // The order of these writes is the file layout, so a field added to the reader must be added
    // here at the same place. The constant integers fill fields that no test looks at.
    w.WriteInteger(0);
    w.WriteInteger(numar < 0 ? static_cast<int32_t>(totaluri.size()) : numar);
    for (const auto& [den, a1, a2, termeni, special] : totaluri) {
      w.WriteInteger(1);
      w.WriteString(den);
      w.WriteString(a1);
      w.WriteString(a2);
      w.WriteInteger(0);
      w.WriteInteger(static_cast<int32_t>(termeni.size()));
      for (const auto& t : termeni) {
        w.WriteInteger(7);
        w.WriteInteger(t.special);
        w.WriteInteger(0);
        w.WriteInteger(0);
        w.WriteInteger(0);
        w.WriteString(t.nume);
        w.WriteBoolean(t.aduna);
        w.WriteBoolean(t.lunaIntreaga);
      }
      w.WriteInteger(special);
    }
    // The writer buffers, so its content must reach the QBuffer before bytes is returned.
    w.FlushBuffer();
  }
  return bytes;
}

}  // namespace

TEST(Totaluri, ReadsRecordsInOrder) {
  testsupport::TempRoot root;
  root.WriteFile("C:\\Date\\totaluri.cfg",
                 Fisier({{"Brut si net",
                          "Total",
                          "brut+net",
                          {{30000, "Venit brut", true, false}, {85000, "Salar net", false, true}},
                          600100},
                         {"Gol", "", "", {}, 600200}}) +
                     QByteArray("garbage after"));
  std::vector<std::unique_ptr<TVariabilaTotal>> t;
  // Reading ends after the announced two records, so the trailing garbage does no harm.
  CitesteTotaluri("C:\\Date\\totaluri.cfg", t);
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[0]->Denumire, "Brut si net");
  EXPECT_EQ(t[0]->Antet2, "brut+net");
  EXPECT_EQ(t[0]->SpecialIdTotal, 600100);
  ASSERT_EQ(t[0]->Termeni.size(), 2u);
  EXPECT_EQ(t[0]->Termeni[1].SpecialIdTermen, 85000);
  EXPECT_EQ(t[0]->Termeni[1].NumeTermen, "Salar net");
  EXPECT_FALSE(t[0]->Termeni[1].Aduna);
  EXPECT_TRUE(t[0]->Termeni[1].CuLunaIntreaga);
  EXPECT_TRUE(t[1]->Termeni.empty());
}

TEST(Totaluri, MissingFileAndEmptyFile) {
  testsupport::TempRoot root;
  std::vector<std::unique_ptr<TVariabilaTotal>> t;
  // A missing file is not an error: nothing is thrown and the list stays empty, just as with a
  // file of zero records.
  CitesteTotaluri("C:\\Date\\totaluri.cfg", t);
  EXPECT_TRUE(t.empty());
  root.WriteFile("C:\\Date\\totaluri.cfg", Fisier({}));
  CitesteTotaluri("C:\\Date\\totaluri.cfg", t);
  EXPECT_TRUE(t.empty());
}

TEST(Totaluri, DamagedFileRaisesAfterTheRecordsBeforeIt) {
  testsupport::TempRoot root;
  QByteArray bytes =
      Fisier({{"Unu", "", "", {{1, "a", true, false}}, 600001}, {"Doi", "", "", {{1, "b", true, false}}, 600002}});
  for (int taiat : {3, 9, 20}) {
    // Each cut falls inside the second record. That record is dropped whole, while the first stays
    // in the list although the call throws.
    root.WriteFile("C:\\Date\\totaluri.cfg", bytes.left(bytes.size() - taiat));
    std::vector<std::unique_ptr<TVariabilaTotal>> t;
    EXPECT_THROW(CitesteTotaluri("C:\\Date\\totaluri.cfg", t), platform::EReadError) << taiat;
    ASSERT_EQ(t.size(), 1u) << taiat;
    EXPECT_EQ(t[0]->Denumire, "Unu");
  }
  // A count far beyond the data is refused before anything is allocated for it.
  root.WriteFile("C:\\Date\\totaluri.cfg",
                 Fisier({}, 1) + QByteArray("\x02\x00\x06\x01x\x06\x00\x06\x00\x02\x00\x04\xff\xff\xff\x7f", 17));
  std::vector<std::unique_ptr<TVariabilaTotal>> t;
  // The tail above is given its length of 17 explicitly, because a QByteArray made from a bare
  // literal would end at the first zero byte.
  EXPECT_THROW(CitesteTotaluri("C:\\Date\\totaluri.cfg", t), platform::Exception);
}
