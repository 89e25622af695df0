// The bank properties window and the account imports.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QTimer>

#include "data/Angajat.h"
#include "platform/Exceptions.h"
#include "platform/Paths.h"
#include "printing/BankDiskette.h"
#include "printing/BankProp.h"
#include "tests/printing/ScoalaTest.h"
#include "tests/support/TestSupport.h"

using namespace printing;
using testsupport::ScopedEnv;
using testsupport::TempRoot;

namespace {

// An entry is the bank's name, the kind, then fields that depend on the kind, all parted by bars.
// Reading an entry and writing it back must give the same text, so saving settings nobody touched
// leaves the list as it was.
TEST(SetariBancaText, EntriesReadAndWrittenPerKind) {
  struct {
    AnsiString intrare;
    int tip;
    AnsiString scrisa;  // the entry written back unchanged
  } cazuri[] = {
      {"G|0|31|Cont|Card|Nume|cu bara", 0, "G|0|31|Cont|Card|Nume|cu bara"},
      {"G|0|22|A|B|", 0, "G|0|22|A|B|"},
      {"G|1|12345|Sector 2", 1, "G|1|12345|Sector 2"},
      {"G|2|777|Centru", 2, "G|2|777|Centru"},
      {"G|3|Centru", 3, "G|3|Centru"},
      {"G|4|999", 4, "G|4|999"},
  };
  for (const auto& c : cazuri) {
    SCOPED_TRACE(c.intrare);
    TSetariBanca s;
    ASSERT_TRUE(CitesteSetariBanca({c.intrare}, "G", s));
    EXPECT_EQ(s.Tip, c.tip);
    EXPECT_EQ(TextSetariBanca("G", s), c.scrisa);
  }
  // In "31" the units digit gives the number of fields, here 1, and the tens digit 3 ticks both
  // boxes.
  TSetariBanca s;
  ASSERT_TRUE(CitesteSetariBanca({"G|0|31|Cont|Card|Nume|cu bara"}, "G", s));
  EXPECT_EQ(s.NumarCampuri, 1);
  EXPECT_TRUE(s.IncludCnp);
  EXPECT_TRUE(s.IncludFunctia);
  // The long name is the last field and takes the rest of the entry, so a bar inside it survives.
  EXPECT_EQ(s.DenumireLunga, "Nume|cu bara");
  // A units digit other than 1 or 2 chooses neither; a tens digit over 3 leaves the boxes.
  ASSERT_TRUE(CitesteSetariBanca({"G|0|97|X|Y|"}, "G", s));
  EXPECT_EQ(s.NumarCampuri, 0);
  // Still true from the "31" entry read before: s is reused on purpose, since a fresh one would
  // show only its default.
  EXPECT_TRUE(s.IncludCnp);
  // The name must match up to the bar; "G" as the mere beginning of "Gx" finds nothing.
  EXPECT_FALSE(CitesteSetariBanca({"Gx|1|1|"}, "G", s));
}

TEST(ConturiBancPost, EveryLineIsCheckedWithItsNumber) {
  // Four lines give two accounts: the empty one and the one without quotes are passed over. Blanks
  // before the first quote are accepted, fields may touch each other, and a blank inside the
  // quotes is trimmed, so "RO49 " becomes "RO49".
  const std::vector<AnsiString> bune = {"\"Pop Ana\" \"2800101123456\" \"RO49 \"", "", "fara ghilimele",
                                        " \"Ion\"\"1\"\"RO2\""};
  const auto c = CitesteConturiBancPost(bune, "f.txt");
  ASSERT_EQ(c.size(), 2u);
  EXPECT_EQ(c[0].Nume, "Pop Ana");
  EXPECT_EQ(c[0].Cod, "2800101123456");
  EXPECT_EQ(c[0].Cont, "RO49");
  EXPECT_EQ(c[1].Cod, "1");
  struct {
    std::vector<AnsiString> linii;
    // The line number the message must name, counted from 1; 0 marks a file that must be accepted.
    int linia;
  } rele[] = {
      {{"\"a\" \"1\" \"RO1\""}, 0},                            // taken: a control for the table
      {{"\"a\" \"1\" \"RO1\" "}, 1},                           // a trailing blank
      {{"\"a\" \"1\" \"RO1\"", "\"b\" \"2\""}, 2},             // two fields only
      {{"\"a\" \"1\" \"RO1\"", "", "\"b\" \"2\" \"3\"x"}, 3},  // something after the third field
  };
  for (const auto& r : rele) {
    try {
      CitesteConturiBancPost(r.linii, "C:\\f.txt");
      // Reached only when nothing was raised, so a row that expects an error fails here.
      EXPECT_EQ(r.linia, 0);
    } catch (const platform::Exception& e) {
      EXPECT_EQ(
          e.Message(),
          QStringLiteral("Formatul fisierului \"C:\\f.txt\" nu este cel asteptat (eroare la linia %1)").arg(r.linia));
    }
  }
}

// The window reaches its data through three callbacks, which the fixture points at its own
// members. Both lists are handed over by reference, so the tests see directly what the window
// changed.
class FereastraBanca : public ::testing::Test {
 protected:
  void SetUp() override {
    f.ListaBanci = [this]() -> std::vector<AnsiString>& { return lista; };
    f.ListaAngajati = [this]() -> data::TListaAngajati& { return angajati; };
    f.AlegeFisier = [this] { return fisier; };
    // "1111" stands at 0 and 2 so that an import has to set every match, not just the first. The
    // old bank and account values show who was left alone.
    for (const char* cnp : {"1111", "2222", "1111", "3333"}) {
      auto a = data::TAngajat::Create(1);
      a->Inregistrare()->SetCodNumericPersonal1(cnp);
      a->Inregistrare()->SetBanca11("Veche");
      a->Inregistrare()->SetNr11("vechi");
      angajati.Add(std::move(a));
    }
  }
  // Runs the modal window, acting on it once it shows.
  int Editeaza(const AnsiString& banca, std::function<void()> actiune) {
    // Queued before the modal call below, which blocks; the action then runs inside the window's
    // own event loop.
    QTimer::singleShot(0, &f, [this, actiune] {
      actiune();
      // If the action leaves the window open, it is cancelled here; otherwise EditeazaBanca would
      // not return and the test would hang.
      if (f.isVisible()) f.reject();
    });
    return f.EditeazaBanca(banca);
  }
  const data::ITAngajatV2_Ver1& A(int i) { return *angajati.GetAngajat(i)->Inregistrare(); }

