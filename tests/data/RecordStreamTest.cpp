#include <gtest/gtest.h>

#include "StreamTestSupport.h"
#include "TestRecords.h"
#include "data/RecordStream.h"

namespace record_stream_test {

using namespace data;
using namespace streamtest;
using recordtest::TFisaTest;
using RecordPersoana = recordtest::TPersoanaInIntretinereV2;

// Named here, not only through the directives above: another source of a
// unity batch may bring a name of the same spelling into view.
using streamtest::Written;

namespace {

// Reads one record of class R from bytes (with the given statement id for a
// tied class); returns the error message, or an empty text on success.
template <typename R>
QString ReadRecord(const QByteArray& bytes, R& record) {
  try {
    ReadAll(bytes, [&](TReader& r) {
      TGenericReadHelper_Link helper(r);
      record.ReadFromStream(helper);
    });
    return {};
  } catch (const platform::Exception& e) {
    return e.Message();
  }
}

const QByteArray kFisaStart = Text("[mod1]") + Text(">tfisatest");
const QByteArray kFisaEnd = Text("<tfisatest");

}  // namespace

TEST(RecordStream, ModuleMarkOncePerHelper) {
  RecordPersoana a, b;
  QByteArray oneHelper = Written([&](TWriter& w) {
    TGenericWriteHelper_StreamLink h(w);
    a.WriteToStream(h);
    b.WriteToStream(h);
  });
  QByteArray twoHelpers = Written([&](TWriter& w) {
    TGenericWriteHelper_StreamLink h1(w);
    a.WriteToStream(h1);
    TGenericWriteHelper_StreamLink h2(w);
    b.WriteToStream(h2);
  });
  EXPECT_EQ(oneHelper.count(Text("[mod1]")), 1);
  EXPECT_TRUE(oneHelper.startsWith(QByteArray(Text("[mod1]") + Text(">tpersoanainintretinerev2"))));
  EXPECT_EQ(twoHelpers.count(Text("[mod1]")), 2);
  EXPECT_EQ(twoHelpers.size(), oneHelper.size() + Text("[mod1]").size());
  // Written through one helper, the second record reads only with a helper
  // that has already taken the mark.
  ReadAll(oneHelper, [](TReader& r) {
    TGenericReadHelper_Link h(r);
    RecordPersoana x(h), y(h);
    EXPECT_TRUE(r.EndOfStream());
  });
}

TEST(RecordStream, AllFieldKindsRoundTripAndStopAfterEndSignature) {
  TFisaTest f(4);
  f.SetActiv1(true);
  f.SetSuma1((int64_t(1) << 32) + 1);
  f.SetNume1(platform::Utf8ToAnsi("Ionescu Ştefan"));
  f.SetVenituri1({svAlteVenituri, svAlteSalarii});
  f.SetDataNasterii1(30000.5);
  f.SetTipIncadrare1(tiDidacticaComletataSecondata);
  f.SetOre1(-129);
  f.GetCopii1()->AddNew()->SetNume1("nestocat");
  QByteArray bytes = Written([&](TWriter& w) {
    TGenericWriteHelper_StreamLink h(w);
    f.WriteToStream(h);
    w.WriteInteger(77);  // the hand-written part of a file goes on here
  });
  const QByteArray want =
      kFisaStart + Text("tfisatest.activ.1") + Bytes({9}) + Text("tfisatest.suma.1") +
      Bytes({0x13, 1, 0, 0, 0, 1, 0, 0, 0}) + Text("tfisatest.nume.1") + Bytes({0x14, 15, 0, 0, 0}) +
      QByteArray(
          "Ionescu \xC5\x9E"
          "tefan") +
      Text("tfisatest.venituri.1") + Text("svaltesalarii") + Text("svaltevenituri") + Text("!done") +
      Text("tfisatest.datanasterii.1") + Written([](TWriter& w) { w.WriteDate(30000.5); }) +
      Text("tfisatest.tipincadrare.1") + Text("tididacticacomletatasecondata") + Text("tfisatest.ore.1") +
      Bytes({3, 0x7F, 0xFF}) + kFisaEnd + Bytes({2, 77});
  EXPECT_EQ(bytes.toHex(' '), want.toHex(' '));

  ReadAll(bytes, [&](TReader& r) {
    TGenericReadHelper_Link h(r);
    TFisaTest back(9, h);
    EXPECT_EQ(r.ReadInteger(), 77);
    EXPECT_TRUE(back.GetActiv1());
    EXPECT_EQ(back.GetSuma1(), (int64_t(1) << 32) + 1);
    EXPECT_EQ(back.GetNume1(), f.GetNume1());
    EXPECT_EQ(back.GetVenituri1(), f.GetVenituri1());
    EXPECT_EQ(back.GetDataNasterii1(), 30000.5);
    EXPECT_EQ(back.GetTipIncadrare1(), tiDidacticaComletataSecondata);
    EXPECT_EQ(back.GetOre1(), -129);
    // The statement id and the lists never reach the stream.
    EXPECT_EQ(back.Getid_stat_de_plata1(), 9);
    EXPECT_EQ(back.GetCopii1()->Count(), 0);
  });
}

TEST(RecordStream, KeysInAnyOrderLastWinsAbsentKeep) {
  TFisaTest f(1);
  f.SetOre1(5);
  QByteArray bytes = kFisaStart + Text("tfisatest.nume.1") + Text("b") + Text("tfisatest.activ.1") + Bytes({9}) +
                     Text("tfisatest.nume.1") + Text("c") + kFisaEnd;
  EXPECT_EQ(ReadRecord(bytes, f), "");
  EXPECT_EQ(f.GetNume1(), "c");
  EXPECT_TRUE(f.GetActiv1());
  EXPECT_EQ(f.GetOre1(), 5);  // not cleared first

  // Empty set: the key followed directly by "!done".
  TFisaTest g(1);
  g.SetVenituri1({svAlteVenituri});
  EXPECT_EQ(ReadRecord(kFisaStart + Text("tfisatest.venituri.1") + Text("!done") + kFisaEnd, g), "");
  EXPECT_TRUE(g.GetVenituri1().Empty());
  QByteArray emptySet = Written([&](TWriter& w) {
    TGenericWriteHelper_StreamLink h(w);
    g.WriteToStream(h);
  });
  EXPECT_TRUE(emptySet.contains(QByteArray(Text("tfisatest.venituri.1") + Text("!done"))));
}

TEST(RecordStream, FailuresCarryTheirTexts) {
  struct Case {
    QByteArray bytes;
    QString message;
  };
  const Case cases[] = {
      {Text("[mod2]") + Text(">tfisatest") + kFisaEnd, "NU stiu citi [mod2]"},
      {Text("[mod1]") + Text(">tpersoanainintretinerev2") + kFisaEnd, "stream error"},
      {kFisaStart + Text("tfisatest.nume.2") + Text("x") + kFisaEnd,
       "Nu regasesc campul tfisatest.nume.2 in TFisaTest"},
      {kFisaStart + Text("tfisatest.id_stat_de_plata.1") + Bytes({2, 1}) + kFisaEnd,
       "Nu regasesc campul tfisatest.id_stat_de_plata.1 in TFisaTest"},
      {kFisaStart + Text("tfisatest.copii.1") + kFisaEnd, "Nu regasesc campul tfisatest.copii.1 in TFisaTest"},
      {kFisaStart + Text("TFISATEST.NUME.1") + Text("x") + kFisaEnd,
       "Nu regasesc campul TFISATEST.NUME.1 in TFisaTest"},
      // The correct spelling of the misspelt value, and a value in other case.
      {kFisaStart + Text("tfisatest.tipincadrare.1") + Text("tididacticacompletatasecondata") + kFisaEnd,
       "Actualizeaza pentru TFisaTest"},
      {kFisaStart + Text("tfisatest.tipincadrare.1") + Text("tiDidactica") + kFisaEnd, "Actualizeaza pentru TFisaTest"},
      {kFisaStart + Text("tfisatest.venituri.1") + Text("svaltesalarii") + Text("svalte") + Text("!done") + kFisaEnd,
       "Actualizeaza pentru TFisaTest"},
      {kFisaStart + Text("tfisatest.ore.1") + Text("x") + kFisaEnd, "Invalid property value"},
      {kFisaStart + Text("tfisatest.ore.1") + Bytes({2}), "Stream read error"},
      {kFisaStart + Text("tfisatest.ore.1") + Bytes({2, 1}), "Stream read error"},
  };
  for (const Case& c : cases) {
    TFisaTest f(1);
    EXPECT_EQ(ReadRecord(c.bytes, f), c.message) << c.bytes.toHex(' ').constData();
  }
  // The fields read before the failure stay.
  TFisaTest f(1);
  EXPECT_EQ(ReadRecord(kFisaStart + Text("tfisatest.ore.1") + Bytes({2, 3}) + Text("tfisatest.x.1"), f),
            "Nu regasesc campul tfisatest.x.1 in TFisaTest");
  EXPECT_EQ(f.GetOre1(), 3);

  RecordPersoana p;
  EXPECT_EQ(ReadRecord(Text("[mod1]") + Text(">tpersoanainintretinerev2") + Text("tpersoanainintretinerev2.stare.2") +
                           Text("ssnormal"),
                       p),
            "Nu regasesc campul tpersoanainintretinerev2.stare.2 in TPersoanaInIntretinereV2");
  EXPECT_EQ(ReadRecord(Text("[mod1]") + Text(">tpersoanainintretinerev2") + Text("tpersoanainintretinerev2.stare.1") +
                           Text("ssNormal"),
                       p),
            "Actualizeaza pentru TPersoanaInIntretinereV2");
}

TEST(RecordStream, EnumerationOutsideItsListIsNotWritten) {
  TFisaTest f(1);
  f.SetTipIncadrare1(static_cast<TTipIncadrare>(7));
  try {
    Written([&](TWriter& w) {
      TGenericWriteHelper_StreamLink h(w);
      f.WriteToStream(h);
    });
    ADD_FAILURE() << "written";
  } catch (const platform::Exception& e) {
    EXPECT_EQ(e.Message(), "Actualizeaza pentru TFisaTest");
  }
}

namespace {

QByteArray Ints(int count, int value = 1) {
  QByteArray out;
  for (int i = 0; i < count; ++i) out += Bytes({2, value});
  return out;
}

}  // namespace

TEST(RecordStream, ObsoleteTaxSheetSkipped) {
  // Nine integers in all with no entries.
  QByteArray empty = Ints(8) + Bytes({2, 0}) + Bytes({2, 55});
  ReadAll(empty, [](TReader& r) {
    SaltaFisaFiscala(r);
    EXPECT_EQ(r.Position(), 18);
    EXPECT_EQ(r.ReadInteger(), 55);
  });
  // One entry with two persons, values of every width.
  QByteArray person = Ints(1) + Text("Pop") + Written([](TWriter& w) { w.WriteString(platform::Utf8ToAnsi("Ană")); }) +
                      Text("1800101223344") + Bytes({2, 0, 2, 0, 4, 0xFF, 0xFF, 0xFF, 0xFF});
  QByteArray entry = Ints(5) + Bytes({2, 1, 3, 0, 1, 4, 0, 0, 1, 0, 0x13, 0, 0, 0, 0, 1, 0, 0, 0, 2, 0}) + Ints(1) +
                     Bytes({2, 2}) + person + person;
  QByteArray full = Ints(8) + Bytes({2, 1}) + entry + Bytes({2, 55});
  ReadAll(full, [](TReader& r) {
    SaltaFisaFiscala(r);
    EXPECT_EQ(r.ReadInteger(), 55);
  });
  // Counts that cannot fit the bytes left, or are negative, are read errors
  // before anything is done with them.
  for (QByteArray bad :
       std::vector<QByteArray>{Ints(8) + Bytes({4, 0xFF, 0xFF, 0xFF, 0x7F}) + entry, Ints(8) + Bytes({2, 0xFF}) + entry,
                               Ints(8) + Bytes({2, 1}) + Ints(11) + Bytes({4, 0, 0, 0, 0x40}) + person,
                               Ints(8) + Bytes({2, 1}) + Ints(11) + Bytes({2, 0x80}) + person}) {
    try {
      ReadAll(bad, [](TReader& r) { SaltaFisaFiscala(r); });
      ADD_FAILURE() << "read";
    } catch (const platform::EReadError& e) {
      EXPECT_EQ(e.Message(), "Stream read error");
    }
  }
}

namespace {
// Passes every call on to a stream helper but offers no writer of its own, so
// that records write through the helper's calls one by one.
class HelperPrinApeluri final : public TGenericWriteHelper {
 public:
  explicit HelperPrinApeluri(TWriter& w) : h_(w) {}
  void WriteInteger(const AnsiString& key, int32_t value) override { h_.WriteInteger(key, value); }
  void WriteInt64(const AnsiString& key, int64_t value) override { h_.WriteInt64(key, value); }
  void WriteBoolean(const AnsiString& key, bool value) override { h_.WriteBoolean(key, value); }
  void WriteString(const AnsiString& key, const AnsiString& value) override { h_.WriteString(key, value); }
  void WriteTDateTime(const AnsiString& key, TDateTime value) override { h_.WriteTDateTime(key, value); }
  void WriteSig(const AnsiString& sig) override { h_.WriteSig(sig); }

