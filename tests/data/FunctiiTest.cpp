/*
 * Checks the list of job functions and the calculation methods they hold: the exact bytes written,
 * what comes back from current, older and damaged entries, and the lookups, moves and copies made
 * in memory. Helpers build known functions, Written turns them into bytes, and ReadSection or
 * ReadOne bring bytes back. A list owns its functions, while its name index is separate state that
 * ActualizeazaIndex must build before a lookup by name. The base hours also need a current
 * statement, which FakeStatement supplies.
 */
#include <gtest/gtest.h>

#include <limits>

#include "FakeStatement.h"
#include "data/Functii.h"
#include "platform/Exceptions.h"

namespace functii_test {

using namespace data;
using namespace configtest;

// Named here, not only through the directives above: another source of a
// unity batch may bring a name of the same spelling into view.
using configtest::Written;

namespace {

// The three methods are, in order, those behind Salar, Norma and OrePlataCuOra. Being constants,
// they ignore seniority and category, so 150000, 18 and 18 come back for whatever arguments a test
// passes.
std::unique_ptr<TFunctieDidactica> Profesor() {
  return std::make_unique<TFunctieDidactica>("Profesor", std::make_unique<TValoareConstanta>(150000),
                                             std::make_unique<TValoareConstanta>(18),
                                             std::make_unique<TValoareConstanta>(18), 1);
}

std::unique_ptr<TFunctieNondidactica> Secretar() {
  auto f = std::make_unique<TFunctieNondidactica>("Secretar", 3);
  f->Grupa = 7;
  f->SalarIncadrare = 1500;
  f->Ore = 8;
  f->Pe = 0;
  return f;
}

// Closed intervals that meet without a gap: 0 to 35 gives 100, 36 to 119 gives 200, 120 to 99999
// gives 300. Tests rely on both sides of a border, such as 35 and 36, so new limits here change
// their expected values.
std::unique_ptr<TMetodaFDeVechime> TreiIntervale() {
  auto m = std::make_unique<TMetodaFDeVechime>(3);
  const int32_t limits[3][2] = {{0, 35}, {36, 119}, {120, 99999}};
  for (int i = 0; i < 3; ++i) {
    m->SetDeLa(i, limits[i][0]);
    m->SetPinaLa(i, limits[i][1]);
    m->SetValoare(i, 100 * (i + 1));
  }
  return m;
}

std::unique_ptr<TListaFunctii> ReadSection(const QByteArray& bytes) {
  return ReadAll(bytes, [](TReader& r) { return TListaFunctii::CreateFromReader(r); });
}

// The bytes 2, 1 announce a section of one entry. The list that owns the function dies when this
// call ends, hence the copy, so what a test gets has also passed through CloneazaFunctie.
std::unique_ptr<TFunctie> ReadOne(const QByteArray& entry) {
  auto lista = ReadSection(Bytes({2, 1}) + entry);
  EXPECT_EQ(lista->NumarFunctii(), 1);
  return CloneazaFunctie(*lista->GetFunctie(0));
}

}  // namespace

TEST(Functii, SecretarSectionBytes) {
  TListaFunctii lista;
  lista.Add(Secretar());
  // After the count come the position tag 208 (D0 00, low byte first), version 4 and the name,
  // then image 3, group 7, salary 1500 (DC 05), Ore 8, Pe 0, RetinCASDinPlataCuOra 0 and
  // IdFunctieStatoct 0. Each number has its type tag before it: 2 for one byte, 3 for two.
  const QByteArray expected =
      Bytes({2, 1, 3, 0xD0, 0, 2, 4}) + Str("Secretar") + Bytes({2, 3, 2, 7, 3, 0xDC, 5, 2, 8, 2, 0, 2, 0, 2, 0});
  EXPECT_EQ(Written([&](TWriter& w) { lista.SaveToWriter(w); }).toHex(' '), expected.toHex(' '));

  auto back = ReadSection(expected);
  ASSERT_EQ(back->NumarFunctii(), 1);
  auto* f = dynamic_cast<TFunctieNondidactica*>(back->GetFunctie(0));
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->Nume, "Secretar");
  EXPECT_EQ(f->Imagine, 3);
  EXPECT_EQ(f->Grupa, 7);
  EXPECT_EQ(f->SalarIncadrare, 1500);
  EXPECT_EQ(f->Ore, 8);
  EXPECT_EQ(f->Pe, 0);
  EXPECT_EQ(f->RetinCASDinPlataCuOra, 0);
  EXPECT_EQ(f->IdFunctieStatoct, 0);
}

