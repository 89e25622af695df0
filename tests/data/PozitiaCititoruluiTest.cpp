// The reader's position counts the bytes consumed from where it began,
// whether the values come from bytes in memory or through a buffer filled
// from a device again and again; at its end the device stands right after
// the last value read.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QTemporaryFile>
#include <vector>

#include "data/ValueStream.h"

namespace {

using namespace data;

TEST(PozitiaCititorului, CountsTheBytesOfEveryValueReadOnEveryRoad) {
  // Values of every length the files hold, and where each ends.
  QByteArray octeti;
  std::vector<qint64> capete;
  {
    QBuffer b(&octeti);
    b.open(QIODevice::WriteOnly);
    TWriter w(b);
    const auto capat = [&] { capete.push_back(w.Position()); };
    for (int i = 0; i < 40; ++i) {
      w.WriteInteger(i * 1000 - 7);
      capat();
      w.WriteInt64((int64_t{1} << 40) + i);
      capat();
      w.WriteString(std::string(static_cast<size_t>(i * 7), 'a'));
      capat();
      w.WriteBoolean(i % 2 == 0);
      capat();
    }
    w.FlushBuffer();
  }
  for (int tampon : {1, 3, 7, 64, 1024, 0}) {
    SCOPED_TRACE(tampon);
    std::vector<qint64> citite;
    const auto citeste = [&](TReader& r) {
      for (int i = 0; i < 40; ++i) {
        r.ReadInteger();
        citite.push_back(r.Position());
        r.ReadInt64();
        citite.push_back(r.Position());
        r.ReadString();
        citite.push_back(r.Position());
        r.ReadBoolean();
        citite.push_back(r.Position());
      }
    };
    if (tampon == 0) {
      // Bytes in memory.
      TReader r(octeti.constData(), octeti.size());
      citeste(r);
    } else {
      // A device read through a buffer of `tampon` bytes; it begins past a
      // first byte, and stands after the values read when the reader ends.
      QTemporaryFile f2;
      ASSERT_TRUE(f2.open());
      f2.write(QByteArray(1, 'x') + octeti);
      f2.seek(1);
      {
        TReader r(f2, tampon);
        citeste(r);
      }
      EXPECT_EQ(f2.pos(), 1 + octeti.size());
    }
    EXPECT_EQ(citite, capete);
  }
}

}  // namespace

namespace {

// The reader takes the bytes it is given only when every one of them comes
// next: for every length a key can have, one byte changed anywhere leaves
// the bytes for a read to take, and so does a value cut short.
TEST(PozitiaCititorului, TakesTheGivenBytesOnlyWhenEveryOneOfThemComesNext) {
  for (size_t n = 1; n <= 80; ++n) {
    SCOPED_TRACE(n);
    std::string asteptat(n, '\0');
    for (size_t i = 0; i < n; ++i) asteptat[i] = static_cast<char>('A' + (i * 7) % 26);
    // The bytes as they follow in the data, with a value after them.
    const std::string urmat = asteptat + "\x02\x05";
    {
      TReader r(urmat.data(), static_cast<qint64>(urmat.size()));
      EXPECT_TRUE(r.SaltaDacaUrmeaza(asteptat));
      EXPECT_EQ(r.Position(), static_cast<qint64>(n));
      EXPECT_EQ(r.ReadInteger(), 5);
    }
    for (size_t i = 0; i < n; ++i) {
      std::string altul = urmat;
      altul[i] = static_cast<char>(altul[i] ^ 0x20);
      TReader r(altul.data(), static_cast<qint64>(altul.size()));
      EXPECT_FALSE(r.SaltaDacaUrmeaza(asteptat)) << i;
      EXPECT_EQ(r.Position(), 0) << i;
    }
    // Fewer bytes left than given.
    TReader scurt(urmat.data(), static_cast<qint64>(n - 1));
    EXPECT_FALSE(scurt.SaltaDacaUrmeaza(asteptat));
    EXPECT_EQ(scurt.Position(), 0);
  }
}

}  // namespace
