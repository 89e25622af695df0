// The document and its text file: golden lines, the reader's four states and
// the older layout of a whole older file, the saves and the faults they mend.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "foundation/WinUtil.h"
#include "platform/AtomicFile.h"
#include "platform/MessageSink.h"
#include "taxsheets/DocFise.h"
#include "taxsheets/FragmenteDate.h"
#include "tests/taxsheets/TaxTestSupport.h"

using namespace taxsheets;
using namespace taxtest;

namespace {

const QString kDate = QStringLiteral("C:\\Quendel\\Ravenel\\date.txt");

// A type-1 sheet with values that change on the way to the file: a name with a comma and "#", an
// address with a trailing blank, and months with fractions. Months not set here stay null until a
// save fills them.
std::unique_ptr<TInfoFisa> FisaIonPop() {
  auto f = std::make_unique<TInfoFisa>();
  f->TIP = I(1);
  f->COD = I(1800101221144);
  f->DENUMIRE = T("Ion, #Pop");
  f->ADRESA = T("Str. Lunga 5 ");
  f->RECTIF = T("");
  f->TV[2] = T("X");  // not written on a type-1 sheet
  f->DATA_ANGAJ = Valoare::DinData(platform::EncodeDate(2010, 3, 1));
  auto p = std::make_unique<TInfoPersoanaIntretinuta>();
  p->CNP = I(2950505123456);
  for (int m = 0; m < 6; ++m) p->L[m] = T("X");
  p->L[6] = T("x");  // only "X" counts
  f->PersoaneIntretinute.Adauga(std::move(p));
  // These two are read back as 100 and 101, so the declared gross total is 201.
  f->BRUT[1] = Bani("100.50");
  f->BRUT[2] = Bani("100.51");
  f->DEDU[1] = I(250);
  f->VENIT[7] = Bani("12001.67");
  f->VENIT[8] = I(345);
  // The tax withheld adds up to 1975.47, while the annual tax declared is 1976, because it is
  // worked out from the base and not from these months.
  f->IMPOZIT[7] = Bani("1920.27");
  f->IMPOZIT[8] = Bani("55.2");
  return f;
}

// A type-2 sheet, the counterpart of FisaIonPop: here the TV flag is written and comes back as
// "X", and the name loses its diacritic, reading back as "STEFAN".
std::unique_ptr<TInfoFisa> FisaStefan() {
  auto f = std::make_unique<TInfoFisa>();
  f->TIP = I(2);
  f->COD = I(1234);
  f->DENUMIRE = T("Ştefan");
  f->TV[2] = T("X");
  return f;
}

// Fills the employer of a document. The digits of the fiscal code also name the tax-office file,
// so the default gives 210_2010_1234567.txt.
void Angajator(TDocFise& d, const char* cod = "1234567") {
  d.Angajator.CodFiscal = cod;
  d.Angajator.Denumire = "Scoala Gimnaziala nr. 5";
  d.Angajator.Adresa = "jud. Iasi, loc. Iasi, str. Florilor 3";
}

// Lines count from 0, so 0 is the employer and 1 the first sheet. trimmed() drops the CR left by
// splitting at LF, and a line past the end gives an empty text, not a failure.
std::string Linie(const QByteArray& text, int n) { return text.split('\n').value(n).trimmed().toStdString(); }

}  // namespace

TEST(DocFise, EmployerOnlyAndSheetsMatchTheReviewedLines) {
  DocumentTest t;
  Angajator(t.doc);
  // Saved before any sheet is added, so the file is the employer line alone.
  SalveazaDocumentul();
  EXPECT_EQ(t.root.ReadFile(kDate), Fixture("angajator.txt"));
  // The employer line ends with "," (an empty annual tax): 183 values.
  EXPECT_TRUE(Fixture("angajator.txt").endsWith(",\r\n"));

  t.doc.Fise().Adauga(FisaIonPop());
  t.doc.Fise().Adauga(FisaStefan());
  SalveazaDocumentul();
  const QByteArray scris = t.root.ReadFile(kDate);
  const QByteArray asteptat = Fixture("fise.txt");
  // Compared line by line first, so that a difference is reported with its line before the whole
  // files are compared.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Linie(scris, i), Linie(asteptat, i)) << "line " << i;
  EXPECT_EQ(scris, asteptat);
  // The tax-office file is the same as the program's own here, because neither sheet declares
  // figures other than those it keeps.
  EXPECT_EQ(t.root.ReadFile(QStringLiteral("C:\\Quendel\\Ravenel\\210_2010_1234567.txt")), asteptat);
  // Saving filled the empty months of the sheets in memory.
  for (int m = 1; m <= 12; ++m) EXPECT_FALSE(t.doc.Fise().Fisa(1)->IMPOZIT[m].EsteNul());
  // A month that was never set becomes zero, not merely something other than null.
  EXPECT_EQ(t.doc.Fise().Fisa(1)->BRUT[9], I(0));
}