 private:
  TGenericWriteHelper_StreamLink h_;
};
}  // namespace

// A record written straight to the stream helper's writer gives the bytes its
// calls one by one give, for every kind of field and for records in a row.
TEST(RecordStream, TheDirectWriterWritesWhatTheCallsWrite) {
  TFisaTest f(4), g(5);
  f.SetActiv1(true);
  f.SetSuma1(-(int64_t(1) << 40));
  f.SetNume1(platform::Utf8ToAnsi("Ţărână Ştefan"));
  f.SetVenituri1({svAlteSalarii});
  f.SetDataNasterii1(12345.25);
  f.SetTipIncadrare1(tiNondidacticaSecondata);
  f.SetOre1(40000);
  g.SetNume1(std::string(300, 'x'));
  const auto scrie = [&](auto&& helper) {
    f.WriteToStream(helper);
    g.WriteToStream(helper);
    RecordPersoana().WriteToStream(helper);
  };
  const QByteArray direct = Written([&](TWriter& w) {
    TGenericWriteHelper_StreamLink h(w);
    EXPECT_EQ(h.ScriereDirecta(), nullptr);
    scrie(h);
    EXPECT_EQ(h.ScriereDirecta(), &w);
  });
  const QByteArray prinApeluri = Written([&](TWriter& w) { scrie(HelperPrinApeluri(w)); });
  EXPECT_EQ(direct.toHex(' '), prinApeluri.toHex(' '));
  EXPECT_TRUE(direct.contains(Text("tfisatest.ore.1")));
}

}  // namespace record_stream_test