TEST(Functii, ProfesorEntryBytes) {
  auto p = Profesor();
  p->Grupa = 1;
  // Position tag 207 marks a didactic entry. A method is its own tag, 100 for a constant, and then
  // its value: 150000 is 0x000249F0 and needs four bytes under type tag 4, while 18 fits in one.
  // The 8 is SalarFortat false; SalarTotal, RetinCASDinPlataCuOra and IdFunctieStatoct follow, all
  // 0.
  const QByteArray expected =
      Bytes({3, 0xCF, 0, 2, 4}) + Str("Profesor") +
      Bytes({2, 1, 2, 1, 2, 0x64, 4, 0xF0, 0x49, 2, 0, 2, 0x64, 2, 0x12, 2, 0x64, 2, 0x12, 8, 2, 0, 2, 0, 2, 0});
  const QByteArray written = Written([&](TWriter& w) { p->SaveToWriter(w); });
  EXPECT_EQ(written.toHex(' '), expected.toHex(' '));

  auto back = ReadOne(expected);
  ASSERT_TRUE(back->EsteDidactica());
  EXPECT_EQ(back->Salar(0, 1), 150000);
  EXPECT_EQ(back->Norma(500, 12), 18);
  EXPECT_EQ(back->OrePlataCuOra(7, 3), 18);
  EXPECT_EQ(Written([&](TWriter& w) { back->SaveToWriter(w); }), expected);
}

TEST(Functii, OlderEntryVersionsGetDefaultsAndGroupMapping) {
  const QByteArray constant = Bytes({2, 0x64, 2, 5});
  // The tail holds the two fields that the version 2 entry carries; without them the reader must
  // supply SalarFortat false and SalarTotal 1498000.
  auto didactic = [&](int version, int group, bool tail) {
    QByteArray e =
        Bytes({3, 0xCF, 0, 2, version}) + Str("Prof") + Bytes({2, 0, 2, group}) + constant + constant + constant;
    if (tail) e += Bytes({9, 3, 0x10, 0x27});  // SalarFortat true, SalarTotal 10000
    return e;
  };
  auto nondidactic = [&](int version, int group, const char* name) {
    QByteArray e = Bytes({3, 0xD0, 0, 2, version}) + Str(name) + Bytes({2, 0, 2, group, 2, 100});
    if (version >= 2) e += Bytes({2, 6, 2, 1});
    return e;
  };
  struct Case {
    QByteArray entry;
    int grupa;
    bool salarFortat;
    int salarTotal;
    int retinCAS;
  };
  const Case cases[] = {
      {didactic(0, 6, false), 17, false, 1498000, 0},  // old group code mapped
      {didactic(0, 7, false), 7, false, 1498000, 0},   // not an old code: kept
      {didactic(1, 6, false), 6, false, 1498000, 0},   // mapped only at version 0
      {didactic(2, 2, true), 2, true, 10000, 0},
  };
  for (const auto& c : cases) {
    auto f = ReadOne(c.entry);
    auto* d = dynamic_cast<TFunctieDidactica*>(f.get());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Grupa, c.grupa);
    EXPECT_EQ(d->SalarFortat, c.salarFortat);
    EXPECT_EQ(d->SalarTotal, c.salarTotal);
    EXPECT_EQ(d->RetinCASDinPlataCuOra, c.retinCAS);
    EXPECT_EQ(d->IdFunctieStatoct, 0);
  }

  struct NCase {
    QByteArray entry;
    int grupa, ore, pe, retinCAS;
  };
  // Unlike didactic entries, which map the group at version 0, these map it at version 1. None of
  // them stores RetinCASDinPlataCuOra, so the reader picks its value from the name, whatever the
  // case of its letters.
  const NCase ncases[] = {
      {nondidactic(1, 2, "Secretar"), 5, 8, 0, 1},        // version 1 maps the group
      {nondidactic(0, 2, "Secretar"), 2, 8, 0, 1},        // version 0 keeps it
      {nondidactic(2, 2, "PROFESOR CUMUL"), 2, 6, 1, 0},  // "prof" in the name: 0
      {nondidactic(2, 2, "Secretar"), 2, 6, 1, 1},
  };
  for (const auto& c : ncases) {
    auto f = ReadOne(c.entry);
    auto* n = dynamic_cast<TFunctieNondidactica*>(f.get());
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->Grupa, c.grupa);
    EXPECT_EQ(n->SalarIncadrare, 100);
    EXPECT_EQ(n->Ore, c.ore);
    EXPECT_EQ(n->Pe, c.pe);
    EXPECT_EQ(n->RetinCASDinPlataCuOra, c.retinCAS);
  }

  // A version above 4 reads like version 4.
  QByteArray v7 = Bytes({3, 0xD0, 0, 2, 7}) + Str("X") + Bytes({2, 0, 2, 0, 2, 1, 2, 8, 2, 1, 2, 2, 2, 9});
  auto f = ReadOne(v7);
  EXPECT_EQ(f->RetinCASDinPlataCuOra, 2);
  EXPECT_EQ(f->IdFunctieStatoct, 9);
}