// Saves, loads into a second document and saves that one again: the values may be normalised by
// the first save, but the second has to give the same bytes.
TEST(DocFise, ReadBackKeepsTheValuesAndTheDeclaredTax) {
  DocumentTest t;
  Angajator(t.doc);
  t.doc.Fise().Adauga(FisaIonPop());
  t.doc.Fise().Adauga(FisaStefan());
  SalveazaDocumentul();
  const QByteArray prima = t.root.ReadFile(kDate);

  TDocFise citit;
  citit.Incarca(kDate);
  ASSERT_EQ(citit.Fise().Numar(), 2);
  EXPECT_EQ(citit.Angajator.CodFiscal, "1234567");
  EXPECT_EQ(citit.Angajator.Denumire, "SCOALA GIMNAZIALA NR. 5");
  const TInfoFisa& a = *citit.Fise().Fisa(0);
  EXPECT_EQ(a.DENUMIRE, T("ION, POP"));
  EXPECT_EQ(a.COD, I(1800101221144));
  EXPECT_EQ(a.BRUT[1], I(100));
  EXPECT_EQ(a.BRUT[2], I(101));
  EXPECT_EQ(a.PersoaneIntretinute.Numar(), 1);
  // The small "x" of the sixth index was written as an empty value, so it does not come back as a
  // flag.
  EXPECT_EQ(a.PersoaneIntretinute.Persoana(0)->L[6], T(""));
  EXPECT_EQ(a.DATA_ANGAJ, Valoare::DinData(platform::EncodeDate(2010, 3, 1)));
  EXPECT_TRUE(a.DATA_INCET.EsteNul());
  EXPECT_EQ(citit.Fise().Fisa(1)->DENUMIRE, T("STEFAN"));
  EXPECT_EQ(citit.Fise().Fisa(1)->TV[2], T("X"));

  // 12001,67 and 345 are declared as 12002 + 345: the base and the tax on the
  // line are those of the months as written, so a reload declares the same.
  TListaFF2005 l;
  CitesteLiniaDeDate(l, Linie(prima, 1));
  EXPECT_EQ(l.CitesteValoarea("TOTAL_BAZA"), I(12347));
  // 12347 * 16 = 197552, that is 1975 and remainder 52, rounded up to 1976. The exact base,
  // 12346.67, would be cut to 12346 and give 1975, so this tells the two ways apart.
  EXPECT_EQ(l.CitesteValoarea("IMPOZIT_13"), I(1976));
  EXPECT_EQ(l.CitesteValoarea("TOTAL_BRUT"), I(201));
  EXPECT_EQ(ImpozitAnual(a), 1976);

  // SalveazaDocumentul works on the document DocumentFise() points to, so the loaded one is put in
  // its place for one save. The earlier pointer goes back before citit is destroyed at the end of
  // the test.
  TDocFise* inainte = DocumentFise();
  DocumentFise() = &citit;
  SalveazaDocumentul();
  DocumentFise() = inainte;
  EXPECT_EQ(t.root.ReadFile(kDate), prima);
}

TEST(DocFise, AnnualTaxOfTheExactBase) {
  struct Caz {
    const char* venit;
    // The total is in ten-thousandths: 12345.67 is 123456700. The tax is 16 / 100 of the base cut
    // to whole units: 12346 gives 197536 / 100 = 1975 remainder 36, which stays 1975, and 12347
    // leaves remainder 52 and goes up to 1976. A negative base gives no tax.
    long long total, impozit;
  } cazuri[] = {
      {"12345.67", 123456700, 1975}, {"12346", 123460000, 1975}, {"12347", 123470000, 1976}, {"0.99", 9900, 0},
      {"3.125", 31250, 0},           {"-100", -1000000, 0},      {"-0.4", -4000, 0}};
  for (const Caz& c : cazuri) {
    TInfoFisa f;
    f.VENIT[5] = Bani(c.venit);
    EXPECT_EQ(TotalVenitBaza(f), c.total) << c.venit;
    EXPECT_EQ(ImpozitAnual(f), c.impozit) << c.venit;
  }
  TInfoFisa doua;
  doua.VENIT[1] = Bani("0.6");
  doua.VENIT[12] = Bani("0.6");
  EXPECT_EQ(ImpozitAnual(doua), 0);  // 1.2 cut to 1: 16 / 100 = 0 remainder 16
}

// An employee whose dependants' deductions exceed the net income has months
// with a base below nothing and no tax withheld: the year's base is declared
// as it is, its tax as nothing, on the tax-office line and on the form.
TEST(DocFise, ABaseBelowNothingDeclaresNoTax) {
  DocumentTest t;
  Angajator(t.doc);
  auto f = FisaStefan();
  // Two months of -32 make the declared base of -64: the negative months are added up as they are,
  // not cut to zero.
  for (int m : {1, 2}) {
    f->BRUT[m] = I(613);
    f->DEDU[m] = I(550);
    f->VENIT[m] = I(-32);
    f->IMPOZIT[m] = I(0);
  }
  t.doc.Fise().Adauga(std::move(f));
  SalveazaDocumentul();
  TListaFF2005 l;
  CitesteLiniaDeDate(l, Linie(t.root.ReadFile(kDate), 1));
  EXPECT_EQ(l.CitesteValoarea("TOTAL_BAZA"), I(-64));
  EXPECT_EQ(l.CitesteValoarea("IMPOZIT_13"), I(0));
  EXPECT_EQ(ImpozitAnual(*t.doc.Fise().Fisa(0)), 0);
}

TEST(DocFise, AnOlderFileLoadsWithoutGrossAndSavesInTheCurrentLayout) {
  DocumentTest t;
  // Both the employer line and the sheet line are of the older layout, because the layout belongs
  // to the file as a whole.
  t.root.WriteFile(kDate, Fixture("angajator_vechi.txt") + Fixture("linie_veche.txt"));
  IncarcaDocumentul();
  ASSERT_EQ(t.doc.Fise().Numar(), 1);
  const TInfoFisa& f = *t.doc.Fise().Fisa(0);
  for (int m = 1; m <= 12; ++m) {
    // The older layout has no gross figures, so they load as null and not as zero; they turn into
    // zeros only when the sheet is saved.
    EXPECT_TRUE(f.BRUT[m].EsteNul());
    EXPECT_EQ(f.VENIT[m], I(1000));
  }
  SalveazaDocumentul();
  TListaFF2005 l;
  CitesteLiniaDeDate(l, Linie(t.root.ReadFile(kDate), 1));
  EXPECT_EQ(l.CitesteValoarea("BRUT_1"), I(0));
  EXPECT_EQ(l.CitesteValoarea("BRUT_12"), I(0));
  EXPECT_EQ(l.CitesteValoarea("TOTAL_BRUT"), I(0));
  EXPECT_EQ(l.CitesteValoarea("TOTAL_BAZA"), I(12000));
  // Twelve months of 1000 make a base of 12000, and 12000 * 16 / 100 is 1920.
  EXPECT_EQ(l.CitesteValoarea("IMPOZIT_13"), I(1920));
}

