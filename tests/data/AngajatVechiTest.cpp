/*
 * Builds employee records byte by byte in the layouts 0 to 48 and checks what the current reader
 * makes of them. A test picks a version and a few varying values in a Vechi, AngajatVechi writes
 * the matching bytes, and Citeste reads them back into a TAngajat whose fields are then compared.
 * Each test first creates a StatDeTest, which keeps a statement registered while the records are
 * read; one test also changes that statement's configuration to move a default. The values written
 * mostly differ from the defaults, so a field taken from the stream can be told from one filled in
 * by the reader.
 */
#include <gtest/gtest.h>

#include "AngajatTestSupport.h"
#include "data/Configurare.h"

using namespace data;
using namespace monthtest;

namespace {

struct Vechi {
  // Layout version, 0 to 48; it is the first integer of the record and decides which of the later
  // fields are written.
  int v = 0;
  bool sot = false;
  // The outer blanks and the two words are deliberate: the reader is expected to trim the text and
  // split it into "Munte" and "Ion".
  const char* numeSot = "  Munte Ion ";
  TStareDeSanatate stareSot = ssNormal;
  // Reaches the stream only from version 3 on.
  bool maternitate = false;
  bool impozitatAici = true;
};

// An employee record of an older layout, with recognisable values.
QByteArray AngajatVechi(const Vechi& o) {
  // The fields carry no names or tags, so the order and width of these writes are the layout
  // itself. Moving one shifts whatever is read after it.
  return Written([&](TWriter& w) {
    const int v = o.v;
    w.WriteInteger(v);
    // These three values differ from the ones the older layout writes further down (7, "c1" and
    // 8), which shows which of the two parts wins.
    if (v == 48) {
      TAngajatV2 r(0);
      r.SetModIncadrareBaza1(9);
      r.SetCod11("din-tag");
      r.SetNrOreReferinta1(77);
      TGenericWriteHelper_StreamLink h(w);
      r.WriteToStream(h);
    }
    w.WriteInteger(ssInvalidDOI);
    for (bool b : {true, false, false, true}) w.WriteBoolean(b);
    w.WriteWideString("Popescu");
    w.WriteWideString("Ana");
    for (int i = 0; i < 13; ++i) w.WriteChar('1');
    w.WriteBoolean(o.impozitatAici);
    w.WriteInteger(1);  // one obsolete entry
    w.WriteInteger(1);
    w.WriteInteger(2);
    for (int i = 0; i < 13; ++i) w.WriteString("x");
    w.WriteWideString("y");
    w.WriteInteger(3);
    w.WriteInteger(1);  // one older dependant
    TPersoanaInIntretinere copil;
    // A name of one word: the reader is expected to use it as both surname and first name.
    copil.Inregistrare()->SetNumeSiPrenume1("Copil");
    copil.SaveToWriter(w);
    w.WriteBoolean(o.sot);
    // The spouse's record is present only when the flag before it is true.
    if (o.sot) {
      TPersoanaInIntretinere s;
      s.Inregistrare()->SetNumeSiPrenume1(o.numeSot);
      s.Inregistrare()->SetStare1(o.stareSot);
      s.Inregistrare()->SetCNP1("2222222222222");
      s.SaveToWriter(w);
    }
    w.WriteInteger(5);  // GradDidactic
    w.WriteInteger(tiNondidactica);
    TIncadrareNondidactica n(0);
    n.Inregistrare()->SetNumeFunctie1("Secretar");
    n.SaveToWriter(w);
    TCalculVechime(0).SaveToWriter(w);
    // From here on each condition adds what its version appended, so a record of version v holds
    // the blocks of the lower versions too. Versions 29 and 44 add nothing.
    if (v >= 1) {
      w.WriteInteger(1);
      w.WriteString("Sindicat");
    }
    if (v >= 2) w.WriteBoolean(false), w.WriteBoolean(true);
    if (v >= 3) w.WriteBoolean(o.maternitate), w.WriteBoolean(true);
    if (v >= 4) w.WriteBoolean(true), w.WriteBoolean(false), w.WriteBoolean(true);
    // The blanks around the texts are expected to be gone after reading.
    if (v >= 5) w.WriteString("  norma "), w.WriteString(" spec");
    if (v >= 6) w.WriteString(" titular ");
    if (v >= 7)
      for (int i = 0; i < 11; ++i) w.WriteString("a" + std::to_string(i));
    if (v >= 8) {
      w.WriteInteger(1);
      TPersoanaInIntretinere2V2 p(0);
      p.SetNume1("Nou");
      p.LegacySave(w);
    }
    if (v >= 9) w.WriteBoolean(true);
    // The only block with an upper limit: versions 46 to 48 no longer hold it, so nine integers
    // written there would be taken for the fields that follow.
    if (v >= 10 && v <= 45) {
      // An empty tax-sheet section.
      for (int i = 0; i < 9; ++i) w.WriteInteger(0);
    }
    if (v >= 11) {
      w.WriteBoolean(true);
      TOverrideList l;
      l.SeteazaValoare(1, "X", 5, "C");
      l.SaveToWriter(w);
    }
    if (v >= 12) w.WriteInt64(1234), w.WriteInteger(8);
    if (v >= 13) w.WriteBoolean(true), w.WriteInteger(2), w.WriteBoolean(false), w.WriteInteger(3);
    if (v >= 14) w.WriteInteger(4);
    if (v >= 15)
      for (int x : {10, 11, 12, 13}) w.WriteInteger(x);
    if (v >= 16) w.WriteBoolean(true);
    // Five sevens that versions 17 to 29 hold but the reader must not keep: the modes checked
    // below become 7 only from version 30.
    if (v >= 17)
      for (int x : {7, 7, 7, 7, 7}) w.WriteInteger(x);
    if (v >= 18) w.WriteInteger(1);
    if (v >= 19) w.WriteBoolean(true), w.WriteBoolean(true);
    if (v >= 20) w.WriteInteger(2);
    if (v >= 21) {
      w.WriteBoolean(true), w.WriteBoolean(true);
      for (const char* t : {"B1", "B2", "N1", "N2", "R1"}) w.WriteString(t);
    }
    if (v >= 22) w.WriteBoolean(false);
    if (v >= 23) w.WriteBoolean(false), w.WriteBoolean(false);
    if (v >= 24) w.WriteBoolean(false), w.WriteBoolean(true), w.WriteBoolean(true);
    if (v >= 25) w.WriteBoolean(false);
    if (v >= 26) w.WriteInteger(6);
    if (v >= 27) w.WriteString("c1"), w.WriteString("c2");
    if (v >= 28) w.WriteBoolean(false);
    if (v >= 30) {
      w.WriteBoolean(true), w.WriteDate(39000), w.WriteBoolean(true), w.WriteString("RO1");
      w.WriteBoolean(false), w.WriteDate(39001), w.WriteInteger(1);
    }
    if (v >= 31) w.WriteBoolean(false);
    if (v >= 32)
      for (int i = 0; i < 13; ++i) w.WriteInteger(i + 1);
    if (v >= 33) w.WriteBoolean(true);
    if (v >= 34)
      for (int i = 0; i < 7; ++i) w.WriteBoolean(i % 2 == 0);
    if (v >= 35) w.WriteBoolean(true);
    if (v >= 36) w.WriteBoolean(true);
    if (v >= 37) w.WriteInteger(85);
    if (v >= 38)
      for (int x : {75, 100, 3000}) w.WriteInteger(x);
    if (v >= 39) w.WriteInteger(39), w.WriteInteger(40);
    if (v >= 40) w.WriteInteger(1);
    if (v >= 41) w.WriteInteger(2);
    if (v >= 42) w.WriteBoolean(true), w.WriteInteger(3);
    if (v >= 43) w.WriteInteger(4);
    if (v >= 45) w.WriteInteger(30);
    // Larger than 32 bits can hold, so a value cut short on the way would show.
    if (v >= 47) w.WriteInteger(6), w.WriteInt64(5000000000LL);
  });
}

// Reads one record and returns the employee. The end-of-stream check catches a block the reader
// skips or reads too short, even when no field comparison would notice it; the failure is not
// fatal, so the employee is still returned.
std::unique_ptr<TAngajat> Citeste(const Vechi& o) {
  const QByteArray b = AngajatVechi(o);
  return ReadFrom(b, [&](TReader& r) {
    auto a = TAngajat::CreateFromReader(r, 0);
    EXPECT_TRUE(r.EndOfStream()) << "version " << o.v;
    return a;
  });
}

}  // namespace

