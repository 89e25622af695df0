// The import from a small consolidation database made in each test's root.
#include <gtest/gtest.h>

#include <QDir>
#include <deque>
#include <optional>

#include "platform/MessageSink.h"
#include "taxsheets/PreluareFise.h"
#include "taxsheets/SchemaCentralizator.h"
#include "tests/taxsheets/BazaTestSupport.h"
#include "tests/taxsheets/PersoaneTestSupport.h"

namespace preluare_fise_test {

using namespace taxsheets;
using namespace taxtest;

namespace {

// Records the messages shown.
class Mesaje {
 public:
  // Takes over the global question handler, so a message the import shows is recorded and answered
  // with 1 at once instead of waiting for a user. The lines of one question become one entry,
  // which lets tests count messages by counting entries.
  Mesaje() {
    vechi_ = platform::SetQuestionHandler([this](const platform::Question& q) {
      Texte << q.Lines.join(QLatin1Char('\n'));
      return 1;
    });
  }
  // The handler captures this object, so the earlier one must be back in place before the object
  // goes away.
  ~Mesaje() { platform::SetQuestionHandler(vechi_); }
  QStringList Texte;

 private:
  platform::QuestionHandler vechi_;
};

// Everything one import needs: a document, a database with the columns of all twelve months, and
// the message recorder. Members are destroyed in reverse order, so the recorder gives the handler
// back while the database and the document still exist.
struct Import {
  DocumentTest t;
  BazaTest baza;
  Mesaje mesaje;