// Every list of a layout finds its fields by one index of names; a field
// added to one list is found in it and in no other, and each list's names
// lead to its own fields.
TEST(DocFise, AFieldAddedToOneListOfALayoutIsNoOtherListsField) {
  TListaFF2005 a, b;
  a.Adauga(std::make_unique<TFragmentNumeric>("NOU", 3, 0, false));
  a.Adauga(std::make_unique<TFragmentNumeric>("TIP", 3, 0, false));  // a second "TIP": the first one stands
  EXPECT_TRUE(a.ExistaFragment("NOU"));
  // "NOU" is last but one, since the second "TIP" was added after it.
  EXPECT_EQ(a.FragmentDupaNume("NOU"), a.Fragment(a.Numar() - 2));
  EXPECT_EQ(a.FragmentDupaNume("TIP"), a.Fragment(0));
  EXPECT_FALSE(b.ExistaFragment("NOU"));
  // Made after the addition to a, so a new list must not pick up the field from an index shared
  // between lists.
  EXPECT_FALSE(TListaFF2005().ExistaFragment("NOU"));
  EXPECT_THROW(b.FragmentDupaNume("NOU"), platform::Exception);
  // The values are separate too: setting BRUT_3 in b leaves it null in a.
  b.StabilesteValoarea("BRUT_3", I(7));
  EXPECT_EQ(b.CitesteValoarea("BRUT_3"), I(7));
  EXPECT_TRUE(a.CitesteValoarea("BRUT_3").EsteNul());
  EXPECT_EQ(b.FragmentDupaNume("IMPOZIT_13"), b.Fragment(b.Numar() - 1));
  TListaFF2005Vechi v;
  // The older layout's index has to be its own: no gross fields, and IMPOZIT_13 at its own last
  // position, which is a different number from the current one.
  EXPECT_FALSE(v.ExistaFragment("BRUT_1"));
  EXPECT_EQ(v.FragmentDupaNume("IMPOZIT_13"), v.Fragment(v.Numar() - 1));
}

// The positions by which sheets are read and written name the current
// layout's fields, and the shared layouts are those a list is made with.
TEST(DocFise, TheLayoutPositionsNameTheirFields) {
  namespace P = pozitie_ff2005;
  const TListaFragmenteDate& a = AspectFF2005();
  const auto nume = [&](int poz) { return a.Fragment(poz)->Nume; };
  // Stops here if the count is wrong, since the positions below are used as indexes into the list.
  ASSERT_EQ(a.Numar(), P::Numar);
  ASSERT_EQ(TListaFF2005().Numar(), P::Numar);
  EXPECT_EQ(AspectFF2005Vechi().Numar(), TListaFF2005Vechi().Numar());
  const std::pair<int, const char*> fixe[] = {{P::TIP, "TIP"},
                                              {P::COD, "COD"},
                                              {P::DENUMIRE, "DENUMIRE"},
                                              {P::ADRESA, "ADRESA"},
                                              {P::RECTIF, "RECTIF"},
                                              {P::MISDIPL, "MISDIPL"},
                                              {P::DATA_ANGAJ, "DATA_ANGAJ"},
                                              {P::DATA_INCET, "DATA_INCET"},
                                              {P::TOTAL_BRUT, "TOTAL_BRUT"},
                                              {P::TOTAL_DEDU, "TOTAL_DEDU"},
                                              {P::TOTAL_ALTE_DEDU, "TOTAL_ALTE_DEDU"},
                                              {P::TOTAL_BAZA, "TOTAL_BAZA"},
                                              {P::IMPOZIT_13, "IMPOZIT_13"}};
  for (const auto& [poz, n] : fixe) EXPECT_EQ(nume(poz), n) << poz;
  // The flags count from 1 in the layout, while the TV array of a sheet counts from 0.
  for (int i = 1; i <= 7; ++i) EXPECT_EQ(nume(P::TV(i)), "TV" + std::to_string(i));
  for (int k = 1; k <= 8; ++k) {
    EXPECT_EQ(nume(P::CNP(k)), "CNP_" + std::to_string(k));
    // The month comes first, in the call and in the name: P::L(3, 2) is "L3_2", the third month of
    // the second dependant.
    for (int m = 1; m <= 12; ++m) EXPECT_EQ(nume(P::L(m, k)), "L" + std::to_string(m) + "_" + std::to_string(k));
  }
  // The order is that of the first argument of P::Luna: 0 is the gross and 4 the tax. Changing one
  // without the other would put figures in the wrong column.
  const char* const luni[] = {"BRUT_", "DEDU_", "ALTDED_", "VENIT_", "IMPOZIT_"};
  for (int c = 0; c < 5; ++c)
    for (int m = 1; m <= 12; ++m) EXPECT_EQ(nume(P::Luna(c, m)), luni[c] + std::to_string(m));
  const TListaFF2005Vechi vechi;
  for (int i = 0; i < vechi.Numar(); ++i) EXPECT_EQ(AspectFF2005Vechi().Fragment(i)->Nume, vechi.Fragment(i)->Nume);
}