TEST(Functii, MethodsWriteReadAndValues) {
  auto studii = std::make_unique<TMetodaFDeStudii>();
  for (int c = 1; c <= 12; ++c) studii->SetValoare(c, c * 1000);
  studii->SetValoare(12, int64_t{5000000000});  // beyond 32 bits
  auto vs = std::make_unique<TMetodaFDeVechimeSiStudii>(2);
  vs->SetDeLa(0, 0);
  vs->SetPinaLa(0, 11);
  vs->SetDeLa(1, 12);
  vs->SetPinaLa(1, 500);
  for (int c = 1; c <= 12; ++c) {
    vs->SetValoare(0, c, c);
    vs->SetValoare(1, c, -c * 100);
  }
  auto d = std::make_unique<TFunctieDidactica>("Învăţător", std::move(studii), TreiIntervale(), std::move(vs), 4);
  d->SalarFortat = true;
  d->SalarTotal = 123456789;
  d->RetinCASDinPlataCuOra = 2;
  d->IdFunctieStatoct = 77;
  d->Nume = platform::ToAnsi(QStringLiteral("Învăţător"));

  const QByteArray bytes = Written([&](TWriter& w) { d->SaveToWriter(w); });
  // A name with Romanian letters goes under tag 20 in UTF-8, with a 32-bit length.
  const QByteArray utf8 = QStringLiteral("Învăţător").toUtf8();
  // Nine letters, four of them two bytes long in UTF-8, make 13 bytes, so the tag is followed by
  // 13, 0, 0, 0.
  QByteArray tagged(1, 20);
  tagged.append(Bytes({static_cast<int>(utf8.size()), 0, 0, 0}));
  tagged.append(utf8);
  EXPECT_NE(bytes.indexOf(tagged), -1);

  auto back = ReadOne(Bytes({}) + bytes);
  EXPECT_EQ(back->Nume, d->Nume);
  EXPECT_EQ(back->Salar(0, 12), 5000000000);  // read back as 64-bit
  EXPECT_EQ(back->Salar(0, 3), 3000);
  EXPECT_EQ(back->Norma(36, 1), 200);
  EXPECT_EQ(back->OrePlataCuOra(11, 7), 7);
  EXPECT_EQ(back->OrePlataCuOra(12, 7), -700);
  EXPECT_EQ(Written([&](TWriter& w) { back->SaveToWriter(w); }), bytes);
}

