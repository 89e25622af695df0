/*
 * Checks personal codes, account numbers and a reversible scrambling of texts. The first two run
 * tables of accepted and refused inputs, and the steps behind the account check, letters into
 * digits and the remainder modulo 97, are also tested alone. Scrambling turns each byte into four
 * letters or digits, differs between calls and must still decode texts stored earlier.
 */
#include <gtest/gtest.h>

#include <set>

#include "foundation/WinUtil.h"
#include "platform/Exceptions.h"

using namespace foundation;
using platform::AnsiString;

TEST(PersonalCode, Cases) {
  struct Caz {
    const char* cod;
    bool valid;
    const char* motiv;
  };
  // The last digit is a weighted sum modulo 11: for 180010122114 the sum is 136, which leaves 4.
  // For 180010100000 it is 65, which leaves 10, and 10 is written as 1. The 29 February rows with
  // YY 00 pin the century, since 2000 had that day and 1900 did not.
  const Caz cazuri[] = {
      {"1800101221144", true, "ordinary"},
      {"1800101221145", false, "wrong control digit"},
      {"2960229400011", true, "29 February of a leap year"},
      {"5040229400011", true, "YY 04 is 2004"},
      {"6040229400013", true, "YY 04 is 2004 for 6 too"},
      {"1000229400011", true, "YY 00 is 2000, a leap year"},
      {"5000229400019", true, "YY 00 is 2000 whatever the first digit"},
      {"2000229400013", true, "YY 00 is 2000 whatever the first digit"},
      {"1990229400012", false, "1999 has no 29 February"},
      {"1050229400012", false, "YY 05 is 1905, no 29 February"},
      {"3040229400018", false, "first digit 3"},
      {"7040229400010", false, "first digit 7"},
      {"1000001221141", false, "month 00"},
      {"1800231123450", false, "31 February"},
      {"1791231123459", true, "31 December"},
      {"1800101000001", true, "sum leaving 10 wants control digit 1"},
      {"1800101000000", false, "sum leaving 10 with control digit 0"},
      {"180010122114", false, "12 characters"},
      {"18001012211440", false, "14 characters"},
      {"18001012A1144", false, "a letter"},
      {" 800101221144", false, "a blank"},
      {"", false, "empty"},
  };
  for (const Caz& c : cazuri) EXPECT_EQ(CNPValid(c.cod), c.valid) << c.cod << ": " << c.motiv;
}

TEST(AccountNumber, Cases) {
  struct Caz {
    const char* cont;
    bool valid;
  };
  // Blanks, lower case and a leading IBAN are accepted, but a hyphen is refused even at the end.
  // RO66 ending in 1 has the right length and fails on the remainder alone.
  const Caz cazuri[] = {
      {"RO49AAAA1B31007593840000", true},     {"RO49 AAAA 1B31 0075 9384 0000", true},
      {"ro49aaaa1b31007593840000", true},     {"IBAN RO49AAAA1B31007593840000", true},
      {"IBANRO49AAAA1B31007593840000", true}, {"GB82WEST12345698765432", true},
      {"RO66BACX0000001234567890", true},     {"RO66BACX0000001234567891", false},
      {"RO49AAAA1B3100759384000", false},     {"RO49-AAAA1B31007593840000", false},
      {"RO49AAAA1B31007593840000-", false},   {"", false},
  };
  for (const Caz& c : cazuri) EXPECT_EQ(IBANValid(c.cont), c.valid) << c.cont;
}

TEST(AccountNumber, RemainderPieces) {
  // A becomes 10 and Z becomes 35; a lower-case b is left alone, so letters must be upper case by
  // then.
  EXPECT_EQ(LitereInCifre("AZ09b"),
            "10350"
            "9b");
  EXPECT_EQ(RestModulo97(""), 0);
  // A remainder of 1 marks a valid account number.
  EXPECT_EQ(RestModulo97("RO49AAAA1B31007593840000"), 1);
  EXPECT_EQ(RestModulo97("RO49 AAAA1B31007593840000"), -1);  // the blank is not a digit
  // The first four characters move to the end before dividing, hence the factor 10000. In the same
  // way "00001" below becomes 10000, which leaves 9.
  EXPECT_EQ(RestModulo97("0000"
                         "123456789012"),
            123456789012LL * 10000 % 97);
  EXPECT_EQ(RestModulo97("96"), 96);
  EXPECT_EQ(RestModulo97("00001"), 1 * 10000 % 97);
}

TEST(Scrambling, RoundTripOfEveryByteInLettersAndDigits) {
  AnsiString toate;
  for (int b = 0; b < 256; ++b) toate += char(b);
  const AnsiString cod = CodificaCifre(toate);
  ASSERT_EQ(cod.size(), 4 * toate.size());
  // The cast matters: isalnum is undefined for negative values, which bytes above 127 can be as
  // plain char.
  for (char c : cod) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << int(c);
  EXPECT_EQ(DecodificaCifre(cod), toate);
}

TEST(Scrambling, DiffersFromCallToCall) {
  EXPECT_EQ(CodificaCifre(""), "");
  EXPECT_EQ(DecodificaCifre(""), "");
  std::set<AnsiString> vazute;
  for (int i = 0; i < 20; ++i) {
    const AnsiString cod = CodificaCifre("abc");
    EXPECT_EQ(cod.size(), 12u);
    EXPECT_EQ(DecodificaCifre(cod), "abc");
    vazute.insert(cod);
  }
  // A set drops duplicates, so 20 entries mean no two calls gave the same code.
  EXPECT_EQ(vazute.size(), 20u);
}

TEST(Scrambling, StoredTextsStayReadable) {
  // The digit alphabet is part of what the registry and printed footers keep.
  EXPECT_EQ(DecodificaCifre("1001"), "A");
  // Three groups of four give three bytes; the expected text needs its explicit length because it
  // starts with a zero byte.
  EXPECT_EQ(DecodificaCifre("0000"
                            "3333"
                            "4ss9"),
            AnsiString("\0\xFF|", 3));
}

TEST(Scrambling, BadLengthRaises) {
  try {
    // Five characters are not a whole number of groups of four.
    DecodificaCifre("12345");
    FAIL() << "no exception";
  } catch (const platform::Exception& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Fatal error 0x1A05007A"));
  }
}