// A record's line is written straight from its values, by position: it is
// the line (or the refusal) of a list of the layout filled by name.
TEST(DocFise, ALineWrittenByPositionIsThatOfAListFilledByName) {
  // Turns a written line or a refusal into one text. The prefix keeps a refusal from ever being
  // equal to a line, and two refusals match only with the same message.
  const auto facuta = [](const std::function<AnsiString()>& scrie) {
    try {
      return "line " + scrie();
    } catch (const platform::Exception& e) {
      return "refused " + e.Message().toStdString();
    }
  };
  struct Caz {
    const char* ce;
    // Changes a sheet made by FisaIonPop, so a case states only its difference; the first changes
    // nothing.
    std::function<void(TInfoFisa&)> fisa;
  };
  const Caz cazuri[] = {
      {"a sheet at its base post", [](TInfoFisa&) {}},
      {"a sheet of type 2 with its flags", [](TInfoFisa& f) { f.TIP = I(2), f.TV[0] = T("X"), f.TV[6] = T("X"); }},
      {"a sheet outside the base post with deductions", [](TInfoFisa& f) { f.TIP = I(3), f.ALTDED[4] = I(17); }},
      {"an empty sheet", [](TInfoFisa& f) { f = TInfoFisa(); }},
      {"texts with diacritics, blanks, '#', '?' and small letters",
       [](TInfoFisa& f) { f.DENUMIRE = T("  ţăran?  #a# b\t"), f.ADRESA = T("\tstr. Ştefan cel Mare ?#"); }},
      {"dependants in the last places",
       [](TInfoFisa& f) {
         // FisaIonPop already has one dependant, so these seven fill the eight places of the
         // layout. The ones with an even k get no CNP, which covers a dependant without a code
         // between others.
         for (int k = 2; k <= 8; ++k) {
           auto p = std::make_unique<TInfoPersoanaIntretinuta>();
           if (k % 2) p->CNP = I(2950505123400 + k);
           p->L[size_t(k)] = T("X");
           f.PersoaneIntretinute.Adauga(std::move(p));
         }
       }},
      {"a ninth dependant",
       [](TInfoFisa& f) {
         // Eight more dependants make nine, one past CNP_8, so both ways have to refuse with the
         // same message.
         for (int k = 2; k <= 9; ++k) f.PersoaneIntretinute.Adauga(std::make_unique<TInfoPersoanaIntretinuta>());
       }},
      {"a name too long", [](TInfoFisa& f) { f.DENUMIRE = T(std::string(201, 'a').c_str()); }},
      {"a month too large", [](TInfoFisa& f) { f.VENIT[5] = I(10000000000000000LL); }},
      {"a month that is no number", [](TInfoFisa& f) { f.IMPOZIT[11] = T("12X"); }},
      {"a date and money", [](TInfoFisa& f) { f.DATA_INCET = Valoare::DinData(40000.5), f.DEDU[12] = Bani("-0.5"); }},
  };
  for (const Caz& c : cazuri) {
    // The flag selects the text: false is the program's own, true is the one for the tax office,
    // where a sheet outside the base post declares other figures.
    for (const bool declarat : {false, true}) {
      // Made anew for both flags, because writing a sheet can change it: a save fills its empty
      // months.
      auto f = FisaIonPop();
      c.fisa(*f);
      const std::string linie = facuta([&] { return f->Linie(declarat); });
      const std::string lista = facuta([&] {
        TListaFF2005 l;
        f->ScrieInLinie(l, declarat);
        return ScrieLiniaDeDate(l);
      });
      EXPECT_EQ(linie, lista) << c.ce << (declarat ? ", declared" : "");
    }
  }
  // A plain code, one with letters, an empty one, and one of 14 digits, which is longer than the
  // 13 of the COD field.
  for (const char* cod : {"1234567", "RO 12", "", "99999999999999"}) {
    TInfoAngajator a;
    a.CodFiscal = cod;
    a.Denumire = "Scoala nr. 5";
    a.Adresa = "Iasi";
    const std::string lista = facuta([&] {
      TListaFF2005 l;
      a.ScrieInLinie(l);
      return ScrieLiniaDeDate(l);
    });
    EXPECT_EQ(facuta([&] { return a.Linie(); }), lista) << cod;
  }
}

// The text a text field writes: trimmed, without diacritics, "#" or small
// letters; a plain text is made in one pass, the others by the whole rule.
TEST(DocFise, ATextFieldsTextIsMadeByTheWholeRule) {
  const char* const texte[] = {"",       "  ",   "abc",       " a b ", "#",    "# A",
                               "A #",    "?",    "ce?",       "\tX\t", "ţară", "  Ştefan  ",
                               "a\x01z", "~{}|", "ĂÂÎȘȚ ăâî", "x#y#z", " # ",  "Str. Lunga 5 "};
  for (const char* t : texte) {
    // The literals are UTF-8, while the fields hold ANSI text, so they are converted before either
    // side works on them.
    const AnsiString text = platform::Utf8ToAnsi(t);
    AnsiString faraDiacritice = foundation::FaraDiacritice(text);
    // The expected text is made step by step: diacritics, trimming, capitals, then "#". Trimming
    // comes before "#" is dropped, so "# A" becomes " A" with its blank kept. The casts matter
    // where char is signed: bytes above 127 would count as negative and be trimmed as blanks.
    size_t a = 0, b = faraDiacritice.size();
    while (a < b && static_cast<unsigned char>(faraDiacritice[a]) <= ' ') ++a;
    while (b > a && static_cast<unsigned char>(faraDiacritice[b - 1]) <= ' ') --b;
    AnsiString asteptat;
    for (char c : foundation::Majuscule(faraDiacritice.substr(a, b - a)))
      if (c != '#') asteptat += c;
    EXPECT_EQ(TextPentruFisier(text), asteptat) << t;
  }
}

// A numeric field reads plain digits straight; every other text, and digits
// longer than the field, by the whole rule.
TEST(DocFise, ANumericFieldReadsPlainDigitsAsTheWholeRuleDoes) {
  struct Caz {
    // With decimals the value is kept scaled: for 2 decimals "12" is 1200 and "1.5" is 150.
    int lungime, zecimale;
    const char* text;
    const char* citit;  // the value, or the refusal's start
  };
  // The edges are the field's length and the 64-bit range: 16 digits are too long for 15, and
  // nineteen nines fit a field of 20 but exceed 9223372036854775807, so they are refused as a
  // number. "5." reads as 5, while "5.0" already has a decimal too many.
  const Caz cazuri[] = {
      {15, 0, "000123", "123"},
      {15, 0, "999999999999999", "999999999999999"},
      {15, 0, "0", "0"},
      {15, 0, "1234567890123456", "\"1234567890123456\" este prea lung pentru N"},
      {3, 0, "1234", "\"1234\" este prea lung pentru N"},
      {15, 0, "-5", "-5"},
      {15, 0, "+5", "5"},
      {15, 0, "12a", "Textul \"12a\" nu reprezinta un numar valid in formatul NUMERIC 15 0 (N)"},
      {15, 0, "5.", "5"},
      {15, 0, "5.0", "5.0 are prea multe zecimale pentru N"},
      {15, 2, "12", "1200"},
      {15, 2, "1.5", "150"},
      {20, 0, "9999999999999999999",
       "Textul \"9999999999999999999\" nu reprezinta un numar valid in formatul NUMERIC 20 0 (N)"},
      {20, 0, "999999999999999999", "999999999999999999"},
  };
  for (const Caz& c : cazuri) {
    const TFragmentNumeric f("N", c.lungime, c.zecimale, false);
    std::string citit;
    try {
      citit = std::to_string(f.ValoareDinText(c.text).CaInt64());
    } catch (const platform::Exception& e) {
      citit = e.Message().toStdString();
    }
    EXPECT_EQ(citit, c.citit) << c.text << " in " << c.lungime << "," << c.zecimale;
  }
}