TEST(Functii, IntervalValuesAndBandText) {
  auto m = TreiIntervale();
  struct Case {
    int vechime;
    int64_t valoare;
    const char* text;
  };
  // The limits are in months and the text shows whole years: 35 / 12 is 2 and 36 / 12 is 3, hence
  // "0 -- 2" and then "3 -- 9". The text describes the interval, not the seniority asked, so 20
  // and 35 share it. Outside the intervals the value is 0 and the text "?".
  const Case cases[] = {{0, 100, "0 -- 2"},  {20, 100, "0 -- 2"},  {35, 100, "0 -- 2"},    {36, 200, "3 -- 9"},
                        {40, 200, "3 -- 9"}, {119, 200, "3 -- 9"}, {200, 300, "Peste 10"}, {99999, 300, "Peste 10"},
                        {-1, 0, "?"},        {100000, 0, "?"}};
  for (const auto& c : cases) {
    EXPECT_EQ(m->Valoare(c.vechime, 5), c.valoare) << c.vechime;
    EXPECT_EQ(m->TextInterval(c.vechime), c.text) << c.vechime;
  }
  // Overlapping intervals: the first in stored order wins; the last always
  // shows "Peste" with its own start.
  m->SetDeLa(2, 30);
  // 32 lies both in 0 to 35 and in 30 to 99999. 120 fits only the third interval, whose start
  // gives 30 / 12 = 2.
  EXPECT_EQ(m->Valoare(32, 0), 100);
  EXPECT_EQ(m->TextInterval(120), "Peste 2");
}

TEST(Functii, ImparteLa4TruncatesTowardZeroAndKeepsLimits) {
  auto m = TreiIntervale();
  m->SetValoare(0, 18);
  m->SetValoare(1, 7);
  m->SetValoare(2, -7);
  m->ImparteLa4();
  EXPECT_EQ(m->GetValoare(0), 4);
  EXPECT_EQ(m->GetValoare(1), 1);
  // Rounding down would give -2 here. Only the values are divided; the limits checked next stay as
  // they were.
  EXPECT_EQ(m->GetValoare(2), -1);
  EXPECT_EQ(m->GetDeLa(1), 36);
  EXPECT_EQ(m->GetPinaLa(2), 99999);

  TValoareConstanta c(3);
  c.ImparteLa4();
  EXPECT_EQ(c.Valoare(0, 0), 0);

  TMetodaFDeStudii s;
  s.SetValoare(1, -7);
  s.SetValoare(12, 18);
  s.ImparteLa4();
  EXPECT_EQ(s.Valoare(0, 1), -1);
  EXPECT_EQ(s.Valoare(0, 12), 4);

  TMetodaFDeVechimeSiStudii vs(1);
  vs.SetValoare(0, 6, 7);
  vs.SetPinaLa(0, 10);
  vs.ImparteLa4();
  EXPECT_EQ(vs.GetValoare(0, 6), 1);
  EXPECT_EQ(vs.GetPinaLa(0), 10);
}

TEST(Functii, OutOfRangeCategoriesAndIndexes) {
  TMetodaFDeStudii s;
  // The end categories hold non-zero values, so a category clamped to 1 or 12 would return 11 or
  // 12 instead of 0. Reading with an unknown category gives 0, but setting one raises.
  s.SetValoare(1, 11);
  s.SetValoare(12, 12);
  EXPECT_EQ(s.Valoare(0, 0), 0);
  EXPECT_EQ(s.Valoare(0, 13), 0);
  EXPECT_EQ(s.Valoare(0, -5), 0);
  EXPECT_THROW(s.SetValoare(13, 1), platform::EListError);

  TMetodaFDeVechimeSiStudii vs(1);
  vs.SetPinaLa(0, 100);
  EXPECT_EQ(vs.Valoare(10, 0), 0);
  EXPECT_EQ(vs.Valoare(10, 13), 0);
  EXPECT_THROW(vs.GetValoare(1, 1), platform::EListError);
  EXPECT_THROW(vs.GetValoare(0, 0), platform::EListError);
  EXPECT_THROW(vs.SetDeLa(-1, 0), platform::EListError);

  auto m = TreiIntervale();
  EXPECT_THROW(m->GetDeLa(3), platform::EListError);
  EXPECT_THROW(m->SetPinaLa(3, 1), platform::EListError);
  EXPECT_THROW(m->GetValoare(-1), platform::EListError);
  try {
    m->GetPinaLa(5);
    FAIL();
  } catch (const platform::EListError& e) {
    EXPECT_EQ(e.Message(), "List index out of bounds (5)");
  }
}

