/*
 * Checks the generated record classes by metadata, by name and by bytes: the keys they write, the
 * forms they read back, and the errors they raise. Most tests walk the map of fresh records, fill
 * one from a seed, write it through a helper and compare the outcome with a key table, another
 * record or bytes laid out by hand. The later tests take a written record apart into one segment
 * per field, join the segments in new ways and read them over three roads that must agree. The
 * dependants' tests install a lookup for the table of deductions, which has to be removed again
 * when they end.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <random>

#include "data/generator/EnumSync.h"
#include "data/records/DataUnit_Angajat_imp.h"
#include "data/records/DataUnit_FunctieDidactica_imp.h"
#include "data/records/DataUnit_FunctieNondidactica_imp.h"
#include "data/records/DataUnit_Functie_imp.h"
#include "data/records/DataUnit_IncadrareDidacticaCompletata_imp.h"
#include "data/records/DataUnit_IncadrareDidacticaSimpla_imp.h"
#include "data/records/DataUnit_IncadrareNondidactica_imp.h"
#include "data/records/DataUnit_LunaCurenta_imp.h"
#include "data/records/DataUnit_MetodaCalculSporProcentBaza_imp.h"
#include "data/records/DataUnit_MetodaCalculSporProcentLista_imp.h"
#include "data/records/DataUnit_MetodaCalculSporProcent_imp.h"
#include "data/records/DataUnit_MetodaCalculSporValoareSimpla_imp.h"
#include "data/records/DataUnit_MetodaCalculSpor_imp.h"
#include "data/records/DataUnit_MetodaCalculV_imp.h"
#include "data/records/DataUnit_MetodaFDeVechimeSiStudii_imp.h"
#include "data/records/DataUnit_MetodaFDeVechime_imp.h"
#include "data/records/DataUnit_ModDeCalcul_imp.h"
#include "data/records/DataUnit_PersoanaInIntretinere2_imp.h"
#include "data/records/DataUnit_PersoanaInIntretinere_imp.h"
#include "data/records/DataUnit_Retinere_imp.h"
#include "data/records/DataUnit_Spor_imp.h"
#include "data/records/DataUnit_TStructuraConfigurare_imp.h"
#include "data/records/DataUnit_TValoareConstanta_imp.h"
#include "data/records/DeduceriSuplimentare.h"
#include "tests/support/TestSupport.h"

namespace records_test {

using namespace data;

namespace {

using Factory = std::function<std::unique_ptr<TImpObiectGeneric>()>;

// A fresh record of every generated class, by class name.
const std::map<std::string, Factory>& Factories() {
// Stringizes the class name into the map's key, so the key used to search RecordKeys.txt and to
// compare with ClassName() can't drift from the class that is built.
#define PLAIN(C)                                                   \
  {                                                                \
#C, [] { return std::unique_ptr<TImpObiectGeneric>(new C()); } \
  }
// The same for classes whose constructor takes an integer. TAngajatV2 gives that integer back from
// Getid_stat_de_plata1, so records made here start with 0 there.
#define SDP(C)                                                      \
  {                                                                 \
#C, [] { return std::unique_ptr<TImpObiectGeneric>(new C(0)); } \
  }
  // Built on the first call and shared afterwards. A std::map is walked in the order of its keys,
  // so tests that loop over it meet the classes in the same order on each run, which the shared
  // random generator of the shuffling test relies on.
  static const std::map<std::string, Factory> f = {
      SDP(TAngajatV2),
      SDP(TTStructuraConfigurareV2),
      SDP(TLunaCurentaV2),
      SDP(TPersoanaInIntretinere2V2),
      SDP(TIncadrareDidacticaCompletataV2),
      SDP(TIncadrareDidacticaSimplaV2),
      SDP(TIncadrareNondidacticaV2),
      PLAIN(TSporV2),
      PLAIN(TMetodaCalculSporV2),
      PLAIN(TMetodaCalculSporValoareSimplaV2),
      PLAIN(TMetodaCalculSporProcentBazaV2),
      PLAIN(TMetodaCalculSporProcentV2),
      PLAIN(TMetodaCalculSporProcentListaV2),
      PLAIN(TRetinereV2),
      PLAIN(TPersoanaInIntretinereV2),
      PLAIN(TFunctieV2),
      PLAIN(TFunctieDidacticaV2),
      PLAIN(TFunctieNondidacticaV2),
      PLAIN(TMetodaCalculV2),
      PLAIN(TMetodaFDeVechimeV2),
      PLAIN(TMetodaFDeVechimeSiStudiiV2),
      PLAIN(TModDeCalculV2),
      PLAIN(TValoareConstantaV2),
  };
#undef PLAIN
#undef SDP
  return f;
}

// The keys of every class as the tables give them, transcribed with the
// field descriptions.
std::map<std::string, std::vector<std::string>> TableKeys() {
  // A line holds a class name, one space and a key. Keys are appended under their class as they
  // are met, so the order of the lines is the order the test demands. A line with text but no
  // space breaks the format, as the second part is read without asking whether it is there.
  QFile f(testsupport::SourceDir() + "/tests/data/RecordKeys.txt");
  // An ASSERT can't be used in a function that returns a value. If the file doesn't open, the map
  // stays empty and the caller's check of its size stops the test.
  EXPECT_TRUE(f.open(QIODevice::ReadOnly));
  std::map<std::string, std::vector<std::string>> keys;
  for (const QByteArray& line : f.readAll().split('\n')) {
    if (line.isEmpty() || line.startsWith('#')) continue;
    const auto parts = line.split(' ');
    keys[parts[0].toStdString()].push_back(parts[1].toStdString());
  }
  return keys;
}

// Records every text a record writes, in order.
class RecordingHelper : public TGenericWriteHelper {
 public:
  // Holds more than field keys: signatures, names of enumeration and set values and the "!done"
  // mark arrive through WriteSig, and are kept among the keys in the order of writing. Values
  // handed over together with a key are dropped.
  std::vector<std::string> Texts;
  void WriteInteger(const AnsiString& key, int32_t) override { Texts.push_back(key); }
  void WriteInt64(const AnsiString& key, int64_t) override { Texts.push_back(key); }
  void WriteBoolean(const AnsiString& key, bool) override { Texts.push_back(key); }
  void WriteString(const AnsiString& key, const AnsiString&) override { Texts.push_back(key); }
  void WriteTDateTime(const AnsiString& key, TDateTime) override { Texts.push_back(key); }
  void WriteSig(const AnsiString& sig) override { Texts.push_back(sig); }
};

// Picks the field keys out of everything the helper heard. A key starts with the lower-case class
// name and a dot and ends in ".1", so "tangajatv2.stare.1" stays while the value "ssinvaliddoi"
// after it and the two signatures fall away. The signatures are checked first, as the outermost
// texts.
std::vector<std::string> WrittenKeys(const TImpObiectGeneric& r) {
  RecordingHelper h;
  r.WriteToStream(h);
  const std::string lc = r.Metadata().ClassNameLc();
  EXPECT_EQ(h.Texts.front(), ">" + lc);
  EXPECT_EQ(h.Texts.back(), "<" + lc);
  std::vector<std::string> keys;
  for (const auto& t : h.Texts)
    if (t.starts_with(lc + ".") && t.ends_with(".1")) keys.push_back(t);
  return keys;
}

// Gives the record's bytes as the real writer lays them down, which makes them the common measure
// for comparing two records in the tests below.
QByteArray Tagged(const TImpObiectGeneric& r) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  {
    TWriter writer(buffer);
    TGenericWriteHelper_StreamLink helper(writer);
    r.WriteToStream(helper);
    // The writer gathers bytes of its own, so they must be handed to the device before
    // buffer.data() is read. The block then ends the writer and the helper while the buffer they
    // point to still lives.
    writer.FlushBuffer();
  }
  return buffer.data();
}

// Takes the bytes by value because QBuffer needs a changeable array that outlives the reading. The
// last check demands that the record used up the input to its end. When ReadFromStream throws,
// that check is skipped and the exception goes to the caller, where MessageOf can pick it up.
void ReadTagged(QByteArray bytes, TImpObiectGeneric& r) {
  QBuffer in(&bytes);
  in.open(QIODevice::ReadOnly);
  TReader reader(in);
  TGenericReadHelper_Link helper(reader);
  r.ReadFromStream(helper);
  EXPECT_TRUE(reader.EndOfStream());
}

// Turns the outcome of a call into a text that can be compared. A call that doesn't throw gives a
// text of its own, so a missing failure shows up as a mismatch instead of passing. Exceptions of
// other kinds are not caught and fail the test through the framework.
template <typename F>
std::string MessageOf(F&& f) {
  try {
    f();
  } catch (const platform::Exception& e) {
    return e.what();
  }
  return "(no exception)";
}

// Gives every by-name field of a record a value of its own, derived from seed.
void FillEveryField(TImpObiectGeneric& r, int seed) {
  // Moves on only for a field that is really filled, so neighbouring filled fields get consecutive
  // numbers, starting at seed + 1. Two records filled from different seeds therefore differ by a
  // fixed step in each integer field.
  int i = seed;
  for (const auto& c : r.Metadata().Campuri()) {
    // Passes over fields that can't be reached by name and those marked as left out of reading and
    // writing. They keep what the constructor gave them.
    if (!c->ByName() || c->NuGenerezStreamReadWrite) continue;
    ++i;
    switch (c->Value()) {
      case ValueType::Integer:
        // Spreads the numbers over both signs: with seed 7 the first field, if an integer, gets 8
        // * 1009 - 50000 = -41928, and the values turn positive from i = 50 on.
        r.SetIntegerByName(c->Nume, i * 1009 - 50000);
        break;
      case ValueType::Int64:
        // Sits above 32 bits, so a value squeezed through a 32-bit integer on its way would come
        // back changed.
        r.SetInt64ByName(c->Nume, (int64_t{1} << 32) + i);
        break;
      case ValueType::String:
        // The letters outside ASCII make the text depend on the code page conversion, and the
        // number keeps it different from field to field.
        r.SetStringByName(c->Nume, platform::Utf8ToAnsi("v" + std::to_string(i) + " ăşţ"));
        break;
      case ValueType::Boolean:
        r.SetBooleanByName(c->Nume, i % 2 == 0);
        break;
      case ValueType::TDateTime:
        // A quarter has an exact binary form, so the date can be compared bit for bit after a
        // round trip.
        r.SetTDateTimeByName(c->Nume, 40000.25 + i);
        break;
      case ValueType::Set:
        // The same two members for any set field; only the other kinds of value vary with i.
        r.SetTSurseDeVenituriByName(c->Nume, {svAlteSalarii, svAlteVenituri});
        break;
      case ValueType::Enumeration: {
        const auto* e = FindEnumeration(c->NumeTip());
        // Leaves only this function when the type is unknown. The caller goes on with a record
        // that is filled in part, and the failure is already recorded.
        ASSERT_NE(e, nullptr) << c->NumeTip();
        // The remainder keeps the ordinal inside the list of values: with 3 values, i = 8 gives
        // ordinal 2. An ordinal with no name would make the later writing throw.
        c->Access.SetOrdinal(r, i % static_cast<int>(e->Values.size()));
        break;
      }
      default:
        // A kind of value with no case above stops the filling with the field's name, instead of
        // leaving a field at its default unnoticed.
        FAIL() << c->Nume;
    }
  }
}

}  // namespace

// Every class streams exactly the keys of its table, in table order.
TEST(Records, EveryClassStreamsTheKeysOfItsTable) {
  const auto table = TableKeys();
  ASSERT_EQ(table.size(), 22u);  // TIncadrareDidacticaCompletataV2 streams no key
  for (const auto& [cls, make] : Factories()) {
    SCOPED_TRACE(cls);
    const auto record = make();
    EXPECT_EQ(record->ClassName(), cls);
    const auto it = table.find(cls);
    // A class without lines in the table is expected to write no key. One dropped from the table
    // by mistake fails here too, since it still writes its keys.
    const std::vector<std::string> want = it == table.end() ? std::vector<std::string>{} : it->second;
    EXPECT_EQ(WrittenKeys(*record), want);
  }
  EXPECT_EQ(table.at("TAngajatV2").size(), 182u);
  EXPECT_EQ(table.at("TTStructuraConfigurareV2").size(), 271u);
  // The metadata describes more fields than are streamed: 195 against 182 keys for the employee
  // and 277 against 271 for the configuration. A field added to a class has to be counted in the
  // first figure, and in the second as well if it is streamed.
  EXPECT_EQ(TAngajatV2::SingleMetadataInstance().Campuri().size(), 195u);
  EXPECT_EQ(TTStructuraConfigurareV2::SingleMetadataInstance().Campuri().size(), 277u);
}

TEST(Records, KeyLandmarksOfTheLargeRecords) {
  const auto ang = WrittenKeys(TAngajatV2(0));
  EXPECT_EQ(ang.front(), "tangajatv2.retinsomajdincumul.1");
  EXPECT_EQ(ang.back(), "tangajatv2.compensaretranzitorie_2.1");
  // Gives the key written right after k, or an empty text when k is missing or last, so a key that
  // has gone shows as a mismatch and nothing past the end is read.
  auto after = [](const std::vector<std::string>& keys, const std::string& k) {
    auto it = std::find(keys.begin(), keys.end(), k);
    return it == keys.end() || it + 1 == keys.end() ? std::string() : *(it + 1);
  };
  EXPECT_EQ(after(ang, "tangajatv2.sindicataltescolideducere.1"), "tangajatv2.angajattemporarnusalvez.1");
  EXPECT_EQ(after(ang, "tangajatv2.primadevacanta.1"), "tangajatv2.userpco1nrore.1");
  const auto cfg = WrittenKeys(TTStructuraConfigurareV2(0));
  EXPECT_EQ(cfg.front(), "ttstructuraconfigurarev2.roncompatibilrol.1");
  // The index counts from 0, so this is the 71st key. A key added or lost anywhere before it moves
  // it.
  EXPECT_EQ(cfg[70], "ttstructuraconfigurarev2.userpco1umbrela1.1");
  EXPECT_EQ(cfg.back(), "ttstructuraconfigurarev2.nuaplicordinul42din2010.1");
  const auto spor = WrittenKeys(TSporV2());
  // Ten follows nine, which holds for the order of the table but would not for keys sorted as
  // text.
  EXPECT_EQ(after(spor, "tsporv2.userpco9seaplicala.1"), "tsporv2.userpco10seaplicala.1");
  // A small class can be listed whole. Its id_stat_de_plata is absent here although it can be read
  // by name, as the last test of by-name access shows: it belongs to the record but not to its
  // streamed form.
  EXPECT_EQ(
      WrittenKeys(TIncadrareNondidacticaV2(0)),
      (std::vector<std::string>{
          "tincadrarenondidacticav2.s1.1", "tincadrarenondidacticav2.s2.1", "tincadrarenondidacticav2.s3.1",
          "tincadrarenondidacticav2.s4.1", "tincadrarenondidacticav2.s5.1", "tincadrarenondidacticav2.numefunctie.1",
          "tincadrarenondidacticav2.dimensiunenorma.1", "tincadrarenondidacticav2.valoareasociata.1",
          "tincadrarenondidacticav2.numarsporuri.1", "tincadrarenondidacticav2.metodacalcul.1"}));
}

// Every field of every class takes a value of its own; the tagged form reads
// back into an equal record, which writes the same bytes again.
TEST(Records, TaggedFormsReadBackEqual) {
  // A record is filled, written, read into a fresh one and written again. Equal bytes cover the
  // streamed fields, and hex keeps a difference readable in the output.
  for (const auto& [cls, make] : Factories()) {
    SCOPED_TRACE(cls);
    auto record = make();
    FillEveryField(*record, 7);
    const QByteArray bytes = Tagged(*record);
    auto back = make();
    ReadTagged(bytes, *back);
    EXPECT_EQ(Tagged(*back).toHex(), bytes.toHex());
    // Goes once more over the texts and the 64-bit integers, now through the getters. A difference
    // is then reported with the name of the field instead of a place in a long row of hex. Fields
    // that aren't streamed are left out, since the second record can't know them.
    for (const auto& c : record->Metadata().Campuri()) {
      if (c->Value() == ValueType::String && c->Streamed()) {
        EXPECT_EQ(back->GetStringByName(c->Nume), record->GetStringByName(c->Nume)) << c->Nume;
      }
      if (c->Value() == ValueType::Int64 && c->Streamed()) {
        EXPECT_EQ(back->GetInt64ByName(c->Nume), record->GetInt64ByName(c->Nume)) << c->Nume;
      }
    }
  }
}

TEST(Records, FreshEmployeeAndConfigurationHoldTheirDefaults) {
  TAngajatV2 a(3);
  EXPECT_EQ(a.Getid_stat_de_plata1(), 3);
  EXPECT_EQ(a.GetTipIncadrare1(), tiDidactica);
  EXPECT_EQ(a.GetStare1(), ssNormal);
  EXPECT_TRUE(a.GetVenituri1().Empty());
  // The list of dependants carries the same number as the employee and passes it to the elements
  // it creates, as the AddNew below shows with 3.
  EXPECT_EQ(a.GetListaPersoaneIntretinute1()->id_stat_de_plata, 3);
  EXPECT_EQ(a.GetCopiiInIntretinere1()->Count(), 0);
  a.GetListaPersoaneIntretinute1()->AddNew()->SetNume1("Pop");
  EXPECT_EQ(a.GetListaPersoaneIntretinute1()->GetElem(0)->Getid_stat_de_plata1(), 3);
  a.SetNume1("Ionescu");
  // Clearing is not a return to the state after construction: the number given to the constructor
  // drops to 0 too, and the dependant added above is gone.
  a.ClearAllFields();
  EXPECT_EQ(a.Getid_stat_de_plata1(), 0);
  EXPECT_EQ(a.GetNume1(), "");
  EXPECT_EQ(a.GetListaPersoaneIntretinute1()->Count(), 0);

  TTStructuraConfigurareV2 c(3);
  EXPECT_EQ(c.Getid_stat_de_plata1(), 3);
  EXPECT_EQ(c.GetIntegerByName("RotunjescLa"), 0);
  c.ClearAllFields();
  EXPECT_EQ(c.Getid_stat_de_plata1(), 0);
}

// Names are matched without regard to case, while the error text quotes the name in lower case
// however it was asked for. Each pair of setter and getter goes in by one road and out by the
// other, so the name and the generated method must reach the same field.
TEST(Records, ByNameAccessAnswersAndFailsWithTheSystemsMessage) {
  TAngajatV2 a(0);
  a.SetStringByName("NUME", "Pop");
  EXPECT_EQ(a.GetNume1(), "Pop");
  EXPECT_EQ(a.GetStringByName("nume"), "Pop");
  a.SetIntegerByName("USERPCO7NRORE", 12);
  EXPECT_EQ(a.GetUserPCO7NrOre1(), 12);
  a.SetBooleanByName("fakenorma", true);
  EXPECT_TRUE(a.GetFakeNorma1());
  // Needs more than 32 bits, so it shows that the by-name road keeps the full width.
  a.SetInt64ByName("ValSporDec2009_2_idx_5", int64_t{1} << 40);
  EXPECT_EQ(a.GetValSporDec2009_2_idx_51(), int64_t{1} << 40);
  // One message serves a name that is not there and a name of another type: "nume" exists as a
  // text, and asking for it as an integer gives the same wording as an unknown name. The calls are
  // only stored here, with the employee held by reference, and run in the loop below.
  const std::pair<std::function<void()>, const char*> failures[] = {
      {[&] { a.GetIntegerByName("nume"); }, "Campul nume nu exista in TAngajatV2.1 sau nu este de tip Integer"},
      {[&] { a.GetIntegerByName("UserPCO21NrOre"); },
       "Campul userpco21nrore nu exista in TAngajatV2.1 sau nu este de tip Integer"},
      {[&] { a.GetStringByName("FisaFiscala"); },
       "Campul fisafiscala nu exista in TAngajatV2.1 sau nu este de tip String"},
  };
  for (const auto& [call, message] : failures) EXPECT_EQ(MessageOf(call), message);
  // The number after the class name in the message is the version asked for. The field "nume" is
  // there under version 1, yet asking under version 2 fails and reports ".2".
  EXPECT_EQ(MessageOf([&] { a.GenericGetStringByName("nume", 2); }),
            "Campul nume nu exista in TAngajatV2.2 sau nu este de tip String");

  TTStructuraConfigurareV2 c(0);
  c.SetStringByName("USERPCO20DENUMIRECOLOANA", "Ore");
  EXPECT_EQ(c.GetUserPco20DenumireColoana1(), "Ore");
  EXPECT_EQ(MessageOf([&] { c.GetIntegerByName("UserPco21ModStabilireNrOre"); }),
            "Campul userpco21modstabilirenrore nu exista in TTStructuraConfigurareV2.1 sau nu este de tip Integer");
  EXPECT_EQ(MessageOf([&] { c.GetStringByName("UserPco1BazaCalculSalar"); }),
            "Campul userpco1bazacalculsalar nu exista in TTStructuraConfigurareV2.1 sau nu este de tip String");
  c.SetBooleanByName("Dif4RetinSomaj", true);
  EXPECT_TRUE(c.GetDif4RetinSomaj1());

  TSporV2 s;
  s.SetBooleanByName("UserPco7SeAplicaLa", true);
  EXPECT_TRUE(s.GetBooleanByName("userpco7seaplicala"));
  EXPECT_EQ(MessageOf([&] { s.GetBooleanByName("NumeSpor"); }),
            "Campul numespor nu exista in TSporV2.1 sau nu este de tip Boolean");
  TRetinereV2 r;
  // The name of this field begins with that of another one, DedusDinImpozit. The check after it
  // that the shorter one is still false shows that a name is matched whole.
  r.SetBooleanByName("DEDUSDINIMPOZIT_SCAZUT_INAINTE_DE_SALAR_NET", true);
  EXPECT_TRUE(r.GetDedusDinImpozit_scazut_inainte_de_salar_net1());
  EXPECT_FALSE(r.GetBooleanByName("DedusDinImpozit"));
  r.SetValue1(125);
  EXPECT_EQ(r.GetInt64ByName("value"), 125);
  TFunctieDidacticaV2 fd;
  fd.SetIntegerByName("salartotal", 1498000);
  EXPECT_EQ(fd.GetSalarTotal1(), 1498000);
  EXPECT_EQ(MessageOf([&] { fd.GetBooleanByName("salartotal"); }),
            "Campul salartotal nu exista in TFunctieDidacticaV2.1 sau nu este de tip Boolean");
  TIncadrareNondidacticaV2 n(2);
  n.SetStringByName("S3", "cu norma intreaga");
  EXPECT_EQ(n.Gets31(), "cu norma intreaga");
  // Reachable by name although the class doesn't write it to the stream.
  EXPECT_EQ(n.GetIntegerByName("id_stat_de_plata"), 2);
}

// Pins the order of the interface entries the metadata lists for a class. Adding, removing or
// moving a field shifts the entries behind it, so the total and the anchors after that place need
// new figures.
TEST(Records, InterfaceOrderFollowsTheFieldTables) {
  struct Anchor {
    // A reference to the class's shared metadata, so the table below needs no record to be made.
    const TGenericKytData& md;
    size_t entries;
    // Positions count from 0. A getter is normally followed by its setter, as GetVal1 at 5 and
    // SetVal1 at 6, and a member without a setter takes one place only, as GetCopiiInIntretinere1
    // at 272 with the next getter at 273.
    std::vector<std::pair<size_t, const char*>> at;
  };
  // Where Versiunea1 is anchored it stands last, at entries - 1: 388 of 389 for the employee, 7 of
  // 8 for the smallest classes. An empty list of anchors checks the total alone.
  const Anchor anchors[] = {
      {TAngajatV2::SingleMetadataInstance(),
       389,
       {{3, "GetBooleanByName"},
        {17, "GetTTipIncadrareByName"},
        {55, "GetListaPersoaneIntretinute1"},
        {182, "Getid_stat_de_plata1"},
        {198, "GetNume1"},
        {206, "GetTipIncadrare1"},
        {272, "GetCopiiInIntretinere1"},
        {273, "GetAltePersoaneInIntretinere1"},
        {387, "SetCompensareTranzitorie_21"},
        {388, "Versiunea1"}}},
      {TTStructuraConfigurareV2::SingleMetadataInstance(),
       556,
       {{11, "GetRONcompatibilROL1"},
        {15, "GetCalculezInRON1"},
        {109, "GetParola1"},
        {123, "GetCompensareaDupaBrut1"},
        {137, "Getid_stat_de_plata1"},
        {153, "GetUserPco1Umbrela11"},
        {473, "GetAntetLinia11"},
        {489, "GetDif1Denumire1"},
        {529, "GetLg319_auto_luna1"},
        {553, "GetNuAplicOrdinul42din20101"},
        {555, "Versiunea1"}}},
      {TSporV2::SingleMetadataInstance(),
       90,
       {{13, "GetCategorieSpor1"},
        {15, "GetV1"},
        {19, "GetSalarDeBaza1"},
        {33, "GetNumeSpor1"},
        {35, "GetAsimilatClasei1"},
        {43, "GetNume1"},
        {45, "GetCategorie1"},
        {47, "GetUserPco1SeAplicaLa1"},
        {87, "GetClasificareIan20101"},
        {89, "Versiunea1"}}},
      {TMetodaCalculSporV2::SingleMetadataInstance(), 8, {{5, "GetNumeMetoda1"}, {7, "Versiunea1"}}},
      {TMetodaCalculSporValoareSimplaV2::SingleMetadataInstance(), 8, {{5, "GetVal1"}, {6, "SetVal1"}}},
      {TMetodaCalculSporProcentBazaV2::SingleMetadataInstance(),
       12,
       {{7, "GetBazaDeCalcul1"}, {9, "GetModDeCalcul1"}, {11, "Versiunea1"}}},
      {TMetodaCalculSporProcentV2::SingleMetadataInstance(), 8, {{5, "GetProcent1"}}},
      {TMetodaCalculSporProcentListaV2::SingleMetadataInstance(), 14, {{5, "GetCount1"}, {11, "GetProcent1"}}},
      {TRetinereV2::SingleMetadataInstance(),
       30,
       {{3, "GetTModDecalculRetinereByName"},
        {13, "GetModDeCalcul1"},
        {19, "GetValue1"},
        {21, "GetNumeleRetinerii1"},
        {27, "GetAsociat1"},
        {29, "Versiunea1"}}},
      {TIncadrareDidacticaSimplaV2::SingleMetadataInstance(),
       16,
       {{7, "Getid_stat_de_plata1"},
        {9, "GetNumeFunctie1"},
        {11, "GetNormaDidactica1"},
        {13, "GetNumarSporuri1"},
        {15, "Versiunea1"}}},
      {TIncadrareDidacticaCompletataV2::SingleMetadataInstance(), 8, {{5, "Getid_stat_de_plata1"}, {7, "Versiunea1"}}},
      {TIncadrareNondidacticaV2::SingleMetadataInstance(),
       34,
       {{11, "Gets11"},
        {19, "Gets51"},
        {21, "Getid_stat_de_plata1"},
        {23, "GetNumeFunctie1"},
        {25, "GetDimensiuneNorma1"},
        {27, "GetValoareAsociata1"},
        {31, "GetMetodaCalcul1"},
        {33, "Versiunea1"}}},
      {TPersoanaInIntretinereV2::SingleMetadataInstance(), 18, {{3, "GetTStareDeSanatateByName"}}},
      {TPersoanaInIntretinere2V2::SingleMetadataInstance(),
       24,
       {{3, "GetStringByName"},
        {5, "GetIntegerByName"},
        {7, "GetNume1"},
        {19, "Getid_stat_de_plata1"},
        {21, "GetFactor"},
        {22, "LegacySave"},
        {23, "Versiunea1"}}},
      {TFunctieV2::SingleMetadataInstance(), 20, {{3, "GetIntegerByName"}, {5, "GetBooleanByName"}}},
      {TFunctieDidacticaV2::SingleMetadataInstance(), 12, {{3, "GetBooleanByName"}}},
      {TFunctieNondidacticaV2::SingleMetadataInstance(), 12, {}},
      {TMetodaCalculV2::SingleMetadataInstance(), 8, {{3, "GetInt64ByName"}}},
      {TMetodaFDeVechimeV2::SingleMetadataInstance(), 8, {}},
      {TMetodaFDeVechimeSiStudiiV2::SingleMetadataInstance(), 8, {}},
      {TModDeCalculV2::SingleMetadataInstance(),
       16,
       {{3, "GetIntegerByName"}, {5, "GetTBazaDeCalculByName"}, {7, "GetTModDeCalculByName"}}},
      {TValoareConstantaV2::SingleMetadataInstance(), 8, {}},
      {TLunaCurentaV2::SingleMetadataInstance(),
       90,
       {{3, "GetIntegerByName"},
        {5, "GetBooleanByName"},
        {7, "GetTDateTimeByName"},
        {9, "GetStringByName"},
        {89, "Versiunea1"}}},
  };
  for (const auto& a : anchors) {
    SCOPED_TRACE(a.md.ClassName());
    const auto order = a.md.InterfaceOrder();
    // Must stop the test before the loop below, which indexes the order without a check of its
    // own. The classes after the failing one are then not looked at.
    ASSERT_EQ(order.size(), a.entries);
    for (const auto& [index, name] : a.at) EXPECT_EQ(order[index], name) << index;
  }
}

TEST(Records, StreamedEnumerationsAndSetsOfTheEmployee) {
  TAngajatV2 a(0);
  a.SetStare1(ssInvalidDOI);
  a.SetTipIncadrare1(tiDidacticaComletataSecondata);
  // Given in the reverse of the order in which the names are expected below: a set is written by
  // the order of its members and not by that of insertion.
  a.SetVenituri1({svAlteVenituri, svAlteSalarii});
  RecordingHelper h;
  a.WriteToStream(h);
  // Gives up to three texts following a key, cut off at the end of what was recorded. One is
  // enough for an enumeration; the set of two members needs all three, the third being the "!done"
  // that closes it.
  auto at = [&](const std::string& key) {
    auto it = std::find(h.Texts.begin(), h.Texts.end(), key);
    EXPECT_NE(it, h.Texts.end()) << key;
    return std::vector<std::string>(it + 1, std::min(it + 4, h.Texts.end()));
  };
  EXPECT_EQ(at("tangajatv2.stare.1")[0], "ssinvaliddoi");
  EXPECT_EQ(at("tangajatv2.tipincadrare.1")[0], "tididacticacomletatasecondata");
  EXPECT_EQ(at("tangajatv2.venituri.1"), (std::vector<std::string>{"svaltesalarii", "svaltevenituri", "!done"}));
  TAngajatV2 back(0);
  // Reads the same record back through the real reader, so the names written in lower case must
  // lead to the same enumeration value and the same set.
  ReadTagged(Tagged(a), back);
  EXPECT_EQ(back.GetTipIncadrare1(), tiDidacticaComletataSecondata);
  EXPECT_EQ(back.GetVenituri1(), a.GetVenituri1());

  // An ordinal that has no name to write. Writing must fail with the class named in the message,
  // since a record written without a proper name could not be read back.
  a.SetStare1(static_cast<TStareDeSanatate>(3));
  EXPECT_EQ(MessageOf([&] { Tagged(a); }), "Actualizeaza pentru TAngajatV2");
}

TEST(Records, UnknownKeysAreRefused) {
  // The completed teaching employment streams its two signatures only.
  TIncadrareDidacticaCompletataV2 c(2);
  RecordingHelper h;
  c.WriteToStream(h);
  EXPECT_EQ(h.Texts,
            (std::vector<std::string>{">tincadraredidacticacompletatav2", "<tincadraredidacticacompletatav2"}));
  // Reads the record's own bytes into itself. As they hold no field, the number 2 given to the
  // constructor stays.
  ReadTagged(Tagged(c), c);
  EXPECT_EQ(c.Getid_stat_de_plata1(), 2);

  // Written by hand through the helper, because the class itself would not write the second key.
  // The known key comes first so that the reading has something to keep before it fails.
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  {
    TWriter w(buffer);
    TGenericWriteHelper_StreamLink helper(w);
    helper.WriteSig(">ttstructuraconfigurarev2");
    helper.WriteBoolean("ttstructuraconfigurarev2.calculezinron.1", true);
    helper.WriteInteger("ttstructuraconfigurarev2.id_stat_de_plata.1", 5);
    helper.WriteSig("<ttstructuraconfigurarev2");
    w.FlushBuffer();
  }
  TTStructuraConfigurareV2 cfg(4);
  // The exception leaves ReadTagged before its check for the end of the input, so the bytes left
  // unread don't count as a second failure.
  EXPECT_EQ(MessageOf([&] { ReadTagged(buffer.data(), cfg); }),
            "Nu regasesc campul ttstructuraconfigurarev2.id_stat_de_plata.1 in TTStructuraConfigurareV2");
  EXPECT_TRUE(cfg.GetCalculezInRON1());  // read before the failure
  // Still the constructor's 4 and not the 5 in the stream: the refused key's value never reaches
  // the field.
  EXPECT_EQ(cfg.Getid_stat_de_plata1(), 4);
}

// Copying replaces the number of the target, 2 becoming 1, and gives it dependants of its own. The
// later changes to b, one more dependant and a new name for the first, must leave a with two
// dependants and "Ana".
TEST(Records, CopiedEmployeeOwnsItsDependants) {
  TAngajatV2 a(1), b(2);
  for (const char* nume : {"Ana", "Dan"}) {
    auto* p = a.GetListaPersoaneIntretinute1()->AddNew();
    p->SetNume1(nume);
    p->SetFactor1(50000);
  }
  a.SetNume1("Pop");
  b.CopyFieldsFrom(a);
  EXPECT_EQ(b.Getid_stat_de_plata1(), 1);
  ASSERT_EQ(b.GetListaPersoaneIntretinute1()->Count(), 2);
  EXPECT_EQ(b.GetListaPersoaneIntretinute1()->GetElem(1)->GetNume1(), "Dan");
  b.GetListaPersoaneIntretinute1()->AddNew();
  b.GetListaPersoaneIntretinute1()->GetElem(0)->SetNume1("Alta");
  EXPECT_EQ(a.GetListaPersoaneIntretinute1()->Count(), 2);
  EXPECT_EQ(a.GetListaPersoaneIntretinute1()->GetElem(0)->GetNume1(), "Ana");
  TSporV2 spor;
  // The source must be of the record's own class; another kind of record is refused with an
  // exception.
  EXPECT_THROW(b.CopyFieldsFrom(spor), platform::EInvalidCast);
}

namespace {

// A configuration's table of additional deductions, for the dependants.
class TabelaDeProba : public ITabelaDeduceriSuplimentare {
 public:
  // Rows and columns are asked for from 1 and stored from 0, so entry (3, 3) is Valori[2][2].
  // There is no check of the range here: the caller has to keep to rows 1 to 11 and columns 1 to
  // 3.
  int32_t Valori[11][3] = {};
  int32_t DeduceriSuplimentare(int rand, int coloana) const override { return Valori[rand - 1][coloana - 1]; }
};

// Installs the lookup for as long as the object lives. The lambda holds the table by reference, so
// the table must be declared before this object and thus outlive it. Only number 4 has a table;
// any other gets a null pointer.
struct CautareDeProba {
  explicit CautareDeProba(const TabelaDeProba& t) {
    SeteazaCautareDeduceriSuplimentare(
        [&t](int32_t id) -> const ITabelaDeduceriSuplimentare* { return id == 4 ? &t : nullptr; });
  }
  // An empty function takes the lookup away, so a later test can't reach a table that no longer
  // exists.
  ~CautareDeProba() { SeteazaCautareDeduceriSuplimentare({}); }
};

}  // namespace

TEST(Dependants, FactorIsTheOwnCoefficientOrTheTablesEntry) {
  TabelaDeProba tabela;
  // Each entry spells out its own place, row * 1000 + column, so a wrong result tells which entry
  // was taken: 3003 is row 3, column 3.
  for (int r = 0; r < 11; ++r)
    for (int c = 0; c < 3; ++c) tabela.Valori[r][c] = (r + 1) * 1000 + (c + 1);
  CautareDeProba cautare(tabela);
  TPersoanaInIntretinere2V2 p(4);
  p.SetFactor1(75000);
  p.SetGradRudenie1(3);
  EXPECT_EQ(p.GetFactor(), 75000);
  // A factor of -1 means the dependant has no coefficient of its own and the table decides. With
  // 75000 above, the table played no part.
  p.SetFactor1(-1);
  p.SetGradRudenie1(1);  // first child: row 3
  // The health code picks the column one further on: code 2 leads to column 3, and with the degree
  // of kinship 1 leading to row 3 the entry is 3003.
  p.SetStareSanatate1(2);
  EXPECT_EQ(p.GetFactor(), 3003);
  tabela.Valori[2][2] = 42;  // no cache: the next call sees the change
  EXPECT_EQ(p.GetFactor(), 42);
  // The last row: degree 9 leads to row 11 and health code 0 to column 1, hence 11001.
  p.SetGradRudenie1(9);
  p.SetStareSanatate1(0);
  EXPECT_EQ(p.GetFactor(), 11001);
  // A code outside the table has no entry: no coefficient, and nothing read
  // outside the table.
  const std::pair<int, int> outside[] = {{10, 0}, {-3, 0}, {0, 3}, {0, -2}, {2147483647, 0}, {0, -2147483647 - 1}};
  // Degree 10 would be row 12 and health code 3 column 4, both one past the table. The largest
  // integer is there because adding the row's offset to it would overflow. The smallest is written
  // as a subtraction, since 2147483648 doesn't fit an int.
  for (const auto& [grad, stare] : outside) {
    p.SetGradRudenie1(grad);
    p.SetStareSanatate1(stare);
    EXPECT_EQ(p.GetFactor(), 0) << grad << " " << stare;
  }
  TPersoanaInIntretinere2V2 faraStat(7);
  // Forces the road through the table, which number 7 doesn't have. The lookup's null answer must
  // come out as an exception and not as a coefficient of 0, which is the answer for codes outside
  // an existing table.
  faraStat.SetFactor1(-1);
  EXPECT_THROW(faraStat.GetFactor(), platform::EListError);
}

TEST(Dependants, PlainLayoutRoundTripsByteForByte) {
  TListaTPersoanaInIntretinere2V2 lista(5, true);
  auto* p = lista.AddNew();
  p->SetNume1("Pop");
  p->SetPrenume1(platform::Utf8ToAnsi("Ştefan"));
  p->SetCNP1("1234567890123");
  p->SetGradRudenie1(1);
  p->SetStareSanatate1(2);
  p->SetFactor1(-1);
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  {
    TWriter w(buffer);
    p->LegacySave(w);
    w.FlushBuffer();
  }
  QByteArray bytes = buffer.data();
  // The expected bytes are spelled out because a round trip alone would not notice a layout
  // changed alike in writing and in reading.
  QByteArray want = QByteArray::fromHex(
      "0200"
      "0603506f70"
      "1407000000c59e746566616e"
      "060d31323334353637383930313233"
      "0201"
      "0202"
      "02ff");
  EXPECT_EQ(bytes.toHex(' '), want.toHex(' '));

  TListaTPersoanaInIntretinere2V2 citita(9, true);
  {
    // A copy, which Qt separates from the original on the first change, so the bytes compared
    // further down keep their first version byte.
    QByteArray withOtherVersion = bytes;
    withOtherVersion[1] = 7;  // any layout version is accepted
    QBuffer in(&withOtherVersion);
    in.open(QIODevice::ReadOnly);
    TReader r(in);
    citita.LegacyAdd(r);
  }
  ASSERT_EQ(citita.Count(), 1);
  auto* q = citita.GetElem(0);
  // The number isn't part of the layout: the dependant was written from a list with 5 and takes 9
  // from the list it is read into.
  EXPECT_EQ(q->Getid_stat_de_plata1(), 9);
  EXPECT_EQ(q->GetPrenume1(), p->GetPrenume1());
  EXPECT_EQ(q->GetFactor1(), -1);
  QBuffer again;
  again.open(QIODevice::WriteOnly);
  {
    TWriter w(again);
    q->LegacySave(w);
    w.FlushBuffer();
  }
  // Holds although the input carried version 7, so the version that was read isn't kept and
  // writing puts its own.
  EXPECT_EQ(again.data().toHex(), bytes.toHex());

  // A file that ends inside a dependant leaves it appended with what was read.
  QByteArray cut = bytes.left(12);
  QBuffer in(&cut);
  in.open(QIODevice::ReadOnly);
  TReader r(in);
  // The first 12 bytes hold the opening 2, the first name's 5 and then 5 of the 12 bytes of the
  // second text, which ends before any of its letters. The dependant joins the list before its
  // fields are read, so it stays there with the name and an empty first name.
  EXPECT_THROW(citita.LegacyAdd(r), platform::EReadError);
  ASSERT_EQ(citita.Count(), 2);
  EXPECT_EQ(citita.GetElem(1)->GetNume1(), "Pop");
  EXPECT_EQ(citita.GetElem(1)->GetPrenume1(), "");
}

// The generator's copy of the value lists agrees with the table the program
// is built with.
TEST(Records, GeneratorsEnumerationTableMatchesTheProgramsTable) {
  const std::string table =
      QString(testsupport::SourceDir() + "/data/generator/GenericDataUnitEnums.inc").toStdString();
  // Walks the program's table and asks the generator's file for each name in it. The values are
  // compared with their order, which matters as an ordinal is a position in this list. An
  // enumeration found only in the generator's file is not looked at.
  for (const auto& e : EnumerationTable()) {
    std::vector<std::string> want(e.Values.begin(), e.Values.end());
    EXPECT_EQ(generator::ValoriDinTabela(e.Name, table), want) << e.Name;
  }
}

namespace {

// One streamed field of a written record: the field and its key's and
// value's bytes as the writer wrote them, and the record they came from.
struct Segment {
  // Belongs to the metadata, as Din belongs to the test that made the record. Both are plain
  // pointers, so the record must live as long as its segments; the bytes are a copy.
  const TCampDeDateMetadata* Camp;
  QByteArray Bytes;
  const TImpObiectGeneric* Din;
};

// Takes a written record apart by reading it. The position before a key and the one after its
// value mark off the bytes of a field, and the kind of value tells which read carries the reader
// across it. The mark, the opening signature and the closing one are not part of any segment.
std::vector<Segment> Segments(const TImpObiectGeneric& r) {
  const QByteArray all = Tagged(r);
  TReader in(all.constData(), all.size());
  in.ReadStringView();  // the mark
  in.ReadStringView();  // the opening signature
  std::vector<Segment> out;
  for (;;) {
    const qint64 start = in.Position();
    const std::string key(in.ReadStringView());
    if (key == r.Metadata().SemnaturaSfarsit()) break;
    const TCampDeDateMetadata* c = r.Metadata().FindByKey(key);
    EXPECT_NE(c, nullptr) << key;
    // Without the field, the kind of its value and so its length are unknown, and there is no way
    // on to the next key.
    if (!c) break;
    // Goes by the kind written to the stream, which is what decides how many bytes have to be
    // crossed.
    switch (c->ValoareStream) {
      case ValueType::Integer:
        in.ReadInteger();
        break;
      case ValueType::Int64:
        in.ReadInt64();
        break;
      case ValueType::String:
      case ValueType::Enumeration:
        in.ReadString();
        break;
      case ValueType::Boolean:
        in.ReadBoolean();
        break;
      case ValueType::TDateTime:
        in.ReadDate();
        break;
      case ValueType::Set:
        // The condition does the reading, so the body is empty. The closing "!done" is read as
        // well and so falls inside the segment: a set of two members takes three texts.
        while (in.ReadStringView() != "!done") {
        }
        break;
      case ValueType::None:
        ADD_FAILURE() << key;
        break;
    }
    out.push_back({c, all.mid(start, in.Position() - start), &r});
  }
  return out;
}

// Builds the short text form: a tag, one byte of length and the letters, so "Ana" takes 5 bytes.
// With a single byte for the length, the text must not pass 255 bytes.
QByteArray Short(const std::string& text) {
  QByteArray b;
  b.append(static_cast<char>(vaString));
  b.append(static_cast<char>(text.size()));
  b.append(text.data(), static_cast<qsizetype>(text.size()));
  return b;
}

// The reverse of Segments: mark, opening signature, the segments as given, closing signature. The
// record supplies only its signatures, so the segments may be reordered, repeated or taken from
// another record of the class.
QByteArray RecordOf(const TImpObiectGeneric& r, const std::vector<Segment>& segments) {
  QByteArray b = Short(kModuleMark) + Short(r.Metadata().SemnaturaInceput());
  for (const Segment& s : segments) b += s.Bytes;
  return b + Short(r.Metadata().SemnaturaSfarsit());
}

// A helper that reads through the link but offers no reader of its own:
// every signature and value through the helper's calls.
class PrinApeluri final : public TGenericReadHelper {
 public:
  explicit PrinApeluri(TReader& r) : link_(r) {}
  AnsiString ReadSig() override { return link_.ReadSig(); }
  std::string_view ReadSigView() override { return link_.ReadSigView(); }
  int32_t ReadInteger() override { return link_.ReadInteger(); }
  int64_t ReadInt64() override { return link_.ReadInt64(); }
  bool ReadBoolean() override { return link_.ReadBoolean(); }
  AnsiString ReadString() override { return link_.ReadString(); }
  TDateTime ReadTDateTime() override { return link_.ReadTDateTime(); }

 private:
  // Held as a member and not as a base, so nothing the link offers beyond the seven calls above
  // reaches ReadFromStream.
  TGenericReadHelper_Link link_;
};

// What one road of reading left: the error's text (empty when none) and
// the record as it then stood, written again.
struct Citit {
  std::string Eroare;
  QByteArray Inregistrare;
};

// The three roads differ in what lies between the bytes and the record: a reader over the whole
// array, a reader fed by a device in small pieces, and a reader over the array that is hidden
// behind PrinApeluri.
enum class Drum { InMemorie, PrinDispozitiv, PrinApeluri };

// Reads the bytes into a fresh record over the road asked for. An error ends the reading but not
// the function, so the fields set before it can still be compared.
Citit Citeste(const Factory& make, const QByteArray& bytes, Drum drum) {
  auto r = make();
  Citit c;
  try {
    if (drum == Drum::PrinDispozitiv) {
      // With figures this small, a key such as "tangajatv2.retinsomajdincumul.1", 31 bytes long,
      // can't arrive in one piece and has to be put together across several refills.
      testsupport::PipeDevice pipe(bytes, 5);
      TReader in(pipe, 16);
      TGenericReadHelper_Link h(in);
      r->ReadFromStream(h);
    } else {
      TReader in(bytes.constData(), bytes.size());
      if (drum == Drum::InMemorie) {
        TGenericReadHelper_Link h(in);
        r->ReadFromStream(h);
      } else {
        PrinApeluri h(in);
        r->ReadFromStream(h);
      }
    }
  } catch (const platform::Exception& e) {
    c.Eroare = e.what();
  }
  // Stands after the catch so that both outcomes leave a record to compare, whole or broken off.
  c.Inregistrare = Tagged(*r);
  return c;
}

}  // namespace

// Every record class, its declared fields written in another order, some
// missing, some twice (the later value from another record) and a key the
// class does not have: each reads as setting every field met by its name
// would, and the key read from the description's order is never taken for
// another one. Read whole in memory, through a device a few bytes at a
// time and through the helper's calls alone, each road gives the same
// record; a key no field has and every cut of the bytes give the same
// error and keep the same fields read before it.
TEST(Records, KeysInAnyOrderMissingOrRepeatedReadAsByTheirNames) {
  // A fixed seed, together with the sorted order of the classes, gives the same shuffles on each
  // run, so a failure can be repeated. One generator serves the whole loop, so a new class changes
  // the shuffles of those after it.
  std::mt19937 aleator(75);
  for (const auto& [cls, make] : Factories()) {
    SCOPED_TRACE(cls);
    auto a = make();
    auto b = make();
    FillEveryField(*a, 3);
    // Another seed than above, so an integer field differs between the two records by 8 * 1009 =
    // 8072 and it shows whose value won.
    FillEveryField(*b, 11);
    const std::vector<Segment> dinA = Segments(*a);
    const std::vector<Segment> dinB = Segments(*b);
    // Makes sure the taking apart found each streamed field. Otherwise the variants below would
    // quietly test less.
    ASSERT_EQ(dinA.size(), a->Metadata().CampuriStream().size());
    ASSERT_EQ(dinB.size(), dinA.size());

    struct Varianta {
      const char* Ce;
      std::vector<Segment> Segmente;
    };
    std::vector<Varianta> variante;
    variante.push_back({"in the description's order", dinA});
    variante.push_back({"reversed", {dinA.rbegin(), dinA.rend()}});
    std::vector<Segment> amestecat = dinA;
    std::shuffle(amestecat.begin(), amestecat.end(), aleator);
    variante.push_back({"shuffled", amestecat});
    std::vector<Segment> lipsa;
    // Leaves out the indexes 1, 4, 7 and so on; those fields must keep the value a fresh record
    // has.
    for (size_t i = 0; i < dinA.size(); ++i)
      if (i % 3 != 1) lipsa.push_back(dinA[i]);
    variante.push_back({"every third missing", lipsa});
    std::vector<Segment> repetat;
    // After each even index i comes the other record's field i + 1, wrapping round at the end.
    // Three fields give A0 B1 A1 A2 B0: field 1 ends with the first record's value, field 0 with
    // the other's. Repeats thus occur both before and after the field's usual place.
    for (size_t i = 0; i < dinA.size(); ++i) {
      repetat.push_back(dinA[i]);
      if (i % 2 == 0) repetat.push_back(dinB[(i + 1) % dinB.size()]);
    }
    variante.push_back({"some twice, the later from another record", repetat});

    for (const Varianta& v : variante) {
      SCOPED_TRACE(v.Ce);
      // By name: each field met takes the value of the record it came from.
      auto asteptat = make();
      // Copies in the order of the segments, so for a repeated field the last one wins, and a
      // field not met keeps its default. This is the outcome the reading has to match.
      for (const Segment& s : v.Segmente) s.Camp->Access.Copy(*asteptat, *s.Din);
      const QByteArray bytes = RecordOf(*a, v.Segmente);
      for (Drum drum : {Drum::InMemorie, Drum::PrinDispozitiv, Drum::PrinApeluri}) {
        SCOPED_TRACE(static_cast<int>(drum));
        const Citit c = Citeste(make, bytes, drum);
        EXPECT_EQ(c.Eroare, "");
        EXPECT_EQ(c.Inregistrare.toHex(), Tagged(*asteptat).toHex());
      }
    }

    // A class that streams no field has no key to put one beside.
    if (amestecat.empty()) continue;
    // A key the class does not have, one byte off the key the description
    // expects next.
    std::vector<Segment> strain = dinA;
    // The middle of the record, so that fields have been read before the strange key and others
    // would still follow it. With a single field this is index 0.
    const size_t la = strain.size() / 2;
    std::string cheie = strain[la].Camp->Key;
    // Only the last letter changes: a key ending in "s1.1" becomes one ending in "s1.2". The
    // length stays the same, so a comparison that stopped short of the last byte would take it for
    // the expected key.
    cheie.back() = cheie.back() == '1' ? '2' : '1';
    // Carries a key and no value, because the reading has to stop at the key.
    const Segment cuCheieStraina{strain[la].Camp, Short(cheie), a.get()};
    strain.insert(strain.begin() + static_cast<std::ptrdiff_t>(la), cuCheieStraina);
    const QByteArray cuStrain = RecordOf(*a, strain);
    const std::string mesaj = "Nu regasesc campul " + cheie + " in " + cls;
    for (Drum drum : {Drum::InMemorie, Drum::PrinDispozitiv, Drum::PrinApeluri})
      EXPECT_EQ(Citeste(make, cuStrain, drum).Eroare, mesaj);

    // Every cut of the bytes: the same error and fields on every road.
    const QByteArray intreg = RecordOf(*a, amestecat);
    // Keeps the work bounded. A record of up to 193 bytes is cut at each length, while one of 970
    // bytes is cut at every tenth. The loop starts with no bytes at all and stays below the full
    // length, so a cut is always a broken record.
    const qsizetype pas = std::max<qsizetype>(1, intreg.size() / 97);
    for (qsizetype n = 0; n < intreg.size(); n += pas) {
      const QByteArray taiat = intreg.left(n);
      // The reading from memory sets the measure, and the other two roads must give the same error
      // text and keep the same fields.
      const Citit inMemorie = Citeste(make, taiat, Drum::InMemorie);
      EXPECT_NE(inMemorie.Eroare, "") << n;
      for (Drum drum : {Drum::PrinDispozitiv, Drum::PrinApeluri}) {
        const Citit c = Citeste(make, taiat, drum);
        EXPECT_EQ(c.Eroare, inMemorie.Eroare) << n;
        EXPECT_EQ(c.Inregistrare.toHex(), inMemorie.Inregistrare.toHex()) << n;
      }
    }
  }
}

// Each value in every form the reader takes for its kind, the plain one its
// writer gives and the others a file may hold (a longer integer form, a
// 64-bit integer, a text as UTF-8, UTF-16 or with a long length, a date as
// days, any tag for a truth value), in the description's order: read whole
// in memory, where the expected fields are read in place, through a device a
// few bytes at a time and through the helper's calls alone, each road gives
// the same record and no error.
TEST(Records, EveryFormOfAValueReadsAlikeOnEveryRoad) {
  // Lays down a tag and then the value with its lowest byte first. The width comes from the type
  // of the argument, so the callers name it: int16_t{300} gives three bytes, the tag, 0x2C and
  // 0x01.
  const auto cu = [](TValueType tag, auto valoare) -> QByteArray {
    QByteArray b(1 + static_cast<qsizetype>(sizeof valoare), '\0');
    b[0] = static_cast<char>(tag);
    qToLittleEndian(valoare, b.data() + 1);
    return b;
  };
  // The short form has one byte for the length, the others four. The length counts bytes and not
  // letters, which matters for the UTF-8 texts.
  const auto text = [&](TValueType tag, const QByteArray& octeti) -> QByteArray {
    return (tag == vaString ? QByteArray(1, static_cast<char>(tag)) + static_cast<char>(octeti.size())
                            : cu(tag, static_cast<int32_t>(octeti.size()))) +
           octeti;
  };
  // Here the length counts 16-bit units. Each unit is laid down through the function above and its
  // tag cut off again, which leaves the two bytes alone.
  const auto utf16 = [&](const QString& t) -> QByteArray {
    QByteArray b = cu(vaWString, static_cast<int32_t>(t.size()));
    for (QChar c : t) b += cu(vaNull, c.unicode()).mid(1);
    return b;
  };
  std::map<ValueType, std::vector<QByteArray>> forme;
  forme[ValueType::Integer] = {cu(vaInt8, int8_t{5}),   cu(vaInt16, int16_t{300}), cu(vaInt32, int32_t{70000}),
                               cu(vaInt32, int32_t{7}), cu(vaInt16, int16_t{-2}),  cu(vaInt8, int8_t{-128})};
  // A 64-bit field takes the same six integer forms and two wide ones besides, 8 in all, which
  // makes this the longest list.
  forme[ValueType::Int64] = forme[ValueType::Integer];
  forme[ValueType::Int64].push_back(cu(vaInt64, int64_t{1} << 40));
  forme[ValueType::Int64].push_back(cu(vaInt64, int64_t{9}));
  forme[ValueType::String] = {text(vaString, "Ana"),     text(vaString, ""),
                              text(vaLString, "Maria"),  text(vaUTF8String, QStringLiteral("Ştefănescu").toUtf8()),
                              text(vaUTF8String, "Ion"), utf16(QStringLiteral("Ţară"))};
  forme[ValueType::Boolean] = {QByteArray(1, vaTrue), QByteArray(1, vaFalse), QByteArray(1, vaNull),
                               QByteArray(1, vaNil)};
  double zi = 39722.5;
  uint64_t biti;
  // Copies the bits of the double into an integer of the same size, so the date goes through the
  // same function as the integers. A cast between the pointers would break the aliasing rules.
  std::memcpy(&biti, &zi, sizeof biti);
  forme[ValueType::TDateTime] = {cu(vaDate, biti), cu(vaInt8, int8_t{40}), cu(vaInt32, int32_t{40000}),
                                 cu(vaInt64, int64_t{39000})};
  for (const auto& [cls, make] : Factories()) {
    SCOPED_TRACE(cls);
    auto a = make();
    FillEveryField(*a, 3);
    const std::vector<Segment> scrise = Segments(*a);
    // Eight rounds match the longest list. As a field's form is chosen by (i + varianta) modulo
    // the length of its list, each field meets each form of its kind at least once.
    for (size_t varianta = 0; varianta < 8; ++varianta) {
      SCOPED_TRACE(varianta);
      std::vector<Segment> segmente;
      for (size_t i = 0; i < scrise.size(); ++i) {
        const auto f = forme.find(scrise[i].Camp->ValoareStream);
        // Enumerations and sets have no entry in the map and keep the bytes the writer gave them.
        if (f == forme.end()) {
          segmente.push_back(scrise[i]);
          continue;
        }
        const QByteArray& forma = f->second[(i + varianta) % f->second.size()];
        segmente.push_back({scrise[i].Camp, Short(scrise[i].Camp->Key) + forma, a.get()});
      }
      const QByteArray bytes = RecordOf(*a, segmente);
      // The record read from memory is the measure for the other two roads, and it must have been
      // read without an error.
      const Citit inMemorie = Citeste(make, bytes, Drum::InMemorie);
      EXPECT_EQ(inMemorie.Eroare, "");
      for (Drum drum : {Drum::PrinDispozitiv, Drum::PrinApeluri}) {
        SCOPED_TRACE(static_cast<int>(drum));
        const Citit c = Citeste(make, bytes, drum);
        EXPECT_EQ(c.Eroare, inMemorie.Eroare);
        EXPECT_EQ(c.Inregistrare.toHex(), inMemorie.Inregistrare.toHex());
      }
    }
  }
}

// The reader matches each key with the bytes of its plan, before it reaches
// the field: for every class, and for a description of names the short text
// form cannot carry (past 255 bytes, outside ASCII), the plan holds every
// streamed field in writing order, each with exactly the key bytes the
// writer writes (none where it writes the key otherwise, which is then
// found by its name), all of them in one block one after the other.
TEST(Records, TheReadersPlanHoldsEveryStreamedKeyInWritingOrderInOneBlock) {
  // A description made by hand, with no record class behind it. The fields are added first and
  // Completeaza closes the description before its plan is asked for. A name the short form can
  // carry stands on either side of the two it can't.
  TGenericKytData numeLungi("TNumeLungi");
  numeLungi.AdaugaCamp("Scurt", 1, -1, TipInteger());
  numeLungi.AdaugaCamp(std::string(300, 'L'), 1, -1, TipString());
  // The letter stands last in the literal, since a hex escape would draw any hex digits after it
  // into itself.
  numeLungi.AdaugaCamp("Zile\xBA", 1, -1, TipInteger());  // a code page letter
  numeLungi.AdaugaCamp("Ultimul", 1, -1, TipBoolean());
  numeLungi.Completeaza();
  std::vector<std::pair<std::string, const TGenericKytData*>> descrieri = {{"TNumeLungi", &numeLungi}};
  // Keeps the records alive while the list above points to their metadata.
  std::vector<std::unique_ptr<TImpObiectGeneric>> inregistrari;
  for (const auto& [cls, make] : Factories()) {
    inregistrari.push_back(make());
    descrieri.emplace_back(cls, &inregistrari.back()->Metadata());
  }
  int faraOcteti = 0;
  for (const auto& [cls, md] : descrieri) {
    SCOPED_TRACE(cls);
    const auto& plan = md->PlanCitire();
    const auto& campuri = md->CampuriStream();
    ASSERT_EQ(plan.size(), campuri.size());
    for (size_t i = 0; i < plan.size(); ++i) {
      SCOPED_TRACE(campuri[i]->Key);
      EXPECT_EQ(plan[i].Camp, campuri[i]);
      // The plan gives a place and a length, with no closing zero to rely on, so the key must be
      // taken by its length.
      const std::string_view cheie(plan[i].Cheie, plan[i].Lungime);
      EXPECT_EQ(cheie, std::string_view(campuri[i]->KeyScris));
      if (campuri[i]->KeyScris.empty()) {
        ++faraOcteti;
      } else {
        // What the writer writes for the key: the short text form.
        QBuffer scris;
        scris.open(QIODevice::WriteOnly);
        {
          TWriter w(scris);
          w.WriteString(campuri[i]->Key);
          w.FlushBuffer();
        }
        EXPECT_EQ(cheie, std::string_view(scris.data().constData(), static_cast<size_t>(scris.data().size())));
      }
      if (i > 0) {
        // An entry without bytes has length 0, so the next one starts at the same address. In the
        // description made by hand the first key takes 20 bytes, 18 letters behind a tag and a
        // length, and the places are 0, 20, 20, 20.
        EXPECT_EQ(plan[i].Cheie, plan[i - 1].Cheie + plan[i - 1].Lungime);
      }
    }
  }
  // The long and the non-ASCII names.
  EXPECT_EQ(faraOcteti, 2);
}

}  // namespace records_test
