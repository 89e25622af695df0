// The print preparation over the demo school's staff groups, the printed
// headers written to "coloane.out", the staff-group window and its file, and
// the column files on the demo school.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "calculation/Context.h"
#include "calculation/EvaluareAngajat.h"
#include "calculation/GrupeFunctii.h"
#include "calculation/GrupePersonal.h"
#include "calculation/ImageColection.h"
#include "data/Angajat.h"
#include "data/Functii.h"
#include "data/Limite.h"
#include "data/LunaCurenta.h"
#include "data/ValueStream.h"
#include "month/ColoaneFisier.h"
#include "month/Fluturasi.h"
#include "month/StateDeAvans.h"
#include "month/FerestreStat.h"
#include "month/InregistrareStat.h"
#include "month/PregatireListare.h"
#include "month/RegulileStatului.h"
#include "platform/Exceptions.h"
#include "platform/Paths.h"
#include "printing/IdentitateUnitate.h"
#include "shell/Deschizatori.h"
#include "shell/Unitate.h"
#include "tests/month/StatTestSupport.h"

namespace month {
namespace {

// The temporary root is a member, so it stands before SetUp loads the school into it and outlives
// the release in TearDown.
struct Demo : ::testing::Test {
  testsupport::TempRoot root;
  calculation::TImageColection* stat = nullptr;
  void SetUp() override { stat = &test::IncarcaScoala(); }
  void TearDown() override { test::ElibereazaScoala(); }