// A slot outside the list, on either side and far past it, raises the list's
// error naming the index asked; every slot inside gives its own position.
TEST(Functii, SlotsOutsideTheListRaise) {
  TListaFunctii lista;
  std::vector<TFunctie*> puse;
  for (int i = 0; i < 3; ++i) puse.push_back(lista.Add(Secretar()));
  for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(lista.GetFunctie(i), puse[static_cast<size_t>(i)]);
  // The extreme values catch an index check that wraps or narrows before it compares.
  for (const int32_t i : {-1, 3, 4, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()}) {
    try {
      lista.GetFunctie(i);
      ADD_FAILURE() << "slot " << i;
    } catch (const platform::EListError& e) {
      EXPECT_EQ(e.Message(), "List index out of bounds (" + QString::number(i) + ")") << i;
    }
  }
}

TEST(Functii, NondidacticIgnoresArguments) {
  auto s = Secretar();
  for (int v : {0, 50, 1000})
    for (int c : {1, 7, 12}) {
      EXPECT_EQ(s->Salar(v, c), 1500);
      EXPECT_EQ(s->Norma(v, c), 0);
      EXPECT_EQ(s->OrePlataCuOra(v, c), 0);
    }
}

TEST(Functii, BadSectionsFailTheRead) {
  // Records the messages shown: the count of 1 at the end proves that only the unknown position
  // tag shows one, while the other failures reach the caller through the exception alone.
  MessageRecorder messages;
  // A position tag the reader does not know: the message, then the read fails
  // (entries carry no length, so the rest cannot be found again).
  const QByteArray unknown = Bytes({2, 2, 3, 0xD1, 0, 2, 4}) + Str("X");
  EXPECT_THROW(ReadSection(unknown), platform::EReadError);
  ASSERT_EQ(messages.shown.size(), 1);
  EXPECT_EQ(messages.shown[0], "Error|[1] Nu stiu citi functii de acest tip (209)!");

  // An unknown method tag.
  const QByteArray badMethod = Bytes({2, 1, 3, 0xCF, 0, 2, 4}) + Str("P") + Bytes({2, 0, 2, 0, 2, 104, 2, 0});
  try {
    ReadSection(badMethod);
    FAIL();
  } catch (const platform::Exception& e) {
    EXPECT_EQ(e.Message(), "Nu stiu traduce aceasta metoda de calcul");
  }

  // A 64-bit value where an Integer is read.
  const QByteArray wrongKind = Bytes({19, 1, 0, 0, 0, 0, 0, 0, 0});
  // Type tag 19 carries eight bytes. The value 1 would fit in 32 bits, but the read is refused by
  // the tag, not by the size of the value.
  try {
    ReadSection(wrongKind);
    FAIL();
  } catch (const platform::EReadError& e) {
    EXPECT_EQ(e.Message(), "Invalid property value");
  }

  // A negative interval count.
  const QByteArray negative = Bytes({2, 1, 3, 0xCF, 0, 2, 4}) + Str("P") + Bytes({2, 0, 2, 0, 2, 101, 2, 0xFF});
  // FF under type tag 2 is a signed byte, so the count read is -1; FE below is -2 in the same way.
  EXPECT_THROW(ReadSection(negative), platform::EReadError);

  // Zero or a negative count gives an empty list.
  EXPECT_EQ(ReadSection(Bytes({2, 0}))->NumarFunctii(), 0);
  EXPECT_EQ(ReadSection(Bytes({2, 0xFE}))->NumarFunctii(), 0);
  EXPECT_EQ(messages.shown.size(), 1);
}

