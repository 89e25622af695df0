// The banks' diskette files, byte for byte, with doubles of the banks'
// programs that leave the expected output and note what they saw.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "platform/Dbase.h"
#include "platform/Exceptions.h"
#include "platform/Paths.h"
#include "printing/BankDiskette.h"
#include "tests/printing/ScoalaTest.h"
#include "tests/support/TestSupport.h"

using namespace printing;
using testsupport::ScopedEnv;
using testsupport::TempRoot;

namespace {

// 24 characters long, so it does not fit the 11 that FCARD.TXT keeps: "RO49AAAA1B3" is what
// remains of it in the file.
const AnsiString kCont24 = "RO49AAAA1B31007593840000";

// The question that names the accounts longer than FCARD.TXT's field.
QString IntrebareConturi(const QStringList& conturi) {
  // Gives the whole expected text, with one account per line between the two fixed sentences, so
  // the tests compare the question exactly and not by a fragment.
  return QStringLiteral(
             "Fisierul FCARD.TXT al bancii BCR primeste cel mult 11 caractere din fiecare cont. Urmatoarele conturi "
             "sunt mai lungi si vor fi scrise in fisier numai cu primele 11 caractere:\n") +
         conturi.join(QLatin1Char('\n')) + QStringLiteral("\nDoriti sa generati totusi fisierul pentru banca?");
}
const QString kPopAna = QStringLiteral("Pop Ana: RO49AAAA1B31007593840000 (in fisier: RO49AAAA1B3)");

// Gives each test its own drives under a temporary root, a fixed clock and a recorder for the
// messages shown. The tests put shell scripts in place of the banks' programs, call
// GenereazaDischeta, then compare the files left in the bank's folder and on A: and the messages
// in their order.
class Dischete : public ::testing::Test {
 protected:
  // The diskette's folder and both banks' folders must exist beforehand, since the scripts and the
  // seeded files are written straight into them.
  void SetUp() override {
    QDir().mkpath(root.Native("A:\\"));
    QDir().mkpath(root.Native("C:\\Quendel\\DLL\\CRPBCR"));
    QDir().mkpath(root.Native("C:\\Quendel\\DLL\\CRPBRD"));
  }
  // A double of a bank's program: a shell script. It is started through
  // its open file, so its $0 is /dev/fd/<n>, whose link names that file.
  void Program(const QString& cale, const QByteArray& corp) { ScrieProgram(cale, "#!/bin/sh\n" + corp); }
  QByteArray Citeste(const QString& cale) { return root.ReadFile(cale); }
  bool Exista(const QString& cale) { return QFile::exists(root.Native(cale)); }