  Import() {
    for (int m = 1; m <= 12; ++m) baza.ColoaneLuna(m);
  }
  // The statements are read from the database at the moment of the call, so a test must add its
  // statements first. What comes back is a copy the test may edit, for instance to untick a month,
  // before it passes it to Ruleaza.
  TOptiuniPreluare Optiuni(bool toate = true, bool sindicat = false) {
    TOptiuniPreluare o;
    o.ToateDatele = toate;
    o.DoarSindicat = sindicat;
    o.State = CitesteStatele(baza.Db());
    return o;
  }
  void Ruleaza(const TOptiuniPreluare& o) { PreluareFise(baza.Db(), o, t.doc); }
  // The reference points into the document's own list; fetch it again after another import, which
  // may replace the sheets.
  const TInfoFisa& Fisa(int i) { return *t.doc.Fise().Fisa(i); }
};

// The monthly arrays have 13 places and use the month number as index, so place 0 is skipped and
// the result holds January first.
std::vector<long long> Luni(const std::array<Valoare, 13>& a) {
  std::vector<long long> r;
  for (int m = 1; m <= 12; ++m) r.push_back(a[m].CaInt64());
  return r;
}

}  // namespace

TEST(PreluareFise, StatementsAndTheirMonths) {
  Import i;
  // Statement 2 goes in first and its months are out of order, so the checks below prove that the
  // list is sorted by Id and the month names by calendar.
  i.baza.Stat(2, QStringLiteral("Liceul Nr. 2"), QStringLiteral("C:\\Quendel\\L2\\"), {3, 1, 12});
  i.baza.Stat(1, QStringLiteral("Şcoala Nr. 1"), QStringLiteral("C:\\Quendel\\S1\\"), {1});
  // This row for statement 1 must not add a month: its mask below still has January alone.
  i.baza.Exec(QStringLiteral("INSERT INTO PRELUARI VALUES (1, 200912)"));
  const auto state = CitesteStatele(i.baza.Db());
  ASSERT_EQ(state.size(), 2u);
  EXPECT_EQ(state[0].Id, 1);
  EXPECT_EQ(state[0].Masca, "X___________");
  // The list line is in the ANSI code page, so the UTF-8 literal with its Romanian letter is
  // converted before comparing.
  EXPECT_EQ(state[0].LinieLista(), platform::Utf8ToAnsi("Şcoala Nr. 1: ian"));
  EXPECT_EQ(state[1].Masca, "X_X________X");
  EXPECT_EQ(state[1].LinieLista(), "Liceul Nr. 2: ian, mar, dec");
}

TEST(PreluareFise, TwoStatementsSummedPerMonth) {
  Import i;
  i.baza.Stat(1, QStringLiteral("S1"), QStringLiteral("C:\\S1\\"), {1, 2, 3});
  i.baza.Stat(2, QStringLiteral("S2"), QStringLiteral("C:\\S2\\"), {1, 2});
  i.baza.Persoana(10, QStringLiteral("1800101221144"));
  // The blanks around the code must be dropped before it is read as a number; the sheet below has
  // 2800101221140.
  i.baza.Persoana(11, QStringLiteral(" 2800101221140 "));
  i.baza.Text(500, QStringLiteral("Popescu Ion"));
  i.baza.Text(501, QStringLiteral("Ionescu Ana"));
  for (int m : {1, 2}) {
    i.baza.InStat(10, 1, m, 500, QStringLiteral("Florilor"));
    i.baza.InStat(10, 2, m, 500, QStringLiteral("Florilor"));
    // After employee, statement and month come gross, net, personal deduction, tax, exempt income
    // and union dues, as the sums checked below show.
    i.baza.Luna(10, 1, m, 3000, 2000, 250, 264, 100, 20);
    i.baza.Luna(10, 2, m, 1000.5, 800.49, 0, 128.0049);
  }
  i.baza.InStat(10, 1, 3, 500, QStringLiteral("Florilor"));
  i.baza.Luna(10, 1, 3, 3000, 2000, 250, 264, 100, 20);
  i.baza.InStat(11, 2, 1, 501, QStringLiteral("Lunga"));
  i.baza.Luna(11, 2, 1, 500, 400, 0, 64);
  TOptiuniPreluare o = i.Optiuni();
  // The mask counts months from 0 while the sheet's arrays count from 1: place 2 here is what
  // keeps BRUT[3] at 0, although the database has March figures.
  o.State[0].Masca[2] = 'O';  // March of the first statement not chosen
  i.Ruleaza(o);
  ASSERT_EQ(i.t.doc.Fise().Numar(), 2);
  const TInfoFisa& a = i.Fisa(0);
  EXPECT_EQ(a.COD, I(1800101221144));
  EXPECT_EQ(a.DENUMIRE, T("Popescu Ion"));
  EXPECT_EQ(a.TIP, I(1));
  EXPECT_EQ(a.TV[0], T("X"));
  // 1000.5 rounds to 1000 (halves to even), 800.49 to 800, 128.0049 to 128.
  EXPECT_EQ(Luni(a.BRUT), (std::vector<long long>{4000, 4000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Luni(a.DEDU), (std::vector<long long>{250, 250, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  // Net 2000, deduction 250 and exempt 100: base 1650, and the exempt income
  // joins the other deductions; the second statement adds 800.
  EXPECT_EQ(Luni(a.VENIT), (std::vector<long long>{2450, 2450, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  // Exempt 100 plus union dues 20, from the first statement; the second brings neither.
  EXPECT_EQ(Luni(a.ALTDED), (std::vector<long long>{120, 120, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Luni(a.IMPOZIT), (std::vector<long long>{392, 392, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  const TInfoFisa& b = i.Fisa(1);
  EXPECT_EQ(b.COD, I(2800101221140));
  EXPECT_EQ(b.TIP, I(2));  // no month with a personal deduction
  EXPECT_EQ(b.TV[0], T("X"));
  // Employee 11 has figures in January alone, though the statement also covers February. The
  // import does not make up a leaving date from that.
  EXPECT_TRUE(b.DATA_ANGAJ.EsteNul());
  EXPECT_TRUE(b.DATA_INCET.EsteNul());
}

// Deductions above the net income: that statement's month has no base (as
// its own taxable income was nothing), and does not take from the base of
// another statement of the same month.
TEST(PreluareFise, DeductionsAboveTheNetIncomeLeaveNoBase) {
  Import i;
  i.baza.Stat(1, QStringLiteral("S1"), QStringLiteral("C:\\S1\\"), {1, 2});
  i.baza.Stat(2, QStringLiteral("S2"), QStringLiteral("C:\\S2\\"), {2});
  i.baza.Persoana(10, QStringLiteral("1800101221144"));
  i.baza.Text(500, QStringLiteral("Popescu Ion"));
  for (int m : {1, 2}) {
    i.baza.InStat(10, 1, m, 500, QStringLiteral("Florilor"));
    // Net 518 less deduction 550 would give -32, which has to become 0 for this statement's month
    // before the statements are added up.
    i.baza.Luna(10, 1, m, 613, 518, 550, 0);
  }
  i.baza.InStat(10, 2, 2, 500, QStringLiteral("Florilor"));
  i.baza.Luna(10, 2, 2, 1000, 835, 0, 134, 35);
  i.Ruleaza(i.Optiuni());
  ASSERT_EQ(i.t.doc.Fise().Numar(), 1);
  const TInfoFisa& a = i.Fisa(0);
  EXPECT_EQ(Luni(a.DEDU), (std::vector<long long>{550, 550, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  // February is 0 from the first statement plus 835 - 35 = 800 from the second. Adding first and
  // cutting at 0 afterwards would give 768.
  EXPECT_EQ(Luni(a.VENIT), (std::vector<long long>{0, 800, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Luni(a.IMPOZIT), (std::vector<long long>{0, 134, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  // The total is held in ten-thousandths of a leu: 800 lei make 8000000.
  EXPECT_EQ(TotalVenitBaza(a), 8000000);
  // The annual tax is worked out from the base, 16% of 800, and so differs from the 134 withheld
  // in February.
  EXPECT_EQ(ImpozitAnual(a), 128);
}

// A figure's column is looked up by a first key and, failing that, by a second one. Each case
// starts from the same March figures and then changes the columns, to fix which key counts and
// when the import must stop because it can't tell which column is meant.
TEST(PreluareFise, SecondKeysAndDuplicateColumns) {
  struct Caz {
    const char* nume;
    std::function<void(BazaTest&)> coloane;
    const char* eroare;  // empty: imports
    long long brutMartie;
  } cazuri[] = {
      {"gross only under the second key",
       [](BazaTest& b) {
         // With column 301 gone no gross is found under the first key, so the 777 under the second
         // key is taken.
         b.Exec(QStringLiteral("DELETE FROM VARIABILE WHERE ID_VARIABILA=301"));
         b.Coloana(391, 3, 1330, -1, 30000);
         b.Cifra(777, 3, 1, 10, 391);
       },
       "", 777},
      {"the first key wins",
       [](BazaTest& b) {
         // Both keys have a gross here. The result is 3000, not 777 and not the sum 3777: the
         // second key is a replacement, never an addition.
         b.Coloana(391, 3, 1330, -1, 30000);
         b.Cifra(777, 3, 1, 10, 391);
       },
       "", 3000},
      {"two gross columns under the second key",
       [](BazaTest& b) {
         b.Exec(QStringLiteral("DELETE FROM VARIABILE WHERE ID_VARIABILA=301"));
         b.Coloana(391, 3, 1330, -1, 30000);
         b.Coloana(392, 3, 1330, -1, 30000);
       },
       "Am gasit 2 coloane \"venit brut\" pentru luna 3", 0},
      {"two exempt columns under the second key beside the first",
       [](BazaTest& b) {
         // The first-key exempt column is still there, yet two columns under the second key stop
         // the import all the same. The check for duplicates does not depend on whether the second
         // key is needed.
         b.Coloana(391, 3, 1485, -1, 35789);
         b.Coloana(392, 3, 1485, -1, 35789);
       },
       "Am gasit 2 coloane \"venit scutit de impozit\" pentru luna 3", 0},
      {"second-key columns of a bonus do not count",
       [](BazaTest& b) {
         b.Exec(QStringLiteral("DELETE FROM VARIABILE WHERE ID_VARIABILA=301"));
         // The fourth argument ties a column to a bonus; -1 marks one that belongs to none. These
         // two are passed over both as a source, so the gross is 0, and as duplicates, so there is
         // no error.
         b.Coloana(391, 3, 1330, 5001, 30000);
         b.Coloana(392, 3, 1330, 5002, 30000);
       },
       "", 0},
  };
  for (const Caz& c : cazuri) {
    Import i;
    i.baza.Stat(1, QStringLiteral("S1"), QStringLiteral("C:\\S1\\"), {3});
    i.baza.Persoana(10, QStringLiteral("1800101221144"));
    i.baza.InStat(10, 1, 3, QVariant(), QVariant());
    i.baza.Luna(10, 1, 3, 3000, 2000, 250, 264);
    c.coloane(i.baza);
    // A sheet of an earlier import stays when this one fails.
    i.t.doc.Fise().Adauga(std::make_unique<TInfoFisa>())->DENUMIRE = T("VECHI");
    try {
      i.Ruleaza(i.Optiuni());
      // Reached when nothing was thrown, so a case that expects an error fails here. The count of
      // 1 that follows also shows that a successful import replaces the old sheet instead of
      // adding to it.
      EXPECT_STREQ(c.eroare, "") << c.nume;
      ASSERT_EQ(i.t.doc.Fise().Numar(), 1) << c.nume;
      EXPECT_EQ(i.Fisa(0).BRUT[3], I(c.brutMartie)) << c.nume;
    } catch (const platform::Exception& e) {
      EXPECT_EQ(e.Message().toStdString(), c.eroare) << c.nume;
      ASSERT_EQ(i.t.doc.Fise().Numar(), 1) << c.nume;
      EXPECT_EQ(i.Fisa(0).DENUMIRE, T("VECHI")) << c.nume;
    }
  }
}

TEST(PreluareFise, CodesCounterDependantsAndNames) {
  Import i;
  i.baza.Stat(1, QStringLiteral("S1"), QStringLiteral("C:\\S1\\"), {1, 2});
  // A Null code and one made of blanks both count as missing. Such employees get codes from a
  // counter, 9870000000001 and up, in the order of their sheets.
  i.baza.Persoana(20, QVariant());
  i.baza.Persoana(21, QStringLiteral("   "));
  i.baza.Persoana(22, QStringLiteral("1800101221144"));
  i.baza.Text(7, QStringLiteral("Fără Nume"));
  i.baza.Text(8, QStringLiteral("Cu Nume"));
  i.baza.InStat(20, 1, 1, 7, QVariant());  // name and street in separate rows
  i.baza.InStat(20, 1, 2, QVariant(), QStringLiteral("Teilor"));
  // Once a row has given both name and street, a later row with a name alone must not replace the
  // pair, so "Cu Nume" stays.
  i.baza.InStat(21, 1, 1, 8, QStringLiteral("Veche"));  // both, then only a later name
  i.baza.InStat(21, 1, 2, 7, QVariant());
  i.baza.InStat(22, 1, 1, QVariant(), QVariant());
  // Nine dependants, one more than a sheet holds: the first five appear in January, the other four
  // in February.
  for (int k = 0; k < 9; ++k) {
    i.baza.Persoana(100 + k, QString::number(2900101221100LL + k));
    i.baza.Intretinut(100 + k, 22, 1, k < 5 ? 1 : 2);
  }
  // The first dependant appears again in February. This must tick a second month on the same
  // entry, not add another entry.
  i.baza.Intretinut(100, 22, 1, 2);
  i.Ruleaza(i.Optiuni());
  ASSERT_EQ(i.t.doc.Fise().Numar(), 3);
  EXPECT_EQ(i.Fisa(0).COD, I(9870000000001));
  EXPECT_EQ(i.Fisa(1).COD, I(9870000000002));
  EXPECT_EQ(i.Fisa(0).DENUMIRE, T("Fără Nume"));
  EXPECT_EQ(i.Fisa(0).ADRESA, T("**adresa** Teilor"));
  EXPECT_EQ(i.Fisa(1).DENUMIRE, T("Cu Nume"));
  EXPECT_EQ(i.Fisa(1).ADRESA, T("**adresa** Veche"));
  EXPECT_TRUE(i.Fisa(2).DENUMIRE.EsteNul());
  const TInfoFisa& c = i.Fisa(2);
  ASSERT_EQ(c.PersoaneIntretinute.Numar(), 8);
  EXPECT_EQ(c.PersoaneIntretinute.Persoana(0)->CNP, I(2900101221100));
  // A dependant's months count from 0, unlike the sheet's money arrays: L[0] is January and L[1]
  // February.
  EXPECT_EQ(c.PersoaneIntretinute.Persoana(0)->L[0], T("X"));
  EXPECT_EQ(c.PersoaneIntretinute.Persoana(0)->L[1], T("X"));
  EXPECT_TRUE(c.PersoaneIntretinute.Persoana(0)->L[2].EsteNul());
  EXPECT_TRUE(c.PersoaneIntretinute.Persoana(5)->L[0].EsteNul());
  // The first eight are kept in order, so the ninth, ending in 108, is the one dropped.
  EXPECT_EQ(c.PersoaneIntretinute.Persoana(7)->CNP, I(2900101221107));
  EXPECT_TRUE(i.mesaje.Texte.contains(QStringLiteral(
      " (1800101221144) are 9 persoane in intretinere. Numai primele 8 persoane in intretinere vor fi pastrate!")));
  // The three sheets without an address are named in one message, not in a
  // window each.
  EXPECT_EQ(i.mesaje.Texte.filter(QStringLiteral("nu pot identifica adresa")).size(), 1)
      << i.mesaje.Texte.join('|').toStdString();
  // An address that starts with "**adresa**" still counts as missing, even if the street is known.
  // The last line starts with a blank because that employee has no name.
  EXPECT_TRUE(i.mesaje.Texte.contains(
      QStringLiteral("Pentru urmatorii 3 angajati nu pot identifica adresa! Va rugam completati aceste adrese manual "
                     "(adresa lor incepe cu \"**adresa**\"):\r\nFără Nume (9870000000001)\r\nCu Nume "
                     "(9870000000002)\r\n (1800101221144)")))
      << i.mesaje.Texte.join('|').toStdString();
}

TEST(PreluareFise, OneMessageNamesEveryEmployeeWithoutAnAddress) {
  // An empty list gives an empty text, and a single employee gets a one-line sentence in the
  // singular without a list.
  EXPECT_EQ(MesajFaraAdresa({}), QString());
  EXPECT_EQ(MesajFaraAdresa({QStringLiteral("Ion (1)")}),
            QStringLiteral("Pentru Ion (1) nu pot identifica adresa! Va rugam completati aceasta adresa manual"));
  QStringList multi;
  // One arg call fills both places, because both are marked %1.
  for (int k = 1; k <= 27; ++k) multi << QStringLiteral("Angajat %1 (%1)").arg(k);
  const QStringList linii = MesajFaraAdresa(multi).split(QStringLiteral("\r\n"));
  // A list longer than a screen names its first 25 and counts the rest.
  ASSERT_EQ(linii.size(), 27);
  EXPECT_EQ(linii.front(),
            QStringLiteral("Pentru urmatorii 27 angajati nu pot identifica adresa! Va rugam completati aceste adrese "
                           "manual (adresa lor incepe cu \"**adresa**\"):"));
  EXPECT_EQ(linii[1], QStringLiteral("Angajat 1 (1)"));
  EXPECT_EQ(linii[25], QStringLiteral("Angajat 25 (25)"));
  EXPECT_EQ(linii.back(), QStringLiteral("... si inca 2 angajati."));
}

// The import either succeeds as a whole or leaves the earlier sheets alone. One employee in the
// database is valid and the other has a bad code, or a dependant with a bad one, so a failure must
// not leave the valid one's sheet behind.
TEST(PreluareFise, AFailureLeavesTheDocumentAsItWas) {
  struct Caz {
    const char* nume;
    // The first code has a letter O among its digits. The second case leaves the dependant's code
    // Null: that is an error, whereas an employee without a code gets one from the counter.
    QVariant cnpAngajat, cnpIntretinut;
    const char* eroare;
  } cazuri[] = {
      {"employee's code not a number", QStringLiteral("18001O1221144"), QStringLiteral("2900101221100"),
       "CNP-ul „18001O1221144” al angajatului"},
      {"dependant without a code", QStringLiteral("1800101221144"), QVariant(),
       "CNP-ul „” al unei persoane în întreţinerea lui"}};
  for (const Caz& c : cazuri) {
    Import i;
    i.baza.Stat(1, QStringLiteral("S1"), QStringLiteral("C:\\S1\\"), {1});
    i.baza.Persoana(1, QStringLiteral("1700101221144"));
    i.baza.InStat(1, 1, 1, QVariant(), QVariant());
    i.baza.Persoana(2, c.cnpAngajat);
    i.baza.InStat(2, 1, 1, QVariant(), QVariant());
    i.baza.Persoana(3, c.cnpIntretinut);
    i.baza.Intretinut(3, 2, 1, 1);
    for (const char* n : {"A", "B"}) i.t.doc.Fise().Adauga(std::make_unique<TInfoFisa>())->DENUMIRE = T(n);
    try {
      i.Ruleaza(i.Optiuni());
      // An import that gets this far without an exception has accepted the bad code.
      ADD_FAILURE() << c.nume;
    } catch (const platform::Exception& e) {
      // Named in Romanian: whose code, which code.
      EXPECT_TRUE(e.Message().startsWith(QString::fromUtf8(c.eroare))) << e.Message().toStdString();
      EXPECT_TRUE(e.Message().contains(QStringLiteral("nu este un număr"))) << e.Message().toStdString();
    }
    // Both the number of sheets and their order must survive, so the second one is checked by
    // name.
    ASSERT_EQ(i.t.doc.Fise().Numar(), 2) << c.nume;
    EXPECT_EQ(i.Fisa(1).DENUMIRE, T("B"));
  }
}

TEST(PreluareFise, NothingTickedLeavesNoSheet) {
  Import i;
  i.baza.Stat(1, QStringLiteral("S1"), QStringLiteral("C:\\S1\\"), {1, 2});
  i.baza.Persoana(1, QStringLiteral("1700101221144"));
  i.baza.InStat(1, 1, 1, QVariant(), QVariant());
  i.t.doc.Fise().Adauga(std::make_unique<TInfoFisa>());
  TOptiuniPreluare o = i.Optiuni();
  // The statement stays ticked but none of its months is chosen. The import still runs, and it
  // removes the sheet added above.
  o.State[0].Masca = "OO__________";
  i.Ruleaza(o);
  EXPECT_EQ(i.t.doc.Fise().Numar(), 0);
  o.State[0].Masca = "XX__________";
  // The reverse: the months are chosen but the statement itself is not, and that alone is enough
  // to leave it out.
  o.State[0].Bifat = false;
  i.Ruleaza(o);
  EXPECT_EQ(i.t.doc.Fise().Numar(), 0);
}

TEST(PreluareFise, OtherDeductionsOnly) {
  Import i;
  i.baza.Stat(1, QStringLiteral("S1"), QStringLiteral("C:\\S1\\"), {1, 2});
  i.baza.Persoana(1, QStringLiteral("1700101221144"));
  i.baza.Persoana(2, QStringLiteral("1800101221144"));
  for (int a : {1, 2})
    for (int m : {1, 2}) {
      i.baza.InStat(a, 1, m, QVariant(), QVariant());
      // Exempt income is 10 in January and 20 in February, union dues 15 in both, so the other
      // deductions come to 25 and 35.
      i.baza.Luna(a, 1, m, 3000, 2000, 250, 264, m * 10, 15);
    }
  auto fisa = std::make_unique<TInfoFisa>();
  fisa->COD = I(1700101221144);
  fisa->DENUMIRE = T("PASTRAT");
  // Figures unlike any in the database, filled in for the whole year, show which fields the import
  // overwrites.
  for (int m = 1; m <= 12; ++m) {
    fisa->ALTDED[m] = I(999);
    fisa->VENIT[m] = I(1234);
  }
  i.t.doc.Fise().Adauga(std::move(fisa));
  // In this mode sheets are matched by code and other deductions alone are rewritten. All twelve
  // months are replaced: from March on the old 999 gives way to 0, while the base and the name
  // stay.
  i.Ruleaza(i.Optiuni(false, true));
  ASSERT_EQ(i.t.doc.Fise().Numar(), 1);  // the second employee is not added
  EXPECT_EQ(Luni(i.Fisa(0).ALTDED), (std::vector<long long>{25, 35, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(i.Fisa(0).VENIT[1], I(1234));
  EXPECT_EQ(i.Fisa(0).DENUMIRE, T("PASTRAT"));
  // Neither box: nothing changes.
  i.Ruleaza(i.Optiuni(false, false));
  EXPECT_EQ(Luni(i.Fisa(0).ALTDED), (std::vector<long long>{25, 35, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(PreluareFise, AddressesFromThePersonTables) {
  Import i;
  // The statement's own table, and two found under C:\Quendel: the ones found
  // there go in front, so the statement's table has the last word.
  i.baza.Stat(1, QStringLiteral("S1"), QStringLiteral(" C:\\Date\\S1\\ "), {1});
  for (int a = 1; a <= 3; ++a) {
    i.baza.Persoana(a, QString::number(1700101221140LL + a));
    i.baza.InStat(a, 1, 1, QVariant(), QStringLiteral("Strada %1").arg(a));
  }
  // Employee 1 is in two tables with different addresses; this one, from the statement's own
  // folder, must win over Vaslui below.
  TabelPersoane(QStringLiteral("C:\\Date\\S1\\Persoane.DB"),
                {{"1700101221141", "Iasi", "Iasi", "3", "700100", "", "", "", ""}});
  // The file name is in another case than the one above and must be found too. The second row has
  // an address for employee 2, who is missing from the statement's table.
  TabelPersoane(QStringLiteral("C:\\Quendel\\Vechi\\PERSOANE.db"),
                {{"1700101221141", "Vaslui", "Vaslui", "9", "", "", "", "", ""},
                 {"1700101221142", "Bacau", "Bacau", "1", "", "B2", "A", "3", "12"}});
  i.Ruleaza(i.Optiuni());
  ASSERT_EQ(i.t.doc.Fise().Numar(), 3);
  // The street comes from the statement and the rest from the table. Parts without a value, such
  // as the block, are left out with their labels.
  EXPECT_EQ(i.Fisa(0).ADRESA, T("jud. Iasi loc. Iasi str. Strada 1 nr. 3 cod postal 700100"));
  EXPECT_EQ(i.Fisa(1).ADRESA, T("jud. Bacau loc. Bacau str. Strada 2 nr. 1 bloc B2 scara A etaj 3 ap. 12"));
  // Employee 3 is in no table, so the street alone is not enough and the address keeps its mark.
  EXPECT_EQ(i.Fisa(2).ADRESA, T("**adresa** Strada 3"));
  EXPECT_EQ(i.mesaje.Texte,
            QStringList{QStringLiteral(
                "Pentru  (1700101221143) nu pot identifica adresa! Va rugam completati aceasta adresa manual")});
}

TEST(PreluareFise, AnUnreadablePersonTableOnlyWarns) {
  Import i;
  i.baza.Stat(1, QStringLiteral("S1"), QStringLiteral("C:\\Quendel\\S1\\"), {1});
  i.baza.Persoana(1, QStringLiteral("1700101221141"));
  i.baza.InStat(1, 1, 1, QVariant(), QStringLiteral("Mare"));
  // The file exists under the expected name but its content is no Paradox table, so the search
  // finds it and the reading fails.
  i.t.root.WriteFile(QStringLiteral("C:\\Quendel\\S1\\Persoane.DB"), "not a table");
  i.Ruleaza(i.Optiuni());
  // More messages may follow, since the employee is left without an address; the warning about the
  // table must come first.
  ASSERT_GE(i.mesaje.Texte.size(), 1);
  EXPECT_EQ(i.mesaje.Texte[0], QStringLiteral("A aparut o problema in timp ce incercam sa citesc adresele angajatilor "
                                              "din tabelul\r\nC:\\Quendel\\S1\\Persoane.DB"));
  EXPECT_EQ(i.Fisa(0).ADRESA, T("**adresa** Mare"));
}

TEST(InfoPersoana, AddressTextAndIndex) {
  TInfoPersoana p;
  EXPECT_EQ(p.TextAdresa(), "");
  // The parts are set in reverse here, and the text still puts the county before the flat.
  p.Ap = "4";
  p.Judet = "Cluj";
  EXPECT_EQ(p.TextAdresa(), "jud. Cluj ap. 4");
  TIndexInfoPersoana index;
  auto a = std::make_unique<TInfoPersoana>();
  a->CNP = "1";
  a->Localitate = "A";
  a->Strada = "S";
  index.Adauga(std::move(a));
  auto b = std::make_unique<TInfoPersoana>();
  b->CNP = "1";
  b->Localitate = "B";
  b->Strada = "T";
  // A second entry with the same code is merged into the first: the later town wins, and the index
  // still holds one person.
  index.Adauga(std::move(b));
  ASSERT_NE(index.Cauta("1"), nullptr);
  EXPECT_EQ(index.Cauta("1")->Localitate, "B");
  EXPECT_EQ(index.Cauta("1")->Strada, "S");  // the street is not taken over
  EXPECT_EQ(index.Cauta("2"), nullptr);
  EXPECT_EQ(index.Numar(), 1);
}

// The sheet's type. A month without a personal deduction says "outside the
// base post" only where the year's rules would have given one at the base
// post: from a gross of 3.000 lei up they give none. A statement that says
// whether it is the employee's base post (the loader's column) decides
// before the figures. A sheet nothing decides is type 1 and named in the
// import's message.
TEST(PreluareFise, TheSheetsTypeFollowsTheEvidenceOfTheBasePost) {
  // One month's figures for one employee. The gross is a double so that a case can lie a hundredth
  // below the limit.
  struct LunaCaz {
    int luna;
    double brut, deducere;
    int post;  // the base-post column's figure: 1 base post, 2 another post, 0 none
  };
  // One employee with one sheet. The name also serves to find the sheet again and to recognise it
  // in the message.
  struct Caz {
    const char* nume;
    std::vector<LunaCaz> luni;
    long long tip;
    bool deVerificat;
  };
  // One month that shows the base post is enough for type 1: a deduction in February outweighs
  // January's 3200, and post 1 in October outweighs post 2 in September. The limit is compared
  // before rounding, since 2999.99 gives type 2 although it would round to 3000, which decides
  // nothing.
  const Caz cazuri[] = {
      {"baza peste plafon", {{9, 3061, 0, 0}, {10, 3061, 0, 0}, {11, 3061, 0, 0}}, 1, true},
      {"baza sub plafon", {{9, 1450, 250, 0}, {10, 1450, 250, 0}}, 1, false},
      {"post secundar", {{9, 800, 0, 0}, {10, 800, 0, 0}}, 2, false},
      {"an mixt cu deducere", {{1, 3200, 0, 0}, {2, 2200, 100, 0}}, 1, false},
      {"an mixt fara deducere", {{1, 3200, 0, 0}, {2, 2200, 0, 0}}, 2, false},
      {"exact la plafon", {{5, 3000, 0, 0}}, 1, true},
      {"sub plafon cu un ban", {{5, 2999.99, 0, 0}}, 2, false},
      {"statul spune baza", {{9, 3061, 0, 1}, {10, 3061, 0, 1}}, 1, false},
      {"statul spune baza, fara deducere sub plafon", {{9, 1200, 0, 1}}, 1, false},
      {"statul spune alt post", {{9, 3061, 0, 2}, {10, 3061, 0, 2}}, 2, false},
      {"an mixt de posturi", {{9, 3061, 0, 2}, {10, 3061, 0, 1}}, 1, false},
  };
  Import i;
  i.baza.Stat(1, QStringLiteral("S1"), QStringLiteral("C:\\S1\\"), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
  // The base-post column in September and October only, as the loader
  // writes it; the other months come from a database that does not say.
  for (int m : {9, 10}) i.baza.Coloana(m * 100 + 50, m, kGrupaFunctiaDeBaza, -1, kZevFunctiaDeBaza);
  int id = 0;
  for (const Caz& c : cazuri) {
    ++id;
    // A Null text as code, so each employee gets a code from the counter and the cases need no
    // valid codes of their own.
    i.baza.Persoana(id, QVariant(QMetaType(QMetaType::QString)));
    i.baza.Text(id, QString::fromLatin1(c.nume));
    for (const LunaCaz& l : c.luni) {
      i.baza.InStat(id, 1, l.luna, id, QStringLiteral("Strada"));
      i.baza.Luna(id, 1, l.luna, l.brut, l.brut * 0.7, l.deducere, 100);
      // With post 0 no figure is written, so even September and October, which have the column,
      // can be silent about an employee.
      if (l.post > 0) i.baza.Cifra(l.post, l.luna, 1, id, l.luna * 100 + 50);
    }
  }
  i.Ruleaza(i.Optiuni());
  ASSERT_EQ(i.t.doc.Fise().Numar(), int(std::size(cazuri)));
  QStringList deVerificat;
  for (int k = 0; k < int(std::size(cazuri)); ++k) {
    const Caz& c = cazuri[k];
    const TInfoFisa* f = nullptr;
    // Sheets are looked up by name, so the test does not depend on the order in which the import
    // adds them.
    for (const TInfoFisa* x : i.t.doc.Fise().Elemente())
      if (x->DENUMIRE.CaText() == c.nume) f = x;
    ASSERT_NE(f, nullptr) << c.nume;
    EXPECT_EQ(f->TIP, I(c.tip)) << c.nume;
    if (c.deVerificat) deVerificat << QString::fromLatin1(c.nume) + QStringLiteral(" (") +
                                          QString::fromLatin1(f->COD.CaText().c_str()) + QLatin1Char(')');
  }
  const QString mesaj = MesajTipDeVerificat(deVerificat);
  ASSERT_EQ(deVerificat.size(), 2);
  for (const QString& d : deVerificat) EXPECT_TRUE(mesaj.contains(d)) << d.toStdString();
  // The import shows that message, once, with exactly the sheets nothing decided.
  const QStringList tip = i.mesaje.Texte.filter(QStringLiteral("Va rugam verificati tipul acestor fise"));
  ASSERT_EQ(tip.size(), 1);
  // The " (" after the name matters: "statul spune baza" is also the start of another case's name
  // and would otherwise match that one's line.
  for (const Caz& c : cazuri) EXPECT_EQ(tip[0].contains(QString::fromLatin1(c.nume) + " ("), c.deVerificat) << c.nume;
}

// Same limit as the message about addresses: 25 names, then a line that counts the rest, and no
// text at all for an empty list.
TEST(PreluareFise, TheTypeMessageNamesTheSheetsToCheck) {
  EXPECT_TRUE(MesajTipDeVerificat({}).isEmpty());
  QStringList multi;
  for (int k = 1; k <= 27; ++k) multi << QStringLiteral("Angajat %1 (%2)").arg(k).arg(k);
  const QString m = MesajTipDeVerificat(multi);
  EXPECT_TRUE(m.startsWith(QStringLiteral("Pentru urmatorii 27 angajati nu am gasit nici o luna cu deducere")));
  EXPECT_TRUE(m.contains(QStringLiteral("\r\nAngajat 25 (25)")));
  EXPECT_FALSE(m.contains(QStringLiteral("Angajat 26 (26)")));
  EXPECT_TRUE(m.endsWith(QStringLiteral("\r\n... si inca 2 angajati.")));
}

// Hiring and leaving within the year: the dates the statements carry (the
// personal sheet's "Data angajarii" and "Data incetarii contractului") go to
// the sheet's section III; a sheet whose year starts or ends with months
// without figures, and no date to explain them, is named for the user to
// type its date. Months no chosen statement covers are no evidence.
TEST(PreluareFise, DatesOfHiringAndLeavingAreCarriedOrAskedFor) {
  // Two dates inside the sheet's year and two outside it, one before and one after.
  const double martie = platform::EncodeDate(2010, 3, 1), iunie = platform::EncodeDate(2010, 6, 30),
               vechi = platform::EncodeDate(2009, 5, 1), plecatVechi = platform::EncodeDate(2011, 2, 1);
  struct Caz {
    const char* nume;
    int prima, ultima;          // months with figures
    double angajare, incetare;  // carried in every month with figures; 0 none
    std::optional<double> dataAngaj, dataIncet;
    const char* cerut;  // what the message asks for, or nothing
  };
  // A date is stored when it falls in the sheet's year. One from another year is neither stored
  // nor taken as an explanation: hired in 2009 with figures from March on still asks for the
  // hiring date, while with figures all year nothing is asked.
  const Caz cazuri[] = {
      {"tot anul", 1, 12, vechi, 0, {}, {}, nullptr},
      {"din martie cu data", 3, 12, martie, 0, martie, {}, nullptr},
      {"din martie fara data", 3, 12, 0, 0, {}, {}, "data angajarii"},
      {"din martie cu data din alt an", 3, 12, vechi, 0, {}, {}, "data angajarii"},
      {"pana in iunie cu data", 1, 6, 0, iunie, {}, iunie, nullptr},
      {"pana in iunie fara data", 1, 6, 0, plecatVechi, {}, {}, "data incetarii activitatii"},
      {"martie-iunie fara date", 3, 6, 0, 0, {}, {}, "data angajarii, data incetarii activitatii"},
      {"martie-iunie cu date", 3, 6, martie, iunie, martie, iunie, nullptr},
  };
  {
    Import i;
    i.baza.Stat(1, QStringLiteral("S1"), QStringLiteral("C:\\S1\\"), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    for (int m = 1; m <= 12; ++m) {
      // One column for hiring and one for leaving in each month; the figures written to them below
      // are the dates as numbers.
      i.baza.Coloana(m * 100 + 60, m, kGrupaFunctiaDeBaza, -1, 9999017);
      i.baza.Coloana(m * 100 + 61, m, kGrupaFunctiaDeBaza, -1, 9999018);
    }
    int id = 0;
    for (const Caz& c : cazuri) {
      ++id;
      i.baza.Persoana(id, QVariant(QMetaType(QMetaType::QString)));
      i.baza.Text(id, QString::fromLatin1(c.nume));
      for (int m = c.prima; m <= c.ultima; ++m) {
        i.baza.InStat(id, 1, m, id, QStringLiteral("Strada"));
        i.baza.Luna(id, 1, m, 1500, 1100, 250, 130);
        if (c.angajare) i.baza.Cifra(c.angajare, m, 1, id, m * 100 + 60);
        if (c.incetare) i.baza.Cifra(c.incetare, m, 1, id, m * 100 + 61);
      }
    }
    i.Ruleaza(i.Optiuni());
    ASSERT_EQ(i.t.doc.Fise().Numar(), int(std::size(cazuri)));
    const QStringList date = i.mesaje.Texte.filter(QStringLiteral("Se specifica data angajarii:"));
    // All employees to be asked about share one message.
    ASSERT_EQ(date.size(), 1);
    for (const Caz& c : cazuri) {
      SCOPED_TRACE(c.nume);
      const TInfoFisa* f = nullptr;
      for (const TInfoFisa* x : i.t.doc.Fise().Elemente())
        if (x->DENUMIRE.CaText() == c.nume) f = x;
      ASSERT_NE(f, nullptr);
      // A case without an expected date requires Null, so a date from another year must not slip
      // into the sheet.
      EXPECT_EQ(f->DATA_ANGAJ, c.dataAngaj ? Valoare::DinData(*c.dataAngaj) : Valoare::Nul());
      EXPECT_EQ(f->DATA_INCET, c.dataIncet ? Valoare::DinData(*c.dataIncet) : Valoare::Nul());
      const QString rand = QString::fromLatin1(c.nume) + QStringLiteral(" (") + platform::FromAnsi(f->COD.CaText()) +
                           QStringLiteral("): ");
      // The line has to end right after the request. Otherwise a line asking for both dates would
      // also pass for a case that expects the hiring date alone.
      if (c.cerut)
        EXPECT_TRUE(date[0].contains(rand + QString::fromLatin1(c.cerut) + QStringLiteral("\r\n")) ||
                    date[0].endsWith(rand + QString::fromLatin1(c.cerut)))
            << date[0].toStdString();
      else
        EXPECT_FALSE(date[0].contains(rand)) << date[0].toStdString();
    }
  }

  // A statement that covers March to December only: its employees' empty
  // January and February say nothing.
  Import doar;
  doar.baza.Stat(1, QStringLiteral("S1"), QStringLiteral("C:\\S1\\"), {3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
  doar.baza.Persoana(1, QVariant(QMetaType(QMetaType::QString)));
  doar.baza.Text(1, QStringLiteral("Pop Ana"));
  for (int m = 3; m <= 12; ++m) {
    doar.baza.InStat(1, 1, m, 1, QStringLiteral("Strada"));
    doar.baza.Luna(1, 1, m, 1500, 1100, 250, 130);
  }
  doar.Ruleaza(doar.Optiuni());
  ASSERT_EQ(doar.t.doc.Fise().Numar(), 1);
  // The same figures as "din martie fara data" above, yet no question: the difference is that no
  // statement covers January and February here.
  EXPECT_TRUE(doar.mesaje.Texte.filter(QStringLiteral("Se specifica data angajarii:")).isEmpty());
  EXPECT_TRUE(doar.t.doc.Fise().Fisa(0)->DATA_ANGAJ.EsteNul());
}

}  // namespace preluare_fise_test
