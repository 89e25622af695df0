// The gzip helper: round trips, the stored name, damaged input and the
// output limit, each leaving the target as it was on failure.
#include <gtest/gtest.h>
#include <zlib.h>

#include <QFile>

#include "platform/Exceptions.h"
#include "platform/Gzip.h"
#include "tests/support/TestSupport.h"

namespace platform {
namespace {

class Gzip : public ::testing::Test {
 protected:
  // gtest builds a new fixture for each test, so every test starts with its own root and the
  // archives of one are not seen by another.
  testsupport::TempRoot root;
};

TEST_F(Gzip, RoundTripsWithTheSourceNameInTheHeader) {
  QByteArray mare;
  // The product reaches 299999 * 7919, about 2.38 billion, which is past a 32-bit int; hence the
  // long long index. Since 251 is prime, the bytes run through all values 0 to 250 before the
  // pattern repeats.
  for (long long i = 0; i < 300000; ++i) mare += char(i * 7919 % 251);
  // Empty content must still give a readable archive, and the CRLF pair would come back altered if
  // either side opened its file in text mode.
  const QByteArray cazuri[] = {QByteArray(), QByteArray("o linie\r\n"), mare};
  for (const QByteArray& c : cazuri) {
    root.WriteFile("C:\\Temp\\luna curenta.bin", c);
    CompressFileGzip("C:\\Temp\\luna curenta.bin", "C:\\Temp\\3-10-C.Z");
    // The header holds the source's file name without its folder, and not the name of the archive,
    // which differs here on purpose.
    EXPECT_EQ(GzipStoredName("C:\\Temp\\3-10-C.Z"), QStringLiteral("luna curenta.bin"));
    DecompressFileGzip("C:\\Temp\\3-10-C.Z", "C:\\Temp\\inapoi.bin");
    EXPECT_EQ(root.ReadFile("C:\\Temp\\inapoi.bin"), c) << c.size();
    EXPECT_EQ(DecompressGzip("C:\\Temp\\3-10-C.Z"), c) << c.size();
  }
  // What the system's gzip reads: the standard magic bytes.
  EXPECT_EQ(root.ReadFile("C:\\Temp\\3-10-C.Z").left(2), QByteArray("\x1f\x8b"));
}

TEST_F(Gzip, DamagedInputIsRefusedAndTheTargetStays) {
  root.WriteFile("C:\\Temp\\a.bin", QByteArray(5000, 'a'));
  CompressFileGzip("C:\\Temp\\a.bin", "C:\\Temp\\a.gz");
  const QByteArray bun = root.ReadFile("C:\\Temp\\a.gz");
  // The first half keeps an intact header but ends in mid-stream, the second has no gzip magic,
  // and the third is a file of no bytes, unlike an archive of empty content, which is accepted
  // above. zlib's own gzread passes plain text through unchanged, so the second case needs a
  // refusal of its own.
  const QByteArray cazuri[] = {bun.left(bun.size() / 2), QByteArray("nu este gzip"), QByteArray()};
  for (const QByteArray& c : cazuri) {
    root.WriteFile("C:\\Temp\\x.gz", c);
    // The old content is written again in each round, so the check below speaks for this input
    // alone.
    root.WriteFile("C:\\Temp\\tinta.bin", "vechi");
    EXPECT_THROW(DecompressFileGzip("C:\\Temp\\x.gz", "C:\\Temp\\tinta.bin"), EReadError);
    EXPECT_EQ(root.ReadFile("C:\\Temp\\tinta.bin"), QByteArray("vechi"));
    EXPECT_THROW(DecompressGzip("C:\\Temp\\x.gz"), EReadError);
  }
  // A source that can't be opened gives a different exception from one that opens but can't be
  // unpacked.
  EXPECT_THROW(DecompressFileGzip("C:\\Temp\\lipsa.gz", "C:\\Temp\\tinta.bin"), EFOpenError);
  EXPECT_THROW(DecompressGzip("C:\\Temp\\lipsa.gz"), EFOpenError);
}

TEST_F(Gzip, OutputAboveTheLimitIsRefused) {
  // A small gzip file of 256 MiB and one byte of zeros.
  const QString cale = root.Native("C:\\Temp\\bomba.gz");
  gzFile g = gzopen(cale.toLocal8Bit().constData(), "wb1");
  ASSERT_NE(g, nullptr);
  const std::vector<char> zero(1 << 20, 0);
  // 256 writes of 1 MiB plus the single byte below make 268435457 bytes unpacked. Writing them
  // straight through zlib keeps the large content out of the helper until it unpacks.
  for (int i = 0; i < 256; ++i) gzwrite(g, zero.data(), unsigned(zero.size()));
  gzwrite(g, zero.data(), 1);
  gzclose(g);
  root.WriteFile("C:\\Temp\\tinta.bin", "vechi");
  // A plain EXPECT_THROW would not give access to the message, which tells the limit apart from
  // damaged input, also an EReadError.
  try {
    DecompressFileGzip("C:\\Temp\\bomba.gz", "C:\\Temp\\tinta.bin");
    FAIL() << "accepted";
  } catch (const EReadError& e) {
    EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Fisier decomprimat prea mare"))) << e.what();
  }
  EXPECT_EQ(root.ReadFile("C:\\Temp\\tinta.bin"), QByteArray("vechi"));
}

}  // namespace
}  // namespace platform