  TempRoot root;
  // Three days before the payment date 5.1.2010 used by the tests, so a program that sees the
  // payment date can be told from one that sees the current day.
  ScopedEnv acum{"QUENDEL_NOW", "2010-01-02 08:30:00"};
  test::Intrebari mesaje;
};

// The text is the year in four digits, then month and day in two each, padded with zeros: year 95
// gives "0095" + "01" + "05" = "00950105", with no century added.
TEST(DataPlatii, TheDateTextHasEightCharacters) {
  struct {
    int zi, luna, an;
    const char* text;
  } bune[] = {{5, 1, 2010, "20100105"}, {5, 1, 95, "00950105"}, {31, 12, 1999, "19991231"}};
  for (const auto& c : bune) EXPECT_EQ(TextDataPlatii(c.zi, c.luna, c.an), c.text);
  struct {
    // Each row has one part too wide for its place. Month 123 would give "2010" + "123" + "05",
    // nine characters, which would shift what follows in a file of fixed columns; an exception is
    // expected instead.
    int zi, luna, an;
  } rele[] = {{5, 123, 2010}, {105, 1, 2010}, {5, 1, 12345}};
  for (const auto& c : rele) {
    try {
      TextDataPlatii(c.zi, c.luna, c.an);
      ADD_FAILURE() << c.zi << "." << c.luna << "." << c.an;
    } catch (const platform::Exception& e) {
      EXPECT_EQ(e.Message(), "?!#200");
    }
  }
}

// The bank's name must equal the whole first field, with the same case: "BCR Sector" does not
// count as "BCR", and "bcr" finds nothing. Of the two entries that match, the later one wins.
// CampSetari counts fields from 1 and gives an empty text past the last one.
TEST(SetariBanca, TheLastEntryOfTheBankCounts) {
  const std::vector<AnsiString> lista = {"BCR|1|111|Unu", "BCR Sector|1|222|Doi", "BCR|1|333|Trei", "BRD|2|9"};
  EXPECT_EQ(SetariBancaPentru(lista, "BCR"), "BCR|1|333|Trei");
  EXPECT_EQ(SetariBancaPentru(lista, "bcr"), "");
  EXPECT_EQ(CampSetari("BCR|1|333|Trei", 3), "333");
  EXPECT_EQ(CampSetari("BRD|2", 3), "");
}

TEST_F(Dischete, BcrFilesByteForByteAndTheEncryptedFileCopied) {
  // Makes the empty table and keeps its bytes at once, because FCARD.DBF is later expected to be
  // an exact copy of it.
  const QByteArray tabel = [&] {
    platform::CreateEmptyDbf("C:\\Quendel\\DLL\\CRPBCR\\F2.DBF", {{"CONT", platform::DbfField::Type::Text, 11, 0}});
    return Citeste("C:\\Quendel\\DLL\\CRPBCR\\F2.DBF");
  }();
  // Three leftovers of an earlier run. The table must be replaced, the old FCARD.CRP must be gone
  // before the program starts, and the old EROARE.TXT must not be shown as this run's errors.
  root.WriteFile("C:\\Quendel\\DLL\\CRPBCR\\FCARD.DBF", "vechi");
  root.WriteFile("C:\\Quendel\\DLL\\CRPBCR\\FCARD.CRP", "vechi");
  root.WriteFile("C:\\Quendel\\DLL\\CRPBCR\\EROARE.TXT", "vechi");
  // The double encrypts by prefixing, and notes its arguments; an old
  // output file left behind would show as "vechi".
  Program("C:\\Quendel\\DLL\\CRPBCR\\CRP.COM",
          "d=$(dirname \"$(readlink -f \"$0\")\")\n"
          "echo \"args:$#\" > \"$d/jurnal\"\n"
          "test -f \"$d/FCARD.CRP\" && echo ramas >> \"$d/jurnal\"\n"
          "{ printf 'CRP:'; cat \"$d/FCARD.TXT\"; } > \"$d/FCARD.CRP\"\n");
  // Dots in the amounts only group thousands: "1.234" is written as 1234.00 and "12.000.000" as
  // 12000000.00. The first account is too long for the file and the second is shorter than its
  // field, so both cutting and padding are covered.
  const TSetBorderou aa = {{1, "Pop Ana", kCont24, "S1", "1.234", "2800101123456", "Profesor"},
                           {2, "Ion Dan", "123", "", "12.000.000", "", ""}};
  GenereazaDischeta(DischetaBCR, aa, "BCR|1|12345|Sector 2", 5, 1, 2010);

  // The first line is the total, with eleven zeros as its account: 1234 + 12000000 = 12001234.00,
  // set to the right in 16 columns. The payments follow in list order. The widths 6 + 12 + 16 + 3
  // + 8 + 18 add up to 63.
  const QByteArray blanc18(18, ' ');
  // Columns 1-6, 7-18, 19-34, 35-37, 38-45 and 46-63.
  const QByteArray fcard = QByteArray("12345 ") + "00000000000 " + "     12001234.00" + " C " + "20100105" + blanc18 +
                           "\r\n" + "12345 " + "RO49AAAA1B3 " + "         1234.00" + " C " + "20100105" + blanc18 +
                           "\r\n" + "12345 " + "123         " + "     12000000.00" + " C " + "20100105" + blanc18 +
                           "\r\n";
  EXPECT_EQ(Citeste("C:\\Quendel\\DLL\\CRPBCR\\FCARD.TXT"), fcard);
  EXPECT_EQ(Citeste("C:\\Quendel\\DLL\\CRPBCR\\FCARD2.TXT"), fcard);
  // Splitting at the line feed leaves the carriage return on each line and an empty piece after
  // the last one, which is skipped.
  for (const QByteArray& linie : fcard.split('\n'))
    if (!linie.isEmpty()) { EXPECT_EQ(linie.size(), 64); }  // 63 characters and the CR
  EXPECT_EQ(Citeste("C:\\Quendel\\DLL\\CRPBCR\\FCARD.DBF"), tabel);
  // The journal holds this one line only if the program got no arguments and found no old
  // FCARD.CRP; otherwise "ramas" would follow.
  EXPECT_EQ(Citeste("C:\\Quendel\\DLL\\CRPBCR\\jurnal"), "args:0\n");
  EXPECT_EQ(Citeste("A:\\FCARD.CRP"), "CRP:" + fcard);
  EXPECT_EQ(mesaje.Texte(),
            (QStringList{IntrebareConturi({kPopAna}), "Introduceti o discheta pentru a copia fisierul FCARD.CRP"}));
}

// The bank's layout keeps 11 characters of an account; the slip prints it
// whole. Before any file is touched the user hears which accounts are cut,
// and "Nu" (the default) writes nothing; an account that fits asks nothing.
TEST_F(Dischete, BcrAccountsLongerThanTheFieldAreNamedBeforeTheFileIsWritten) {
  // The table and a working program are both in place, so neither can be the reason why the first
  // run writes nothing.
  platform::CreateEmptyDbf("C:\\Quendel\\DLL\\CRPBCR\\F2.DBF", {{"CONT", platform::DbfField::Type::Text, 11, 0}});
  Program("C:\\Quendel\\DLL\\CRPBCR\\CRP.COM", "echo x > \"$(dirname \"$(readlink -f \"$0\")\")/FCARD.CRP\"\n");
  root.WriteFile("C:\\Quendel\\DLL\\CRPBCR\\FCARD.TXT", "vechi");
  // The three accounts stand around the limit: 24 characters, exactly 11, and 12 followed by two
  // blanks. The blanks are dropped before the length is judged and do not appear in the question,
  // but 12 is still one too many.
  const TSetBorderou aa = {{1, "Pop Ana", kCont24, "", "1.234", "", ""},
                           {2, "Ion Dan", "12345678901", "", "5", "", ""},  // 11: fits
                           {3, "Dan Ion", "123456789012  ", "", "5", "", ""}};
  EXPECT_EQ(ConturiPreaLungiFcard(aa),
            (QStringList{kPopAna, QStringLiteral("Dan Ion: 123456789012 (in fisier: 12345678901)")}));
  // Presses the default button where there is a choice and the single button elsewhere. Buttons
  // are numbered from 1, so the default 2 checked below is "Nu".
  mesaje.Raspuns = [](const platform::Question& q) { return q.Buttons.size() > 1 ? q.DefaultButton : 1; };
  GenereazaDischeta(DischetaBCR, aa, "BCR|1|12345|", 5, 1, 2010);
  ASSERT_EQ(mesaje.lista.size(), 1u);
  EXPECT_EQ(mesaje.lista[0].Buttons, (QStringList{"Da", "Nu"}));
  EXPECT_EQ(mesaje.lista[0].DefaultButton, 2);
  EXPECT_EQ(mesaje.Texte(),
            QStringList{IntrebareConturi({kPopAna, QStringLiteral("Dan Ion: 123456789012 (in fisier: 12345678901)")})});
  EXPECT_EQ(Citeste("C:\\Quendel\\DLL\\CRPBCR\\FCARD.TXT"), "vechi");  // nothing written
  EXPECT_FALSE(Exista("A:\\FCARD.CRP"));

  mesaje.lista.clear();
  // Only the payment whose account fits is passed now, so the diskette prompt is the one message
  // left and the file is written.
  GenereazaDischeta(DischetaBCR, {aa[1]}, "BCR|1|12345|", 5, 1, 2010);
  EXPECT_EQ(mesaje.Texte(), QStringList{"Introduceti o discheta pentru a copia fisierul FCARD.CRP"});
  // Eleven characters fill the account and the twelfth column stays blank, so the account does not
  // run into the amount.
  EXPECT_TRUE(Citeste("C:\\Quendel\\DLL\\CRPBCR\\FCARD.TXT").contains("12345 12345678901 "));
}

// A payment date that is no day of the calendar never reaches a bank's file
// (it would be written as "20080231"): refused with its message, whatever the
// bank, before any file is touched; the last day of February of a leap year
// passes.
TEST_F(Dischete, APaymentDateThatDoesNotExistIsRefusedBeforeAnyFile) {
  // An empty text means that the date is accepted. The rows cover a day past the end of the month,
  // day 0, month 13, and 29 February in 2009 and in the leap year 2008. Day and month have two
  // digits in the message, so day 0 appears as "00".
  struct {
    int zi, luna, an;
    const char* mesaj;
  } cazuri[] = {
      {31, 2, 2008,
       "Data lichidarii salariilor 31.02.2008 nu exista in calendar. Va rugam introduceti o data corecta."},
      {29, 2, 2009,
       "Data lichidarii salariilor 29.02.2009 nu exista in calendar. Va rugam introduceti o data corecta."},
      {31, 4, 2010,
       "Data lichidarii salariilor 31.04.2010 nu exista in calendar. Va rugam introduceti o data corecta."},
      {0, 1, 2010, "Data lichidarii salariilor 00.01.2010 nu exista in calendar. Va rugam introduceti o data corecta."},
      {5, 13, 2010,
       "Data lichidarii salariilor 05.13.2010 nu exista in calendar. Va rugam introduceti o data corecta."},
      {29, 2, 2008, ""},
      {5, 1, 2010, ""},
  };
  for (const auto& c : cazuri) EXPECT_EQ(VerificaDataPlatii(c.zi, c.luna, c.an), QString::fromUtf8(c.mesaj));
  // The account is short on purpose: it gives no reason for the question about long accounts, so
  // the check for no messages at the end tests the date alone.
  const TSetBorderou aa = {{1, "Pop Ana", "RO01", "S1", "1.234", "2800101123456", ""}};
  for (int banca : {int(DischetaBCR), int(DischetaBRD), int(DischetaGenerica)}) {
    SCOPED_TRACE(banca);
    try {
      GenereazaDischeta(banca, aa, banca == DischetaBCR ? "BCR|1|12345|" : "BRD|2|123|", 31, 2, 2008);
      ADD_FAILURE() << "no message";
    } catch (const platform::Exception& e) {
      EXPECT_EQ(e.Message(), QString::fromUtf8(cazuri[0].mesaj));
    }
  }
  // One file for each of the three kinds tried above, looked for after all the refusals, so a file
  // written by any of them would be found here.
  EXPECT_FALSE(Exista("C:\\Quendel\\DLL\\CRPBCR\\FCARD.TXT"));
  EXPECT_FALSE(Exista("C:\\Quendel\\DLL\\CRPBRD\\A.txt"));
  EXPECT_FALSE(Exista("A:\\sume.txt"));
  EXPECT_TRUE(mesaje.lista.empty());
}

TEST_F(Dischete, BcrErrorListAndFailures) {
  platform::CreateEmptyDbf("C:\\Quendel\\DLL\\CRPBCR\\F2.DBF", {{"CONT", platform::DbfField::Type::Text, 11, 0}});
  const TSetBorderou aa = {{1, "Pop Ana", kCont24, "", "1.234", "", ""}};

  // This double reports errors only through its list and leaves no FCARD.CRP, so nothing can go to
  // the diskette.
  Program("C:\\Quendel\\DLL\\CRPBCR\\CRP.COM",
          "printf 'Cont gresit\\r\\nSuma gresita\\r\\n' > \"$(dirname \"$(readlink -f \"$0\")\")/EROARE.TXT\"\n");
  GenereazaDischeta(DischetaBCR, aa, "BCR|1|12345|", 5, 1, 2010);
  // Ends with a code and writes nothing. The EROARE.TXT of the run before must not be taken for
  // its answer: the expected message gives the exit code and not the old list again.
  Program("C:\\Quendel\\DLL\\CRPBCR\\CRP.COM", "exit 3\n");
  GenereazaDischeta(DischetaBCR, aa, "BCR|1|12345|", 5, 1, 2010);
  EXPECT_FALSE(Exista("A:\\FCARD.CRP"));
  // The error list arrives with CR LF line ends and is shown with LF CR after each line, which is
  // why the expected text has "\n\r". The question comes again in the second run, since an earlier
  // "Da" is not remembered.
  EXPECT_EQ(mesaje.Texte(),
            (QStringList{IntrebareConturi({kPopAna}),
                         "Au fost constatate urmatoarele erori:\n\r\n\rCont gresit\n\rSuma gresita\n\r",
                         IntrebareConturi({kPopAna}),
                         "Procesul de generare a dischetei pentru BCR a esuat...\n\nProgramul bancii (in "
                         "C:\\Quendel\\DLL\\CRPBCR\\) a raspuns:\nProgramul CRP.COM s-a incheiat cu "
                         "codul de eroare 3."}));

  // No empty table: nothing more is made.
  mesaje.lista.clear();
  // FCARD.TXT is removed along with the table because the runs above wrote it; its absence at the
  // end then shows that this run did not. FCARD.DBF may not be there either, not even one from the
  // earlier runs.
  QFile::remove(root.Native("C:\\Quendel\\DLL\\CRPBCR\\F2.DBF"));
  QFile::remove(root.Native("C:\\Quendel\\DLL\\CRPBCR\\FCARD.TXT"));
  GenereazaDischeta(DischetaBCR, aa, "BCR|1|12345|", 5, 1, 2010);
  EXPECT_EQ(mesaje.Texte(), (QStringList{IntrebareConturi({kPopAna}), "Nu gasesc fisierul F2.DBF"}));
  EXPECT_FALSE(Exista("C:\\Quendel\\DLL\\CRPBCR\\FCARD.DBF"));
  EXPECT_FALSE(Exista("C:\\Quendel\\DLL\\CRPBCR\\FCARD.TXT"));
}

TEST_F(Dischete, ABcrBranchCodeThatIsNoNumberStopsBeforeAnyFile) {
  // Markers, not real tables: the refusal must come before either is used, and "vechi" would be
  // lost if FCARD.DBF were deleted or replaced too early.
  root.WriteFile("C:\\Quendel\\DLL\\CRPBCR\\FCARD.DBF", "vechi");
  root.WriteFile("C:\\Quendel\\DLL\\CRPBCR\\F2.DBF", "tabel");
  const TSetBorderou aa = {{1, "Pop Ana", kCont24, "", "1.234", "", ""}};
  // The third field in its four unusable forms: zero, empty, letters, and not there at all. Each
  // gives the same message.
  for (const char* setari : {"BCR|1|0|x", "BCR|1||x", "BCR|1|ABC|x", "BCR|1"}) {
    SCOPED_TRACE(setari);
    try {
      GenereazaDischeta(DischetaBCR, aa, setari, 5, 1, 2010);
      ADD_FAILURE() << "no message";
    } catch (const platform::Exception& e) {
      EXPECT_EQ(e.Message(),
                "Va rugam introduceti codul OIS al sucursalei BCR in CConfigurare -> Banci. Puteti obtine acest cod "
                "telefonic de la B.C.R.");
    }
    EXPECT_EQ(Citeste("C:\\Quendel\\DLL\\CRPBCR\\FCARD.DBF"), "vechi");
    EXPECT_FALSE(Exista("C:\\Quendel\\DLL\\CRPBCR\\FCARD.TXT"));
  }
}

TEST_F(Dischete, AFailedCopyToTheDisketteIsSaid) {
  platform::CreateEmptyDbf("C:\\Quendel\\DLL\\CRPBCR\\F2.DBF", {{"CONT", platform::DbfField::Type::Text, 11, 0}});
  Program("C:\\Quendel\\DLL\\CRPBCR\\CRP.COM", "echo x > \"$(dirname \"$(readlink -f \"$0\")\")/FCARD.CRP\"\n");
  // A plain file "a" stands for a disk that cannot be written.
  QDir(root.Native("A:\\")).removeRecursively();
  // Opening the file for writing creates it, and the temporary object closes it at the end of the
  // statement. No path can be made below a plain file, even by the superuser, whom a read-only
  // folder would not stop.
  QFile(root.Root() + "/a").open(QIODevice::WriteOnly);
  GenereazaDischeta(DischetaBCR, {{1, "Pop Ana", kCont24, "", "1", "", ""}}, "BCR|1|12345|", 5, 1, 2010);
  // The bank's program did its work, so the user is still asked for the diskette, and the failure
  // is told only after that.
  EXPECT_EQ(mesaje.Texte(),
            (QStringList{IntrebareConturi({kPopAna}), "Introduceti o discheta pentru a copia fisierul FCARD.CRP",
                         "Nu am reusit sa copiez fisierul FCARD.CRP pe discheta"}));
}

TEST_F(Dischete, BrdFilesAndTheProgramsSeeThePaymentDate) {
  // Each double notes its today; step2 leaves the bank's file.
  Program("C:\\Quendel\\DLL\\CRPBRD\\step1.com",
          "echo \"1 $QUENDEL_NOW\" >> \"$(dirname \"$(readlink -f \"$0\")\")/jurnal\"\n");
  // Both doubles append to one journal, so it shows the order in which they ran as well as the
  // date each of them saw.
  Program("C:\\Quendel\\DLL\\CRPBRD\\step2.com",
          "d=$(dirname \"$(readlink -f \"$0\")\")\necho \"2 $QUENDEL_NOW\" >> \"$d/jurnal\"\ncat \"$d/A.txt\" > "
          "\"$d/00000123.dat\"\n");
  // The bank's file is named after the third field of the settings, filled with zeros to eight
  // digits: 123 gives 00000123.dat. The old content must not be what reaches the diskette.
  root.WriteFile("C:\\Quendel\\DLL\\CRPBRD\\00000123.dat", "vechi");
  const TSetBorderou aa = {{1, "Pop Ana", "RO01", "S1", "1.234", "", ""}, {2, "Ion Dan", "RO02", "", "50", "", ""}};
  GenereazaDischeta(DischetaBRD, aa, "BRD|2|123|Centru", 5, 1, 2010);

  // Each line has the account, the fourth value of the row, which may be empty, and the amount
  // without its dots.
  const QByteArray a = "RO01,S1,1234\r\nRO02,,50\r\n";
  EXPECT_EQ(Citeste("C:\\Quendel\\DLL\\CRPBRD\\A.txt"), a);
  // The third to fifth lines are the payment date as two-digit year, month and day: 10, 01, 05.
  // The amounts add up to 1234 + 50 = 1284.
  EXPECT_EQ(Citeste("C:\\Quendel\\DLL\\CRPBRD\\input.txt"),
            " \r\n123\r\n10\r\n01\r\n05\r\n0\r\n1284\r\n \r\n \r\n \r\n \r\n \r\n");
  // The programs get the payment date as their day but keep the time of the clock set by the
  // fixture, 08:30:00.
  EXPECT_EQ(Citeste("C:\\Quendel\\DLL\\CRPBRD\\jurnal"), "1 2010-01-05 08:30:00\n2 2010-01-05 08:30:00\n");
  EXPECT_EQ(Citeste("A:\\00000123.dat"), a);
  EXPECT_EQ(qgetenv("QUENDEL_NOW"), "2010-01-02 08:30:00");  // our own clock untouched
  EXPECT_EQ(mesaje.Texte(), QStringList{"Introduceti o discheta pentru a copia fisierul 00000123.dat"});

  mesaje.lista.clear();
  // The program now ends well but writes nothing. The 00000123.dat left by the run above must not
  // pass for its result, so the missing file is reported.
  Program("C:\\Quendel\\DLL\\CRPBRD\\step2.com", "exit 0\n");
  GenereazaDischeta(DischetaBRD, aa, "BRD|2|123|Centru", 5, 1, 2010);
  EXPECT_EQ(mesaje.Texte(),
            QStringList{"Procesul de generare a dischetei pentru BRD a esuat...\n\nProgramele bancii (in "
                        "C:\\Quendel\\DLL\\CRPBRD\\) nu au lasat fisierul 00000123.dat."});

  // What the bank's programs say on their standard error, and how they
  // ended, reaches the user.
  mesaje.lista.clear();
  // step1 both speaks and fails, step2 fails in silence. The expected message quotes the text of
  // the first without its code 2, and gives the exit code only for the second, which said nothing.
  Program("C:\\Quendel\\DLL\\CRPBRD\\step1.com",
          "echo 'Conventia 123 nu exista' >&2\necho 'Reincercati' >&2\nexit 2\n");
  Program("C:\\Quendel\\DLL\\CRPBRD\\step2.com", "exit 4\n");
  GenereazaDischeta(DischetaBRD, aa, "BRD|2|123|Centru", 5, 1, 2010);
  EXPECT_EQ(mesaje.Texte(),
            QStringList{"Procesul de generare a dischetei pentru BRD a esuat...\n\nProgramele bancii (in "
                        "C:\\Quendel\\DLL\\CRPBRD\\) au raspuns:\nstep1.com: Conventia 123 nu exista\n"
                        "Reincercati\nProgramul step2.com s-a incheiat cu codul de eroare 4."})
      << mesaje.Texte().join('|').toStdString();
  // No file with a program's output may stay behind in the bank's folder.
  EXPECT_FALSE(Exista("C:\\Quendel\\DLL\\CRPBRD\\step1.com.iesire.txt"));
}

TEST_F(Dischete, GenericFileAndOtherKinds) {
  const TSetBorderou aa = {
      {1, "Popescu-Ionescu Ana Maria Elena", "2800101123456", "", "1.234.567", "2800101123456", ""},
      {2, "Ion Dan", "RO02", "", "0", "12", ""}};
  TSetBorderou cu = aa;
  // The first row gets an account different from its sixth value, so the two columns of the file
  // can be told apart.
  cu[0].cont = "RO49";
  GenereazaDischeta(DischetaGenerica, cu, "BancPost|3|Centru", 5, 1, 2010);
  // The name takes 25 characters, cut or filled with blanks: "Popescu-Ionescu Ana Maria" is
  // exactly 25 and loses " Elena". The next column is filled to 16, while the account and the
  // amount are written at their own length. An amount of 0 keeps its line.
  EXPECT_EQ(Citeste("A:\\sume.txt"),
            "\"Popescu-Ionescu Ana Maria\" \"2800101123456   \" \"RO49\" 1234567\r\n"
            "\"Ion Dan                  \" \"12              \" \"RO02\" 0\r\n");
  // Kinds 0 and 4 have no file of their own: each gives one message and ends without an exception.
  GenereazaDischeta(0, cu, "X|0|12", 5, 1, 2010);
  GenereazaDischeta(4, cu, "X|4|12", 5, 1, 2010);
  EXPECT_EQ(mesaje.Texte(), (QStringList{"Introduceti o discheta in unitate...", "Nu pot genera discheta...",
                                         "Nu pot genera discheta..."}));
}

// A decimal comma, letters and an empty text are each refused by an exception instead of being
// read as 0 or cut to 1, and no A.txt may be left for the bank's program to take.
TEST_F(Dischete, AnAmountThatIsNoWholeNumberEndsTheAction) {
  for (const char* suma : {"1,5", "abc", ""}) {
    SCOPED_TRACE(suma);
    EXPECT_THROW(GenereazaDischeta(DischetaBRD, {{1, "A", "RO1", "", suma, "", ""}}, "BRD|2|1|", 5, 1, 2010),
                 platform::EConvertError);
    EXPECT_FALSE(Exista("C:\\Quendel\\DLL\\CRPBRD\\A.txt"));
  }
}

// Installed on a drive with none, or over the stand-in an earlier version
// installed (which found its folder by its own name, $0): the banks' stand-ins
// say their programs are missing. A program the user put there is kept.
TEST_F(Dischete, TheInstalledStandInsSayTheBanksProgramsAreMissing) {
  const QByteArray vechi =
      "#!/bin/sh\n"
      "# Stand-in: the bank's encryption program does not run here.\n"
      "cd \"$(dirname \"$0\")\" || exit 1\n"
      "printf 'Programul bancii BCR (CRP.COM) nu este disponibil pe acest calculator.\\r\\n' > EROARE.TXT\n";
  const QByteArray alUtilizatorului = "#!/bin/sh\necho mine > \"$(dirname \"$0\")/x\"\n";
  // The empty text stands for a drive without the program. The order matters little, as each pass
  // first removes or overwrites CRP.COM.
  for (const QByteArray& inainte : {QByteArray(), vechi, alUtilizatorului}) {
    SCOPED_TRACE(inainte.toStdString());
    mesaje.lista.clear();
    if (inainte.isEmpty())
      QFile::remove(root.Native("C:\\Quendel\\DLL\\CRPBCR\\CRP.COM"));
    else
      ScrieProgram("C:\\Quendel\\DLL\\CRPBCR\\CRP.COM", inainte);
    InstaleazaProgrameleBancilor();
    if (inainte == alUtilizatorului) {
      EXPECT_EQ(root.ReadFile("C:\\Quendel\\DLL\\CRPBCR\\CRP.COM"), alUtilizatorului);
      continue;
    }
    const platform::DbfTable t = platform::ReadDbf("C:\\Quendel\\DLL\\CRPBCR\\F2.DBF");
    EXPECT_EQ(t.Fields.size(), 5u);
    EXPECT_TRUE(t.Records.empty());
    const TSetBorderou aa = {{1, "Pop Ana", kCont24, "", "1.234", "", ""}};
    GenereazaDischeta(DischetaBCR, aa, "BCR|1|12345|", 5, 1, 2010);
    GenereazaDischeta(DischetaBRD, aa, "BRD|2|123|", 5, 1, 2010);
    EXPECT_EQ(mesaje.Texte(),
              (QStringList{IntrebareConturi({kPopAna}),
                           "Au fost constatate urmatoarele erori:\n\r\n\rProgramul bancii BCR (CRP.COM) nu "
                           "este disponibil pe acest calculator.\n\r",
                           "Procesul de generare a dischetei pentru BRD a esuat...\n\nProgramele bancii (in "
                           "C:\\Quendel\\DLL\\CRPBRD\\) au raspuns:\nstep1.com: Programul bancii BRD (step1.com) nu "
                           "este disponibil pe acest calculator.\nstep2.com: Programul bancii BRD (step2.com) nu este "
                           "disponibil pe acest calculator."}));
  }
}

}  // namespace