// Every older version reads to the end of its record.
TEST(AngajatVechi, EveryVersionReadsWhole) {
  StatDeTest s;
  // 48 is the last version of the older layout; saving an employee now gives version 49.
  for (int v = 0; v <= 48; ++v) {
    auto a = Citeste({.v = v});
    const auto& r = *a->Inregistrare();
    EXPECT_EQ(r.GetNume1(), "Popescu") << v;
    EXPECT_EQ(r.GetStare1(), ssInvalidDOI);
    EXPECT_TRUE(r.GetVenituri1().Contains(svAlteVenituri));
    EXPECT_FALSE(r.GetVenituri1().Contains(svActivitatiIndependente));
    EXPECT_EQ(a->GetFunctiaNondidacticaBaza()->NumeFunctie(), "Secretar");
    EXPECT_EQ(a->NumarPersoaneInIntretinere(), 1);
    EXPECT_EQ(a->ListaRetineri.size(), v >= 1 ? 1u : 0u);
    // A text missing from the record reads as a run of blanks, not as an empty string.
    EXPECT_EQ(r.GetTitular1(), v >= 6 ? "titular" : AnsiString(12, ' ')) << v;
    EXPECT_EQ(r.GetContinutulNormei1(), v >= 5 ? "norma" : AnsiString(17, ' ')) << v;
    EXPECT_EQ(r.GetNuApareInStatulDeFunctiuni1(), v >= 9) << v;
    EXPECT_EQ(a->ListaDiferente().Count(), v >= 11 ? 1 : 0) << v;
    EXPECT_EQ(r.GetNrOreReferinta1(), v >= 12 ? 8 : 1) << v;
    EXPECT_EQ(r.GetSporuri21(), v >= 13 ? 3 : 1) << v;
    EXPECT_EQ(r.GetImpozitezPlataCuOra1(), v >= 16) << v;
    EXPECT_EQ(r.GetNrOreRaportSporSpecial1(), v >= 15 ? 10 : 0) << v;
    // Before version 30 the five modes are always 0, 0, 4, 4, 2.
    EXPECT_EQ(r.GetModIncadrareBaza1(), v >= 30 ? 7 : 0) << v;
    EXPECT_EQ(r.GetModIncadrarePCO11(), v >= 30 ? 7 : 4) << v;
    EXPECT_EQ(r.GetAS21(), v >= 24) << v;
    EXPECT_EQ(r.GetProcentPrima1(), v >= 43 ? 4 : 2) << v;
    EXPECT_EQ(r.GetProcentSporNoapte1(), v >= 45 ? 30 : 25) << v;
    EXPECT_EQ(r.GetPrimaDeVacanta1(), v >= 47 ? 5000000000LL : 0) << v;
    // Before version 28 the record has no value of its own for this, so it must follow another
    // field of the same employee.
    EXPECT_EQ(r.GetNuRetinSomajAngajator1(), v >= 28 ? false : r.GetFara1procent1()) << v;
    // Both cases give 1 for different reasons: up to version 7 the entry is made from the older
    // dependant, while from version 8 the record also holds a list of one, and the two must not
    // add up to 2.
    EXPECT_EQ(r.GetListaPersoaneIntretinute1()->Count(), v >= 8 ? 1 : 1) << v;
  }
}

