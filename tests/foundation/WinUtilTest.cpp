/*
 * Checks the helpers for texts, dates, paths, files, processes and colours, mostly with tables of
 * input and expected result. Tests that touch the disk first create a temporary root, under which
 * paths such as C:\Temp become real folders. The helpers are given the Windows form of a path,
 * while Qt calls in the tests need the real one from Native. The root has to exist before the
 * first such call.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>

#include "foundation/WinUtil.h"
#include "platform/Exceptions.h"
#include "platform/Paths.h"
#include "tests/support/TestSupport.h"

using namespace foundation;
using platform::AnsiString;

namespace {
// Literals in this file are UTF-8, while the helpers work on code page bytes, so expected texts
// with diacritics go through here.
AnsiString Cp(const char* utf8) { return platform::Utf8ToAnsi(utf8); }
}  // namespace

TEST(WinUtilTexts, SplittingKeepsEmptyPartsAndTheRestInTheLast) {
  struct Caz {
    const char* separatori;
    const char* text;
    int maxParti;
    ListaTexte asteptat;
  };
  // Each character in separatori splits by itself. maxParti caps the number of parts and the last
  // one keeps its separators: with 2, "a|b||c" gives "a" and "b||c". An empty text still gives one
  // empty part, not an empty list.
  const Caz cazuri[] = {
      {"|", "a|b||c", 9999, {"a", "b", "", "c"}},
      {"|", "a|b||c", 2, {"a", "b||c"}},
      {"|", "a|b||c", 1, {"a|b||c"}},
      {"|", "", 5, {""}},
      {"|", "|", 5, {"", ""}},
      {",;", "x,y;z", 9, {"x", "y", "z"}},
      {",", "a,b,", 3, {"a", "b", ""}},
  };
  for (const Caz& c : cazuri) EXPECT_EQ(DesparteInCuvinte(c.separatori, c.text, c.maxParti), c.asteptat) << c.text;
}

TEST(WinUtilTexts, PaddingQuotingDigits) {
  EXPECT_EQ(CompleteazaLaStinga("7", 2, '0'), "07");
  // A text longer than the width comes back whole, not cut.
  EXPECT_EQ(CompleteazaLaStinga("12345", 2, '0'), "12345");
  EXPECT_EQ(CompleteazaLaStinga("", 3, ' '), "   ");
  // The quote character is doubled inside the text, so the ends stay recognisable.
  EXPECT_EQ(IntreGhilimele("a\"b"), "\"a\"\"b\"");
  EXPECT_EQ(IntreGhilimele(""), "\"\"");
  EXPECT_EQ(IntreCaractere('\'', "it's"), "'it''s'");
  // The literal is split because a 4 right after \xE3 would be read as part of the hex escape; the
  // same holds for the a after \xFE below.
  EXPECT_EQ(DoarCifre("RO-12 a3\xE3"
                      "4"),
            "1234");
  EXPECT_EQ(MinInt(-3, 2), -3);
  // Positions count from 1, which leaves 0 free to mean not found.
  EXPECT_EQ(PozitiaIn("IBAN", "ROIBAN"), 3);
  EXPECT_EQ(PozitiaIn("x", "abc"), 0);
  // Blanks around the number are ignored; anything else that is not a number gives the second
  // argument.
  EXPECT_EQ(TextInIntreg(" 42 ", 7), 42);
  EXPECT_EQ(TextInIntreg("4x", 7), 7);
  EXPECT_EQ(InlocuiesteTot("a--b--", "--", "+"), "a+b+");
  EXPECT_TRUE(CaracterInMultime('\xFE', MultimeDin("\xFE"
                                                   "a")));
  EXPECT_FALSE(CaracterInMultime('b', MultimeDin("\xFE"
                                                 "a")));
}

TEST(WinUtilTexts, RomanianLettersToPlainAndFromEscapes) {
  // The question mark comes out as t, so "?x" ends as "tx".
  EXPECT_EQ(FaraDiacritice(Cp("ŞŢşţÂĂâăÎî?x")), "STstAAaaIitx");
  EXPECT_EQ(FaraDiacritice(Cp("Ćé")), Cp("Ćé"));  // other letters stay
  EXPECT_EQ(DecodificaDiacritice("Num@ar"), Cp("Număr"));
  EXPECT_EQ(DecodificaDiacritice("@a@A@h@H@i@I@s@S@t@T"), Cp("ăĂâÂîÎşŞţŢ"));
  // An unknown escape vanishes together with its letter, and a lone @ at the end is dropped; a
  // doubled @ gives one.
  EXPECT_EQ(DecodificaDiacritice("@x"), "");
  EXPECT_EQ(DecodificaDiacritice("a@@b"), "a@b");
  EXPECT_EQ(DecodificaDiacritice("ab@"), "ab");
}

TEST(WinUtilDates, DotsAndWords) {
  struct Caz {
    int an, luna, zi;
    const char* puncte;
    const char* litere;
  };
  // The dotted form pads the year to four digits, the worded form does not, as the year 999 shows.
  const Caz cazuri[] = {{2004, 3, 5, "05.03.2004", "5 martie 2004"},
                        {1999, 12, 31, "31.12.1999", "31 decembrie 1999"},
                        {2010, 1, 1, "01.01.2010", "1 ianuarie 2010"},
                        {2024, 2, 29, "29.02.2024", "29 februarie 2024"},
                        {999, 8, 9, "09.08.0999", "9 august 999"}};
  for (const Caz& c : cazuri) {
    platform::TDateTime d = platform::EncodeDate(c.an, c.luna, c.zi);
    // Dates before the end of 1899 are negative numbers, where adding 0.75 would move a whole
    // value towards the next day; the year 999 row therefore goes without a time.
    if (d > 0) d += 0.75;  // the time is ignored
    EXPECT_EQ(DataCuPuncte(d), c.puncte);
    EXPECT_EQ(DataInLitere(d), c.litere);
  }
}

TEST(WinUtilFiles, PathRepair) {
  EXPECT_EQ(CorecteazaCale("c:/a//b"), "c:\\a\\b");
  EXPECT_EQ(CorecteazaCale("\\\\server\\\\share//x"), "\\\\server\\share\\x");
  // Only a leading pair of backslashes is kept; slashes are turned afterwards.
  EXPECT_EQ(CorecteazaCale("//server/x"), "\\server\\x");
  // A run of three backslashes shrinks to one, and a trailing one is kept.
  EXPECT_EQ(CorecteazaCale("a\\\\\\b\\"), "a\\b\\");
  EXPECT_EQ(CorecteazaCale(""), "");
}

TEST(WinUtilFiles, UniqueTemporaryNameSkipsFilesAndFolders) {
  testsupport::TempRoot root;
  // Read once for the program's life; an earlier call may already have shortened it.
  EXPECT_EQ(DirectorTemporar().rfind("C:\\Temp", 0), 0u);
  // Numbering starts at 1 and takes the first free name. Asking does not create the file, which is
  // why the test can still make a folder at cm_2 and a link at cm_3.
  EXPECT_EQ(NumeFisierTemporarUnic("cm", "qrp"), "C:\\Temp\\cm_1.qrp");
  root.WriteFile("C:\\Temp\\cm_1.qrp", "x");
  EXPECT_EQ(NumeFisierTemporarUnic("cm", "qrp"), "C:\\Temp\\cm_2.qrp");
  ASSERT_TRUE(QDir().mkpath(root.Native("C:\\Temp\\cm_2.qrp")));
  EXPECT_EQ(NumeFisierTemporarUnic("cm", "qrp"), "C:\\Temp\\cm_3.qrp");
  // A dangling link takes its name: the file made under it would land
  // wherever the link points.
  ASSERT_TRUE(QFile::link(root.Native("C:\\Temp\\nicaieri\\x.qrp"), root.Native("C:\\Temp\\cm_3.qrp")));
  EXPECT_EQ(NumeFisierTemporarUnic("cm", "qrp"), "C:\\Temp\\cm_4.qrp");
  // The kept folder lost its trailing backslash once and for all.
  EXPECT_EQ(DirectorTemporar(), "C:\\Temp");
}

TEST(WinUtilFiles, FolderCreationAndApplicationData) {
  testsupport::TempRoot root;
  // Creates the missing parent folders as well, several levels in one call.
  EXPECT_TRUE(CreeazaDirectoarele("C:\\Quendel\\a\\b\\c"));
  EXPECT_TRUE(QFileInfo(root.Native("C:\\Quendel\\a\\b\\c")).isDir());
  // The variable ends in a backslash on purpose: the result must come without it.
  testsupport::ScopedEnv appData("QUENDEL_APPDATA", "C:\\Users\\Ana\\AppData\\Roaming\\");
  EXPECT_EQ(DirectorDateAplicatii(), "C:\\Users\\Ana\\AppData\\Roaming");
}

TEST(WinUtilFiles, SearchByExtensionRecursively) {
  testsupport::TempRoot root;
  root.WriteFile("C:\\Temp\\s\\a.dbf", "1");
  root.WriteFile("C:\\Temp\\s\\sub\\B.DBF", "2");
  root.WriteFile("C:\\Temp\\s\\sub\\deep\\c.txt", "3");
  // A file without an extension is found only by "*", which makes the count of four below.
  root.WriteFile("C:\\Temp\\s\\noext", "4");
  ASSERT_TRUE(QDir().mkpath(root.Native("C:\\Temp\\s\\empty")));

  // Results are sorted before comparing, so the test does not depend on the order in which folders
  // are read.
  auto sortat = [](ListaTexte l) {
    std::sort(l.begin(), l.end());
    return l;
  };
  // Extensions match without regard to case, in the request as well as on disk.
  EXPECT_EQ(sortat(GasesteFisiere("C:\\Temp\\s", {"DBF"})),
            (ListaTexte{"C:\\Temp\\s\\a.dbf", "C:\\Temp\\s\\sub\\B.DBF"}));
  EXPECT_EQ(sortat(GasesteFisiere("C:\\Temp\\s\\", {"txt", "Dbf"})),
            (ListaTexte{"C:\\Temp\\s\\a.dbf", "C:\\Temp\\s\\sub\\B.DBF", "C:\\Temp\\s\\sub\\deep\\c.txt"}));
  EXPECT_EQ(GasesteFisiere("C:\\Temp\\s", {"*"}).size(), 4u);
  // No start folder, an empty one and a missing one all give an empty list, not an exception.
  EXPECT_TRUE(GasesteFisiere("", {"*"}).empty());
  EXPECT_TRUE(GasesteFisiere("C:\\Temp\\s\\empty", {"*"}).empty());
  EXPECT_TRUE(GasesteFisiere("C:\\Temp\\missing", {"*"}).empty());
  // The whole extension must match: "db" does not find .dbf files.
  EXPECT_TRUE(Fisiere::CautaFisiere("C:\\Temp\\s", {"db"}).empty());
}

TEST(WinUtilFiles, SearchDoesNotFollowALinkBackUpTheTree) {
  testsupport::TempRoot root;
  root.WriteFile("C:\\Temp\\s\\a.dbf", "1");
  // The link sits inside the folder it points to, so following it would find a.dbf again under
  // loop, over and over.
  ASSERT_TRUE(QFile::link(root.Native("C:\\Temp\\s"), QString(root.Native("C:\\Temp\\s") + "/loop")));
  EXPECT_EQ(GasesteFisiere("C:\\Temp\\s", {"dbf"}), (ListaTexte{"C:\\Temp\\s\\a.dbf"}));
}

TEST(WinUtilFiles, DriveAState) {
  testsupport::TempRoot root;
  // The states run in this order: 0 with nothing at the root's "a", 1 with a plain file there, 2
  // once the folder of drive A exists. The file has to go before the folder can be made.
  EXPECT_EQ(StareDischeta(), 0);
  QFile marker(root.Root() + "/a");
  ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
  marker.close();
  EXPECT_EQ(Dispozitive::StareUnitateA(), 1);
  ASSERT_TRUE(QFile::remove(root.Root() + "/a"));
  ASSERT_TRUE(QDir().mkpath(root.Native("A:\\")));
  EXPECT_EQ(StareDischeta(), 2);
}

TEST(WinUtilProcesses, StartsInTheProgramsFolderWithItsArguments) {
  testsupport::TempRoot root;
  // The script writes out.txt by a relative name, so finding it in bin already proves the working
  // folder. One bracketed line per argument shows that the quoted "y z" arrives as a single
  // argument.
  root.WriteFile("C:\\Temp\\bin\\prog.sh",
                 "#!/bin/sh\npwd > out.txt\nfor a in \"$@\"; do echo \"[$a]\" >> out.txt; done\nexit 3\n");
  // WriteFile only supplies the content; starting the script needs the execute permission.
  QFile::setPermissions(root.Native("C:\\Temp\\bin\\prog.sh"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  auto proces = PornesteProgram("C:\\Temp\\bin\\prog.sh", "x \"y z\"");
  ASSERT_TRUE(proces);
  // The exit code and out.txt are complete only after the process has ended.
  ASSERT_TRUE(proces->Asteapta(10000));
  EXPECT_EQ(proces->CodIesire(), 3);
  const QByteArray out = root.ReadFile("C:\\Temp\\bin\\out.txt");
  // The canonical path is compared because the temporary folder may itself be reached through a
  // link.
  EXPECT_EQ(out, QByteArray(QFileInfo(root.Native("C:\\Temp\\bin")).canonicalFilePath().toUtf8() + "\n[x]\n[y z]\n"));
}

TEST(WinUtilProcesses, AProgramOrFolderThatIsALinkIsNeverStarted) {
  testsupport::TempRoot root;
  QTemporaryDir afara;  // outside the drive folders: where the links point
  ASSERT_TRUE(afara.isValid());
  QFile prog(afara.filePath("prog.sh"));
  ASSERT_TRUE(prog.open(QIODevice::WriteOnly));
  prog.write("#!/bin/sh\nexit 0\n");
  prog.close();
  // The target is a runnable script, so the exceptions below come from the links and not from a
  // program that could not start anyway.
  QFile::setPermissions(prog.fileName(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  root.WriteFile("C:\\Temp\\bin\\x", "");
  ASSERT_TRUE(QFile::link(prog.fileName(), root.Native("C:\\Temp\\bin\\prog.sh")));
  ASSERT_TRUE(QFile::link(afara.path(), root.Native("C:\\Temp\\legat")));
  // The first path is itself a link to the program; in the second the program is a plain file and
  // the folder above it is the link.
  for (const char* cale : {"C:\\Temp\\bin\\prog.sh", "C:\\Temp\\legat\\prog.sh"}) {
    SCOPED_TRACE(cale);
    EXPECT_THROW(PornesteProgram(cale, ""), platform::EOSError);
  }
}

TEST(WinUtilProcesses, MissingProgramRaisesTheSystemError) {
  testsupport::TempRoot root;
  EXPECT_THROW(PornesteProgram("C:\\Temp\\nu_exista.exe", ""), platform::EOSError);
}

TEST(WinUtilColours, ShiftsAreClampedPerByte) {
  struct Caz {
    QColor (*functie)(const QColor&);
    QColor din, in;
  };
  // A tint lowers the other two channels and leaves its own: the strong ones by 20, the light ones
  // by 10. Lightening raises all three. Results stop at 0 and 255, so 5 less 10 gives 0 and 250
  // plus 10 gives 255.
  const Caz cazuri[] = {
      {NuantaAlbastraPuternica, QColor(0, 0, 0), QColor(0, 0, 0)},
      {NuantaAlbastraPuternica, QColor(100, 110, 120), QColor(80, 90, 120)},
      {NuantaVerdePuternica, QColor(100, 110, 120), QColor(80, 110, 100)},
      {NuantaRosiePuternica, QColor(100, 110, 120), QColor(100, 90, 100)},
      {NuantaAlbastraUsoara, QColor(100, 110, 120), QColor(90, 100, 120)},
      {NuantaVerdeUsoara, QColor(5, 255, 120), QColor(0, 255, 110)},
      {NuantaRosieUsoara, QColor(100, 255, 120), QColor(100, 245, 110)},
      {MaiDeschisPuternic, QColor(255, 255, 255), QColor(255, 255, 255)},
      {MaiDeschisUsor, QColor(250, 100, 0), QColor(255, 110, 10)},
  };
  for (const Caz& c : cazuri) EXPECT_EQ(c.functie(c.din), c.in) << c.din.name().toStdString();
  // Red 10-300 stops at 0, green 20+300 stops at 255, and blue 30+7 is 37.
  EXPECT_EQ(AjusteazaCuloarea(-300, 300, 7, QColor(10, 20, 30)), QColor(0, 255, 37));
}