  // Evaluates one column for one employee in a fresh context. The caller chooses the differences
  // flag, whatever the employee's record says, so a test can read the same cell with and without
  // corrections and subtract the two.
  int64_t Valoare(int coloana, int angajat, bool diferente) {
    data::TAngajat* a = stat->ListaAngajati().GetAngajat(angajat);
    calculation::TContext X;
    X.Angajat = a;
    X.AreDiferente = diferente;
    X.ListaOverride = &a->ListaDiferente();
    return stat->LiniaDeCalcul.Coloana(coloana).GetVariabila()->GetValoare(&X);
  }
  // Unlike Valoare, this takes the differences flag from the employee's own record, because the
  // type may depend on the context it is asked in.
  int32_t Tip(int coloana, int angajat) {
    data::TAngajat* a = stat->ListaAngajati().GetAngajat(angajat);
    calculation::TContext X;
    X.Angajat = a;
    X.AreDiferente = a->Inregistrare()->GetAreDiferente1();
    X.ListaOverride = &a->ListaDiferente();
    return stat->LiniaDeCalcul.Coloana(coloana).GetVariabila()->GetTipVariabila(&X);
  }
  // Positions in staff groups 1 and 3, alternately.
  void DouaGrupe() {
    data::TListaFunctii& f = *stat->ListaFunctii();
    // Even indexes go to group 1 and odd ones to group 3, which leaves a gap at group 2. An
    // employee's group follows from his base position, as Grupa reads it back.
    for (int i = 0; i < f.NumarFunctii(); ++i) f.GetFunctie(i)->Grupa = i % 2 == 0 ? 1 : 3;
  }
  int Grupa(int angajat) {
    data::TAngajat* a = stat->ListaAngajati().GetAngajat(angajat);
    return stat->ListaFunctii()->GetFunctie(a->IndexFunctieBaza())->Grupa;
  }
};

// Walks the printed grid with one cursor, rand, in the order the rows must have: for each chosen
// group its employees in list order, a second row after an employee with differences, then the
// group's total, and the general total at the end. The expected figures are computed here from the
// columns themselves, not read from the prepared block.
TEST_F(Demo, PrintGridOfTwoGroupsWithEmployeesWithDifferences) {
  DouaGrupe();
  TSelectieGrupe sel{};
  sel[1] = sel[3] = true;
  // With true the running number starts again at 1 in each group; with false it goes on from group
  // 1 into group 3.
  for (bool reincep : {true, false}) {
    TPregatireListare p;
    PregatesteListarea(*stat, sel, reincep, p);
    const int F = p.PrimaColoana, m = stat->LiniaDeCalcul.Count();
    const int n = stat->ListaAngajati().NumarAngajati();
    // The block has one row more than the grid: its row 0 holds a figure per column that goes into
    // the totals' text, so grid row r is block row r + 1.
    ASSERT_EQ(p.Bloc->NumarRanduri(), static_cast<int>(p.Grila.size()) + 1);
    size_t rand = 0;
    int numar = 0;
    std::vector<int64_t> generale(m, 0);
    for (int grupa : {1, 3}) {
      if (reincep) numar = 0;
      std::vector<int64_t> sume(m, 0);
      for (int e = 0; e < n; ++e) {
        // Employees of the other group take no row here, so the cursor must not move for them.
        if (Grupa(e) != grupa) continue;
        data::TAngajat* a = stat->ListaAngajati().GetAngajat(e);
        const bool dif = a->Inregistrare()->GetAreDiferente1();
        const auto& linie = p.Grila.at(rand);
        // The text cells of an employee with differences start with "!", even the one that is
        // otherwise blank.
        const AnsiString pre = dif ? "!" : "";
        // The macro evaluates its arguments once, so the number goes up by exactly one per
        // employee. The last cell of the row repeats it.
        EXPECT_EQ(linie[0], pre + std::to_string(++numar));
        EXPECT_EQ(linie.back(), linie[0]);
        EXPECT_EQ(linie[1], pre + a->Inregistrare()->GetNume1());
        EXPECT_EQ(linie[2], pre + a->GetNumeFunctieBaza());
        EXPECT_EQ(linie[linie.size() - 2], pre + AnsiString(33, ' '));
        for (int i = 0; i < m; ++i) {
          int64_t v = Valoare(i, e, dif);
          // A value of type 3 carries two figures in one number, and the print adds them: 300250
          // gives 300250 / 100000 = 3 plus the remainder 250, so 253. The totals below add up this
          // folded value, not the raw one.
          if (Tip(i, e) == 3) v = v / 100000 + v % 100000;
          EXPECT_EQ(p.Bloc->GetValoare(i, static_cast<int>(rand) + 1), v);
          sume[i] += v;
        }
        ++rand;
        // The differences row compares the column with and without corrections: a changed column
        // shows a text opening with "?(", an unchanged one just ">". Its block values are 0 and
        // nothing is added to sume, so the corrections do not enter the totals a second time.
        if (dif) {
          const auto& d = p.Grila.at(rand);
          int diferite = 0;
          for (int i = 0; i < m; ++i) {
            const int64_t delta = Valoare(i, e, true) - Valoare(i, e, false);
            // F is the grid position of the first calculated column; the cells before it hold
            // text, so column i of the calculation stands at F + i.
            const AnsiString& c = d[static_cast<size_t>(F + i)];
            if (delta != 0) {
              ++diferite;
              EXPECT_EQ(c.substr(0, 2), "?(") << i;
            } else {
              EXPECT_EQ(c, ">") << i;
            }
            EXPECT_EQ(p.Bloc->GetValoare(i, static_cast<int>(rand) + 1), 0);
          }
          // An employee marked as having differences must differ somewhere, or the row's checks
          // would pass on ">" cells alone.
          EXPECT_GT(diferite, 0);
          EXPECT_EQ(d[0], ">");
          ++rand;
        }
      }
      // The total row follows the group's last employee, and the cursor steps past it to the next
      // group's first row.
      const auto& total = p.Grila.at(rand++);
      EXPECT_EQ(total[1], "*TOTAL " + calculation::NumeGrupa(grupa));
      EXPECT_EQ(total[0], "*");
      for (int i = 0; i < m; ++i) {
        EXPECT_EQ(total[static_cast<size_t>(F + i)], "*" + TextTotal(p.Bloc->GetValoare(i, 0), sume[i]));
        generale[i] += sume[i];
      }
    }
    // After both groups the cursor must stand on the last row, the general total. A missing or
    // surplus row anywhere above shows up here.
    ASSERT_EQ(rand + 1, p.Grila.size());
    EXPECT_EQ(p.Grila.back()[1], "TOTAL GENERAL");
    EXPECT_EQ(p.Grila.back()[0], " ");
    for (int i = 0; i < m; ++i) EXPECT_EQ(p.TotaluriGenerale[i], generale[i]);
  }
}

// A group still under a teaching group's default name that holds only
// non-teaching positions (a town hall's staff) is named on the statement,
// the advance list and the graphic slips by its positions; a group with a
// teaching position keeps its name.
TEST_F(Demo, ANonTeachingGroupUnderATeachingNameIsNamedByItsPositions) {
  // The naming functions called below take no statement and read the current one, so the results
  // mean something only if that is the school loaded here.
  ASSERT_EQ(calculation::StatCurent(), stat);
  data::TListaFunctii& f = *stat->ListaFunctii();
  std::string nedidactice;
  for (int i = 0; i < f.NumarFunctii(); ++i) {
    data::TFunctie* x = f.GetFunctie(i);
    // Group 0 gets the non-teaching positions alone and group 1 the teaching ones. The expected
    // name joins the positions of group 0 with ", " in list order.
    x->Grupa = x->EsteDidactica() ? 1 : 0;
    if (!x->EsteDidactica()) nedidactice += (nedidactice.empty() ? "" : ", ") + x->Nume;
  }
  // With no non-teaching position group 0 would be empty and the test would show nothing.
  ASSERT_FALSE(nedidactice.empty());
  EXPECT_EQ(calculation::NumeGrupaInStatulCurent(0), nedidactice);
  EXPECT_EQ(calculation::NumeGrupaInStatulCurent(1), calculation::NumeGrupa(1));

  TSelectieGrupe sel{};
  sel[0] = sel[1] = true;
  TPregatireListare p;
  PregatesteListarea(*stat, sel, true, p);
  // Collects the group totals by their leading "*TOTAL "; the general total has no star and stays
  // out. The comparison also fixes the order, group 0 before group 1.
  QStringList totaluri;
  for (const auto& linie : p.Grila)
    if (linie[1].rfind("*TOTAL ", 0) == 0) totaluri << platform::FromAnsi(linie[1]);
  EXPECT_EQ(totaluri, QStringList({platform::FromAnsi("*TOTAL " + nedidactice),
                                   platform::FromAnsi("*TOTAL " + calculation::NumeGrupa(1))}));

  // The advance list's group total and the slips' labels.
  const std::vector<TPaginaAvans> avans = PaginiAvans({{"Pop", "Paznic", 0, 300}, {"Ion", "Profesor", 1, 200}});
  bool totalAvans = false;
  // The total may fall on any page, and just the rows in use on each page are searched.
  for (const TPaginaAvans& pg : avans)
    for (int r = 0; r < pg.RanduriFolosite; ++r)
      if (pg.Celule[1][size_t(r)] == "TOTAL " + nedidactice) totalAvans = true;
  EXPECT_TRUE(totalAvans);
  // The labels are keyed by the name in capitals. Ion is second in the list yet gets #1, because
  // the number counts inside the group.
  const std::map<QString, AnsiString> etichete = EticheteGrupe({{"Pop", 0}, {"Ion", 1}});
  EXPECT_EQ(etichete.at(QStringLiteral("POP")), nedidactice + " #1");
  EXPECT_EQ(etichete.at(QStringLiteral("ION")), calculation::NumeGrupa(1) + " #1");
}

TEST_F(Demo, GroupsOutsideTheChoiceAreNotPrinted) {
  DouaGrupe();
  TSelectieGrupe sel{};
  sel[3] = true;
  TPregatireListare p;
  PregatesteListarea(*stat, sel, true, p);
  for (const auto& linie : p.Grila) EXPECT_NE(linie[1], "*TOTAL " + calculation::NumeGrupa(1));
  TSelectieGrupe niciuna{};
  // The same object is prepared again with nothing chosen: the rows of the first call must be
  // gone, and the totals must be back at 0.
  PregatesteListarea(*stat, niciuna, true, p);
  ASSERT_EQ(p.Grila.size(), 1u);  // the general total alone
  for (int64_t t : p.TotaluriGenerale) EXPECT_EQ(t, 0);
}

TEST_F(Demo, ColoaneOutOfTheDemoSchoolAsTheReviewedFile) {
  stat->ActualizeazaColoanele(0, false);
  AntetulListarii(*stat, OptionaleLunii(*stat));
  const QByteArray out = root.ReadFile(QStringLiteral("C:\\Scoala\\coloane.out"));
  const QString ref = testsupport::SourceDir() + QStringLiteral("/tests/fixtures/month/coloane_demo.out");
  // With the variable set to 1 the run writes the present output over the reference and returns
  // without comparing anything, so the changed reference has to be read before it is kept.
  if (qEnvironmentVariableIntValue("QUENDEL_UPDATE_GOLDEN") == 1) {
    QFile f(ref);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(out);
    return;
  }
  QFile f(ref);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // The comparison is byte for byte, line ends included.
  EXPECT_EQ(out, f.readAll());
}

TEST_F(Demo, ColoaneInChangesTheCaptionsOfItsColumn) {
  stat->ActualizeazaColoanele(0, false);
  // This first call is needed for the file it writes: the record put into "coloane.in" is copied
  // from "coloane.out".
  AntetulListarii(*stat, OptionaleLunii(*stat));
  QByteArray out = root.ReadFile(QStringLiteral("C:\\Scoala\\coloane.out"));
  const QList<QByteArray> linii = out.split('\n');
  // The record of the seventh column, with new captions.
  QByteArray in;
  // A record takes four lines, so the seventh starts at 6 * 4 = 24 and ends at 27. Splitting at
  // the line feed leaves any carriage return on the piece, so only the line feed is put back.
  for (int k = 0; k < 4; ++k) in += linii[6 * 4 + k] + "\n";
  in += "-\r\n-\r\nSUS NOU\r\nMIJLOC NOU\r\n";
  root.WriteFile(QStringLiteral("C:\\Scoala\\coloane.in"), in);
  const TAntetStat a = AntetulListarii(*stat, OptionaleLunii(*stat));
  int schimbate = 0;
  for (const auto& d : a.Definitii) schimbate += d.Text.find("|SUS NOU|MIJLOC NOU") != AnsiString::npos ? 1 : 0;
  // Exactly one definition changes: none would mean the record was not matched, and more than one
  // that it was matched too loosely.
  EXPECT_EQ(schimbate, 1);
  // The output file still carries the original captions, so a record copied from it later matches
  // the column again.
  EXPECT_EQ(root.ReadFile(QStringLiteral("C:\\Scoala\\coloane.out")), out);
}

// ---------------------------------------------------------------- TForm6

TEST_F(Demo, TheGroupWindowAnswersWithTheSelectionItLoaded) {
  // With this variable set the window answers without a user, and its title is reported as a WIN
  // line on the error stream.
  testsupport::ScopedEnv headless{"QUENDEL_HEADLESS", "1"};
  test::Stderr err;
  std::vector<bool> bife(static_cast<size_t>(calculation::NumarGrupe()), true);
  bife[1] = false;
  bife[4] = false;
  root.WriteFile(QStringLiteral("C:\\Quendel\\selectie.cfg"), ScrieSelectia(bife));
  TForm6& f = Form6();
  f.Arata();
  EXPECT_FALSE(f.Anulat);
  // The window's choice must equal what the file held, group by group: 1 and 4 off, the others on.
  for (int g = 0; g < 31; ++g) EXPECT_EQ(f.Selectie[g], g != 1 && g != 4) << g;
  EXPECT_EQ(err.Linii(), QStringList{QStringLiteral("WIN|Tiparire state de plata")});
  // Answering writes the same bytes back, so an unattended print leaves the user's choice as it
  // was.
  EXPECT_EQ(root.ReadFile(QStringLiteral("C:\\Quendel\\selectie.cfg")), ScrieSelectia(bife));
}

// A damaged selection file (cut, or a count past its Booleans) no longer
// fails every print until it is deleted by hand: every group stays ticked,
// and the print writes the file whole again.
TEST_F(Demo, ADamagedSelectionFileLeavesEveryGroupTickedAndIsWrittenAgain) {
  testsupport::ScopedEnv headless{"QUENDEL_HEADLESS", "1"};
  test::Stderr err;
  std::vector<bool> bife(static_cast<size_t>(calculation::NumarGrupe()), true);
  // Group 1 is off in the sound file, so a damaged copy applied in part could show as an unticked
  // group instead of passing unnoticed.
  bife[1] = false;
  const QByteArray bun = ScrieSelectia(bife);
  const std::vector<bool> toate(bife.size(), true);
  for (const QByteArray& stricat : {bun.left(3), bun.left(bun.size() - 1), QByteArray("\x07\x01\x02", 3)}) {
    root.WriteFile(QStringLiteral("C:\\Quendel\\selectie.cfg"), stricat);
    TForm6& f = Form6();
    EXPECT_NO_THROW(f.Arata()) << stricat.toHex().toStdString();
    EXPECT_FALSE(f.Anulat);
    for (int g = 0; g < 31; ++g) EXPECT_TRUE(f.Selectie[g]) << g;
    // The rewritten file has all groups ticked; the unticked group of the sound file is not
    // recovered.
    EXPECT_EQ(root.ReadFile(QStringLiteral("C:\\Quendel\\selectie.cfg")), ScrieSelectia(toate));
  }
}

TEST_F(Demo, TheGroupWindowsCloseBoxAndRenuntCancel) {
  TForm6 f;
  f.show();
  // The flag is cleared before each way of closing, so the true found afterwards comes from that
  // action and not from the one before.
  f.Anulat = false;
  f.close();
  EXPECT_TRUE(f.Anulat);
  f.show();
  f.Anulat = false;
  QTest::mouseClick(f.Button2, Qt::LeftButton);
  EXPECT_TRUE(f.Anulat);
  f.show();
  // The item's place in the list is its group's index, so unticking item 2 must clear Selectie[2]
  // once the window is accepted.
  f.CheckListBox1->item(2)->setCheckState(Qt::Unchecked);
  QTest::mouseClick(f.Button1, Qt::LeftButton);
  EXPECT_FALSE(f.Anulat);
  EXPECT_FALSE(f.Selectie[2]);
  EXPECT_TRUE(f.Selectie[30]);  // beyond the items stays selected
  EXPECT_TRUE(f.isHidden());
}

// ---------------------------------------------------------------- column files

struct Coloane : Demo {
  int coloana = -1;
  void SetUp() override {
    Demo::SetUp();
    // The columns are brought up to date before the editable ones are asked for, since the search
    // below runs over the statement's present columns.
    stat->ActualizeazaColoanele(0, false);
    // The bonuses: offered to every employee and free of other limits.
    for (int i : ColoaneEditabile(*stat))
      if (stat->LiniaDeCalcul.Coloana(i).GetSpecialIdVariabila() == 17000) coloana = i;
    // Without the column the index would stay at -1, so the set-up stops here. Had several columns
    // matched, the last would be used.
    ASSERT_GE(coloana, 0);
  }
  std::vector<int64_t> Toate() {
    std::vector<int64_t> r;
    for (int e = 0; e < stat->ListaAngajati().NumarAngajati(); ++e) r.push_back(Valoare(coloana, e, false));
    return r;
  }
};

TEST_F(Coloane, AnExportedFileImportedBackDoublesTheColumn) {
  // An import adds to what the column holds, so it must be empty for the first import to give the
  // plain values.
  StergeColoana(*stat, coloana);
  const int n = stat->ListaAngajati().NumarAngajati();
  // Give each employee a value through the import itself.
  QByteArray f;
  // The dot separates thousands: for e = 3 the line is "4", the name and "1.103", read as 1103.
  // The form holds while 100 + e has three digits.
  for (int e = 0; e < n; ++e)
    f += QByteArray::number(e + 1) + "\t" +
         QByteArray::fromStdString(stat->ListaAngajati().GetAngajat(e)->Inregistrare()->GetNume1()) + "\t1." +
         QByteArray::number(100 + e) + "\r\n";
  root.WriteFile(QStringLiteral("C:\\Temp\\a.txt"), f);
  EXPECT_EQ(ImportaColoana(*stat, coloana, QStringLiteral("C:\\Temp\\a.txt")),
            QStringLiteral("Fisierul continea %1 pozitii. %1 dintre acestea au fost importate corect").arg(n));
  const std::vector<int64_t> una = Toate();
  for (int e = 0; e < n; ++e) EXPECT_EQ(una[e], 1100 + e);
  ExportaColoana(*stat, coloana, QStringLiteral("C:\\Temp\\b.txt"));
  // The export must give back the imported file byte for byte: positions, names, the thousands dot
  // and the line ends.
  EXPECT_EQ(root.ReadFile(QStringLiteral("C:\\Temp\\b.txt")), f);
  ImportaColoana(*stat, coloana, QStringLiteral("C:\\Temp\\b.txt"));
  const std::vector<int64_t> doua = Toate();
  for (int e = 0; e < n; ++e) EXPECT_EQ(doua[e], 2 * una[e]);
  StergeColoana(*stat, coloana);
  for (int64_t v : Toate()) EXPECT_EQ(v, 0);
}

TEST_F(Coloane, ABadLineOrASumOutside32BitsStoresNothing) {
  StergeColoana(*stat, coloana);
  const AnsiString nume = stat->ListaAngajati().GetAngajat(0)->Inregistrare()->GetNume1();
  const QByteArray n = QByteArray::fromStdString(nume);
  struct Caz {
    QByteArray fisier;
  };
  // The first file has a negative value. In the second the position is wrong: blank lines count,
  // so the line after the blank is the third, not the fourth. In the third both lines name the
  // same employee, and 4,000,000,000 is past the 32-bit limit of 2,147,483,647.
  const std::vector<QByteArray> fisiere = {
      "1\t" + n + "\t100\r\n2\t" + n + "\t-1\r\n",
      "1\t" + n + "\t100\r\n\r\n4\t" + n + "\t1\r\n",
      // The two lines fit 32 bits one by one, not together.
      "1\t" + n + "\t2.000.000.000\r\n2\t" + n + "\t2.000.000.000\r\n",
  };
  for (const QByteArray& f : fisiere) {
    root.WriteFile(QStringLiteral("C:\\Temp\\rau.txt"), f);
    try {
      ImportaColoana(*stat, coloana, QStringLiteral("C:\\Temp\\rau.txt"));
      ADD_FAILURE() << f.toStdString();
    } catch (const platform::Exception& e) {
      EXPECT_EQ(e.Message(), QStringLiteral("Fisierul C:\\Temp\\rau.txt nu are formatul asteptat"));
    }
    // The first line of each file is good by itself, so a value other than 0 would mean lines were
    // stored before the whole file was checked.
    for (int64_t v : Toate()) EXPECT_EQ(v, 0) << f.toStdString();
  }
}

TEST_F(Coloane, ANameThatMatchesNoEmployeeCountsOnlyAsAPosition) {
  StergeColoana(*stat, coloana);
  const QByteArray n = QByteArray::fromStdString(stat->ListaAngajati().GetAngajat(0)->Inregistrare()->GetNume1());
  // The blank line is not counted as a position, yet it takes a number, so the next line is 3. Its
  // name belongs to the first employee: the name decides who gets the value, not the position.
  root.WriteFile(QStringLiteral("C:\\Temp\\c.txt"), "1\tNimeni\t5\r\n\r\n3\t" + n + "\t1.500\r\n");
  // Only the first 60 characters are compared, enough for both counts; the rest of the message is
  // left open.
  EXPECT_EQ(ImportaColoana(*stat, coloana, QStringLiteral("C:\\Temp\\c.txt")).left(60),
            QStringLiteral("Fisierul continea 2 pozitii. 1 dintre acestea au fost importate corect").left(60));
}

// The month's saved form (employees, month lists, configuration): what a
// pass that only checks must leave byte for byte.
QByteArray FormaSalvata(calculation::TImageColection& s) {
  QByteArray b;
  {
    // The inner block ends the writer before b is returned, so whatever it writes as late as its
    // destruction is in the bytes. The month lists come from the current statement, so s must be
    // the current one.
    data::TWriter w(b);
    s.ListaAngajati().SaveToWriter(w);
    data::LunaStatuluiCurent().SaveToWriter(w);
  }
  return b;
}

// Every editable column of the demo, in 2009 and under the 2010 rules, for
// every employee, with a value in range and one past every range: a pass
// that only checks stores nothing, whatever road the column's value takes
// (so a column whose store skips the check-only point fails here).
TEST_F(Coloane, ACheckOnlyPassStoresNothingInAnyEditableColumn) {
  const int n = stat->ListaAngajati().NumarAngajati();
  // One snapshot serves for all attempts, since none of them may change anything.
  const QByteArray inainte = FormaSalvata(*stat);
  int verificate = 0;
  for (int c : ColoaneEditabile(*stat)) {
    calculation::TVariabila* V = stat->LiniaDeCalcul.Coloana(c).GetVariabila();
    for (int e = 0; e < n; ++e) {
      data::TAngajat* a = stat->ListaAngajati().GetAngajat(e);
      calculation::TContext X;
      X.Angajat = a;
      X.AreDiferente = a->Inregistrare()->GetAreDiferente1();
      X.ListaOverride = &a->ListaDiferente();
      for (const int32_t v : {1, 2000000000}) {
        try {
          // The check-only mode is tied to this object's life. It lies inside the try, so the mode
          // has ended before the state is saved and compared.
          data::TDoarVerificare doar;
          V->VarModifica(0, v, &X);
        } catch (const data::EDoarVerificat&) {
          // This exception means the value passed the checks and stopped where it would have been
          // stored. A plain refusal is accepted too, but not counted.
          ++verificate;
        } catch (const platform::Exception&) {
        }
        // An assertion, not an expectation: after one stored value every later comparison would
        // fail as well and hide the column that caused it.
        ASSERT_EQ(FormaSalvata(*stat), inainte)
            << platform::FromAnsi(stat->LiniaDeCalcul.Coloana(c).NumeColoana).toStdString() << " / " << e << " = " << v;
      }
    }
  }
  // Had each attempt been refused, the loop would have passed without reaching a single store.
  EXPECT_GT(verificate, 0);
}

// The 50 % overtime hours of the part-norm teacher, by file: a file whose
// second line is past what the month holds stores nothing (not even the
// first line), names the line; the mended file then adds each line once.
TEST_F(Coloane, AnImportStoresTheWholeFileOrNothingAndNamesTheRefusedLine) {
  int ore = -1;
  // "numar ore 50%".
  for (int i : ColoaneEditabile(*stat))
    if (stat->LiniaDeCalcul.Coloana(i).GetVariabila()->GetSpecialID() == 9250) ore = i;
  ASSERT_GE(ore, 0);
  int stan = -1;
  for (int e = 0; e < stat->ListaAngajati().NumarAngajati(); ++e)
    if (stat->ListaAngajati().GetAngajat(e)->Inregistrare()->GetNume1() == "Stan") stan = e;
  ASSERT_GE(stan, 0);
  // The column is emptied before the snapshot, so the comparison after the refused import is made
  // against a state without these hours.
  StergeColoana(*stat, ore);
  const QByteArray inainte = FormaSalvata(*stat);
  // 800 hours: more than the 744 of a month of 31 days.
  root.WriteFile(QStringLiteral("C:\\Temp\\ore.txt"), "1\tStan\t200\r\n2\tPopescu\t80.000\r\n");
  // Values are in hundredths and the dot separates thousands: 80.000 is 80000 hundredths, the
  // 800,00 hours the message quotes, while Stan's 200 is 2,00 hours and valid.
  try {
    ImportaColoana(*stat, ore, QStringLiteral("C:\\Temp\\ore.txt"));
    ADD_FAILURE() << "imported";
  } catch (const platform::Exception& e) {
    EXPECT_TRUE(
        e.Message().startsWith(QStringLiteral("Fisierul C:\\Temp\\ore.txt, rândul 2 (Popescu): Valoarea 800,00")))
        << e.Message().toStdString();
    EXPECT_TRUE(e.Message().contains(QStringLiteral("Nu s-a importat nimic din fişier"))) << e.Message().toStdString();
  }
  EXPECT_EQ(Valoare(ore, stan, false), 0);
  EXPECT_EQ(FormaSalvata(*stat), inainte);
  root.WriteFile(QStringLiteral("C:\\Temp\\ore.txt"), "1\tStan\t200\r\n2\tPopescu\t100\r\n");
  EXPECT_EQ(ImportaColoana(*stat, ore, QStringLiteral("C:\\Temp\\ore.txt")),
            QStringLiteral("Fisierul continea 2 pozitii. 2 dintre acestea au fost importate corect"));
  // 200 and not 400: neither the refused import nor the checking of this one may have left hours
  // behind.
  EXPECT_EQ(Valoare(ore, stan, false), 200);
  // The money they pay is what typing 2,00 in the statement pays: the
  // hours counted once.
  std::vector<int64_t> importat;
  // All columns are noted, not just the hours, because the amounts computed from them could be
  // doubled while the hours look right.
  for (int i = 0; i < stat->LiniaDeCalcul.Count(); ++i) importat.push_back(Valoare(i, stan, false));
  StergeColoana(*stat, ore);
  {
    data::TAngajat* a = stat->ListaAngajati().GetAngajat(stan);
    calculation::TContext X;
    calculation::PregatesteContextul(X, a);
    // The same 200 hundredths go straight into the column, without the file, in a context prepared
    // for this employee. The comparison that follows needs the imported hours cleared first, as
    // the value could otherwise come on top of them.
    stat->LiniaDeCalcul.Coloana(ore).GetVariabila()->VarModifica(0, 200, &X);
  }
  for (int i = 0; i < stat->LiniaDeCalcul.Count(); ++i)
    EXPECT_EQ(Valoare(i, stan, false), importat[size_t(i)])
        << platform::FromAnsi(stat->LiniaDeCalcul.Coloana(i).NumeColoana).toStdString();
}

}  // namespace
}  // namespace month