// A save's two texts, the tax-office one taking the lines of the program's
// own where they are the same, are those the two texts made apart are.
TEST(DocFise, TheSavesTwoTextsAreThoseMadeApart) {
  // Fills two documents alike, so that one can be written by two separate calls and the other by
  // the single call without either affecting the other.
  const auto document = [](TDocFise& d) {
    Angajator(d);
    d.Fise().Adauga(FisaIonPop());
    auto afara = FisaIonPop();
    afara->TIP = I(3);  // outside the base post: declares no deductions
    afara->ALTDED[2] = I(40);
    d.Fise().Adauga(std::move(afara));
    d.Fise().Adauga(FisaStefan());
    // Only the type is set, so the rest of the line is made from null values.
    auto goala = std::make_unique<TInfoFisa>();
    goala->TIP = I(1);
    d.Fise().Adauga(std::move(goala));
  };
  TDocFise apart, impreuna;
  document(apart);
  document(impreuna);
  // The program's own text is made first and the tax-office one second, each by its own pass over
  // the sheets.
  const AnsiString propriu = apart.TextDocument(false), declarat = apart.TextDocument(true);
  AnsiString propriu2, declarat2;
  impreuna.TexteDocument(propriu2, declarat2);
  EXPECT_EQ(propriu2, propriu);
  EXPECT_EQ(declarat2, declarat);
  EXPECT_NE(declarat, propriu);  // the sheet outside the base post declares other figures
  for (int i = 0; i < apart.Fise().Numar(); ++i)
    for (int a = 0; a < 5; ++a) EXPECT_EQ(impreuna.Fise().Fisa(i)->Luni(a), apart.Fise().Fisa(i)->Luni(a)) << i;
}

// A line ends at CR, LF or CR LF; the last line needs no end.
TEST(DocFise, EveryLineEndIsALineEndAndTheLastLineNeedsNone) {
  DocumentTest t;
  const QByteArray fise = Fixture("fise.txt");
  // The employer line ends at CR, the first sheet at LF, and the second sheet has no end at all.
  // Linie has already removed the fixture's own line ends.
  const QByteArray text = QByteArray::fromStdString(Linie(fise, 0)) + "\r" + QByteArray::fromStdString(Linie(fise, 1)) +
                          "\n" + QByteArray::fromStdString(Linie(fise, 2));
  t.root.WriteFile(kDate, text);
  TDocFise d;
  d.Incarca(kDate);
  EXPECT_TRUE(d.LiniiDeteriorate().empty());
  EXPECT_EQ(d.Angajator.CodFiscal, "1234567");
  ASSERT_EQ(d.Fise().Numar(), 2);
  EXPECT_EQ(d.Fise().Fisa(1)->DENUMIRE, T("STEFAN"));
  EXPECT_EQ(d.TextDocument(), text.toStdString());  // nothing changed: the file as read
}

TEST(DocFise, ReaderStatesAndFailures) {
  // The first line has text after a closing "#", where only a comma may follow; the other two have
  // fewer values than the layout has fields.
  struct Caz {
    const char* linie;
    const char* mesaj;  // empty: reads
    bool familie;       // a failure of the line reader's family
  } cazuri[] = {
      {"#ABC#X,1", "Asteptam virgula", true},
      {"", "Numarul de fragmente din linia de date este necorespunzator", true},
      {"1,2,3", "Numarul de fragmente din linia de date este necorespunzator", true},
  };
  for (const Caz& c : cazuri) {
    TListaFF2005 l;
    try {
      CitesteLiniaDeDate(l, c.linie);
      ADD_FAILURE() << c.linie;
    } catch (const EEroareCitireLinie& e) {
      EXPECT_TRUE(c.familie);
      EXPECT_EQ(e.Message().toStdString(), c.mesaj);
    }
  }
  // Field-level failures on an otherwise whole line.
  const std::string baza = Linie(Fixture("fise.txt"), 1);
  // Gives the base line with one value replaced, counting from 0: 1 is COD, 13 is DATA_ANGAJ and
  // 119 is BRUT_1. Commas inside "#" do not separate, and the "#" signs stay in the values, so the
  // untouched ones are joined again as they were.
  auto cuCamp = [&](int index, const std::string& valoare) {
    std::vector<std::string> v;
    std::string cur;
    bool q = false;
    for (char ch : baza) {
      if (ch == '#') q = !q;
      if (ch == ',' && !q) {
        v.push_back(cur);
        cur.clear();
      } else {
        cur += ch;
      }
    }
    v.push_back(cur);
    v[static_cast<size_t>(index)] = valoare;
    std::string r;
    for (size_t i = 0; i < v.size(); ++i) r += (i ? "," : "") + v[i];
    return r;
  };
  struct Camp {
    int index;
    const char* valoare;
    const char* mesaj;
    // Tells which of the two catches below has to be reached. Too long, too many decimals and
    // "1.2.3" belong to the line reader's family; letters in a number and impossible dates are
    // other exceptions.
    bool familie;
  } campuri[] = {
      {1, "1.2.3", "Textul \"1.2.3\" nu reprezinta un numar valid in formatul NUMERIC 13 0 (COD)", true},
      {1, "12345678901234", "\"12345678901234\" este prea lung pentru COD", true},
      {119, "5.5", "5.5 are prea multe zecimale pentru BRUT_1", true},
      {119, "12a", "Textul \"12a\" nu reprezinta un numar valid in formatul NUMERIC 15 0 (BRUT_1)", false},
      {13, "31/02/2010", "Textul \"31/02/2010\" nu reprezinta o data valida (zi/luna/an) pentru DATA_ANGAJ", false},
      {1, "-", "Textul \"-\" nu reprezinta un numar valid in formatul NUMERIC 13 0 (COD)", false},
      {13, "1/x/2010", "Textul \"1/x/2010\" nu reprezinta o data valida (zi/luna/an) pentru DATA_ANGAJ", false},
  };
  for (const Camp& c : campuri) {
    TListaFF2005 l;
    try {
      CitesteLiniaDeDate(l, cuCamp(c.index, c.valoare));
      ADD_FAILURE() << c.valoare;
    } catch (const EEroareCitireLinie& e) {
      EXPECT_TRUE(c.familie) << c.valoare;
      EXPECT_EQ(e.Message().toStdString(), c.mesaj);
    } catch (const platform::Exception& e) {
      EXPECT_FALSE(c.familie) << c.valoare;
      EXPECT_EQ(e.Message().toStdString(), c.mesaj);
    }
  }
  // A quoted value keeps its commas; a plain one keeps its "#".
  TListaFF2005 l;
  CitesteLiniaDeDate(l, cuCamp(2, "#A, B#"));
  EXPECT_EQ(l.CitesteValoarea("DENUMIRE"), T("A, B"));
  CitesteLiniaDeDate(l, cuCamp(3, "x#y#z"));
  EXPECT_EQ(l.CitesteValoarea("ADRESA"), T("#y#"));
}

