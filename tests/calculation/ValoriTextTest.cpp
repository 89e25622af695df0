/*
 * Checks the conversion between stored integers and displayed text, the list of staff group names
 * and the validation of personal numeric codes. A type number chooses the text form, and amounts
 * are held as hundredths so that no floating point is involved. The group names are state shared
 * by the whole process, so the tests that load them also forget them at the end.
 */
#include <gtest/gtest.h>

#include "calculation/GrupePersonal.h"
#include "calculation/ValoriText.h"
#include "calculation/VerificaCNP.h"
#include "data/ImgCollection.h"
#include "platform/Exceptions.h"
#include "tests/support/TestSupport.h"

namespace calculation {
namespace {

TEST(ValoriText, ValueToTextByType) {
  struct Caz {
    int tip;
    int64_t valoare;
    const char* text;
  } cazuri[] = {{0, 0, "0"},
                {0, -1, "-1"},
                {0, 1000, "1.000"},
                {0, 5, "5"},
                {0, 1234567, "1.234.567"},
                {0, -1000, "-1.000"},
                {0, 100000, "100.000"},
                {0, INT64_MIN, "-9.223.372.036.854.775.808"},
                {2, 7, "0,07"},
                {2, -123456, "-1234,56"},
                {2, 123456, "1234,56"},
                {2, -5, "-0,05"},
                {2, 0, "0,00"},
                {2, 250, "2,50"},
                {3, 1200002500, "[1200002500]"},
                {3, -4, "[-4]"}};
  // Type 0 groups thousands with points, type 2 shows hundredths after a comma without grouping,
  // type 3 puts the raw number in brackets. INT64_MIN is the hard case, since its positive
  // counterpart does not fit in 64 bits; -5 as hundredths must keep its sign although the whole
  // part is 0.
  for (const Caz& c : cazuri) EXPECT_EQ(ValoareInText(c.tip, c.valoare), c.text) << c.tip << " " << c.valoare;
  try {
    ValoareInText(1, 42);
    FAIL();
  } catch (const platform::Exception& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Nu cunosc tipul de date (1)(42)"));
  }
}

TEST(ValoriText, TextToHundredths) {
  struct Caz {
    const char* text;
    int64_t valoare;
  } cazuri[] = {{"2,5", 250},         {"12", 1200},      {"", 0},    {"3,", 300},  {"-5,25", -525}, {"-0,50", -50},
                {"1.234,56", 123456}, {" 7 , 05 ", 705}, {",5", 50}, {"-,05", -5}, {"12,34", 1234}};
  // A single decimal counts as tenths, so "2,5" is 250 and not 205. The sign has to come from the
  // text, because the whole part of "-0,50" is 0 and carries none.
  for (const Caz& c : cazuri) EXPECT_EQ(TextInSute(c.text), c.valoare) << c.text;
  // What the value text writes is read back.
  for (int64_t v : {0LL, 7LL, -5LL, 123456LL, -123456LL, 99LL}) EXPECT_EQ(TextInSute(ValoareInText(2, v)), v);
}

TEST(ValoriText, MoreThanTwoDecimalsOrSeveralCommasAreRefused) {
  // Extra decimals are refused rather than rounded, even in "0,001", and a sign is not accepted
  // after the comma.
  for (const char* text : {"12,345", "1,2,3", "0,001", "5,a", "x", "1,-5"}) {
    EXPECT_THROW(TextInSute(text), platform::EConvertError) << text;
  }
  try {
    TextInSute("12,345");
  } catch (const platform::EConvertError& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("'12,345' nu este o suma valida: cel mult doua zecimale"));
  }
}

TEST(ValoriText, WholeNumbersAndConversionByType) {
  EXPECT_EQ(TextInIntreg("1.234.567"), 1234567);
  EXPECT_EQ(TextInIntreg(" -1.000 "), -1000);
  EXPECT_EQ(TextInIntreg(""), 0);
  EXPECT_EQ(TextInIntreg("9223372036854775807"), INT64_MAX);
  // One above INT64_MAX must raise instead of wrapping to a negative number.
  EXPECT_THROW(TextInIntreg("9223372036854775808"), platform::EConvertError);
  EXPECT_THROW(TextInIntreg("12a"), platform::EConvertError);
  // Points and outer blanks go, but the blank between the digits stays.
  EXPECT_EQ(EliminaPuncte(" 1. 000 "), "1 000");
  EXPECT_EQ(TextInValoare("1.000", 0), 1000);
  EXPECT_EQ(TextInValoare("10,5", 2), 1050);
  // Type 3 is read as hundredths like type 2, yet written unscaled in brackets, so its text does
  // not convert back.
  EXPECT_EQ(TextInValoare("10", 3), 1000);
  try {
    TextInValoare("1", 1);
    FAIL();
  } catch (const platform::Exception& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("nu cunosc metoda de conversie #1"));
  }
  EXPECT_STREQ(NumeLuni[1], "Ianuarie");
  EXPECT_STREQ(NumeLuni[12], "Decembrie");
}

