/*
 * Employees of the various employment kinds are built in memory, written to bytes and read back,
 * and the results are compared as bytes and field by field. One helper fills an employee with the
 * employments his kind calls for, and two others carry a whole list to bytes and back, so a test
 * can alter the list or the bytes in between. The remaining tests stay in memory and cover the
 * kind rules, the order and ownership of the list, cloning and the lookup of a position. Most
 * tests declare a test statement before they create an employee; the last one registers two
 * statements of its own and must unregister them.
 */
#include <gtest/gtest.h>

#include "AngajatTestSupport.h"
#include "tests/support/TestSupport.h"

using namespace data;
using namespace monthtest;

namespace {

// The kind is set before the employments because EsteSecondat is asked about it at the end. For
// tiNedefinit no base employment is added.
std::unique_ptr<TAngajat> Angajat(TTipIncadrare tip, const AnsiString& nume) {
  auto a = TAngajat::Create(0);
  a->Inregistrare()->SetNume1(nume);
  a->Inregistrare()->SetPrenume1("Ion");
  a->SetTipIncadrare(tip);
  auto simpla = [](const char* f) {
    auto s = TIncadrareDidacticaSimpla::Create(0);
    s->Inregistrare()->SetNumeFunctie1(f);
    return s;
  };
  auto nondidactica = [](const char* f) {
    auto n = TIncadrareNondidactica::Create(0);
    n->Inregistrare()->SetNumeFunctie1(f);
    return n;
  };
  switch (tip) {
    case tiDidactica:
    case tiDidacticaSecondata:
      a->SetFunctiaDidacticaBaza(simpla("Profesor"));
      break;
    case tiDidacticaCompletata:
    case tiDidacticaComletataSecondata:
      a->SetFunctiaDidacticaBaza(simpla("Profesor"));
      a->SetFunctiaDidacticaCompletare(simpla("Invatator"));
      break;
    case tiNondidactica:
    case tiNondidacticaSecondata:
      a->SetFunctiaNondidacticaBaza(nondidactica("Secretar"));
      break;
    case tiNedefinit:
      break;
  }
  // The secondary employment is always "Paznic", whichever base the switch chose, so tests can
  // tell it from "Secretar" or "Profesor".
  if (a->EsteSecondat()) a->SetFunctiaNondidacticaSecundara(nondidactica("Paznic"));
  return a;
}

QByteArray ScrieLista(const TListaAngajati& l) {
  return Written([&](TWriter& w) { l.SaveToWriter(w); });
}

std::unique_ptr<TListaAngajati> CitesteLista(const QByteArray& bytes) {
  return ReadFrom(bytes, [](TReader& r) { return TListaAngajati::CreateFromReader(r, 0); });
}

}  // namespace

TEST(Angajat, EveryKindRoundTripsByteForByte) {
  StatDeTest s;
  TListaAngajati lista;
  int k = 0;
  for (TTipIncadrare tip : {tiDidactica, tiDidacticaCompletata, tiDidacticaSecondata, tiDidacticaComletataSecondata,
                            tiNondidactica, tiNondidacticaSecondata, tiNedefinit}) {
    auto a = Angajat(tip, "Nume" + std::to_string(k++));
    // k was already raised when the name was built, so the first employee (Nume0) sees k = 1 and
    // gets no flag, while the second (Nume1) sees k = 2 and gets it. Every employee is given a
    // spouse record, which leaves the flag alone to decide what is written.
    a->Inregistrare()->SetAreSotInIntretinere1(k % 2 == 0);
    a->SetSotInIntretinere(TPersoanaInIntretinere::Create());
    a->ListaRetineri = {"Sindicat", "CAR"};
    a->ListaDiferente().SeteazaValoare(3, "Spor", 77, "C");
    auto* p = a->Inregistrare()->GetListaPersoaneIntretinute1()->AddNew();
    p->SetNume1("Copil");
    p->SetGradRudenie1(1);
    p->SetFactor1(-1);
    a->Vechime()->SetNumarPerioade(1);
    lista.Add(std::move(a));
  }
  const QByteArray bytes = ScrieLista(lista);
  auto back = CitesteLista(bytes);
  ASSERT_EQ(back->NumarAngajati(), 7);
  EXPECT_FALSE(back->Deteriorare.Exista);
  // Equal bytes on the second write cover fields that have no check of their own. A field skipped
  // by both writing and reading would still pass here, hence the checks on single values below.
  EXPECT_EQ(ScrieLista(*back), bytes);
  // Index 3 is tiDidacticaComletataSecondata, the one kind here with base, completing and
  // secondary employments together.
  const TAngajat& c = *back->GetAngajat(3);
  EXPECT_EQ(c.GetFunctiaDidacticaCompletare()->NumeFunctie(), "Invatator");
  EXPECT_EQ(c.GetFunctiaNondidacticaSecundara()->NumeFunctie(), "Paznic");
  EXPECT_EQ(c.ListaRetineri.size(), 2u);
  EXPECT_EQ(c.ListaDiferente().Valoare(3, "Spor", "C"), 77);
  EXPECT_EQ(c.Inregistrare()->GetListaPersoaneIntretinute1()->Count(), 1);
  // The spouse record travels only with its flag.
  EXPECT_EQ(back->GetAngajat(0)->SotInIntretinere(), nullptr);
  EXPECT_NE(back->GetAngajat(1)->SotInIntretinere(), nullptr);
}