// Uses version 7, the last one without a dependants' list of its own, so the list has to be built
// from the spouse and the older dependant. The spouse comes first, with degree 0, and the older
// dependant gets degree 8.
TEST(AngajatVechi, SpouseAndOlderDependantsBecomeDependants) {
  StatDeTest s;
  auto a = Citeste({.v = 7, .sot = true, .stareSot = ssInvalidUNU});
  auto* l = a->Inregistrare()->GetListaPersoaneIntretinute1();
  ASSERT_EQ(l->Count(), 2);
  EXPECT_EQ(l->GetElem(0)->GetNume1(), "Munte");
  EXPECT_EQ(l->GetElem(0)->GetPrenume1(), "Ion");
  EXPECT_EQ(l->GetElem(0)->GetGradRudenie1(), 0);
  EXPECT_EQ(l->GetElem(0)->GetFactor1(), -1);
  EXPECT_EQ(l->GetElem(0)->GetStareSanatate1(), 2);
  EXPECT_EQ(l->GetElem(0)->GetCNP1(), "2222222222222");
  EXPECT_EQ(l->GetElem(1)->GetNume1(), "Copil");
  EXPECT_EQ(l->GetElem(1)->GetPrenume1(), "Copil");
  EXPECT_EQ(l->GetElem(1)->GetGradRudenie1(), 8);
  // Moving the spouse into the list must not lose the separate access to the spouse.
  EXPECT_NE(a->SotInIntretinere(), nullptr);
  auto b = Citeste({.v = 7, .sot = true, .numeSot = "Ion"});
  EXPECT_EQ(b->Inregistrare()->GetListaPersoaneIntretinute1()->GetElem(0)->GetPrenume1(), "Ion");
}