// A damaged line no longer stops the load: the lines after it are read too,
// the whole file is kept aside, and the save at exit (headless: its default
// answer) leaves the file as it was.
TEST(DocFise, ADamagedLineIsSetAsideAndTheLinesAfterItAreRead) {
  struct Caz {
    const char* nume;
    // Placed between the employer with two sheets and a further whole sheet, so the test shows
    // that reading goes on past it.
    QByteArray rest;
    const char* motiv;
  } cazuri[] = {{"blank line", QByteArray("\r\n"), "Linia este goala"},
                {"quoted then X", QByteArray("1,#ABC#X\r\n"), "Asteptam virgula"}};
  for (const Caz& c : cazuri) {
    SCOPED_TRACE(c.nume);
    DocumentTest t;
    // The line after the damage is a sheet of the file's own layout.
    const QByteArray continut =
        Fixture("fise.txt") + c.rest + QByteArray::fromStdString(Linie(Fixture("fise_sapte.txt"), 2)) + "\r\n";
    t.root.WriteFile(kDate, continut);
    testsupport::ScopedEnv headless("QUENDEL_HEADLESS", "1");
    platform::ResetHeadlessAnswers();
    IncarcaDocumentul();
    // Two sheets from before the damaged line and one from after it.
    ASSERT_EQ(t.doc.Fise().Numar(), 3);
    EXPECT_EQ(t.doc.Fise().Fisa(2)->DENUMIRE, T("IONESCU ANDREI"));
    ASSERT_EQ(t.doc.LiniiDeteriorate().size(), 1u);
    // Line numbers count from 1 here: the employer and two sheets come first, so the damaged line
    // is the fourth.
    EXPECT_EQ(t.doc.LiniiDeteriorate()[0].Numar, 4);
    EXPECT_EQ(t.doc.LiniiDeteriorate()[0].Motiv.toStdString(), c.motiv);
    EXPECT_EQ(t.root.ReadFile(kDate + QStringLiteral(".corupt")), continut);
    // The result is false because nothing was written. The document in memory lacks the damaged
    // line, so writing it would have lost that line from the file.
    EXPECT_FALSE(SalveazaDocumentul());  // as at exit
    EXPECT_EQ(t.root.ReadFile(kDate), continut);
    EXPECT_EQ(t.root.ReadFile(kDate + QStringLiteral(".corupt")), continut);
  }
}

TEST(DocFise, ALineWithAnEmptyAnnualTaxLoads) {
  DocumentTest t;
  QByteArray linie = QByteArray::fromStdString(Linie(Fixture("fise.txt"), 2));
  // This takes off one character, which empties the value only while the annual tax is a single
  // digit; the ASSERT after it stops the test otherwise.
  linie.chop(1);  // IMPOZIT_13 empty: the line ends with ","
  ASSERT_TRUE(linie.endsWith(','));
  // The sheet line is the whole file, with no employer line before it, and still loads as a sheet.
  t.root.WriteFile(kDate, linie + "\r\n");
  IncarcaDocumentul();
  ASSERT_EQ(t.doc.Fise().Numar(), 1);
  EXPECT_EQ(t.doc.Fise().Fisa(0)->DENUMIRE, T("STEFAN"));
}

TEST(DocFise, SavesThatCannotBeWrittenLeaveTheFileAsItWas) {
  struct Caz {
    const char* nume;
    // Spoils the document after a good save, so there is a file on disk that the failing save
    // could damage.
    std::function<void(TDocFise&)> strica;
    std::string mesaj;
  } cazuri[] = {
      {"COD of 14 digits", [](TDocFise& d) { d.Fise().Fisa(0)->COD = I(12345678901234); },
       "Numarul este prea lung pentru campul COD (12345678901234)"},
      {"nine dependants",
       [](TDocFise& d) {
         // Eight dependants on top of the one from FisaIonPop make nine, and the layout has no
         // field CNP_9.
         for (int i = 0; i < 8; ++i)
           d.Fise().Fisa(0)->PersoaneIntretinute.Adauga(std::make_unique<TInfoPersoanaIntretinuta>())->CNP =
               I(1000 + i);
       },
       "Nu gasesc fragmentul cu numele CNP_9"},
      {"name too long", [](TDocFise& d) { d.Fise().Fisa(0)->DENUMIRE = Valoare::DinText(std::string(201, 'A')); },
       "Fragmentul \"" + std::string(201, 'A') + "\" are lungimea prea mare pentru campul DENUMIRE"},
  };
  for (const Caz& c : cazuri) {
    DocumentTest t;
    Angajator(t.doc);
    t.doc.Fise().Adauga(FisaIonPop());
    SalveazaDocumentul();
    const QByteArray inainte = t.root.ReadFile(kDate);
    c.strica(t.doc);
    try {
      SalveazaDocumentul();
      ADD_FAILURE() << c.nume;
    } catch (const platform::Exception& e) {
      EXPECT_EQ(e.Message().toStdString(), c.mesaj) << c.nume;
    }
    EXPECT_EQ(t.root.ReadFile(kDate), inainte) << c.nume;
  }
}

TEST(DocFise, AWriteThatFailsMidwayKeepsTheOldFile) {
  DocumentTest t;
  Angajator(t.doc);
  SalveazaDocumentul();
  const QByteArray inainte = t.root.ReadFile(kDate);
  t.doc.Fise().Adauga(FisaIonPop());
  // The hook answers half of the size to be written, so the save stops partway through the file.
  platform::SetWriteFault([](int, qint64 size) { return size / 2; });
  EXPECT_THROW(SalveazaDocumentul(), platform::Exception);
  // The hook outlives the call, so it has to be removed before other tests write. EXPECT_THROW
  // lets the test go on even when it fails, so this line is reached either way.
  platform::SetWriteFault({});
  EXPECT_EQ(t.root.ReadFile(kDate), inainte);
}