TEST(Functii, NameIndex) {
  TListaFunctii lista;
  lista.Add(Secretar());
  auto* prof = lista.Add(Profesor());
  auto* upper = lista.Add(std::make_unique<TFunctieNondidactica>("PROFESOR", 0));
  auto* bibl = lista.Add(std::make_unique<TFunctieNondidactica>("bibliotecar", 0));
  EXPECT_THROW(lista.IndexDupaNume("Secretar"), platform::Exception);  // index not built yet

  lista.ActualizeazaIndex();
  // The order ignores case: by plain character codes "bibliotecar" would come after the names that
  // begin with a capital.
  EXPECT_EQ(lista.IndexNume().front(), "bibliotecar");
  // The result is the position in the list, not in the sorted index, where "Secretar" comes last.
  EXPECT_EQ(lista.IndexDupaNume("Secretar"), 0);
  EXPECT_EQ(lista.IndexDupaNume("SECRETAR"), 0);
  EXPECT_EQ(lista.IndexDupaNume("Bibliotecar"), 3);
  // Names differing only in case: the exact spelling wins.
  EXPECT_EQ(lista.IndexDupaNume("PROFESOR"), 2);
  EXPECT_EQ(lista.IndexDupaNume("Profesor"), 1);
  try {
    lista.IndexDupaNume("Director");
    FAIL();
  } catch (const platform::Exception& e) {
    EXPECT_EQ(e.Message(), "Name NOT in list ...");
  }

  // The index is not rebuilt by changes until ActualizeazaIndex.
  lista.Sterge(upper);
  EXPECT_EQ(lista.NumarFunctii(), 3);
  // The stale index still gives 2, where "bibliotecar" now stands, so a caller that skips the
  // rebuild gets another function.
  EXPECT_EQ(lista.IndexDupaNume("PROFESOR"), 2);
  lista.ActualizeazaIndex();
  // With the exact spelling gone, the lookup falls back to the name that differs only in case,
  // "Profesor" at 1.
  EXPECT_EQ(lista.IndexDupaNume("PROFESOR"), 1);
  EXPECT_EQ(lista.GetFunctie(2), bibl);
  (void)prof;

  // Functions are matched by address: having the same name as slot 0 does not make this one part
  // of the list.
  TFunctieNondidactica stranger("Secretar", 0);
  lista.Sterge(&stranger);  // not in the list: nothing happens
  EXPECT_EQ(lista.NumarFunctii(), 3);
  EXPECT_THROW(lista.GetFunctie(3), platform::EListError);
}

TEST(Functii, MutaInainte) {
  auto order = [](const TListaFunctii& l) {
    std::string s;
    for (int i = 0; i < l.NumarFunctii(); ++i) s += l.GetFunctie(i)->Nume;
    return s;
  };
  auto make = [] {
    auto l = std::make_unique<TListaFunctii>();
    for (const char* n : {"1", "2", "3"}) l->Add(std::make_unique<TFunctieNondidactica>(n, 0));
    return l;
  };
  auto l = make();
  l->MutaInainte(l->GetFunctie(2), l->GetFunctie(0));
  EXPECT_EQ(order(*l), "312");
  l = make();
  // Moving towards the end: once "1" is taken out, "3" stands at 1 instead of 2, and the insertion
  // place must follow it.
  l->MutaInainte(l->GetFunctie(0), l->GetFunctie(2));
  EXPECT_EQ(order(*l), "213");
  l = make();
  l->MutaInainte(l->GetFunctie(1), l->GetFunctie(1));
  EXPECT_EQ(order(*l), "123");
  TFunctieNondidactica outside("x", 0);
  l->MutaInainte(&outside, l->GetFunctie(0));
  l->MutaInainte(l->GetFunctie(0), &outside);
  EXPECT_EQ(order(*l), "123");
}