// Version 21 is the last without a stored value for this field. The default is then true when
// either the record's maternity flag or the configuration's setting is true, and false when
// neither is.
TEST(AngajatVechi, DefaultsThatDependOnOtherFields) {
  StatDeTest s;
  EXPECT_TRUE(Citeste({.v = 21, .maternitate = true})->Inregistrare()->GetConcediuCopilMicCompensat1());
  EXPECT_FALSE(Citeste({.v = 21})->Inregistrare()->GetConcediuCopilMicCompensat1());
  // Stays set for the rest of the test, so the version 22 record below has both sources of the
  // default on and still reads false, the value it stores.
  s.stat->Configurare()->Inregistrare()->SetImplicit2aniCompensat1(true);
  EXPECT_TRUE(Citeste({.v = 21})->Inregistrare()->GetConcediuCopilMicCompensat1());
  EXPECT_FALSE(Citeste({.v = 22, .maternitate = true})->Inregistrare()->GetConcediuCopilMicCompensat1());
}

// Version 48 reads the tagged record first; the older layout overwrites it.
TEST(AngajatVechi, Version48TaggedRecordThenOlderLayout) {
  StatDeTest s;
  auto a = Citeste({.v = 48});
  EXPECT_EQ(a->Inregistrare()->GetCod11(), "c1");
  EXPECT_EQ(a->Inregistrare()->GetModIncadrareBaza1(), 7);
  EXPECT_EQ(a->Inregistrare()->GetNrOreReferinta1(), 8);
  // Written again it is a version-49 record that reads back the same.
  const QByteArray b49 = Written([&](TWriter& w) { a->SaveToWriter(w); });
  // Comparing the bytes of a second save covers all that is written, without listing the fields.
  auto c = ReadFrom(b49, [](TReader& r) { return TAngajat::CreateFromReader(r, 0); });
  EXPECT_EQ(Written([&](TWriter& w) { c->SaveToWriter(w); }), b49);
}