  TempRoot root;
  test::Intrebari mesaje;
  std::vector<AnsiString> lista;
  data::TListaAngajati angajati;
  QString fisier;
  // Declared last so that it is destroyed first, while the lists its callbacks refer to still
  // exist.
  TBankProp f;
};

TEST_F(FereastraBanca, ABankWithoutEntryStartsGenericAndStoresFlags12) {
  lista = {"Alta|1|5|x"};
  const int r = Editeaza("Banca Noua", [this] {
    EXPECT_TRUE(f.PanelGeneric->isVisible());
    EXPECT_FALSE(f.PanelBCR->isVisible());
    EXPECT_EQ(f.EditPrimulCamp->text(), "Numar cont");
    EXPECT_EQ(f.EditAlDoileaCamp->text(), "Serie card");
    EXPECT_EQ(f.ComboModul->currentText(), "[ banca generica ]");
    QTest::mouseClick(f.RadioUnCamp, Qt::LeftButton);
    EXPECT_FALSE(f.EditAlDoileaCamp->isVisible());
    QTest::mouseClick(f.RadioDouaCampuri, Qt::LeftButton);
    EXPECT_TRUE(f.EditAlDoileaCamp->isVisible());
    f.CheckCNP->setChecked(true);
    f.CheckFunctie->setChecked(false);
    f.EditDenumireLunga->clear();
    f.grab().save(QDir::tempPath() + "/proprietati_banca.png");
    QTest::mouseClick(f.ButonOK, Qt::LeftButton);
  });
  EXPECT_EQ(r, QDialog::Accepted);
  // The new entry goes to the end. Its flags "12" mean two fields with only the CNP box ticked,
  // and the cleared long name leaves the closing bar.
  EXPECT_EQ(lista, (std::vector<AnsiString>{"Alta|1|5|x", "Banca Noua|0|12|Numar cont|Serie card|"}));
  EXPECT_EQ(f.size(), QSize(464, 281));
}

TEST_F(FereastraBanca, TheLaterOfTwoEntriesDecidesAndOkReplacesBoth) {
  lista = {"BRD|2|11|Nord", "Alta|1|5|x", "BRD|3|Centru"};
  Editeaza("BRD", [this] {
    EXPECT_TRUE(f.PanelBancPost->isVisible());
    EXPECT_EQ(f.EditSucursalaBancPost->text(), "Centru");
    EXPECT_EQ(f.EditConventieBRD->text(), "11");  // the earlier entry filled its own panel
    f.grab().save(QDir::tempPath() + "/proprietati_banca_bancpost.png");
  });
  EXPECT_EQ(lista.size(), 3u);  // Cancel changes nothing
  Editeaza("BRD", [this] {
    f.ComboModul->setCurrentIndex(4);
    EXPECT_TRUE(f.PanelBRD2005->isVisible());
    EXPECT_FALSE(f.PanelBancPost->isVisible());
    f.EditConventieBRD2005->setText("4242");
    QTest::mouseClick(f.ButonOK, Qt::LeftButton);
  });
  // Each of the two entries is replaced in its own place, so "Alta" stays between them.
  EXPECT_EQ(lista, (std::vector<AnsiString>{"BRD|4|4242", "Alta|1|5|x", "BRD|4|4242"}));
}

TEST_F(FereastraBanca, HeadlessTheWindowClosesAsCancel) {
  // No action is queued here, so EditeazaBanca has to come back by itself.
  ScopedEnv h("QUENDEL_HEADLESS", "1");
  lista = {"BRD|2|11|Nord"};
  EXPECT_EQ(f.EditeazaBanca("BRD"), QDialog::Rejected);
  EXPECT_EQ(lista, std::vector<AnsiString>{"BRD|2|11|Nord"});
  TBankProp implicit;  // its own file dialog: cancelled headless
  EXPECT_TRUE(implicit.AlegeFisier().isEmpty());
}

TEST_F(FereastraBanca, BancPostImportSetsEveryMatchAndNamesTheMissing) {
  // The import runs without the window being opened for a bank, so the name it writes to the
  // employees is set by hand.
  f.NumeBanca = "BancPost";
  fisier = root.Native("C:\\conturi.txt");
  // The blanks around 1111 must not prevent the match; the other two codes belong to nobody.
  root.WriteFile(
      "C:\\conturi.txt",
      "\"Pop Ana\" \" 1111 \" \"RO11\"\r\n\"Ion Dan\" \"9999\" \"RO99\"\r\n\"Rus Ene\" \"8888\" \"RO88\"\r\n");
  f.ImportBancPost();
  for (int i : {0, 2}) {
    EXPECT_TRUE(A(i).GetAreContPersonal1());
    EXPECT_EQ(A(i).GetBanca11(), "BancPost");
    EXPECT_EQ(A(i).GetNr11(), "RO11");
    EXPECT_EQ(A(i).GetNr21(), "RO11");
    EXPECT_EQ(A(i).GetCod11(), "");
    EXPECT_TRUE(A(i).GetContPersonalCuNumarCont1());
    EXPECT_TRUE(A(i).GetORetinereCuNumarCont1());
  }
  EXPECT_EQ(A(1).GetBanca11(), "Veche");
  // The missing people are gathered into one message, a line for each, in the order of the file.
  EXPECT_EQ(mesaje.Texte(), QStringList{"Nu gasesc \"Ion Dan\" (9999) -> cont: RO99\n"
                                        "Nu gasesc \"Rus Ene\" (8888) -> cont: RO88"});
}

TEST_F(FereastraBanca, ABadBancPostLineChangesNobody) {
  f.NumeBanca = "BancPost";
  fisier = root.Native("C:\\conturi.txt");
  // The first line is good and matches two employees, but the second ends in a blank. Nobody may
  // change, so the whole file has to be checked before the first account is set.
  root.WriteFile("C:\\conturi.txt", "\"Pop Ana\" \"1111\" \"RO11\"\r\n\"Ion\" \"2222\" \"RO22\" \r\n");
  try {
    f.ImportBancPost();
    ADD_FAILURE() << "taken";
  } catch (const platform::Exception& e) {
    EXPECT_EQ(e.Message(), "Formatul fisierului \"" + fisier + "\" nu este cel asteptat (eroare la linia 2)");
  }
  for (int i = 0; i < 4; ++i) EXPECT_EQ(A(i).GetBanca11(), "Veche");
  fisier.clear();  // a cancelled dialog does nothing
  f.ImportBancPost();
  EXPECT_TRUE(mesaje.lista.empty());
}

TEST_F(FereastraBanca, Brd2005ImportThroughTheDecryptionProgram) {
  f.NumeBanca = "BRD";
  QDir().mkpath(root.Native("C:\\Temp\\RERUZU"));
  // The double "decrypts" by copying, from its own folder, and notes its argument.
  ScrieProgram("C:\\Temp\\RERUZU\\Crip.exe",
               "#!/bin/sh\necho \"$# $1 $(basename \"$PWD\")\" > jurnal\ncp F2.dat F2.tmp\n");
  // A result left from an earlier run; the accounts expected below can come only from the
  // program's new output.
  root.WriteFile("C:\\Temp\\RERUZU\\F2.tmp", "vechi");
  fisier = root.Native("C:\\brd.dat");
  // The convention code is the first field, the account the second and the personal code the
  // fifth, trimmed. Code 5555 matches nobody, and the last line has no personal code at all.
  root.WriteFile("C:\\brd.dat", "C77|RO77|x|y| 1111 \nC78|RO78|x|y|5555\nC79|RO79\n");
  f.ImportBRD2005();
  // One argument, a bare file name, which works only because the program is started in its own
  // folder.
  EXPECT_EQ(root.ReadFile("C:\\Temp\\RERUZU\\jurnal"), "1 F2.DAT RERUZU\n");
  for (int i : {0, 2}) {
    EXPECT_EQ(A(i).GetBanca11(), "BRD");
    EXPECT_EQ(A(i).GetCod11(), "C77");
    EXPECT_EQ(A(i).GetNr11(), "RO77");
    EXPECT_EQ(A(i).GetNr21(), "");
    EXPECT_TRUE(A(i).GetORetinereCuNumarCont1());
  }
  EXPECT_EQ(A(1).GetBanca11(), "Veche");
  // The convention number comes from the last line, even though that line sets no employee.
  EXPECT_EQ(f.EditConventieBRD2005->text(), "C79");

  // An empty result: nobody changes and the convention number empties.
  root.WriteFile("C:\\brd.dat", "");
  // The first import set this to "BRD"; it is put back so that a change by the second one would
  // show.
  angajati.GetAngajat(0)->Inregistrare()->SetBanca11("Veche");
  f.ImportBRD2005();
  EXPECT_EQ(A(0).GetBanca11(), "Veche");
  EXPECT_EQ(f.EditConventieBRD2005->text(), "");
}

TEST_F(FereastraBanca, TheWrittenDecryptionStandInEndsWithTheMissingFileMessage) {
  fisier = root.Native("C:\\brd.dat");
  root.WriteFile("C:\\brd.dat", "C77|RO77|x|y|1111\n");
  try {
    f.ImportBRD2005();
    ADD_FAILURE() << "taken";
  } catch (const platform::Exception& e) {
    EXPECT_EQ(e.Message(), "Nu am reusit sa deschid fisierul");
  }
  // With no program put in the folder by the test, the import writes its own there. That one
  // leaves no result to open, hence the message above.
  EXPECT_EQ(root.ReadFile("C:\\Temp\\RERUZU\\Crip.exe"), ProgramDecriptare());
  EXPECT_EQ(root.ReadFile("C:\\Temp\\RERUZU\\F2.dat"), "C77|RO77|x|y|1111\n");
  EXPECT_EQ(A(0).GetBanca11(), "Veche");
}

TEST(BankPropInstanta, TheStartUpMakesOneWindow) {
  TBankProp& a = CreeazaBankProp();
  EXPECT_EQ(&CreeazaBankProp(), &a);
  EXPECT_EQ(BankProp(), &a);
  EXPECT_EQ(a.windowTitle(), "Proprietati Banca");
  // After the release the pointer is null again, so no window is left over for later tests.
  ElibereazaBankProp();
  EXPECT_EQ(BankProp(), nullptr);
}



// A setting the bank account slip or the bank's diskette cannot use is
// refused, naming the setting, its value and what it must be.
TEST(SetariInutilizabile, EachKindRefusesWhatItsSlipOrDisketteCannotUse) {
  struct Caz {
    int Tip;
    const char* Valoare;  // the kind's code or caption
    const char* Motiv;    // a part of the reason; none: taken
  } cazuri[] = {
      {1, "12345", nullptr},
      {1, "0", "\"Cod OIS\" are valoarea \"0\""},
      {1, "", "\"Cod OIS\""},
      {1, "OIS7", "\"Cod OIS\" are valoarea \"OIS7\""},
      {2, "123", nullptr},
      {2, "12345678", nullptr},
      {2, "123456789", "\"Numarul conventiei:\" are valoarea \"123456789\""},
      {2, "C12", "cel mult 8 cifre"},
      {2, "", "\"Numarul conventiei:\" are valoarea \"\""},
      {4, "1234567", nullptr},
      {4, "", nullptr},
      {4, "12|3", "caracterul \"|\""},
      {0, "Numar cont", nullptr},
      {0, "Cont|IBAN", "\"Primul camp:\" are valoarea \"Cont|IBAN\""},
      {3, "", nullptr},
  };
  for (const Caz& c : cazuri) {
    SCOPED_TRACE(std::to_string(c.Tip) + " " + c.Valoare);
    TSetariBanca s;
    s.Tip = c.Tip;
    // All three fields get the same value, yet only the one belonging to the kind may be judged:
    // kind 3 uses none of them and is accepted.
    s.CodOIS = s.ConventieBRD = s.ConventieBRD2005 = c.Valoare;
    if (c.Tip == 0) s.PrimulCamp = c.Valoare;
    const QString motiv = MotivSetariInutilizabile(s);
    // An empty reason means the settings are usable. A bar is refused even in free text, because
    // it would split the stored entry into the wrong fields.
    if (!c.Motiv)
      EXPECT_EQ(motiv, QString());
    else
      EXPECT_TRUE(motiv.contains(QString::fromUtf8(c.Motiv))) << motiv.toStdString();
  }
}


TEST_F(FereastraBanca, OkRefusesAnOisCodeTheDisketteCannotUseAndKeepsTheWindowOpen) {
  lista = {"BCR|1|12345|Centru"};
  const int r = Editeaza("BCR", [this] {
    f.EditCodOIS->setText("OIS");
    QTest::mouseClick(f.ButonOK, Qt::LeftButton);
    EXPECT_TRUE(f.isVisible());
    // A failed ASSERT leaves only this lambda; Editeaza then cancels the window, and the result
    // checked below fails as well.
    ASSERT_EQ(mesaje.Texte().size(), 1);
    EXPECT_TRUE(mesaje.Texte()[0].contains("\"Cod OIS\" are valoarea \"OIS\"")) << mesaje.Texte()[0].toStdString();
    f.EditCodOIS->setText("54321");
    QTest::mouseClick(f.ButonOK, Qt::LeftButton);
  });
  EXPECT_EQ(r, QDialog::Accepted);
  EXPECT_EQ(lista, std::vector<AnsiString>{"BCR|1|54321|Centru"});
}

// An account the bank supplies written as an IBAN is kept as the bank reads it.
TEST_F(FereastraBanca, ImportedIbansAreKeptWithoutTheirPrefixAndBlanks) {
  f.NumeBanca = "BancPost";
  fisier = root.Native("C:\\conturi.txt");
  // The word IBAN and the blanks between the groups are dropped, leaving the 24 characters
  // expected in both account fields.
  root.WriteFile("C:\\conturi.txt", "\"Pop Ana\" \"1111\" \"IBAN RO97 BRDE 180S V123 4567 8900\"\r\n");
  f.ImportBancPost();
  EXPECT_EQ(A(0).GetNr11(), "RO97BRDE180SV12345678900");
  EXPECT_EQ(A(0).GetNr21(), "RO97BRDE180SV12345678900");
}
}  // namespace
