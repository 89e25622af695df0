#include <gtest/gtest.h>

#include <QBuffer>

#include "TestRecords.h"

using namespace data;
using namespace recordtest;

namespace {

QByteArray Bytes(std::initializer_list<int> bytes) {
  QByteArray out;
  for (int b : bytes) out.append(static_cast<char>(b));
  return out;
}

QByteArray Text(const char* s) {
  QByteArray out;
  out.append(static_cast<char>(6));
  out.append(static_cast<char>(strlen(s)));
  out.append(s);
  return out;
}

template <typename F>
QByteArray Written(F&& write) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  {
    TWriter writer(buffer);
    write(writer);
    writer.FlushBuffer();
  }
  return buffer.data();
}

}  // namespace

// The dependant record example: 247 bytes, every one checked, both ways.
TEST(TaggedRecord, DependantRecordBytesBothWays) {
  TPersoanaInIntretinereV2 p;
  p.SetStare1(ssInvalidUNU);
  p.SetNumeSiPrenume1(platform::Utf8ToAnsi("Test ă"));
  p.SetGradRudenie1(grCopil);
  QByteArray got = Written([&](TWriter& w) {
    TGenericWriteHelper_StreamLink helper(w);
    p.WriteToStream(helper);
  });
  QByteArray want = Text("[mod1]") + Text(">tpersoanainintretinerev2") + Text("tpersoanainintretinerev2.stare.1") +
                    Text("ssinvalidunu") + Text("tpersoanainintretinerev2.numesiprenume.1") +
                    Bytes({0x14, 7, 0, 0, 0, 'T', 'e', 's', 't', ' ', 0xC4, 0x83}) +
                    Text("tpersoanainintretinerev2.gradrudenie.1") + Text("grcopil") +
                    Text("tpersoanainintretinerev2.cnp.1") + Bytes({6, 0}) + Text("<tpersoanainintretinerev2");
  EXPECT_EQ(want.size(), 247);
  EXPECT_EQ(got.toHex(' '), want.toHex(' '));

  QBuffer in(&want);
  in.open(QIODevice::ReadOnly);
  TReader reader(in);
  TGenericReadHelper_Link helper(reader);
  TPersoanaInIntretinereV2 back(helper);
  EXPECT_EQ(back.GetStare1(), ssInvalidUNU);
  EXPECT_EQ(back.GetNumeSiPrenume1(), platform::Utf8ToAnsi("Test ă"));
  EXPECT_EQ(back.GetGradRudenie1(), grCopil);
  EXPECT_EQ(back.GetCNP1(), "");
  EXPECT_TRUE(reader.EndOfStream());
}

TEST(RecordLayer, InterfaceOrderOfDependantRecord) {
  std::vector<AnsiString> want = {"QueryInterface",
                                  "_AddRef",
                                  "_Release",
                                  "GetTStareDeSanatateByName",
                                  "SetTStareDeSanatateByName",
                                  "GetStringByName",
                                  "SetStringByName",
                                  "GetTGradRudenieByName",
                                  "SetTGradRudenieByName",
                                  "GetStare1",
                                  "SetStare1",
                                  "GetNumeSiPrenume1",
                                  "SetNumeSiPrenume1",
                                  "GetGradRudenie1",
                                  "SetGradRudenie1",
                                  "GetCNP1",
                                  "SetCNP1",
                                  "Versiunea1"};
  EXPECT_EQ(TPersoanaInIntretinereV2::SingleMetadataInstance().InterfaceOrder(), want);
}