TEST(Angajat, TemporaryEmployeesAreLeftOut) {
  StatDeTest s;
  TListaAngajati lista;
  for (const char* n : {"A", "B", "C"}) lista.Add(Angajat(tiNondidactica, n));
  lista.GetAngajat(1)->Inregistrare()->SetAngajatTemporarNuSalvez1(true);
  auto back = CitesteLista(ScrieLista(lista));
  ASSERT_EQ(back->NumarAngajati(), 2);
  // B was left out, so C moves up from index 2 to index 1.
  EXPECT_EQ(back->GetAngajat(1)->Inregistrare()->GetNume1(), "C");
  for (int i = 0; i < 3; ++i) lista.GetAngajat(i)->Inregistrare()->SetAngajatTemporarNuSalvez1(true);
  // The length 4 is needed because the text holds zero bytes, at which QByteArray would otherwise
  // stop.
  EXPECT_EQ(ScrieLista(lista), QByteArray("\x02\x00\x02\x00", 4));
  EXPECT_EQ(CitesteLista(ScrieLista(lista))->NumarAngajati(), 0);
}

// A damaged record keeps the employees read before it and is reported.
TEST(Angajat, DamagedRecordKeepsTheEarlierEmployeesAndIsReported) {
  StatDeTest s;
  TListaAngajati lista;
  for (const char* n : {"A", "B", "C"}) lista.Add(Angajat(tiDidactica, n));
  QByteArray bytes = ScrieLista(lista);
  // The second record's fifth value (Integer 0 after the two names) becomes 1.
  const QByteArray bName = Written([](TWriter& w) {
    // These values repeat the start of B's record, so its place is found by search and does not
    // depend on the size of A's record.
    w.WriteWideString("B");
    w.WriteWideString("Ion");
    w.WriteInteger(0);
  });
  const qsizetype at = bytes.indexOf(bName);
  ASSERT_GT(at, 0);
  // Overwriting the last byte of the match changes the integer's value but not the record's
  // length.
  bytes[at + bName.size() - 1] = 1;
  Mesaje m;
  auto back = CitesteLista(bytes);
  // Only A is kept: reading stops at B, and C is lost although its bytes are intact.
  ASSERT_EQ(back->NumarAngajati(), 1);
  EXPECT_TRUE(back->Deteriorare.Exista);
  // The reported position counts from 1, so the record at index 1 is number 2.
  EXPECT_EQ(back->Deteriorare.Pozitia, 2);
  EXPECT_EQ(back->Deteriorare.Eroare, "Poate fi non-zero");
  ASSERT_EQ(m.shown.size(), 1);
  EXPECT_TRUE(m.shown[0].contains("2")) << m.shown[0].toStdString();
  EXPECT_TRUE(m.shown[0].contains("Poate fi non-zero"));
}

TEST(Angajat, KindIsSetOnceAndEffectiveKind) {
  StatDeTest s;
  auto a = TAngajat::Create(0);
  a->SetTipIncadrare(tiDidactica);
  // Repeating the same kind is accepted; changing it to another one throws.
  a->SetTipIncadrare(tiDidactica);
  try {
    a->SetTipIncadrare(tiNondidactica);
    FAIL();
  } catch (const platform::Exception& e) {
    EXPECT_EQ(e.Message(), "Nu se poate seta tipul incadrarii de doua ori!");
  }
  auto b = Angajat(tiDidacticaSecondata, "B");
  b->Inregistrare()->SetFakeNorma1(true);
  EXPECT_EQ(b->TipIncadrareEfectiv(), tiNondidactica);
  EXPECT_FALSE(b->EsteDidactic());
  EXPECT_EQ(b->GetNumeFunctieBaza(), "Paznic");
  // FakeNorma1 is still set here, so BlindMode1 takes precedence and the teaching kind returns.
  b->Inregistrare()->SetBlindMode1(true);
  EXPECT_EQ(b->TipIncadrareEfectiv(), tiDidactica);
}