TEST(GrupePersonal, DefaultsAreWrittenOnlyWhenTheFileIsMissing) {
  testsupport::TempRoot root;
  // Clears what an earlier test may have loaded; the 19 built-in names count even before loading.
  UitaNumeGrupe();
  EXPECT_EQ(NumarGrupe(), 19);
  IncarcaNumeGrupe();
  EXPECT_EQ(NumarGrupe(), 19);
  EXPECT_EQ(NumeGrupa(0), "Didactic");
  EXPECT_EQ(NumeGrupa(13), "Maistru instructor cumul");
  EXPECT_EQ(NumeGrupa(18), "Alta categorie 2");
  // An index past the end gives a placeholder text, whereas a negative one raises.
  EXPECT_EQ(NumeGrupa(19), "Grupa neidentificata (19)");
  EXPECT_THROW(NumeGrupa(-1), platform::EListError);
  EXPECT_TRUE(root.ReadFile("C:\\Quendel\\numegrupe.txt").startsWith("Didactic\r\nProfesori\r\n"));

  root.WriteFile("C:\\Quendel\\numegrupe.txt", "Profesori\r\nPersonal auxiliar\r\n");
  // An existing file replaces the whole list, so the count falls from 19 to 2, and the file itself
  // is left unchanged.
  IncarcaNumeGrupe();
  EXPECT_EQ(NumarGrupe(), 2);
  EXPECT_EQ(NumeGrupa(1), "Personal auxiliar");
  EXPECT_EQ(NumeGrupa(2), "Grupa neidentificata (2)");
  EXPECT_EQ(root.ReadFile("C:\\Quendel\\numegrupe.txt"), QByteArray("Profesori\r\nPersonal auxiliar\r\n"));
  // The data layer must see the same loaded names.
  EXPECT_EQ(data::NumeGrupa(1), "Personal auxiliar");
  UitaNumeGrupe();
}

TEST(GrupePersonal, TheFolderIsMadeWhenMissing) {
  testsupport::TempRoot root(false);
  IncarcaNumeGrupe();
  EXPECT_EQ(NumeGrupa(9), "Muncitori");
  UitaNumeGrupe();
}

TEST(VerificaCNP, Cases) {
  struct Caz {
    const char* cnp;
    bool valid;
  } cazuri[] = {{"1800101221144", true},   {"2000229123458", true},  {"5000229123453", true},
                {"6001231123451", true},   {"1960229123452", true},  {"1000229123456", true},
                {"1970229123450", false},  {"1801301221142", false}, {"1800001221140", false},
                {"3000101221147", false},  {"1800101221145", false}, {"180010122114", false},
                {"18001012211445", false}, {"180010122114a", false}, {"", false}};
  // Most refused codes of full length carry a correct control digit, so the date or first digit
  // alone rejects them: month 13 gives the weighted sum 145, and 145 mod 11 = 2 matches its last
  // digit. 29 February passes for year 00 with first digits 1, 2 and 5, and fails for 97.
  for (const Caz& c : cazuri) EXPECT_EQ(VerificaCNP(c.cnp), c.valid) << c.cnp;
}

}  // namespace
}  // namespace calculation