TEST(DocFise, FiscalCodeDigitsNameTheFilesAndTheEmployerLine) {
  struct Caz {
    const char* cod;
    const char* fisier;   // empty: only date.txt
    // Only the digits of the code count: "RO 1234567" gives 1234567, and "fara" has none, which
    // leaves COD empty and makes no tax-office file.
    const char* inLinie;  // the employer line's COD
  } cazuri[] = {{"1234567", "210_2010_1234567.txt", "1234567"},
                {"RO 1234567", "210_2010_1234567.txt", "1234567"},
                {"fara", "", ""},
                {"", "", ""}};
  for (const Caz& c : cazuri) {
    DocumentTest t;
    Angajator(t.doc, c.cod);
    // The save puts its checking copy under this folder only if the folder exists, so it is made
    // beforehand.
    platform::ForceDirectories(QStringLiteral("C:\\Program Files\\Fise fiscale 2010"));
    SalveazaDocumentul();
    TListaFF2005 l;
    CitesteLiniaDeDate(l, Linie(t.root.ReadFile(kDate), 0));
    EXPECT_EQ(l.CitesteValoarea("COD").CaText(), c.inLinie) << c.cod;
    const QStringList fisiere = QDir(t.root.Native(DirectorProgram())).entryList(QDir::Files);
    if (*c.fisier) {
      // entryList sorts by name unless told otherwise, so the name beginning with a digit comes
      // before date.txt.
      EXPECT_EQ(fisiere, (QStringList{QString::fromLatin1(c.fisier), QStringLiteral("date.txt")})) << c.cod;
      EXPECT_EQ(t.root.ReadFile(QStringLiteral("C:\\Program Files\\Fise fiscale 2010\\DeVerificatKYT\\") + c.fisier),
                t.root.ReadFile(kDate));
    } else {
      EXPECT_EQ(fisiere, QStringList{QStringLiteral("date.txt")}) << c.cod;
      EXPECT_FALSE(platform::DirectoryExists(QStringLiteral("C:\\Program Files\\Fise fiscale 2010\\DeVerificatKYT")));
    }
  }
}

TEST(DocFise, TheCheckingCopyNeedsItsParentFolder) {
  DocumentTest t;
  Angajator(t.doc);
  SalveazaDocumentul();
  EXPECT_FALSE(platform::DirectoryExists(QStringLiteral("C:\\Program Files\\Fise fiscale 2010")));
}

TEST(DocFise, SortsByNameAndByCode) {
  TListaFise doc;
  // Blanks at the ends and mixed capitals are there on purpose: a plain comparison would put "
  // popescu" first and "albu " after the capitals.
  const char* nume[] = {" popescu", "Ionescu", "albu ", "Popa"};
  const long long coduri[] = {5, 1000, 20, 3};
  for (int i = 0; i < 4; ++i) {
    auto f = std::make_unique<TInfoFisa>();
    f->DENUMIRE = T(nume[i]);
    f->COD = I(coduri[i]);
    doc.Adauga(std::move(f));
  }
  // The sorted list has its own order over the sheets of doc; both sorts below rearrange that
  // order only.
  TListaSortataFise s(doc);
  SorteazaDupaNume(s);
  std::vector<std::string> r;
  for (int i = 0; i < 4; ++i) r.push_back(s.Fisa(i)->DENUMIRE.CaText());
  EXPECT_EQ(r, (std::vector<std::string>{"albu ", "Ionescu", "Popa", " popescu"}));
  SorteazaDupaCNP(s);
  std::vector<long long> c;
  for (int i = 0; i < 4; ++i) c.push_back(s.Fisa(i)->COD.CaInt64());
  // As texts, "1000" comes before "20" and "20" before "3"; as numbers the order would be 3, 5,
  // 20, 1000.
  EXPECT_EQ(c, (std::vector<long long>{1000, 20, 3, 5}));  // by the decimal text
  EXPECT_EQ(doc.Fisa(0)->DENUMIRE, T(" popescu"));         // the document keeps its order
}

// Random lines, near-valid and mangled, through the reader and the document:
// every failure is an exception, never a crash or a hang.
TEST(DocFise, ReaderSurvivesRandomLines) {
  // The seed is fixed, so a failing run can be repeated with the same build.
  std::mt19937 gen(33);
  const std::string baza = Linie(Fixture("fise.txt"), 1);
  const std::string alfabet = "#,0123456789/.-X ab\r";
  int citite = 0;
  for (int n = 0; n < 3000; ++n) {
    std::string linie = baza;
    const int schimbari = 1 + int(gen() % 6);
    // Erasing can leave nothing, and an empty line would make the remainder by its size a division
    // by zero.
    for (int k = 0; k < schimbari && !linie.empty(); ++k) {
      const size_t poz = gen() % linie.size();
      switch (gen() % 3) {
        case 0:
          linie[poz] = alfabet[gen() % alfabet.size()];
          break;
        case 1:
          // Takes out up to 19 characters; erase stops at the end of the line when fewer are left.
          linie.erase(poz, gen() % 20);
          break;
        default:
          linie.insert(poz, std::string(1 + gen() % 3, alfabet[gen() % alfabet.size()]));
          break;
      }
    }
    // Every tenth line is cut or extended to a length below 400 and filled with random bytes, for
    // input that does not resemble a line at all.
    if (n % 10 == 0) {
      linie.resize(gen() % 400);
      for (char& ch : linie) ch = char(gen() % 256);
    }
    try {
      TListaFF2005 l;
      CitesteLiniaDeDate(l, linie);
      // A line that reads goes on into a sheet and back into a second list, so that values
      // accepted by the reader also pass through the writer.
      TInfoFisa f;
      f.CitesteDinLinie(l);
      TListaFF2005 inapoi;
      f.ScrieInLinie(inapoi);
      (void)ScrieLiniaDeDate(inapoi);
      ++citite;
    } catch (const platform::Exception&) {
    }
  }
  // Guards the test itself: if almost every line were refused at once, the later steps would
  // hardly be tried.
  EXPECT_GT(citite, 100);
}

namespace {

// The values of a line as the file separates them (a quoted value keeps its
// commas), and a line made of values again.
std::vector<std::string> Valori(const std::string& linie) {
  std::vector<std::string> v;
  std::string cur;
  bool q = false;
  for (char ch : linie) {
    if (ch == '#') q = !q;
    if (ch == ',' && !q) {
      v.push_back(cur);
      cur.clear();
    } else {
      cur += ch;
    }
  }
  // The value after the last comma is added here, so a line ending with "," has an empty last
  // value and an empty line has one empty value.
  v.push_back(cur);
  return v;
}

// The reverse of Valori: the "#" signs were kept in the values, so an unchanged line is joined
// into the same text.
std::string Uneste(const std::vector<std::string>& v) {
  std::string r;
  for (size_t i = 0; i < v.size(); ++i) r += (i ? "," : "") + v[i];
  return r;
}

}  // namespace

