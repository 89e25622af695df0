/*
 * Checks how bonuses, their calculation variants and deductions are laid out as tagged values, and
 * how older layouts are converted while being read. Small helpers assemble the input by hand, the
 * readers turn it into objects, and getters or a second write show what came out. The hand-made
 * byte strings are the reference for the versions they describe, so a change to a writer needs a
 * new layout beside them rather than an edit of the old strings. The remaining tests cover list
 * slots, lookup by name, replacement and the defaults of new objects.
 */
#include <gtest/gtest.h>

#include <limits>

#include "FakeStatement.h"
#include "data/Sporuri.h"
#include "platform/Exceptions.h"

namespace sporuri_test {

using namespace data;
using namespace configtest;

// Named here, not only through the directives above: another source of a
// unity batch may bring a name of the same spelling into view.
using configtest::Written;

namespace {

// Goes through the real writer, so the width of the stored integer is whatever WriteInteger picks.
// Comparisons built from this pin the order and values of fields, not the integer encoding itself.
QByteArray Int(int32_t v) {
  return Written([&](TWriter& w) { w.WriteInteger(v); });
}
QByteArray I64(int64_t v) {
  return Written([&](TWriter& w) { w.WriteInt64(v); });
}
// Built from the raw tag byte, 9 for true and 8 for false, with no data after it, so comparisons
// with this also pin the writer's boolean encoding.
QByteArray Bool(bool b) { return Bytes({b ? 9 : 8}); }

// The percent base part: version 1, name, included bonuses, 0, base, mode.
QByteArray BazaProcent(const char* nume, int baza, int mod) {
  // What follows depends on the variant: a bare percent for tag 1, a row count and rows for tag 2,
  // and an extra integer ahead of those for tags 1001 and 1002.
  return Int(1) + Str(nume) + Str("") + Int(0) + Int(baza) + Int(mod);
}

std::unique_ptr<TSpor> ReadSpor(const QByteArray& bytes) {
  return ReadAll(bytes, [](TReader& r) { return TSpor::CreateFromReader(r); });
}

// A bonus of the given version with no variants: the fields after the name
// are given by the caller.
QByteArray SporVechi(int version, int categorie, const QByteArray& tail) {
  QByteArray b = Int(version) + Int(categorie) + I64(0) + Bool(false);
  // Category 0 stores its variant count, here zero, between the boolean and the name. Categories 1
  // and 2 have no such field, and adding it for them would shift what the reader takes as the
  // name.
  if (categorie == 0) b += Int(0);
  return b + Str("Spor") + tail;
}

}  // namespace

TEST(Sporuri, PackedIntervalLimits) {
  TMetodaCalculSporProcentLista m;
  m.SetNumarRinduri(2);
  // One 64-bit number holds both limits: upper * 10000000 + lower * 100 + two spare digits. Here
  // 480 and 421 give 4800000000 + 42100 = 4800042100, which is already too large for 32 bits. The
  // upper limit is set first, so SetDeLa has to leave it intact.
  m.SetPinaLa(1, 480);
  m.SetDeLa(1, 421);
  EXPECT_EQ(m.Intervale[1], 4800042100);
  EXPECT_EQ(m.GetDeLa(1), 421);
  EXPECT_EQ(m.GetPinaLa(1), 480);
  // The two spare digits are kept by both setters.
  m.Intervale[0] = 37;
  // The opposite order from row 1, so SetPinaLa must keep the lower limit: 9 * 10000000 + 5 * 100
  // + 37 = 90000537.
  m.SetDeLa(0, 5);
  m.SetPinaLa(0, 9);
  EXPECT_EQ(m.Intervale[0], 90000537);
  EXPECT_THROW(m.GetDeLa(2), platform::EListError);
  // Index 2 raised an error while there were two rows; after growing, the same index is valid and
  // the new row starts at zero.
  m.SetNumarRinduri(3);
  EXPECT_EQ(m.GetPinaLa(2), 0);
  EXPECT_EQ(m.GetProcent(2), 0);
}

TEST(Sporuri, VariantsWriteAndRead) {
  // A fixed amount: tag 0, base part, 1, the amount.
  TMetodaCalculSporValoareSimpla fix(250);
  fix.Inregistrare()->SetNumeMetoda1("Fix");
  fix.ListaSporuriIncluse = {"Spor vechime", "Stres"};
  // The included bonuses are stored as one comma-separated string, in which a name containing a
  // space is put in quotes and a single word is not.
  const QByteArray fixBytes = Int(0) + Int(1) + Str("Fix") + Str("\"Spor vechime\",Stres") + Int(1) + I64(250);
  // Compared as hex text so that a mismatch prints readable bytes.
  EXPECT_EQ(Written([&](TWriter& w) { fix.SaveToWriter(w); }).toHex(' '), fixBytes.toHex(' '));

  // An older percent (tag 1) storing 15 reads as 150000 and is written as tag 1001.
  const QByteArray old = BazaProcent("P", 2, 1) + Int(15);
  // The tag is passed as an argument, not read from the stream, so the input starts at the base
  // part. SaveToWriter does write the tag, which is why the expected output below begins with
  // 1001.
  auto p = ReadAll(old, [](TReader& r) { return TMetodaCalculSpor::CitesteVarianta(1, r); });
  auto* procent = dynamic_cast<TMetodaCalculSporProcent*>(p.get());
  ASSERT_NE(procent, nullptr);
  EXPECT_EQ(procent->InregistrareProcent()->GetProcent1(), 150000);
  EXPECT_EQ(procent->InregistrareBaza()->GetBazaDeCalcul1(), bcTotalSalariiDeBaza);
  EXPECT_EQ(procent->InregistrareBaza()->GetModDeCalcul1(), mcLaNormaCumulata);
  EXPECT_EQ(Written([&](TWriter& w) { p->SaveToWriter(w); }),
            Int(1001) + BazaProcent("P", 2, 1) + Int(0) + Int(150000));

  // An older table (tag 2): whole percents x 10000.
  const QByteArray oldTable =
      BazaProcent("T", 0, 0) + Int(2) + Int(0) + Int(24) + Int(10) + Int(25) + Int(72) + Int(15);
  auto t = ReadAll(oldTable, [](TReader& r) { return TMetodaCalculSpor::CitesteVarianta(2, r); });
  auto* tabel = dynamic_cast<TMetodaCalculSporProcentLista*>(t.get());
  ASSERT_NE(tabel, nullptr);
  EXPECT_EQ(tabel->GetProcent(1), 150000);
  EXPECT_EQ(tabel->GetDeLa(1), 25);
  EXPECT_EQ(Written([&](TWriter& w) { t->SaveToWriter(w); }), Int(1002) + BazaProcent("T", 0, 0) + Int(1) + Int(2) +
                                                                  Int(0) + Int(24) + Int(100000) + Int(25) + Int(72) +
                                                                  Int(150000));

  // A base part of version 0 has no included bonuses.
  const QByteArray v0 = Int(0) + Str("V") + Int(1) + I64(5);
  auto f = ReadAll(v0, [](TReader& r) { return TMetodaCalculSpor::CitesteVarianta(0, r); });
  EXPECT_TRUE(f->ListaSporuriIncluse.empty());
  EXPECT_EQ(f->Inregistrare()->GetNumeMetoda1(), "V");

  // The message is checked as well as the type, which EXPECT_THROW alone cannot do.
  try {
    ReadAll(
        v0, [](TReader& r) { return TMetodaCalculSpor::CitesteVarianta(3, r); }, false);
    FAIL();
  } catch (const platform::Exception& e) {
    EXPECT_EQ(e.Message(), "Nu stiu citi acest tip de spor");
  }
}

TEST(Sporuri, ResetOfIntervalLimits) {
  auto table = [](int rows) {
    // The 0 after the base part is what sets this apart from the current table layout, which
    // writes 1 there. With 0 the stored limits are replaced on reading.
    QByteArray b = BazaProcent("Stres", 0, 0) + Int(0) + Int(rows);
    // The stored limits 1 and 2 match no expected row, so a limit left unreplaced is noticed. The
    // percents differ by row because they must survive the reset.
    for (int r = 0; r < rows; ++r) b += Int(1) + Int(2) + Int(10000 * (r + 1));
    return b;
  };
  MessageRecorder messages;
  auto m = ReadAll(table(11), [](TReader& r) { return TMetodaCalculSpor::CitesteVarianta(1002, r); });
  auto* t = static_cast<TMetodaCalculSporProcentLista*>(m.get());
  // The intervals leave no gap: each lower limit is the previous upper limit plus one, as in 24
  // and 25.
  const int expected[11][2] = {{0, 24},    {25, 72},   {73, 120},  {121, 168}, {169, 216},  {217, 264},
                               {265, 300}, {301, 360}, {361, 420}, {421, 480}, {481, 99999}};
  for (int r = 0; r < 11; ++r) {
    EXPECT_EQ(t->GetDeLa(r), expected[r][0]) << r;
    EXPECT_EQ(t->GetPinaLa(r), expected[r][1]) << r;
    EXPECT_EQ(t->GetProcent(r), 10000 * (r + 1));
  }
  // The recorder collects across reads, so finding it empty here ties the single message counted
  // further down to the six-row table.
  EXPECT_TRUE(messages.shown.isEmpty());

  m = ReadAll(table(6), [](TReader& r) { return TMetodaCalculSpor::CitesteVarianta(1002, r); });
  // Assigning to m destroyed the previous table, so t must be fetched again before use.
  t = static_cast<TMetodaCalculSporProcentLista*>(m.get());
  ASSERT_EQ(t->NumarRinduri(), 6);
  for (int r = 0; r < 6; ++r) {
    EXPECT_EQ(t->GetDeLa(r), expected[r][0]);
    EXPECT_EQ(t->GetPinaLa(r), expected[r][1]);
  }
  ASSERT_EQ(messages.shown.size(), 1);
  EXPECT_TRUE(messages.shown[0].endsWith(
      "|Nu pot efectua actualizarea automata deoarece acest spor nu are 6 variante (sporul de stres)"));

  m = ReadAll(table(0), [](TReader& r) { return TMetodaCalculSpor::CitesteVarianta(1002, r); });
  EXPECT_EQ(static_cast<TMetodaCalculSporProcentLista*>(m.get())->NumarRinduri(), 0);
}

TEST(Sporuri, BonusVersionsAndDefaults) {
  // Version 2: ContributiiSociale follows SalarDeBaza.
  for (bool salarDeBaza : {true, false}) {
    // The three booleans are the whole tail of version 2. The second one is DupaOreleLucrate, the
    // only value that is true in both rounds of the loop.
    auto s = ReadSpor(SporVechi(2, 0, Bool(salarDeBaza) + Bool(true) + Bool(false)));
    EXPECT_EQ(s->Inregistrare()->GetContributiiSociale1(), salarDeBaza);
    EXPECT_TRUE(s->Inregistrare()->GetDupaOreleLucrate1());
    EXPECT_EQ(s->Inregistrare()->GetClasificareIan20101(), 0);
  }
  // AsimilatClasei -1 becomes 0 below version 7 only.
  const QByteArray upTo6 = Bool(true) + Bool(false) + Bool(false) + Bool(true) + Bool(false) + Bool(false) + Int(-1);
  EXPECT_EQ(ReadSpor(SporVechi(6, 0, upTo6))->Inregistrare()->GetAsimilatClasei1(), 0);
  EXPECT_EQ(ReadSpor(SporVechi(7, 0, upTo6))->Inregistrare()->GetAsimilatClasei1(), -1);
  // Version 0 reads nothing after the name.
  auto v0 = ReadSpor(SporVechi(0, 2, QByteArray()));
  EXPECT_EQ(v0->Inregistrare()->GetCategorieSpor1(), csAnormalValoric);
  // A new bonus starts with SalarDeBaza true, but one read from version 0 ends up with false.
  EXPECT_FALSE(v0->Inregistrare()->GetSalarDeBaza1());

  // A bonus of an abnormal category is written without the variant count.
  TSpor anormal;
  anormal.Inregistrare()->SetCategorieSpor1(csAnormalProcentual);
  anormal.Inregistrare()->SetNumeSpor1("Anormal");
  anormal.Variante.push_back(std::make_unique<TMetodaCalculSporValoareSimpla>(1));
  const QByteArray bytes = Written([&](TWriter& w) { anormal.SaveToWriter(w); });
  // Only the start is compared: current version 13, category 1, the 64-bit value, the boolean,
  // then the name at once. The variant added above is not stored, so reading gives an empty list.
  EXPECT_TRUE(bytes.startsWith(QByteArray(Int(13) + Int(1) + I64(0) + Bool(false) + Str("Anormal"))));
  EXPECT_TRUE(ReadSpor(bytes)->Variante.empty());
}

TEST(Sporuri, BonusListRoundTrip) {
  TListaSporuri lista;
  auto s = std::make_unique<TSpor>();
  s->Inregistrare()->SetNumeSpor1(platform::ToAnsi(QStringLiteral("Spor de vechime ş")));
  // Too large for 32 bits, so a narrower read or write would lose it.
  s->Inregistrare()->SetV1(int64_t{1} << 40);
  s->Inregistrare()->SetAsimilatClasei1(7);
  s->Inregistrare()->SetBooleanByName("UserPco7SeAplicaLa", true);
  s->Inregistrare()->SetBooleanByName("UserPco20SeAplicaLa", true);
  s->Inregistrare()->SetClasificareIan20101(2);
  s->Variante.push_back(std::make_unique<TMetodaCalculSporValoareSimpla>(300));
  auto p = std::make_unique<TMetodaCalculSporProcent>();
  // Percents are kept times 10000, so this is 12.5 and shows that fractions survive.
  p->InregistrareProcent()->SetProcent1(125000);
  s->Variante.push_back(std::move(p));
  auto t = std::make_unique<TMetodaCalculSporProcentLista>();
  t->SetNumarRinduri(2);
  t->SetPinaLa(0, 36);
  t->SetPinaLa(1, 99999);
  t->SetDeLa(1, 37);
  t->SetProcent(1, 50000);
  s->Variante.push_back(std::move(t));
  lista.Add(std::move(s));
  auto second = std::make_unique<TSpor>();
  second->Inregistrare()->SetNumeSpor1("Dirigentie");
  second->Inregistrare()->SetCategorieSpor1(csAnormalValoric);
  lista.Add(std::move(second));

  const QByteArray bytes = Written([&](TWriter& w) { lista.SaveToWriter(w); });
  auto back = ReadAll(bytes, [](TReader& r) {
    auto l = std::make_unique<TListaSporuri>();
    l->LoadFromReader(r);
    return l;
  });
  ASSERT_EQ(back->NumarSporuri(), 2);
  // Writing the loaded list again and comparing bytes also covers stored fields that have no check
  // of their own below.
  EXPECT_EQ(Written([&](TWriter& w) { back->SaveToWriter(w); }), bytes);
  TSpor* v = back->SporDupaNume(platform::ToAnsi(QStringLiteral("Spor de vechime ş")));
  ASSERT_NE(v, nullptr);
  EXPECT_TRUE(v->Inregistrare()->GetUserPco7SeAplicaLa1());
  // The neighbouring flag was never set, so this catches flags stored or read in the wrong
  // position.
  EXPECT_FALSE(v->Inregistrare()->GetUserPco8SeAplicaLa1());
  EXPECT_EQ(v->Variante.size(), 3u);
  EXPECT_EQ(back->SporDupaNume("dirigentie"), nullptr);  // exact match only
  EXPECT_EQ(back->SporDupaNume("Dirigentie"), back->GetSpor(1));

  // SetSpor hands the replaced bonus back.
  auto replaced = back->SetSpor(0, std::make_unique<TSpor>());
  // The returned pointer owns the old bonus, so v is still valid here even though the list no
  // longer holds it.
  EXPECT_EQ(replaced.get(), v);
  EXPECT_THROW(back->SetSpor(2, nullptr), platform::EListError);
}

// A slot outside the list, on either side and far past it, raises the list's
// error naming the index asked; every slot inside gives its own bonus.
TEST(Sporuri, SlotsOutsideTheListRaise) {
  TListaSporuri lista;
  std::vector<TSpor*> puse;
  // Add takes ownership and returns a plain pointer to the stored bonus, which is kept to check
  // identity by slot.
  for (int i = 0; i < 3; ++i) puse.push_back(lista.Add(std::make_unique<TSpor>()));
  for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(lista.GetSpor(i), puse[static_cast<size_t>(i)]);
  // Covers both edges, -1 and 3, and the extremes of the type, where a narrowing or an offset
  // added to the index could wrap into range.
  for (const int32_t i : {-1, 3, 4, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()}) {
    try {
      lista.GetSpor(i);
      // Unlike FAIL, this does not leave the test, so the remaining indexes are still tried.
      ADD_FAILURE() << "slot " << i;
    } catch (const platform::EListError& e) {
      EXPECT_EQ(e.Message(), "List index out of bounds (" + QString::number(i) + ")") << i;
    }
  }
}

TEST(Sporuri, NewBonusDefaults) {
  TSpor s;
  EXPECT_TRUE(s.Inregistrare()->GetSalarDeBaza1());
  EXPECT_TRUE(s.Inregistrare()->GetContributiiSociale1());
  EXPECT_FALSE(s.Inregistrare()->GetDupaOreleLucrate1());
  EXPECT_TRUE(s.Variante.empty());
  TRetinere r;
  EXPECT_EQ(r.Inregistrare()->GetModDeCalcul1(), crValoareFixa);
  EXPECT_TRUE(r.Inregistrare()->GetValoriFixeDistincte1());
  EXPECT_FALSE(r.Inregistrare()->GetProcentAlocatLocal1());
}

TEST(Sporuri, DeductionListLayouts) {
  auto readList = [](const QByteArray& b) {
    return ReadAll(b, [](TReader& r) { return TListaRetineriDB::CreateFromReader(r); });
  };
  TListaRetineriDB empty;
  const QByteArray emptyBytes = Written([&](TWriter& w) { empty.SaveToWriter(w); });
  // An empty list has no value after its count. Zero has no negative form, so the extra integer
  // that follows a negative count is absent.
  EXPECT_EQ(emptyBytes, Bool(true) + Int(0) + Int(0));
  EXPECT_EQ(readList(emptyBytes)->Count(), 0);

  // No leading true, a plain count: no version, no flags.
  auto plain = [](int mod, const char* name) -> QByteArray {
    return Int(mod) + Bool(true) + Bool(false) + I64(1250) + Str(name);
  };
  auto l = readList(Int(2) + plain(3, "CAR") + plain(0, "Sindicat"));
  ASSERT_EQ(l->Count(), 2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(l->GetRetinere(i)->Inregistrare()->GetAsociat1(), 11);
    EXPECT_FALSE(l->GetRetinere(i)->Inregistrare()->GetDedusDinImpozit1());
    EXPECT_FALSE(l->GetRetinere(i)->Inregistrare()->GetDedusDinImpozit_scazut_inainte_de_salar_net1());
  }
  EXPECT_EQ(l->GetRetinere(0)->Inregistrare()->GetNumeleRetinerii1(), "CAR");
  EXPECT_TRUE(l->GetRetinere(0)->Inregistrare()->GetProcentAlocatLocal1());  // no tax flag: kept

  // Version 1 with the tax flag and a percent of the total: never local.
  auto versioned = [](int version, bool dedus) -> QByteArray {
    return Int(version) + Int(3) + Bool(true) + Bool(false) + I64(500) + Str("Rata") + Bool(dedus) + Bool(true) +
           Int(6);
  };
  // The count -3 means three deductions that carry tax flags. The entries vary version and tax
  // flag separately: the local setting is cleared for version 1 with the flag, but kept for
  // version 2 or without the flag.
  l = readList(Bool(true) + Int(0) + Int(-3) + Int(0) + versioned(1, true) + versioned(2, true) + versioned(1, false));
  ASSERT_EQ(l->Count(), 3);
  EXPECT_FALSE(l->GetRetinere(0)->Inregistrare()->GetProcentAlocatLocal1());
  EXPECT_TRUE(l->GetRetinere(1)->Inregistrare()->GetProcentAlocatLocal1());
  EXPECT_TRUE(l->GetRetinere(2)->Inregistrare()->GetProcentAlocatLocal1());
  EXPECT_EQ(l->GetRetinere(1)->Inregistrare()->GetAsociat1(), 6);
  EXPECT_TRUE(l->GetRetinere(1)->Inregistrare()->GetDedusDinImpozit_scazut_inainte_de_salar_net1());

  // Leading true with a plain count: versions without flags; a negative count
  // without the true: flags without versions.
  l = readList(Bool(true) + Int(0) + Int(1) + Int(2) + Int(0) + Bool(false) + Bool(true) + I64(7) + Str("A") + Int(4));
  EXPECT_EQ(l->GetRetinere(0)->Inregistrare()->GetAsociat1(), 4);
  l = readList(Int(-1) + Int(0) + Int(0) + Bool(false) + Bool(true) + I64(7) + Str("B") + Bool(true) + Bool(false));
  EXPECT_TRUE(l->GetRetinere(0)->Inregistrare()->GetDedusDinImpozit1());
  EXPECT_EQ(l->GetRetinere(0)->Inregistrare()->GetAsociat1(), 11);

  // Round trip of the written layout.
  const QByteArray full = Written([&](TWriter& w) { l->SaveToWriter(w); });
  // The entry came from a layout without versions but is written in the current one: leading true,
  // 0, count -1, 0, then entry version 2.
  EXPECT_TRUE(full.startsWith(QByteArray(Bool(true) + Int(0) + Int(-1) + Int(0) + Int(2))));
  EXPECT_EQ(Written([&](TWriter& w) { readList(full)->SaveToWriter(w); }), full);

  auto old = l->SetRetinere(0, std::make_unique<TRetinere>());
  EXPECT_EQ(old->Inregistrare()->GetNumeleRetinerii1(), "B");
}

}  // namespace sporuri_test
