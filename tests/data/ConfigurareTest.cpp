/*
 * Builds configuration sections item by item as versions 0 to 51 laid them out, reads them back
 * and checks the stored values, the defaults and the conversions. Section makes the bytes,
 * ReadConfig turns them into an object and Save writes it again as version 52, so two
 * configurations are compared through their bytes. The later tests work on the whole salary file,
 * where bonuses, deductions, configuration and positions follow one another. For these,
 * Institution fills a fake statement and sets the globals CaleDate and SchimbareInCurs, on which
 * SalveazaSalar decides whether to save.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "FakeStatement.h"
#include "data/Configurare.h"
#include "data/Functii.h"
#include "data/Sporuri.h"
#include "platform/AtomicFile.h"
#include "platform/Exceptions.h"
#include "platform/Paths.h"
#include "tests/support/TestSupport.h"

namespace configurare_test {

using namespace data;
using namespace configtest;

// Named here, not only through the directives above: another source of a
// unity batch may bring a name of the same spelling into view.
using configtest::Written;

namespace {

// Goes through TWriter, as the saving code does, so that the hand-built sections follow the
// writer's own encoding of a value.
QByteArray Int(int32_t v) {
  return Written([&](TWriter& w) { w.WriteInteger(v); });
}
QByteArray I64(int64_t v) {
  return Written([&](TWriter& w) { w.WriteInt64(v); });
}
// A Boolean is a single byte whose marker is the value itself, 9 for true and 8 for false, with
// nothing after it.
QByteArray Bool(bool b) { return Bytes({b ? 9 : 8}); }

// The parts of a section that tests vary. The defaults matter to the version test: two categories
// are not the six that old files need for their correction.
struct Older {
  int categorii = 2;
  // Above 1500000, the highest stored value that is replaced on reading, so the default comes back
  // unchanged.
  int32_t salarMediuBrut = 2000000;
  // One entry with a kind and one without, to show how each is converted.
  QByteArray banci = Str("BCR|1,Alta");
};

// A configuration section of an older version, item by item as each version
// added them (versions up to 51; no tagged record).
QByteArray Section(int v, const Older& o = {}) {
  // The version comes first and decides which items the reader expects. Nothing in the stream
  // names an item, so the order of the lines below is the layout itself: moving one shifts every
  // value after it.
  QByteArray b = Int(v) + I64(111) + I64(222);
  if (v >= 1) {
    // The count, then three numbers a row: lower end, upper end and value. Row 2 is 2, 20, 200.
    b += Int(o.categorii);
    for (int i = 1; i <= o.categorii; ++i) b += Int(i) + Int(i * 10) + Int(i * 100);
  }
  if (v >= 2) {
    b += Int(2500);
    // The thirtieth number is 1000 + 29 = 1029, which the version test finds at
    // DeduceriSuplimentare(10, 3), the end of ten rows of three. Version 3 adds the eleventh row,
    // starting with 2000.
    for (int i = 0; i < 30; ++i) b += Int(1000 + i);
  }
  if (v >= 3) b += Int(2000) + Int(2001) + Int(2002);
  // Four limits, then five percentages: one for each band up to a limit and one for what lies
  // above the last.
  if (v >= 4) b += Int(100) + Int(200) + Int(300) + Int(400) + Int(10) + Int(20) + Int(30) + Int(40) + Int(50);
  if (v >= 5) b += Str("secret");
  if (v >= 6) b += Bool(true);
  if (v >= 7) b += Bool(true);
  if (v >= 8) b += Bool(true);
  if (v >= 10) b += Int(1) + Int(2) + Int(3) + Int(4) + Int(5) + Int(6) + Int(7) + Bool(false);
  // The count, then pairs of name and value. The names are stored out of alphabetical order so
  // that the sorting done on reading can be seen.
  if (v >= 12) b += Int(2) + Str("Pop Ion") + Int(55) + Str("Ana") + Int(66);
  if (v >= 13) b += Str("Scoala 1") + Str("F") + Str("a,b");
  if (v >= 14) b += Str("Primar\r\nGimnazial\r\n");
  if (v >= 16) b += Int(77);
  if (v >= 17) b += Int(2);
  if (v >= 18) b += Int(1000);
  if (v >= 19) b += Int(1600000);
  // The quotes keep a name with a space in one piece, so the list has two banks and not three.
  if (v >= 20) b += Str("BCR,\"Banca Transilvania\"");
  if (v >= 21) b += Bool(true);
  if (v >= 22) b += Bool(true);
  if (v >= 23) b += Int(1) + Int(900) + Int(950) + Bool(false) + Bool(false);
  if (v >= 24) b += Bool(false);
  if (v >= 25) b += Bool(false);
  if (v >= 26) b += Bool(true);
  if (v >= 27) b += Str("RO123") + Str("J40");
  if (v >= 28) b += Str("Trezorerie") + Str("RO49");
  if (v >= 29) b += Bool(true) + Int(60);
  if (v >= 30) b += Int(o.salarMediuBrut);
  if (v >= 31) b += Bool(false);
  if (v >= 32) b += Bool(true);
  // Versions 9, 11, 15, 33 and 35 add no item. Of these, 15 and 35 still matter to the reader:
  // from them on, the seniority bands and the bank entries are kept as stored instead of being
  // converted.
  if (v >= 34) b += o.banci;
  if (v >= 36)
    b += Int(0) + Int(1) + Int(0) + Int(3) + Int(1) + Int(0) + Str("N") + Str("C") + Str("F") + I64(1) + I64(2) +
         I64(3) + I64(4) + I64(5) + I64(6) + I64(7) + I64(8) + I64(9) + I64(10) + I64(11) + I64(12);
  // Twelve different texts, so that a field read out of its place would not show the expected
  // "Fax" at the end.
  if (v >= 37)
    for (const char* s : {"Loc", "Str", "Nr", "Bl", "Sc", "Et", "Ap", "Tel", "Jud", "Den", "Cod", "Fax"}) b += Str(s);
  if (v >= 38) b += Int(55) + Int(110);
  if (v >= 39) b += Bool(false) + Bool(false) + Bool(false);
  if (v >= 40) b += Bool(true);
  if (v >= 41) b += Bool(true);
  if (v >= 42) b += Bool(true) + Int(3);
  if (v >= 43) b += Bool(false);
  if (v >= 44) b += Bool(true);
  if (v >= 45) b += Bool(true) + Bool(true);
  if (v >= 46) b += Bool(true);
  if (v >= 47) b += Bool(false);
  if (v >= 48) b += Bool(true);
  if (v >= 49) b += Bool(true);
  if (v >= 50) b += Bool(true) + Int(12345);
  if (v >= 51) b += Int(150);
  return b;
}

// ReadAll also demands that every byte is consumed, so a section with an item too many fails even
// when the values look right. The index does not come from the bytes; it becomes the statement's
// id in the object.
std::unique_ptr<TStructuraConfigurare> ReadConfig(const QByteArray& bytes, int32_t index = 0) {
  return ReadAll(bytes, [&](TReader& r) { return TStructuraConfigurare::CreateFromReader(r, index); });
}

// Takes no version, because writing has only the current layout, whatever version the object was
// read from.
QByteArray Save(const TStructuraConfigurare& c) {
  return Written([&](TWriter& w) { c.SaveToWriter(w); });
}

}  // namespace

// Each expectation has two sides: from the version that added the item, the value placed by
// Section; before it, the default. The stored values are chosen to differ from the defaults,
// otherwise an item that was never read would pass unnoticed.
TEST(Configurare, EveryOlderVersionReadsWithItsDefaults) {
  MessageRecorder messages;
  for (int v = 0; v <= 51; ++v) {
    SCOPED_TRACE(v);
    auto c = ReadConfig(Section(v));  // ReadAll checks that every byte was read
    auto* r = c->Inregistrare();
    EXPECT_EQ(r->GetReferintaDidactici1(), 111);
    EXPECT_EQ(r->GetNumarCategorii1(), v >= 1 ? 2 : 0);
    EXPECT_EQ(c->DeduceriSuplimentare(10, 3), v >= 2 ? 1029 : 0);
    EXPECT_EQ(c->DeduceriSuplimentare(11, 1), v >= 3 ? 2000 : 0);
    EXPECT_EQ(c->ProcenteImpozit[4], v >= 4 ? 50 : 0);
    EXPECT_EQ(r->GetParola1(), v >= 5 ? "secret" : "");
    EXPECT_EQ(r->GetCalculezSalarInOre1(), v >= 8);
    EXPECT_EQ(c->ConcediiMedicale[6], v >= 10 ? 7 : 0);
    EXPECT_EQ(c->ListaAlteVenituri1.Count(), v >= 12 ? 2 : 0);
    EXPECT_EQ(c->ListaEchivalente1, v >= 13 ? TListaTexte({"a", "b"}) : TListaTexte{});
    EXPECT_EQ(c->ListaNivele.size(), v >= 14 ? 2u : 0u);
    EXPECT_EQ(r->GetMetodaRotunjire1(), v >= 17 ? 2 : 0);
    EXPECT_EQ(r->GetRotunjescLa1(), v >= 18 ? 1000 : 0);
    EXPECT_EQ(r->GetSalarMinimProfesori1(), v >= 19 ? 1600000 : 1498000);
    EXPECT_EQ(c->ListaBanci.size(), v >= 20 ? 2u : 0u);
    EXPECT_EQ(r->GetRotunjireNormala1(), v >= 21);
    EXPECT_EQ(r->GetCalculezAutomatDPCO1(), v >= 22);
    EXPECT_EQ(r->GetCoeficientCompensare1(), v >= 23 ? 900 : 829);
    EXPECT_EQ(r->GetCoeficientContributieCas1(), v >= 23 ? 950 : 1167);
    // Where the condition is "v <" a number, the default is true and the section stores false:
    // version 22 gives true by default, version 23 gives false as read.
    EXPECT_EQ(r->GetImplicit2aniCompensat1(), v < 23);
    EXPECT_EQ(r->GetPCOCompensat1(), v < 24);
    EXPECT_EQ(r->GetCalculezOreleDeNoapteCompensat1(), v < 25);
    EXPECT_EQ(r->GetMaschez8291(), v >= 26);
    EXPECT_EQ(r->GetCodFiscalScoala1(), v >= 27 ? "RO123" : "0");
    EXPECT_EQ(r->GetB_C11(), v >= 28 ? "RO49" : "");
    EXPECT_EQ(r->GetIntervalAutoSalvare1(), v >= 29 ? 60 : 5);
    EXPECT_EQ(r->GetSalarMediuBrut1(), v >= 30 ? 2000000 : 4148653);
    EXPECT_EQ(r->GetNuRetinCasLaPlataCuOra1(), v < 31);
    EXPECT_EQ(r->GetCompensareaDupaBrut1(), v >= 32);
    // Only version 34 itself is converted, each entry getting a closing "|". Hence the strict
    // comparison here, beside the "v >= 34" that tells whether there is a list at all.
    const TListaTexte asocieri = v > 34 ? TListaTexte{"BCR|1", "Alta"} : TListaTexte{"BCR|1|", "Alta|"};
    EXPECT_EQ(c->ListaAsocieriBanci, v >= 34 ? asocieri : TListaTexte{});
    EXPECT_EQ(c->Stat13().Count(), v >= 36 ? 1 : 0);
    EXPECT_EQ(r->GetA_Fax1(), v >= 37 ? "Fax" : "");
    EXPECT_EQ(r->GetProcentPco1001(), v >= 38 ? 110 : 100);
    EXPECT_EQ(r->GetAfisezProcentSporPCO1(), v < 39);
    EXPECT_EQ(r->GetPlafonezSanatatePentruIngrijireCopilLaSalarMinim1(), v >= 40);
    EXPECT_EQ(r->GetCalculezSomajInRaportCuNrOreEfectivLucrate1(), v >= 41);
    EXPECT_EQ(r->GetMetodaReducere15procente1(), v >= 42 ? 3 : 1);
    EXPECT_EQ(r->GetCalculezDeducereaEronat1(), v < 43);
    EXPECT_EQ(r->GetAplicCorectFormulaLaDeducere2005011(), v >= 44);
    EXPECT_EQ(r->GetFolosescRestDePlataNumerarSiRestDePlataCont1(), v >= 45);
    EXPECT_EQ(r->GetCalculezInRON1(), v >= 46);
    EXPECT_EQ(r->GetRONcompatibilROL1(), v < 47);
    EXPECT_EQ(r->GetFolosescFisaPersonalaScurta1(), v >= 48);
    EXPECT_EQ(r->GetProcenteCumulateSumaOre1(), v >= 49);
    EXPECT_EQ(r->GetNrOrePcoSpecificat1(), v >= 50 ? 12345 : 17000);
    EXPECT_EQ(r->GetSporPcoSambataSiDuminica1(), v >= 51 ? 150 : 100);

    // Whatever version was read, writing gives version 52, which reads back
    // and writes again to the same bytes.
    const QByteArray saved = Save(*c);
    EXPECT_EQ(Save(*ReadConfig(saved)), saved);
  }
  // Versions 0 to 14 hold no or two seniority categories here: the message each time.
  EXPECT_EQ(messages.shown.size(), 15);
}

// Up to version 14 a file with exactly six categories gets fixed bands while its values stay: row
// 1, stored as 1, 10, 100, becomes 0, 36, 100. With another count the rows stay as stored and the
// user is told.
TEST(Configurare, SeniorityCategoriesOfOldFiles) {
  MessageRecorder messages;
  Older six;
  six.categorii = 6;
  auto c = ReadConfig(Section(14, six));
  // Each band starts one past the end of the one before, so no length of service falls between two
  // bands.
  const int32_t limits[6][2] = {{0, 36}, {37, 60}, {61, 120}, {121, 180}, {181, 240}, {241, 100001}};
  for (int i = 1; i <= 6; ++i) {
    EXPECT_EQ(c->CategorieVechime(i).DeLa, limits[i - 1][0]);
    EXPECT_EQ(c->CategorieVechime(i).PinaLa, limits[i - 1][1]);
    EXPECT_EQ(c->CategorieVechime(i).Valoare, i * 100);
  }
  EXPECT_TRUE(messages.shown.isEmpty());

  Older five;
  five.categorii = 5;
  c = ReadConfig(Section(14, five));
  EXPECT_EQ(c->CategorieVechime(2).DeLa, 2);
  EXPECT_EQ(c->CategorieVechime(2).PinaLa, 20);
  // Must stop the test on failure, since the next line reads the first message.
  ASSERT_EQ(messages.shown.size(), 1);
  EXPECT_TRUE(messages.shown[0].endsWith(
      "|Nu pot corecta automat coeficientii pentru sporul de vechime deoarece acesta nu are 6 categorii!!"));

  // From version 15 the bands are kept as stored.
  c = ReadConfig(Section(15, six));
  EXPECT_EQ(c->CategorieVechime(1).PinaLa, 10);

  // More than 30 rows: all are read so the rest stays in step; 30 are kept
  // and the debug log says so.
  testsupport::TempRoot root;
  Older many;
  many.categorii = 32;
  c = ReadConfig(Section(51, many));
  EXPECT_EQ(c->Inregistrare()->GetNumarCategorii1(), 30);
  EXPECT_EQ(c->CategorieVechime(30).Valoare, 3000);
  // This is the last item of the section, so 150 here proves that the two dropped rows were read
  // and not left to shift what follows.
  EXPECT_EQ(c->Inregistrare()->GetSporPcoSambataSiDuminica1(), 150);
  EXPECT_THROW(c->CategorieVechime(31), platform::EListError);
  EXPECT_TRUE(root.ReadFile("C:\\Quendel\\debug.txt").contains("32 categorii de vechime"));
}

// Version 29 has no such item and takes the default. A stored value up to and including 1500000 is
// replaced by that default, while 1500001 is kept; versions 30 and 51 are both tried because the
// rule does not depend on the version.
TEST(Configurare, AverageGrossSalaryConversion) {
  EXPECT_EQ(ReadConfig(Section(29))->Inregistrare()->GetSalarMediuBrut1(), 4148653);
  for (auto [stored, read] : {std::pair{1500000, 4148653}, {1500001, 1500001}}) {
    Older o;
    o.salarMediuBrut = stored;
    EXPECT_EQ(ReadConfig(Section(30, o))->Inregistrare()->GetSalarMediuBrut1(), read);
    EXPECT_EQ(ReadConfig(Section(51, o))->Inregistrare()->GetSalarMediuBrut1(), read);
  }
}

// CodBanca looks for the entry whose name matches exactly, case included, and reads the number
// after the first "|". An unknown name gives 0, the same as an empty kind, so callers cannot tell
// the two apart.
TEST(Configurare, BankKinds) {
  auto c = ReadConfig(Section(34));
  EXPECT_EQ(c->ListaAsocieriBanci, (TListaTexte{"BCR|1|", "Alta|"}));
  EXPECT_EQ(c->CodBanca("BCR"), 1);
  EXPECT_EQ(c->CodBanca("Alta"), 0);  // the converted entry has an empty kind
  EXPECT_EQ(c->CodBanca("bcr"), 0);
  EXPECT_EQ(c->CodBanca("BRD"), 0);
  // From version 35 the entries are kept as stored.
  c = ReadConfig(Section(35));
  EXPECT_EQ(c->ListaAsocieriBanci, (TListaTexte{"BCR|1", "Alta"}));
  EXPECT_EQ(c->CodBanca("BCR"), 1);
  // A kind that is not a number raises an error instead of becoming 0, and whatever follows the
  // second "|" is ignored, so "Y" gives 12.
  c->ListaAsocieriBanci = {"X|abc|", "7", "Y|12|setari|multe"};
  EXPECT_THROW(c->CodBanca("X"), platform::EConvertError);
  EXPECT_EQ(c->CodBanca("7"), 7);  // no "|": its own name and its own kind
  EXPECT_EQ(c->CodBanca("Y"), 12);
}

// Before 2005 each slice of income is taxed at its own percentage: 250 gives 10 + 20 + 30% of 50 =
// 45. Negative income takes the first percentage, and halves round upwards, so -15.5 becomes -15.
// From 2005 the tax is a flat 16% and the bands are not used: 1003 gives 160.48, hence 160, and
// 1004 gives 160.64, hence 161.
TEST(Configurare, IncomeTax) {
  FakeStatement stat;
  TStructuraConfigurare c(0);
  c.LimiteImpozit = {100, 200, 300, 400};
  c.ProcenteImpozit = {10, 20, 30, 40, 50};
  stat.month.an = 2004;
  struct Case {
    int64_t venit, impozit;
  };
  const Case before2005[] = {{0, 0},    {99, 10},   {100, 10},   {155, 21}, {250, 45},  {300, 60},
                             {350, 80}, {400, 100}, {1000, 400}, {-60, -6}, {-155, -15}};
  for (const auto& k : before2005) EXPECT_EQ(c.CalculeazaImpozit(k.venit), k.impozit) << k.venit;
  stat.month.an = 2005;
  EXPECT_EQ(c.CalculeazaImpozit(1003), 160);
  EXPECT_EQ(c.CalculeazaImpozit(1004), 161);
  // The tax itself would fit in 64 bits, but the income multiplied by 16 does not; the overflow
  // must be raised and not wrap into a wrong sum.
  EXPECT_THROW(c.CalculeazaImpozit(INT64_MAX / 4), platform::EIntOverflow);
  // Without a current month there is no year by which to choose between the two ways of taxing, so
  // the call has to fail.
  stat.hasMonth = false;
  EXPECT_THROW(c.CalculeazaImpozit(1), platform::Exception);
}

TEST(Configurare, CompensationCoefficient) {
  // Version 22 holds neither the coefficient nor the two flags set below, so the coefficient is
  // its default, 829, and both flags start false. A later section would store them as true and
  // hide the case that gives 829.
  auto c = ReadConfig(Section(22));
  TAngajatV2 angajat(0);
  angajat.SetNuPrimesteCoeficientCompensare1(false);
  EXPECT_EQ(c->CoeficientCompensareAngajat(angajat), 0);
  angajat.SetNuPrimesteCoeficientCompensare1(true);
  EXPECT_EQ(c->CoeficientCompensareAngajat(angajat), 829);
  c->Inregistrare()->SetMaschez8291(true);
  EXPECT_EQ(c->CoeficientCompensareAngajat(angajat), 0);
  // Cleared before the next flag is set, so that each flag is seen to bring the coefficient to 0
  // on its own.
  c->Inregistrare()->SetMaschez8291(false);
  c->Inregistrare()->SetCompensareaDupaBrut1(true);
  EXPECT_EQ(c->CoeficientCompensareAngajat(angajat), 0);
}

TEST(Configurare, OtherIncomesAreSortedAndHandedToTheStatement) {
  // Must exist before the configuration is read, because reading hands it the address of the list.
  // The address is that of the configuration's own list, not of a copy, so it holds only while the
  // configuration lives.
  FakeStatement stat;
  QByteArray b = Section(12);
  auto c = ReadConfig(Section(51));
  EXPECT_EQ(stat.alteVenituri, &c->ListaAlteVenituri1);
  EXPECT_EQ(c->ListaAlteVenituri1.Element(0).Nume, "Ana");
  EXPECT_EQ(c->ListaAlteVenituri1.IndexOf("pop ion"), 1);
  EXPECT_EQ(c->ListaAlteVenituri1.Add("ANA", 1), 0);  // present: not added again
  // Adding a name already there, in whatever case, returns its index and leaves the old value, 66,
  // in place.
  EXPECT_EQ(c->ListaAlteVenituri1.Element(0).Valoare, 66);
  // Goes in at its alphabetical place, between the two names already there, and so moves the
  // second to index 2.
  EXPECT_EQ(c->ListaAlteVenituri1.Add("Bogdan", 5), 1);
  EXPECT_EQ(c->ListaAlteVenituri1.Count(), 3);
  EXPECT_EQ(c->ListaAlteVenituri1.IndexOf("Zeno"), -1);
}

TEST(Configurare, Version52RoundTripKeepsEverything) {
  auto c = std::make_unique<TStructuraConfigurare>(0);
  auto* r = c->Inregistrare();
  // Needs more than 32 bits, so a narrowing anywhere on the way would lose it.
  r->SetReferintaDidactici1(int64_t{1} << 35);
  r->SetNumarCategorii1(3);
  for (int i = 1; i <= 3; ++i) c->CategorieVechime(i) = {i, i + 1, i + 2};
  c->SetDeduceriSuplimentare(11, 3, 12345);
  c->LimiteImpozit = {1, 2, 3, 4};
  c->ProcenteImpozit = {5, 6, 7, 8, 9};
  c->ConcediiMedicale = {1, 2, 3, 4, 5, 6, 7};
  r->SetParola1(platform::ToAnsi(QStringLiteral("parolă")));
  r->SetUserPco3DenumireColoana1("Ore suplimentare");
  r->SetAntetLinia11("Antet");
  r->SetLg319_auto_procent1(25);
  r->SetNuAplicOrdinul42din20101(true);
  c->ListaAlteVenituri1.Add("Ion", 3);
  // A space inside a text and an empty last text are what a joined list loses first if its items
  // are not quoted.
  c->ListaEchivalente1 = {"x y", ""};
  c->ListaNivele = {"Primar"};
  c->ListaBanci = {"BCR"};
  c->ListaAsocieriBanci = {"BCR|1|"};
  // The group is asked for by key in a new configuration and used at once: the call makes the
  // group when there is none.
  auto* g = c->Stat13().GrupaCuCheia(3);
  auto rec = std::make_unique<TInregistrare13>();
  rec->Nume = "Pop";
  rec->SeteazaLuna(12, 900);
  g->Add(std::move(rec));

  const QByteArray bytes = Save(*c);
  // Version 52, then the tagged record.
  EXPECT_TRUE(bytes.startsWith(QByteArray(Int(52) + Str("[mod1]") + Str(">ttstructuraconfigurarev2"))));
  auto back = ReadConfig(bytes);
  EXPECT_EQ(Save(*back), bytes);
  EXPECT_EQ(back->Inregistrare()->GetReferintaDidactici1(), int64_t{1} << 35);
  EXPECT_EQ(back->Inregistrare()->GetUserPco3DenumireColoana1(), "Ore suplimentare");
  EXPECT_TRUE(back->Inregistrare()->GetNuAplicOrdinul42din20101());
  EXPECT_EQ(back->CategorieVechime(3).Valoare, 5);
  EXPECT_EQ(back->DeduceriSuplimentare(11, 3), 12345);
  EXPECT_EQ(back->ListaEchivalente1, (TListaTexte{"x y", ""}));
  EXPECT_EQ(back->Inregistrare()->GetParola1(), r->GetParola1());
  EXPECT_EQ(back->Stat13().GrupaCuCheia(3)->Inregistrare(0)->Luna(12), 900);
  EXPECT_EQ(back->Inregistrare()->Getid_stat_de_plata1(), 0);
  // The same bytes read with index 4 give id 4, so the id follows the statement being loaded and
  // not the one that was saved.
  EXPECT_EQ(ReadConfig(bytes, 4)->id_stat_de_plata(), 4);
}

namespace {

// A statement with a small configuration file's worth of objects.
struct Institution {
  // Declared first, so it is there when the constructor reads the configuration and is destroyed
  // after the objects below. It holds plain pointers to them and owns none.
  FakeStatement stat;
  TListaSporuri sporuri;
  std::unique_ptr<TListaRetineriDB> retineri = std::make_unique<TListaRetineriDB>();
  std::unique_ptr<TStructuraConfigurare> configurare;
  TListaFunctii functii;

  Institution() {
    auto s = std::make_unique<TSpor>();
    s->Inregistrare()->SetNumeSpor1("Vechime");
    s->Variante.push_back(std::make_unique<TMetodaCalculSporValoareSimpla>(10));
    sporuri.Add(std::move(s));
    auto r = std::make_unique<TRetinere>();
    r->Inregistrare()->SetNumeleRetinerii1("Sindicat");
    retineri->Add(std::move(r));
    configurare = ReadConfig(Section(51));
    auto f = std::make_unique<TFunctieNondidactica>("Secretar", 3);
    f->SalarIncadrare = 1500;
    functii.Add(std::move(f));
    // Tests that save create their TempRoot before this object, so the folder is made inside the
    // temporary tree.
    platform::ForceDirectories(QStringLiteral("C:\\Scoala"));
    stat.folder = "C:\\Scoala\\";
    stat.sporuri = &sporuri;
    stat.retineri = retineri.get();
    stat.configurare = configurare.get();
    stat.functii = &functii;
    // The saver refuses unless this equals the folder of the file it is given, letter for letter,
    // and SchimbareInCurs is false.
    CaleDate = "C:\\Scoala\\";
    SchimbareInCurs = false;
  }
  // Both are globals that outlive the object; left set, they would decide whether saves in later
  // tests are refused.
  ~Institution() {
    CaleDate.clear();
    SchimbareInCurs = false;
  }
};

}  // namespace

TEST(Configurare, SalarBinWrittenReadAndWrittenAgainIsIdentical) {
  testsupport::TempRoot root;
  Institution inst;
  SalveazaSalar("C:\\Scoala\\salar.bin", 0);
  const QByteArray first = root.ReadFile("C:\\Scoala\\salar.bin");
  ASSERT_FALSE(first.isEmpty());

  TFisierSalar f = CitesteSalar(QStringLiteral("C:\\Scoala\\salar.bin"), 0);
  ASSERT_EQ(f.Sporuri->NumarSporuri(), 1);
  ASSERT_EQ(f.Retineri->Count(), 1);
  ASSERT_EQ(f.Functii->NumarFunctii(), 1);
  EXPECT_EQ(f.Functii->GetFunctie(0)->Salar(0, 0), 1500);
  // SalveazaSalar takes its objects from the statement. Without these four lines the second save
  // would write the original objects again and prove nothing about what was read.
  inst.stat.sporuri = f.Sporuri.get();
  inst.stat.retineri = f.Retineri.get();
  inst.stat.configurare = f.Configurare.get();
  inst.stat.functii = f.Functii.get();
  SalveazaSalar("C:\\Scoala\\salar.bin", 0);
  EXPECT_EQ(root.ReadFile("C:\\Scoala\\salar.bin"), first);
}

// Covers the two refusals, made before anything is written, and then a failure during writing. In
// each case the old content must still be there afterwards.
TEST(Configurare, SaverRefusalsAndFailuresLeaveTheFileWhole) {
  testsupport::TempRoot root;
  Institution inst;
  const QByteArray old("old content");
  root.WriteFile("C:\\Scoala\\salar.bin", old);

  SchimbareInCurs = true;
  try {
    SalveazaSalar("C:\\Scoala\\salar.bin", 0);
    FAIL();
  } catch (const platform::Exception& e) {
    EXPECT_EQ(e.Message(), "NU salvez automat");
  }
  SchimbareInCurs = false;
  EXPECT_EQ(root.ReadFile("C:\\Scoala\\salar.bin"), old);

  CaleDate = "C:\\Alta\\";
  try {
    SalveazaSalar("C:\\Scoala\\salar.bin", 0);
    FAIL();
  } catch (const platform::Exception& e) {
    EXPECT_EQ(e.Message(), "Nu corespunde locatia in care salvez!");
  }
  CaleDate = "C:\\scoala\\";  // compared exactly
  EXPECT_THROW(SalveazaSalar("C:\\Scoala\\salar.bin", 0), platform::Exception);
  EXPECT_EQ(root.ReadFile("C:\\Scoala\\salar.bin"), old);
  CaleDate = "C:\\Scoala\\";

  // A write that fails at any step leaves the old file as it was.
  for (int failAt = 1; failAt <= 2; ++failAt) {
    int calls = 0;
    // The handler fails only the write whose number is failAt and lets the others through at full
    // size, so the first round breaks the first write and the second round the second.
    platform::SetWriteFault([&calls, failAt](int, qint64 size) -> qint64 { return ++calls == failAt ? -1 : size; });
    EXPECT_THROW(SalveazaSalar("C:\\Scoala\\salar.bin", 0), platform::Exception) << failAt;
    // Removed at once, since the handler refers to a counter local to this round and would also
    // disturb later saves.
    platform::SetWriteFault({});
    EXPECT_EQ(root.ReadFile("C:\\Scoala\\salar.bin"), old) << failAt;
  }
  // The same call now succeeds, which shows that the failures above came from the fault and not
  // from the setup.
  SalveazaSalar("C:\\Scoala\\salar.bin", 0);
  EXPECT_NE(root.ReadFile("C:\\Scoala\\salar.bin"), old);
}

TEST(Configurare, DependantsReachTheDeductionTableOfTheirStatement) {
  Institution inst;
  inst.configurare->SetDeduceriSuplimentare(3, 2, 45000);
  EXPECT_EQ(DeduceriSuplimentarePentru(0).DeduceriSuplimentare(3, 2), 45000);
  // The same object and not a copy, so a deduction changed in the configuration is seen at once.
  // Statement 1 does not exist here and must raise an error, not give an empty table.
  EXPECT_EQ(&DeduceriSuplimentarePentru(0), inst.configurare.get());
  EXPECT_ANY_THROW(DeduceriSuplimentarePentru(1));
}

TEST(Configurare, AnOldSalarBinReadsWholeAndIsWrittenInTheCurrentLayout) {
  MessageRecorder messages;
  // Bonuses: one of version 2 with a fixed amount; deductions without the
  // leading marker; configuration of version 20; one position of version 1.
  const QByteArray bonus = Int(1) + Int(2) + Int(0) + I64(0) + Bool(false) + Int(1) + Int(0) + Int(0) + Str("Fix") +
                           Int(0) + I64(75) + Str("Spor") + Bool(true) + Bool(false) + Bool(false);
  const QByteArray deduction = Int(1) + Int(0) + Bool(false) + Bool(true) + I64(0) + Str("Sindicat");
  const QByteArray position = Int(1) + Int(208) + Int(1) + Str("Secretar") + Int(0) + Int(2) + Int(1500);
  // The four parts are joined with nothing between them, so each reader must consume exactly its
  // own bytes or the next part starts in the wrong place.
  const QByteArray file = bonus + deduction + Section(20) + position;
  TFisierSalar f = ReadAll(file, [](TReader& r) { return CitesteSalar(r, 0); });
  ASSERT_EQ(f.Sporuri->NumarSporuri(), 1);
  auto* spor = f.Sporuri->GetSpor(0);
  EXPECT_TRUE(spor->Inregistrare()->GetContributiiSociale1());
  ASSERT_EQ(spor->Variante.size(), 1u);
  EXPECT_EQ(static_cast<TMetodaCalculSporValoareSimpla*>(spor->Variante[0].get())->InregistrareValoare()->GetVal1(),
            75);
  // The value 11 is not among the stored bytes of the deduction; the reader supplies it for this
  // older layout.
  EXPECT_EQ(f.Retineri->GetRetinere(0)->Inregistrare()->GetAsociat1(), 11);
  EXPECT_EQ(f.Configurare->Inregistrare()->GetSalarMinimProfesori1(), 1600000);
  ASSERT_EQ(f.Functii->NumarFunctii(), 1);
  auto* secretar = static_cast<TFunctieNondidactica*>(f.Functii->GetFunctie(0));
  // Neither 5 nor 8 is stored in the old position; the reader fills both in, and the current
  // layout then saves them.
  EXPECT_EQ(secretar->Grupa, 5);
  EXPECT_EQ(secretar->Ore, 8);
  EXPECT_EQ(secretar->RetinCASDinPlataCuOra, 1);

  // Once written in the current layout, a second reading and writing must change nothing, so the
  // conversion of old data happens only once.
  const QByteArray current =
      Written([&](TWriter& w) { ScrieSalar(w, *f.Sporuri, *f.Retineri, *f.Configurare, *f.Functii); });
  TFisierSalar again = ReadAll(current, [](TReader& r) { return CitesteSalar(r, 0); });
  EXPECT_EQ(
      Written([&](TWriter& w) { ScrieSalar(w, *again.Sporuri, *again.Retineri, *again.Configurare, *again.Functii); }),
      current);
}

TEST(Configurare, ACutFileFailsToReadAtEveryLength) {
  Institution inst;
  // A position of the other kind and a group with an empty record are added so that the cuts below
  // also fall inside their data.
  auto d = std::make_unique<TFunctieDidactica>("Profesor", std::make_unique<TMetodaFDeStudii>(),
                                               std::make_unique<TMetodaFDeVechime>(2),
                                               std::make_unique<TMetodaFDeVechimeSiStudii>(1), 0);
  inst.functii.Add(std::move(d));
  inst.configurare->Stat13().GrupaCuCheia(1)->Add(std::make_unique<TInregistrare13>());
  const QByteArray whole =
      Written([&](TWriter& w) { ScrieSalar(w, inst.sporuri, *inst.retineri, *inst.configurare, inst.functii); });
  // Without this check the loop could pass merely because the data never reads at all.
  EXPECT_NO_THROW(ReadAll(whole, [](TReader& r) { return CitesteSalar(r, 0); }));
  // Starts from the empty file and stops one byte short of the whole. The error must be EReadError
  // each time: a cut that gave a shorter but valid result would silently lose data.
  for (int length = 0; length < whole.size(); ++length) {
    EXPECT_THROW(ReadAll(whole.left(length), [](TReader& r) { return CitesteSalar(r, 0); }), platform::EReadError)
        << length;
  }
}

}  // namespace configurare_test