// A line is read in a layout only when it has that layout's length: a line
// with one damaged value or one value too many or too few is reported, never
// read shifted by a column, and the file is kept aside before the next save
// could write over it.
TEST(DocFise, EachLayoutWholeOrDamaged) {
  const std::string curenta = Linie(Fixture("fise.txt"), 2);  // STEFAN, 184 values
  const std::string veche = Linie(Fixture("linie_veche.txt"), 0);
  // The difference of 15 is the twelve monthly gross figures and the totals TOTAL_BRUT, TOTAL_DEDU
  // and TOTAL_ALTE_DEDU, which the older layout does not have.
  ASSERT_EQ(Valori(curenta).size(), 184u);
  ASSERT_EQ(Valori(veche).size(), 169u);
  // Replaces one value, counting from 0; at() throws if the index is past the end of the line.
  auto cu = [](const std::string& linie, size_t index, const std::string& valoare) {
    std::vector<std::string> v = Valori(linie);
    v.at(index) = valoare;
    return Uneste(v);
  };
  // Keeps the first n values. Adding "," to 183 of them gives 184 again, the last one empty, which
  // is how the cases with an empty annual tax are made.
  auto primele = [](const std::string& linie, size_t n) {
    std::vector<std::string> v = Valori(linie);
    v.resize(n);
    return Uneste(v);
  };
  enum Rezultat { Curenta, Veche, Raportata };
  // The employer line of each layout: a file is in one layout, whole.
  const QByteArray angajator = Fixture("angajator.txt"), angajatorVechi = Fixture("angajator_vechi.txt");
  struct Caz {
    const char* nume;
    std::string linie;
    Rezultat rezultat;
    const char* motiv;  // part of the reported message
    // Chooses the employer line written before the sheet, and with it the layout of the file. A
    // whole older line after a current employer line is therefore reported, not read.
    bool fisierVechi = false;
  } cazuri[] = {
      {"current, whole", curenta, Curenta, ""},
      {"current, last value empty", primele(curenta, 183) + ",", Curenta, ""},
      {"older, whole", veche, Veche, "", true},
      {"older, last value empty", primele(veche, 168) + ",", Veche, "", true},
      {"older line in a current file", veche, Raportata, "formatul mai vechi"},
      {"current, cut to 169 values", primele(curenta, 169), Raportata, "Linia are 169 valori, cat o fisa"},
      {"current, TOTAL_BRUT too long", cu(curenta, 179, "1234567890123456"), Raportata, "TOTAL_BRUT"},
      {"current, TOTAL_BAZA with decimals", cu(curenta, 182, "12.5"), Raportata, "TOTAL_BAZA"},
      {"current, IMPOZIT_13 not a number", cu(curenta, 183, "1.2.3"), Raportata, "IMPOZIT_13"},
      {"current, a month too long", cu(curenta, 150, "1234567890123456"), Raportata, "prea lung"},
      {"current, a month of letters", cu(curenta, 121, "12a"), Raportata, "12a"},
      {"current, cut to 175 values", primele(curenta, 175), Raportata, "Linia are 175 valori"},
      {"older, TOTAL_BAZA too long", cu(veche, 167, "1234567890123456"), Raportata, "TOTAL_BAZA", true},
      {"older plus one value", veche + ",7", Raportata, "Linia are 170 valori", true},
      {"current plus one value", curenta + ",7", Raportata, "Linia are 185 valori"},
      {"current, one value cut", primele(curenta, 183), Raportata, "Linia are 183 valori"},
  };
  for (const Caz& c : cazuri) {
    SCOPED_TRACE(c.nume);
    DocumentTest t;
    testsupport::ScopedEnv headless("QUENDEL_HEADLESS", "1");
    const QByteArray continut =
        (c.fisierVechi ? angajatorVechi : angajator) + QByteArray::fromStdString(c.linie) + "\r\n";
    t.root.WriteFile(kDate, continut);
    if (c.rezultat == Raportata) {
      IncarcaDocumentul();
      ASSERT_EQ(t.doc.LiniiDeteriorate().size(), 1u);
      EXPECT_EQ(t.doc.LiniiDeteriorate()[0].Numar, 2);
      EXPECT_TRUE(t.doc.LiniiDeteriorate()[0].Motiv.contains(QLatin1String(c.motiv)))
          << t.doc.LiniiDeteriorate()[0].Motiv.toStdString();
      EXPECT_EQ(t.doc.Fise().Numar(), 0);
      EXPECT_EQ(t.root.ReadFile(kDate + QStringLiteral(".corupt")), continut);
      // The checks below read the sheet, and a reported line gives none.
      continue;
    }
    IncarcaDocumentul();
    ASSERT_EQ(t.doc.Fise().Numar(), 1);
    const TInfoFisa& f = *t.doc.Fise().Fisa(0);
    // Each month's figures where the line's layout puts them.
    const std::vector<std::string> v = Valori(c.linie);
    for (int m = 1; m <= 12; ++m) {
      // The months begin at index 119 in both layouts, with five values a month in the current one
      // and four in the older. For month 3 the group starts at 129 or at 127.
      const size_t baza = c.rezultat == Curenta ? 119 + 5 * (m - 1) : 119 + 4 * (m - 1);
      if (c.rezultat == Curenta)
        EXPECT_EQ(f.BRUT[m].CaText(), v[baza]) << m;
      else
        EXPECT_TRUE(f.BRUT[m].EsteNul()) << m;
      // The current group begins with the gross, so the deductions are one further on; the older
      // group begins with them. From there the base is 2 and the tax 3 places on in both layouts:
      // for month 3, 132 and 133 or 129 and 130.
      const size_t d = c.rezultat == Curenta ? baza + 1 : baza;
      EXPECT_EQ(f.DEDU[m].CaText(), v[d]) << m;
      EXPECT_EQ(f.VENIT[m].CaText(), v[d + 2]) << m;
      EXPECT_EQ(f.IMPOZIT[m].CaText(), v[d + 3]) << m;
    }
    // A whole file is not set aside: the ".corupt" copy is made only when a line was reported.
    EXPECT_FALSE(platform::FileExists(kDate + QStringLiteral(".corupt")));
  }
}
