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