namespace {

// A link to a file outside the drive folders, or a FIFO, at a name on a
// bank's road: the program itself or a name it writes.
TEST_F(Dischete, ALinkOrFifoAtTheBanksProgramOrANameItWritesIsNamedAndTheProgramNeverStarts) {
  // Lies outside the test's root and holds both targets of the links, so a write or a start that
  // follows a link leaves a trace here.
  QTemporaryDir afara;
  ASSERT_TRUE(afara.isValid());
  const QString tinta = afara.filePath("tinta");
  const QByteArray continut = "a file outside the drive folders\n";
  // A program outside: started through a link, it would note it.
  const QString strain = afara.filePath("strain.sh");
  // A short account, so the question about cut accounts does not mix with the messages counted
  // below.
  const TSetBorderou bcr = {{1, "Pop Ana", "RO01", "", "1.234", "", ""}};
  // nume is the path to be replaced by a link or a FIFO, and esec is the start of the failure
  // message. A null esec means that none is looked for.
  struct Caz {
    int banca;
    const char* setari;
    const char* nume;
    const char* esec;
  } cazuri[] = {
      {DischetaBCR, "BCR|1|12345|", "C:\\Quendel\\DLL\\CRPBCR\\CRP.COM",
       "Procesul de generare a dischetei pentru BCR a esuat..."},
      {DischetaBCR, "BCR|1|12345|", "C:\\Quendel\\DLL\\CRPBCR\\FCARD.CRP",
       "Procesul de generare a dischetei pentru BCR a esuat..."},
      {DischetaBCR, "BCR|1|12345|", "C:\\Quendel\\DLL\\CRPBCR\\EROARE.TXT",
       "Procesul de generare a dischetei pentru BCR a esuat..."},
      {DischetaBRD, "BRD|2|123|", "C:\\Quendel\\DLL\\CRPBRD\\00000123.dat",
       "Procesul de generare a dischetei pentru BRD a esuat..."},
      // BRD's programs run one after the other: a start that fails is
      // shown, and the next program still runs.
      {DischetaBRD, "BRD|2|123|", "C:\\Quendel\\DLL\\CRPBRD\\step1.com", nullptr},
  };
  // Each case runs twice, as a link and as a FIFO. Both targets, the table and the three programs
  // are written anew in every pass, so nothing carries over from the pass before.
  for (const Caz& c : cazuri)
    for (const bool fifo : {false, true}) {
      SCOPED_TRACE(std::string(c.nume) + (fifo ? " (a FIFO)" : " (a link)"));
      mesaje.lista.clear();
      {
        QFile t(tinta), s(strain);
        ASSERT_TRUE(t.open(QIODevice::WriteOnly | QIODevice::Truncate) && t.write(continut) > 0);
        ASSERT_TRUE(s.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                    s.write("#!/bin/sh\necho started >> \"" + QFile::encodeName(afara.filePath("jurnal")) + "\"\n") >
                        0);
      }
      // The outside script must be executable; otherwise it could fail to start for lack of
      // permission, and the test would pass without proving anything.
      QFile::setPermissions(strain, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
      platform::CreateEmptyDbf("C:\\Quendel\\DLL\\CRPBCR\\F2.DBF", {{"CONT", platform::DbfField::Type::Text, 11, 0}});
      // The bank's programs note that they ran, and leave their files.
      Program("C:\\Quendel\\DLL\\CRPBCR\\CRP.COM",
              "d=$(dirname \"$(readlink -f \"$0\")\")\necho crp >> \"$d/jurnal\"\necho x > \"$d/FCARD.CRP\"\n");
      Program("C:\\Quendel\\DLL\\CRPBRD\\step1.com", "echo 1 >> \"$(dirname \"$(readlink -f \"$0\")\")/jurnal\"\n");
      Program("C:\\Quendel\\DLL\\CRPBRD\\step2.com",
              "d=$(dirname \"$(readlink -f \"$0\")\")\necho 2 >> \"$d/jurnal\"\necho x > \"$d/00000123.dat\"\n");
      const QString cale = root.Native(c.nume);
      // mkfifo and symlink both fail when the name exists, so the program just written there, if
      // any, goes first. For a link, this removes the link and not its target.
      QFile::remove(cale);
      const QByteArray n = QFile::encodeName(cale);
      // Chooses the link's target: a name that gets started points to the script outside, a name
      // that gets written points to the plain file.
      const bool program = QString::fromLatin1(c.nume).endsWith(QLatin1String(".COM"), Qt::CaseInsensitive) ||
                           QString::fromLatin1(c.nume).endsWith(QLatin1String(".com"));
      // Opening a FIFO normally blocks until its other end is opened, and nobody opens it here, so
      // following it would hang the test.
      ASSERT_EQ(fifo ? ::mkfifo(n.constData(), 0666)
                     : ::symlink(QFile::encodeName(program ? strain : tinta).constData(), n.constData()),
                0);
      GenereazaDischeta(c.banca, bcr, c.setari, 5, 1, 2010);
      // The layer's naming is shown once the action has ended.
      QCoreApplication::processEvents();
      // Nothing ran through it, nothing outside changed, it stands as it was.
      EXPECT_FALSE(QFile::exists(afara.filePath("jurnal")));
      {
        QFile t(tinta);
        ASSERT_TRUE(t.open(QIODevice::ReadOnly));
        EXPECT_EQ(t.readAll(), continut);
      }
      // lstat looks at the name itself. stat would follow the link and report the plain file
      // behind it, even where the link is still in place.
      struct stat st {};
      ASSERT_EQ(::lstat(n.constData(), &st), 0);
      EXPECT_TRUE(fifo ? S_ISFIFO(st.st_mode) : S_ISLNK(st.st_mode));
      // Named once, in Romanian, and the diskette said not to be made.
      const QStringList texte = mesaje.Texte();
      // filter counts the messages that contain the full path: exactly one, neither silence nor a
      // repeat.
      EXPECT_EQ(texte.filter(QString::fromLatin1(c.nume)).size(), 1) << texte.join("\n|").toStdString();
      if (c.esec) {
        EXPECT_EQ(texte.filter(QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(c.esec))).size(), 1)
            << texte.join("\n|").toStdString();
      }
      // The user must hear the real cause, not that the program left no file, and not a bare
      // system error.
      EXPECT_FALSE(texte.join('\n').contains(QLatin1String("nu a lasat"))) << texte.join("\n|").toStdString();
      EXPECT_FALSE(texte.join('\n').contains(QLatin1String("System Error"))) << texte.join("\n|").toStdString();
      // The bank's programs ran only when their own name was in place.
      if (!program && c.banca == DischetaBCR) { EXPECT_FALSE(Exista("C:\\Quendel\\DLL\\CRPBCR\\jurnal")); }
      // Both BRD programs write to this journal, so its absence shows that neither started while
      // 00000123.dat was a link or a FIFO.
      if (!program && c.banca == DischetaBRD) { EXPECT_FALSE(Exista("C:\\Quendel\\DLL\\CRPBRD\\jurnal")); }
      // Clears the replaced name and all three journals, since the checks for a missing journal in
      // the next pass would otherwise find this one's.
      QFile::remove(cale);
      QFile::remove(root.Native("C:\\Quendel\\DLL\\CRPBCR\\jurnal"));
      QFile::remove(root.Native("C:\\Quendel\\DLL\\CRPBRD\\jurnal"));
      QFile::remove(afara.filePath("jurnal"));
    }
}

}  // namespace