namespace month {
namespace {

// Registers the windows, makes two of them by name and checks their titles, then changes the
// unit's name in the shell and reads it through the printing layer.
TEST(InregistrareStat, TheStartUpMakesBothWindowsAndPrintingReadsTheShellsIdentity) {
  testsupport::TempRoot root;
  InregistreazaFerestreleStatului();
  EXPECT_TRUE(shell::CreeazaFereastraDePornire(QStringLiteral("TForm6")));
  EXPECT_TRUE(shell::CreeazaFereastraDePornire(QStringLiteral("TForm19")));
  EXPECT_EQ(Form6().windowTitle(), QStringLiteral("Tiparire state de plata"));
  EXPECT_EQ(Form19().windowTitle(), QStringLiteral("Coloana ..."));
  const AnsiString vechi = shell::DenumireUnitate;
  shell::DenumireUnitate = "Liceul Teoretic";
  // The name was changed after the registration, so printing must ask the shell at each call and
  // not keep a copy taken at start-up.
  EXPECT_EQ(printing::IdentitateUnitate().DenumireUnitate, "Liceul Teoretic");
  shell::DenumireUnitate = vechi;
  // The registrations are held outside this test and would outlive it; null in place of the
  // identity source and of the two creators used here takes them away again.
  printing::InregistreazaIdentitateUnitate(nullptr);
  shell::InregistreazaFereastraDePornire(QStringLiteral("TForm6"), nullptr);
  shell::InregistreazaFereastraDePornire(QStringLiteral("TForm19"), nullptr);
}

}  // namespace
}  // namespace month