// Writing an employee whose kind calls for a missing employment stops before
// the first byte, with the accessor's message.
TEST(Angajat, MissingEmploymentStopsTheSaveBeforeAnythingIsWritten) {
  StatDeTest s;
  struct Caz {
    TTipIncadrare tip;
    const char* mesaj;
  } cazuri[] = {{tiDidactica, "Incadrarea este nil"},
                {tiDidacticaSecondata, "incadrarea este nil"},
                {tiNondidactica, "incadrarea = nil"},
                {tiDidacticaCompletata, "Incadrarea este nil"}};
  for (const Caz& c : cazuri) {
    TListaAngajati lista;
    // A complete employee comes first, so a position of 0 shows that the whole list is checked
    // before any record is written.
    lista.Add(Angajat(tiDidactica, "Bun"));
    auto a = TAngajat::Create(0);
    a->SetTipIncadrare(c.tip);
    // With the base present, only the secondary employment is missing, which gives this case its
    // own message.
    if (c.tip == tiDidacticaSecondata) a->SetFunctiaDidacticaBaza(TIncadrareDidacticaSimpla::Create(0));
    lista.Add(std::move(a));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
      TWriter w(buffer);
      try {
        lista.SaveToWriter(w);
        FAIL() << c.mesaj;
      } catch (const platform::Exception& e) {
        EXPECT_EQ(e.Message(), c.mesaj);
      }
      EXPECT_EQ(w.Position(), 0) << c.mesaj;
    }
  }
}

TEST(Angajat, ListOrderOperations) {
  StatDeTest s;
  TListaAngajati l;
  TAngajat* a = l.GetAngajat(l.Add(TAngajat::Create(0)));
  TAngajat* x = l.GetAngajat(l.Add(TAngajat::Create(0)));
  TAngajat* b = l.GetAngajat(l.Add(TAngajat::Create(0)));
  // The order goes from a, x, b to x, a, b.
  l.MutaInainte(a, b);
  EXPECT_EQ(l.GetAngajat(0), x);
  EXPECT_EQ(l.GetAngajat(1), a);
  l.Schimba(0, 1);
  EXPECT_EQ(l.GetAngajat(0), a);
  // Refused although the list holds three employees and both positions exist.
  EXPECT_THROW(l.Schimba(0, 2), platform::Exception);
  l.Scoate(x);
  EXPECT_EQ(l.NumarAngajati(), 2);
  EXPECT_THROW(l.Scoate(x), platform::EListError);
  // Scoate gives the employee back to the caller, who must delete him, and only after the second
  // Scoate has used the pointer.
  delete x;
}

TEST(Angajat, CloneDiffersOnlyByName) {
  StatDeTest s;
  auto a = Angajat(tiDidacticaComletataSecondata, "Sursa");
  a->ListaDiferente().SeteazaValoare(1, "X", 5, "C");
  auto c = a->Cloneaza("Copie");
  EXPECT_EQ(c->Inregistrare()->GetNume1(), "Copie");
  // With the name put back, any other difference between clone and source would show in the bytes.
  c->Inregistrare()->SetNume1("Sursa");
  EXPECT_EQ(Written([&](TWriter& w) { c->SaveToWriter(w); }), Written([&](TWriter& w) { a->SaveToWriter(w); }));
}

// The secondary position is looked up in the employee's own statement, like
// the base position, even when another statement is current.
TEST(Angajat, SecondaryPositionUsesTheEmployeesOwnStatement) {
  TDateStatDePlata stat0(0), stat1(1);
  auto functie = [](const char* nume) { return std::make_unique<TFunctieNondidactica>(nume, 0); };
  // "Paznic" is at index 1 in stat0 but at index 0 in stat1, so the expected 1 can only come from
  // the employee's own statement.
  for (const char* n : {"Contabil", "Paznic"}) stat0.ListaFunctii()->Add(functie(n));
  stat1.ListaFunctii()->Add(functie("Paznic"));
  stat0.ListaFunctii()->ActualizeazaIndex();
  stat1.ListaFunctii()->ActualizeazaIndex();
  InregistreazaStatele([&](int32_t i) -> IStatDePlata* { return i == 0   ? &stat0
                                                                : i == 1 ? &stat1
                                                                         : nullptr; },
                       [&]() -> IStatDePlata* { return &stat1; });
  auto a = Angajat(tiNondidacticaSecondata, "A");
  EXPECT_EQ(a->IndexFunctieSecundara(), 1);
  // The registered functions refer to local statements, so they are cleared before those go out of
  // scope.
  InregistreazaStatele({}, {});
}
