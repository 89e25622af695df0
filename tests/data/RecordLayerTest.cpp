/*
 * Checks records built on TImpObiectGeneric and their element lists: the bytes a record writes and
 * reads, the description its class shares, access by field name, clearing, copying and list
 * sizing. The stream tests run a record through a write helper into a memory buffer and compare it
 * with bytes put together by hand, then build a new record from those same bytes. The other tests
 * work on records in memory and compare errors as one text of class name and message. The record
 * classes come mainly from TestRecords.h, so a field added, moved or renamed there changes the key
 * lists, interface orders and sizes expected here.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <thread>

#include "TestRecords.h"

namespace record_layer_test {

using namespace data;
using namespace recordtest;

// Named here, not only through the directives above: another source of a
// unity batch may bring a name of the same spelling into view.
using recordtest::TListaTPersoanaInIntretinereV2;
using recordtest::TPersoanaInIntretinereV2;

namespace {

// Takes ints rather than chars so that values above 127, such as 0xC4, can stand in a braced list
// without a narrowing error.
QByteArray Bytes(std::initializer_list<int> bytes) {
  QByteArray out;
  for (int b : bytes) out.append(static_cast<char>(b));
  return out;
}

// Builds a short text as the stream holds it: tag byte 6, one length byte, then the characters.
// Text("[mod1]") is 06 06 and six characters, 8 bytes in all. The length must fit one byte, so s
// may have at most 255 characters.
QByteArray Text(const char* s) {
  QByteArray out;
  out.append(static_cast<char>(6));
  out.append(static_cast<char>(strlen(s)));
  out.append(s);
  return out;
}

// Gives the bytes that the callback writes. The writer holds a reference to the buffer, so it is
// flushed and then destroyed in the inner block before the buffer's data is taken; bytes still
// held by the writer would otherwise be missing from the result.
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
  // CNP is left unset on purpose: the record still writes its key, followed by an empty text (6,
  // 0), so an unset field takes room in the stream.
  TPersoanaInIntretinereV2 p;
  p.SetStare1(ssInvalidUNU);
  p.SetNumeSiPrenume1(platform::Utf8ToAnsi("Test ă"));
  p.SetGradRudenie1(grCopil);
  QByteArray got = Written([&](TWriter& w) {
    TGenericWriteHelper_StreamLink helper(w);
    p.WriteToStream(helper);
  });
  // The name holds a character outside ASCII, so it is written with tag 0x14, a four-byte length
  // with the low byte first, and UTF-8 bytes. The length counts bytes, not characters: "Test " is
  // 5 and ă is 2 (C4 83), which gives 7.
  QByteArray want = Text("[mod1]") + Text(">tpersoanainintretinerev2") + Text("tpersoanainintretinerev2.stare.1") +
                    Text("ssinvalidunu") + Text("tpersoanainintretinerev2.numesiprenume.1") +
                    Bytes({0x14, 7, 0, 0, 0, 'T', 'e', 's', 't', ' ', 0xC4, 0x83}) +
                    Text("tpersoanainintretinerev2.gradrudenie.1") + Text("grcopil") +
                    Text("tpersoanainintretinerev2.cnp.1") + Bytes({6, 0}) + Text("<tpersoanainintretinerev2");
  // The sum is 8 for the mark, 27 for each of the two signatures, 34 + 14 for stare, 42 + 12 for
  // the name, 40 + 9 for the degree and 32 + 2 for cnp: 247.
  EXPECT_EQ(want.size(), 247);
  EXPECT_EQ(got.toHex(' '), want.toHex(' '));

  // Reads the bytes put together by hand, not those just written, so that the reading half doesn't
  // lean on the writing half.
  QBuffer in(&want);
  in.open(QIODevice::ReadOnly);
  TReader reader(in);
  TGenericReadHelper_Link helper(reader);
  TPersoanaInIntretinereV2 back(helper);
  EXPECT_EQ(back.GetStare1(), ssInvalidUNU);
  EXPECT_EQ(back.GetNumeSiPrenume1(), platform::Utf8ToAnsi("Test ă"));
  EXPECT_EQ(back.GetGradRudenie1(), grCopil);
  EXPECT_EQ(back.GetCNP1(), "");
  // The end signature must have been consumed too, or bytes would be left over here.
  EXPECT_TRUE(reader.EndOfStream());
}

// The keys come in the reverse of the order the record writes them, and the name's key is absent,
// so that field keeps the empty text of a new record.
TEST(TaggedRecord, KeysAreFoundInAnyOrder) {
  // Older files may hold the keys in another order, or only some of them.
  QByteArray bytes = Text("[mod1]") + Text(">tpersoanainintretinerev2") + Text("tpersoanainintretinerev2.cnp.1") +
                     Text("123") + Text("tpersoanainintretinerev2.gradrudenie.1") + Text("grcopil") +
                     Text("tpersoanainintretinerev2.stare.1") + Text("ssinvalidunu") + Text("<tpersoanainintretinerev2");
  QBuffer in(&bytes);
  in.open(QIODevice::ReadOnly);
  TReader reader(in);
  TGenericReadHelper_Link helper(reader);
  TPersoanaInIntretinereV2 back(helper);
  EXPECT_EQ(back.GetCNP1(), "123");
  EXPECT_EQ(back.GetGradRudenie1(), grCopil);
  EXPECT_EQ(back.GetStare1(), ssInvalidUNU);
  EXPECT_EQ(back.GetNumeSiPrenume1(), "");
}

// The order runs: the three base interface methods, one by-name pair for each distinct field type
// in order of first use, the accessors of each field, then the version method. NumeSiPrenume and
// CNP are both strings, so they share a single GetStringByName and SetStringByName pair. The
// comparison is by position, so moving a field breaks it.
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

namespace {

// Turns a raised platform exception into "Class: message", so one comparison covers both parts.
// Anything not derived from platform::Exception passes through and fails the test.
QString ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const platform::Exception& e) {
    return QString::fromLatin1(e.ClassName()) + ": " + e.Message();
  }
  return "no error";
}

}  // namespace

TEST(RecordLayer, NewRecordHoldsDefaults) {
  // The id given here must reach three places: the id field, StatementId() and the list tied to
  // the statement.
  TFisaTest f(12);
  EXPECT_FALSE(f.GetActiv1());
  EXPECT_EQ(f.GetSuma1(), 0);
  EXPECT_EQ(f.GetNume1(), "");
  EXPECT_EQ(f.Getid_stat_de_plata1(), 12);
  EXPECT_EQ(f.StatementId(), 12);
  EXPECT_TRUE(f.GetVenituri1().Empty());
  EXPECT_EQ(f.GetDataNasterii1(), 0.0);
  EXPECT_EQ(f.GetTipIncadrare1(), tiDidactica);
  EXPECT_EQ(f.GetCopii1()->Count(), 0);
  EXPECT_EQ(f.GetCopii1()->id_stat_de_plata, 12);  // a tied element list takes the record's id
  EXPECT_EQ(f.GetPersoane1()->Count(), 0);
  EXPECT_EQ(f.GetOre1(), 0);
  // Compared by address: the description belongs to the class and is shared, not copied into each
  // record.
  EXPECT_EQ(&f.Metadata(), &TFisaTest::SingleMetadataInstance());
  EXPECT_EQ(f.Versiunea1(), &f);
}

TEST(RecordLayer, DescriptionDrivesKeysAndInterface) {
  const TGenericKytData& md = TFisaTest::SingleMetadataInstance();
  EXPECT_TRUE(md.SDP_Ver);
  EXPECT_FALSE(TPersoanaInIntretinereV2::SingleMetadataInstance().SDP_Ver);
  EXPECT_EQ(md.VersiuneaMaxima(), 1);
  EXPECT_EQ(md.Campuri().size(), 11u);
  // Indexes follow the order of declaration, so 7, 9 and 3 below stand for the list of children,
  // the seniority and the statement id.
  EXPECT_EQ(md.Campuri()[7]->NumeTip(), "TListaTCopilTest");
  EXPECT_EQ(md.Campuri()[9]->NumeTip(), "TCalculVechime");
  EXPECT_TRUE(md.Campuri()[3]->NuGenerezStreamReadWrite);
  // Seven keys for eleven fields: the statement id, the two lists and the seniority have no stream
  // key.
  std::vector<AnsiString> keys = {"tfisatest.activ.1",    "tfisatest.suma.1",         "tfisatest.nume.1",
                                  "tfisatest.venituri.1", "tfisatest.datanasterii.1", "tfisatest.tipincadrare.1",
                                  "tfisatest.ore.1"};
  EXPECT_EQ(md.StreamKeys(), keys);
  // The Integer pair comes before the TSurseDeVenituri one because the statement id, an Integer,
  // is declared before Venituri; Ore, a later Integer, adds no second pair. The lists have a
  // getter but no setter and no by-name pair, and the seniority adds nothing.
  std::vector<AnsiString> order = {"QueryInterface",
                                   "_AddRef",
                                   "_Release",
                                   "GetBooleanByName",
                                   "SetBooleanByName",
                                   "GetInt64ByName",
                                   "SetInt64ByName",
                                   "GetStringByName",
                                   "SetStringByName",
                                   "GetIntegerByName",
                                   "SetIntegerByName",
                                   "GetTSurseDeVenituriByName",
                                   "SetTSurseDeVenituriByName",
                                   "GetTDateTimeByName",
                                   "SetTDateTimeByName",
                                   "GetTTipIncadrareByName",
                                   "SetTTipIncadrareByName",
                                   "GetActiv1",
                                   "SetActiv1",
                                   "GetSuma1",
                                   "SetSuma1",
                                   "GetNume1",
                                   "SetNume1",
                                   "Getid_stat_de_plata1",
                                   "Setid_stat_de_plata1",
                                   "GetVenituri1",
                                   "SetVenituri1",
                                   "GetDataNasterii1",
                                   "SetDataNasterii1",
                                   "GetTipIncadrare1",
                                   "SetTipIncadrare1",
                                   "GetCopii1",
                                   "GetPersoane1",
                                   "GetOre1",
                                   "SetOre1",
                                   "Versiunea1"};
  EXPECT_EQ(md.InterfaceOrder(), order);
}

// Names are matched without regard to case, while the type must be exactly the one the accessor is
// for.
TEST(RecordLayer, ByNameAccess) {
  TFisaTest f(3);
  f.SetStringByName("NUME", "Pop");
  EXPECT_EQ(f.GetNume1(), "Pop");
  EXPECT_EQ(f.GetStringByName("nume"), "Pop");
  f.SetIntegerByName("Ore", 8);
  f.SetInt64ByName("suma", -5);
  f.SetBooleanByName("ACTIV", true);
  f.SetTDateTimeByName("DataNasterii", 2.5);
  f.SetTTipIncadrareByName("tipincadrare", tiNondidactica);
  f.SetTSurseDeVenituriByName("venituri", TSurseDeVenituri{svAlteVenituri});
  EXPECT_EQ(f.GetOre1(), 8);
  EXPECT_EQ(f.GetInt64ByName("Suma"), -5);
  EXPECT_TRUE(f.GetActiv1());
  EXPECT_EQ(f.GetDataNasterii1(), 2.5);
  EXPECT_EQ(f.GetTTipIncadrareByName("TipIncadrare"), tiNondidactica);
  EXPECT_TRUE(f.GetVenituri1().Contains(svAlteVenituri));
  EXPECT_EQ(f.GetIntegerByName("id_stat_de_plata"), 3);

  // A field of another type gets the same message as a field that doesn't exist. The message holds
  // the name in lower case ("NUME" becomes nume), then the class and the version asked for.
  EXPECT_EQ(ErrorOf([&] { f.GetIntegerByName("NUME"); }),
            "Exception: Campul nume nu exista in TFisaTest.1 sau nu este de tip Integer");
  // The field exists in version 1 only, so asking for version 2 fails although name and type are
  // right.
  EXPECT_EQ(ErrorOf([&] { f.GenericGetStringByName("nume", 2); }),
            "Exception: Campul nume nu exista in TFisaTest.2 sau nu este de tip String");
  EXPECT_EQ(ErrorOf([&] { f.SetIntegerByName("Copii", 1); }),
            "Exception: Campul copii nu exista in TFisaTest.1 sau nu este de tip Integer");
  EXPECT_EQ(ErrorOf([&] { f.SetStringByName("vechime", "x"); }),
            "Exception: Campul vechime nu exista in TFisaTest.1 sau nu este de tip String");
  EXPECT_EQ(ErrorOf([&] { f.SetTGradRudenieByName("tipincadrare", grSot); }),
            "Exception: Campul tipincadrare nu exista in TFisaTest.1 sau nu este de tip TGradRudenie");
  EXPECT_EQ(f.GetNume1(), "Pop");  // unchanged by the failures
}

TEST(RecordLayer, ClearAndCopy) {
  TFisaTest a(5);
  a.SetNume1("A");
  a.SetVenituri1({svAlteSalarii});
  a.SetTipIncadrare1(tiNedefinit);
  a.GetCopii1()->AddNew()->SetNume1("c1");
  a.GetPersoane1()->AddNew()->SetCNP1("1");

  TFisaTest b(8);
  // The statement id is copied with the other fields: b was made for 8 and belongs to 5
  // afterwards.
  b.CopyFieldsFrom(a);
  EXPECT_EQ(b.Getid_stat_de_plata1(), 5);
  EXPECT_EQ(b.GetNume1(), "A");
  EXPECT_EQ(b.GetVenituri1(), a.GetVenituri1());
  EXPECT_EQ(b.GetTipIncadrare1(), tiNedefinit);
  ASSERT_EQ(b.GetCopii1()->Count(), 1);
  EXPECT_EQ(b.GetCopii1()->GetElem(0)->GetNume1(), "c1");
  EXPECT_NE(b.GetCopii1()->GetElem(0), a.GetCopii1()->GetElem(0));
  // The copy shares nothing.
  b.GetCopii1()->AddNew();
  b.GetPersoane1()->GetElem(0)->SetCNP1("2");
  EXPECT_EQ(a.GetCopii1()->Count(), 1);
  EXPECT_EQ(a.GetPersoane1()->GetElem(0)->GetCNP1(), "1");

  // The pointer is kept from before the clearing, to show that the same list object is emptied and
  // code holding it can go on using it.
  TListaTCopilTest* copii = a.GetCopii1();
  a.ClearAllFields();
  EXPECT_EQ(a.Getid_stat_de_plata1(), 0);
  EXPECT_EQ(a.GetNume1(), "");
  EXPECT_TRUE(a.GetVenituri1().Empty());
  EXPECT_EQ(a.GetTipIncadrare1(), tiDidactica);
  EXPECT_EQ(a.GetCopii1(), copii);  // the list object stays, emptied
  EXPECT_EQ(copii->Count(), 0);

  // Another class: an invalid cast, nothing copied.
  TPersoanaInIntretinereV2 p;
  EXPECT_EQ(ErrorOf([&] { b.CopyFieldsFrom(p); }), "EInvalidCast: Invalid class typecast");
  EXPECT_EQ(b.GetNume1(), "A");
}

TEST(RecordLayer, ListsForceCountAndCopy) {
  TListaTCopilTest tied(6);
  tied.ForceCount(3);
  ASSERT_EQ(tied.Count(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(tied[i]->Getid_stat_de_plata1(), 6);
  EXPECT_EQ(tied.AddNew()->Getid_stat_de_plata1(), 6);
  tied.ForceCount(0);
  EXPECT_EQ(tied.Count(), 0);

  TListaTPersoanaInIntretinereV2 from, to;
  from.AddNew()->SetCNP1("a");
  from.AddNew()->SetCNP1("b");
  // The target starts longer than the source, so the copy has to drop three elements and overwrite
  // the two that remain.
  to.ForceCount(5);
  TPersoanaInIntretinereV2* first = to[0];
  to.CopyListFrom(from);
  ASSERT_EQ(to.Count(), 2);
  EXPECT_EQ(to[0], first);  // reused, not recreated
  EXPECT_EQ(to[0]->GetCNP1(), "a");
  EXPECT_EQ(to[1]->GetCNP1(), "b");

  EXPECT_EQ(ErrorOf([&] { to.SetElem(0, nullptr); }), "Exception: Ne implementat!");
  // Two elements are left, so index 2 is the first one past the end.
  EXPECT_EQ(ErrorOf([&] { to.GetElem(2); }), "EListError: List index out of bounds (2)");
  EXPECT_EQ(ErrorOf([&] { to.GetObjElem(-1); }), "EListError: List index out of bounds (-1)");
  EXPECT_EQ(ErrorOf([&] { to.ForceCount(-1); }), "EListError: List index out of bounds (-1)");
  EXPECT_EQ(to.ClassName(), "TListaTPersoanaInIntretinereV2");

  // Another record class in the list: an invalid cast through the typed access.
  to.Add(std::make_unique<TCopilTest>(1));
  EXPECT_EQ(ErrorOf([&] { to.GetElem(2); }), "EInvalidCast: Invalid class typecast");
  EXPECT_EQ(to.GetObjElem(2)->ClassName(), "TCopilTest");
  // Extract hands ownership back to the caller, and the list is one shorter.
  std::unique_ptr<TImpObiectGeneric> out = to.Extract(2);
  EXPECT_EQ(to.Count(), 2);
}

namespace {

// A list whose third new element fails, as a record constructor might.
class TListaFailing : public TListaTPersoanaInIntretinereV2 {
 public:
  // The counter goes up before the test, so calls one and two make elements and the third raises
  // the error.
  std::unique_ptr<TImpObiectGeneric> CreateNewElem() override {
    if (++made == 3) throw platform::EConvertError("boom");
    return TListaTPersoanaInIntretinereV2::CreateNewElem();
  }
  int made = 0;
};

}  // namespace

TEST(RecordLayer, ForceCountNamesTheListInItsError) {
  TListaFailing list;
  // The error keeps its class, and its text gains the class, the list, the call with its argument
  // and, on a new line, the original message. The list is named by its ClassName(), which here is
  // still that of the base list.
  EXPECT_EQ(ErrorOf([&] { list.ForceCount(4); }),
            "EConvertError: EConvertError :: TListaTPersoanaInIntretinereV2.ForceCount(4)\r\nboom");
  EXPECT_EQ(list.Count(), 2);  // those made before the failure stay
}

// A name is refused when it equals an existing one with an F in front, and the check works both
// ways: "FStare" is F + "Stare", and F + "actor" is the existing "Factor". Refused fields aren't
// added, which leaves three at the end.
TEST(RecordLayer, NameClashRefused) {
  TGenericKytData md("TX");
  md.AdaugaCamp("Stare", 1, -1, TipInteger());
  md.AdaugaCamp("Factor", 1, -1, TipInteger());
  EXPECT_EQ(ErrorOf([&] { md.AdaugaCamp("FStare", 1, -1, TipInteger()); }),
            "Exception: Deja exista campul \"Stare\" si se incearca adaugarea campului \"FStare\"");
  EXPECT_EQ(ErrorOf([&] { md.AdaugaCamp("actor", 1, -1, TipString()); }),
            "Exception: Deja exista campul \"Factor\" si se incearca adaugarea campului \"actor\"");
  md.AdaugaCamp("stare", 1, -1, TipString());  // only the F clash is tested
  EXPECT_EQ(md.Campuri().size(), 3u);
}

// One field list feeds both the declaration and the implementation macro, so the two can't drift
// apart.
#define TPRIMAFOLOSIRE_FIELDS(X) X(FIELD, Valoare, Integer)
// Kept for the thread test alone. If another test made a record of this class earlier, its
// description would already exist and the threads would no longer race to build it.
class TPrimaFolosire : public TImpObiectGeneric {
  QUENDEL_RECORD(TPrimaFolosire, TPRIMAFOLOSIRE_FIELDS)
};
QUENDEL_RECORD_IMPL(TPrimaFolosire, TPRIMAFOLOSIRE_FIELDS)

// The shared description is built once even when the first records of a
// class are made on several threads at once.
TEST(RecordLayer, FirstUseFromSeveralThreads) {
  // Sized before the threads start: each thread writes only its own slot, so no lock is needed and
  // nothing is reallocated under them. The index is captured by value because the loop goes on
  // changing i.
  std::vector<const TGenericKytData*> seen(8, nullptr);
  std::vector<std::thread> threads;
  for (size_t i = 0; i < seen.size(); ++i)
    threads.emplace_back([&seen, i] {
      TPrimaFolosire r;
      seen[i] = &r.Metadata();
    });
  // All threads must be joined before the slots are read.
  for (auto& t : threads) t.join();
  for (const auto* md : seen) EXPECT_EQ(md, &TPrimaFolosire::SingleMetadataInstance());
  EXPECT_EQ(seen[0]->Campuri().size(), 1u);
}

TEST(Enumerations, TableOrderAndStreamNames) {
  std::vector<std::string> names;
  for (const auto& e : EnumerationTable()) names.push_back(e.Name);
  EXPECT_EQ(names, (std::vector<std::string>{"TStareDeSanatate", "TSurseDeVenit", "TTipIncadrare", "TCategorieSpor",
                                             "TBazaDeCalcul", "TModDeCalcul", "TModDecalculRetinere",
                                             "TMetodaCalculNondidactica", "TGradRudenie"}));
  // The stream name is the value's name in lower case, and the spelling "comletata" is part of the
  // file format. Putting it right would make existing values unreadable: the correct spelling is
  // looked up next and gives -1.
  EXPECT_EQ(EnumStreamName("TTipIncadrare", tiDidacticaComletataSecondata), "tididacticacomletatasecondata");
  EXPECT_EQ(EnumOrdinalFromStreamName("TTipIncadrare", "tididacticacomletatasecondata"), 3);
  EXPECT_EQ(EnumOrdinalFromStreamName("TTipIncadrare", "tididacticacompletatasecondata"), -1);
  // The lookup respects case: stream names are lower case, so the value's own spelling isn't
  // found.
  EXPECT_EQ(EnumOrdinalFromStreamName("TStareDeSanatate", "ssNormal"), -1);
  EXPECT_EQ(EnumStreamName("TBazaDeCalcul", bcLaGrilaOrdin42), "bclagrilaordin42");
  EXPECT_EQ(EnumValueName("TModDecalculRetinere", crProcentDinTotal), "crProcentDinTotal");
  // An ordinal outside the enumeration gives an empty name instead of an error.
  EXPECT_EQ(EnumValueName("TGradRudenie", 4), "");
  // The C++ enumerations match the table entry by entry.
  EXPECT_EQ(FindEnumeration("TSurseDeVenit")->Values.size(), static_cast<size_t>(TSurseDeVenituri::kMemberCount));
  // Ordinals start at 0, so the last member plus one is the number of values. A member added after
  // it must be used here in its place.
  EXPECT_EQ(FindEnumeration("TTipIncadrare")->Values.size(), static_cast<size_t>(tiNedefinit) + 1);
  EXPECT_EQ(FindEnumeration("TMetodaCalculNondidactica")->Values.size(), static_cast<size_t>(mcSpecificat) + 1);
}

}  // namespace record_layer_test