TEST(Functii, CloneIsEqualAndIndependent) {
  auto p = Profesor();
  p->SetMetodaNorma(TreiIntervale());
  p->Grupa = 4;
  p->SalarFortat = true;
  p->SalarTotal = 42;
  auto copy = CloneazaFunctie(*p);
  auto* d = dynamic_cast<TFunctieDidactica*>(copy.get());
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(Written([&](TWriter& w) { d->SaveToWriter(w); }), Written([&](TWriter& w) { p->SaveToWriter(w); }));
  // The cast holds because p was given TreiIntervale as its norm method and a clone keeps the
  // method's type. If the two shared the method, this change would also turn p's 100 into 999.
  static_cast<TMetodaFDeVechime*>(d->MetodaNorma())->SetValoare(0, 999);
  EXPECT_EQ(p->Norma(0, 1), 100);
  EXPECT_EQ(d->Norma(0, 1), 999);

  // The source is a temporary destroyed at the end of this statement, so the copy must own what it
  // uses below.
  auto s = CloneazaFunctie(*Secretar());
  EXPECT_FALSE(s->EsteDidactica());
  EXPECT_EQ(s->Salar(0, 0), 1500);
}

TEST(Functii, WholeSectionRoundTrip) {
  TListaFunctii lista;
  lista.Add(Profesor());
  lista.Add(Secretar());
  auto d = Profesor();
  d->SetMetodaSalar(TreiIntervale());
  d->SetMetodaOrePlataCuOra(std::make_unique<TMetodaFDeVechimeSiStudii>(2));
  lista.Add(std::move(d));
  const QByteArray bytes = Written([&](TWriter& w) { lista.SaveToWriter(w); });
  auto back = ReadSection(bytes);
  ASSERT_EQ(back->NumarFunctii(), 3);
  EXPECT_EQ(Written([&](TWriter& w) { back->SaveToWriter(w); }), bytes);
  // Reading leaves the name index empty, so ActualizeazaIndex has to run before IndexDupaNume can
  // be used on a loaded list.
  EXPECT_TRUE(back->IndexNume().empty());
}

TEST(Functii, DaysAndBaseHoursOfTheCurrentMonth) {
  struct Case {
    int luna, an, zile;
  };
  // 2000 is a leap year because 400 divides it; 2100 is not, because 100 divides it and 400 does
  // not.
  const Case cases[] = {{1, 2009, 31}, {4, 2009, 30}, {2, 2008, 29},  {2, 2009, 28},
                        {2, 2000, 29}, {2, 2100, 28}, {12, 1999, 31}, {11, 2001, 30}};
  for (const auto& c : cases) EXPECT_EQ(ZileInLuna(c.luna, c.an), c.zile) << c.luna << "/" << c.an;
  for (int luna : {0, 13}) {
    try {
      ZileInLuna(luna, 2009);
      FAIL();
    } catch (const platform::Exception& e) {
      EXPECT_EQ(e.Message(), "Anul are 12 luni");
    }
  }

  FakeStatement stat;
  stat.month.zile = 21;
  stat.month.luna = 4;
  auto s = Secretar();
  // Pe chooses the base: 0 gives the 21 working days times 8 hours, 168; 1 gives the 30 calendar
  // days of April times 8, 240; 2 gives the 8 hours alone; 3 is unknown and raises.
  EXPECT_EQ(OreBazaFunctie(*s), 168);
  s->Pe = 1;
  EXPECT_EQ(OreBazaFunctie(*s), 240);
  EXPECT_EQ(ZileInLunaCurenta(), 30);
  s->Pe = 2;
  EXPECT_EQ(OreBazaFunctie(*s), 8);
  s->Pe = 3;
  try {
    OreBazaFunctie(*s);
    FAIL();
  } catch (const platform::Exception& e) {
    EXPECT_EQ(e.Message(), "nu cunosc baza la care ma raportez (3) in cazul functiei Secretar");
  }

  // Without a current statement there is no month to count, so the call raises instead of
  // returning a number.
  stat.current = false;
  try {
    ZileInLunaCurenta();
    FAIL();
  } catch (const platform::Exception& e) {
    EXPECT_EQ(e.Message(), "NU am stabilit statul de plata curent!");
  }
}

}  // namespace functii_test
