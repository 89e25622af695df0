// The bank account slip: its layout by name, its pages, its preview and the
// payment date window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include "calculation/ImageColection.h"
#include "data/Configurare.h"
#include "data/LunaCurenta.h"
#include "foundation/controls/KYTEdit.h"
#include "foundation/controls/NicePopUpMain.h"
#include "foundation/forms/ReportPreview.h"
#include "platform/Paths.h"
#include "platform/report/Report.h"
#include "printing/IdentitateUnitate.h"
#include "printing/TemplateDoc.h"
#include "tests/printing/ScoalaTest.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TestSupport.h"

using namespace printing;
using testsupport::ScopedEnv;
using testsupport::TempRoot;

namespace {

// The arguments keep the printed columns side by side and send the text to standard output, from
// where it is read back once the process ends. Pages come out separated by a form feed, which the
// test of many rows uses to cut out the first one.
QString PdfText(const QString& pdf) {
  QProcess p;
  p.start("pdftotext", {"-layout", pdf, "-"});
  testsupport::WaitForEnd(p);
  return QString::fromUtf8(p.readAllStandardOutput());
}

// The unit's identity is registered outside the fixture's own objects, so SetUp puts it in place
// before each test and TearDown takes it back. A test changes what it needs in d, then goes
// through Pregateste and Tipareste or opens the preview.
class Borderou : public ::testing::Test {
 protected:
  void SetUp() override {
    InregistreazaIdentitateUnitate([] {
      TIdentitateUnitate id;
      id.DenumireUnitate = "Scoala Gimnaziala Nr. 5";
      id.AdresaUnitate = "Str. Lunga 3, Brasov";
      id.ContabilUnitate = "Radu Ion";
      return id;
    });
    // Amounts are texts, already written with a point for thousands. The total below is put in by
    // hand as well: 1.234 and 2.500 make the 3.734 of EtichetaTotal, so a change of a row needs
    // the caption changed too.
    d.AA = {{1, "Pop Ana", "RO49AAAA1B31007593840000", "S-771", "1.234", "2800101123456", "Profesor"},
            {2, "Ionescu Dan", "RO12BBBB0000111122223333", "S-772", "2.500", "1790202123457", "Secretar"}};
    d.Componenta("EtichetaTotal")->Caption = "3.734";
    d.Componenta("EtichetaDirector")->Caption = "Pop Maria";
    d.Componenta("EtichetaIntocmit")->Caption = "Ene Dan";
    d.Componenta("TitluBanca")->Caption = "BANCA COMERCIALA ROMANA- sucursala Brasov";
  }
  void TearDown() override { InregistreazaIdentitateUnitate(nullptr); }

  // Prints the pages from 0 to PageCount() - 1 into one PDF. The report is given the Windows path,
  // while the caller gets the native path under the temporary root, the one pdftotext can open.
  QString Tipareste(const platform::Report& r, const QString& nume) {
    platform::PrintTarget t;
    t.PdfFile = "C:\\Temp\\" + nume;
    std::vector<int> pagini;
    for (int i = 0; i < r.PageCount(); ++i) pagini.push_back(i);
    platform::PrintReport(r, pagini, t);
    return root.Native(t.PdfFile);
  }

  // Must stay declared before d: members are built in this order and destroyed in reverse, so the
  // temporary root is there for the whole life of the document.
  TempRoot root;
  TTemplateDoc d;
};

TEST_F(Borderou, TheSlipPrintsItsRowsTotalAndSignatures) {
  const QString pdf = Tipareste(d.Pregateste(), "borderou.pdf");
  const QString text = PdfText(pdf);
  // The texts come from three places: the rows and captions of SetUp, the registered identity
  // ("Radu Ion", the unit's name and address) and the layout's own titles. They hold letters
  // outside ASCII, hence fromUtf8 below.
  for (const char* s : {"CONSIMŢĂMÂNT CONT PERSONAL",
                        "Pop Ana",
                        "Ionescu Dan",
                        "RO49AAAA1B31007593840000",
                        "RO12BBBB0000111122223333",
                        "S-771",
                        "1790202123457",
                        "Secretar",
                        "Suma totala:",
                        "3.734",
                        "Director,",
                        "Contabil sef,",
                        "Intocmit,",
                        "Pop Maria",
                        "Radu Ion",
                        "Ene Dan",
                        "Scoala Gimnaziala Nr. 5",
                        "Str. Lunga 3, Brasov",
                        "sucursala Brasov",
                        "Numele si prenumele"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s << "\n" << text.toStdString();
  // A picture of the first page for the eye only. Its result is not checked, so a machine without
  // pdftoppm still passes.
  QProcess::execute("pdftoppm", {"-png", "-r", "60", "-f", "1", "-l", "1", pdf, QDir::tempPath() + "/borderou"});
}

TEST_F(Borderou, TheCallerMovesBlanksAndRemovesByName) {
  // As for a bank of one account field: the series blanked by tag 3, the
  // function and CNP columns removed, the account moved right.
  for (const char* n : {"CaptieSerie1", "CaptieSerie2", "CampSerie"}) d.Componenta(n)->Tag = 3;
  for (const char* n : {"LinieSerie1", "LinieSerie2", "LinieSerie3"}) d.Componenta(n)->PenClar = true;
  // The bar stands for the column's name: "Captie|1" with "Functie" gives CaptieFunctie1, and
  // "Camp|" gives CampFunctie. Each name must still be there when it is removed, since Elimina
  // answers whether it found it.
  for (const char* k : {"Functie", "Cnp"})
    for (const char* p : {"Captie|1", "Captie|2", "Camp|", "Linie|1", "Linie|2", "Linie|3"})
      EXPECT_TRUE(d.Elimina(QString::fromLatin1(p).replace('|', QLatin1String(k)))) << p << k;
  // CampCnp went in the loop above, so a second removal finds nothing and answers false.
  EXPECT_FALSE(d.Elimina("CampCnp"));
  d.Componenta("CampCont")->Left += 40;
  const QString text = PdfText(Tipareste(d.Pregateste(), "fara_serie.pdf"));
  EXPECT_TRUE(text.contains("RO49AAAA1B31007593840000"));
  // "S-771" must vanish through the tag 3 set on CampSerie, the others through removed or blanked
  // components; 1790202123457 is the second row's, so the removal is seen to hold beyond the first
  // row.
  for (const char* s : {"Serie card", "S-771", "Profesor", "1790202123457", "Functia"})
    EXPECT_FALSE(text.contains(s)) << s;
  // A name may belong to a component or to a band, and these are looked up separately, so either
  // answer will do.
  for (const char* n : {"PanelBCR", "PanelBRD", "PanelBancPost", "BandaTitlu"})
    EXPECT_TRUE(d.Componenta(n) || d.Banda(n)) << n;
  EXPECT_EQ(d.BitBtn1->text(), "<<");
  EXPECT_EQ(d.BitBtn2->text(), ">>");
}

TEST_F(Borderou, ManyRowsGoOnPagesWithTheHeaderAndTheSummaryLast) {
  TSetBorderou multe;
  for (int i = 1; i <= 120; ++i)
    multe.push_back({i, "Angajat " + std::to_string(i), "RO" + std::to_string(1000 + i), "", "1", "", ""});
  d.AA = multe;
  const platform::Report r = d.Pregateste();
  // At least three pages, so that there is also a page which is neither the first nor the last.
  ASSERT_GE(r.PageCount(), 3);
  const QString pdf = Tipareste(r, "multe.pdf");
  QProcess p;
  // The same page number as first and last limits the text to the last page, where the total is
  // expected.
  p.start("pdftotext",
          {"-layout", "-f", QString::number(r.PageCount()), "-l", QString::number(r.PageCount()), pdf, "-"});
  testsupport::WaitForEnd(p);
  const QString ultima = QString::fromUtf8(p.readAllStandardOutput());
  const QString tot = PdfText(pdf);
  // The word boundary keeps a number from matching longer ones: without it "Angajat 1" would also
  // be found in 10 to 19 and 100 to 120, giving 32 matches instead of 1.
  for (int i = 1; i <= 120; ++i)
    EXPECT_EQ(tot.count(QRegularExpression(QStringLiteral("Angajat %1\\b").arg(i))), 1) << i;  // each row once
  EXPECT_TRUE(ultima.contains("Suma totala:"));
  EXPECT_TRUE(ultima.contains(QRegularExpression(QStringLiteral("Pagina\\s+%1").arg(r.PageCount()))))
      << ultima.toStdString();
  // The part before the first form feed is page one; the total must not be printed there already.
  EXPECT_FALSE(PdfText(pdf).section('\f', 0, 0).contains("Suma totala:"));
}

TEST_F(Borderou, ThePreviewShowsTheDisketteButtonOnlyForTheSlipsOwn) {
  for (bool propriu : {false, true}) {
    SCOPED_TRACE(propriu);
    d.BitBtn3->setVisible(propriu);
    bool vazut = false;
    // ShowModal blocks until the preview closes, so the checks are queued beforehand and run
    // inside its event loop. The reject() at their end is what lets ShowModal return, and vazut
    // proves that they ran.
    QTimer::singleShot(0, &d, [&] {
      foundation::TVizualizareRaport* v = d.Previzualizare();
      ASSERT_NE(v, nullptr);
      vazut = true;
      EXPECT_EQ(v->ButonDischeta->isVisible(), propriu);
      EXPECT_EQ(v->Preview()->ReportShown()->PageCount(), 1);
      if (propriu) v->grab().save(QDir::tempPath() + "/borderou_previzualizare.png");
      v->reject();
    });
    // True even though the preview was closed with reject(): closing it is not a failure.
    EXPECT_TRUE(d.ShowModal());
    EXPECT_TRUE(vazut);
    EXPECT_EQ(d.Previzualizare(), nullptr);
    // The temporary report file is gone.
    QDirIterator it(root.Native("C:\\Temp"), {"*.qrp"}, QDir::Files, QDirIterator::Subdirectories);
    EXPECT_FALSE(it.hasNext());
  }
}

// No timer is queued here to close a window, so a ShowModal that waited would hang the test rather
// than fail it.
TEST_F(Borderou, HeadlessThePreviewDoesNotWait) {
  ScopedEnv h("QUENDEL_HEADLESS", "1");
  EXPECT_TRUE(d.ShowModal());
  EXPECT_EQ(d.Previzualizare(), nullptr);
}

TEST(DataLichidarii, DefaultsAndTheWindow) {
  TempRoot root;
  ScopedEnv acum("QUENDEL_NOW", "2009-12-20");
  // The payroll's year, whatever the machine's clock says (here 2009): a
  // December payroll is paid in January of the next year.
  struct {
    // The first two numbers go in, the other three are the expected day, month and year. Month 12
    // of 2009 gives 5.1.2010, with the year carried over; month 6 of 2009 gives 5.7.2009.
    int lunaCurenta, anCurent, zi, luna, an;
  } cazuri[] = {{12, 2009, 5, 1, 2010}, {1, 2010, 5, 2, 2010}, {6, 2009, 5, 7, 2009}, {11, 2010, 5, 12, 2010}};
  for (const auto& c : cazuri) {
    int zi, luna, an;
    TTemplateDoc::DataImplicita(c.lunaCurenta, c.anCurent, zi, luna, an);
    EXPECT_EQ(zi, c.zi);
    EXPECT_EQ(luna, c.luna);
    EXPECT_EQ(an, c.an);
  }
  TForm32 f;
  EXPECT_EQ(f.windowTitle(), "Data lichidarii salariilor:");
  f.EditZi->SetIntValue(5);
  {
    ScopedEnv h("QUENDEL_HEADLESS", "1");
    EXPECT_EQ(f.ShowModal(), QDialog::Accepted);  // headless it takes what it holds
  }
  // Cancel closes the window without judging the date. The month 123 typed here stays in the same
  // form and turns up in the first message of the next round, 05.123.2009, with the day 5 set
  // above.
  QTimer::singleShot(0, &f, [&] {
    f.EditLuna->setText("123");
    QTest::mouseClick(f.ButonRenunt, Qt::LeftButton);
  });
  EXPECT_EQ(f.ShowModal(), QDialog::Rejected);
  // A date that does not exist keeps the window open with its message; the
  // corrected one closes it.
  test::Intrebari mesaje;
  // Three tries in one showing: month 123 is refused, then 31.02.2008, and 29.02.2008 is taken
  // because 2008 is a leap year. Two messages are therefore expected below.
  QTimer::singleShot(0, &f, [&] {
    f.EditAn->setText("2009");
    QTest::mouseClick(f.ButonOK, Qt::LeftButton);
    EXPECT_TRUE(f.isVisible());
    f.EditZi->setText("31");
    f.EditLuna->setText("2");
    f.EditAn->setText("2008");
    QTest::mouseClick(f.ButonOK, Qt::LeftButton);
    EXPECT_TRUE(f.isVisible());
    f.EditZi->setText("29");
    QTest::mouseClick(f.ButonOK, Qt::LeftButton);
  });
  EXPECT_EQ(f.ShowModal(), QDialog::Accepted);
  EXPECT_EQ(f.EditZi->IntValue(), 29);
  EXPECT_EQ(mesaje.Texte(),
            (QStringList{"Data lichidarii salariilor 05.123.2009 nu exista in calendar. Va rugam introduceti o data "
                         "corecta.",
                         "Data lichidarii salariilor 31.02.2008 nu exista in calendar. Va rugam introduceti o data "
                         "corecta."}));
}

TEST(BorderouDischeta, TheButtonAsksForTheDateAndUsesTheBanksEntry) {
  TempRoot root;
  ScopedEnv acum("QUENDEL_NOW", "2010-03-10 09:00:00");
  test::IncarcaScoala();
  const int lunaCurenta = calculation::DateLunaCurenta().Luna();
  // The payroll's year, not the machine's (QUENDEL_NOW says 2010).
  const int anPlata = calculation::DateLunaCurenta().An() + (lunaCurenta == 12 ? 1 : 0);
  // Guards the test itself: if the payment year were also 2010, the default year could not be told
  // apart from the one in QUENDEL_NOW.
  ASSERT_NE(anPlata, 2010);
  // Two entries for one bank: the 55 of the second agrees with the name 00000055.dat made by
  // step2.com and expected on the diskette.
  calculation::ConfigurareCurenta().ListaAsocieriBanci = {"BRD Centru|2|1|Vechi", "BRD Centru|2|55|Centru"};
  QDir().mkpath(root.Native("A:\\"));
  QDir().mkpath(root.Native("C:\\Quendel\\DLL\\CRPBRD"));
  // The first step writes the QUENDEL_NOW it was given beside itself, which shows the date passed
  // on to the bank's programs. The second copies A.txt under the final name, so the diskette file
  // shows what A.txt held.
  ScrieProgram("C:\\Quendel\\DLL\\CRPBRD\\step1.com",
               "#!/bin/sh\necho \"$QUENDEL_NOW\" > \"$(dirname \"$(readlink -f \"$0\")\")/jurnal\"\n");
  ScrieProgram("C:\\Quendel\\DLL\\CRPBRD\\step2.com",
               "#!/bin/sh\ncd \"$(dirname \"$(readlink -f \"$0\")\")\" && cp A.txt 00000055.dat\n");
  TTemplateDoc d;
  d.NumeBanca = "BRD Centru";
  d.BitBtn3->setProperty("Tag", DischetaBRD);
  d.AA = {{1, "Pop Ana", "RO1", "S1", "1.000", "1234", ""}};
  test::Intrebari mesaje;
  // Must be called before BitBtn3Click, which blocks in the date window; the queued call then
  // finds that window as the active modal one. The action is captured by value because it runs
  // after this helper has returned.
  auto dialog = [&](std::function<void(TForm32&)> actiune) {
    QTimer::singleShot(0, [actiune] {
      auto* f = qobject_cast<TForm32*>(QApplication::activeModalWidget());
      ASSERT_NE(f, nullptr);
      actiune(*f);
    });
  };
  dialog([&](TForm32& f) {
    EXPECT_EQ(f.EditZi->IntValue(), 5);
    // The month after the payroll's, wrapping at the year's end: 6 gives 7, and 12 gives 12 % 12 +
    // 1 = 1.
    EXPECT_EQ(f.EditLuna->IntValue(), lunaCurenta % 12 + 1);
    EXPECT_EQ(f.EditAn->IntValue(), anPlata);
    f.grab().save(QDir::tempPath() + "/data_lichidarii.png");
    f.EditZi->setText("7");
    f.EditLuna->setText("4");
    f.EditAn->setText("2010");
    QTest::mouseClick(f.ButonOK, Qt::LeftButton);
  });
  d.BitBtn3Click();
  // The day comes from the window, 7.4.2010, and the hour from the QUENDEL_NOW set at the start.
  EXPECT_EQ(root.ReadFile("C:\\Quendel\\DLL\\CRPBRD\\jurnal"), "2010-04-07 09:00:00\n");
  // The amount loses its thousands point on the way, "1.000" becoming 1000, and the line ends with
  // CR LF.
  EXPECT_EQ(root.ReadFile("A:\\00000055.dat"), "RO1,S1,1000\r\n");
  EXPECT_EQ(mesaje.Texte(), QStringList{"Introduceti o discheta pentru a copia fisierul 00000055.dat"});

  // A month of three digits: the date is refused in its window, which stays
  // open; nothing is written.
  mesaje.lista.clear();
  // Left by the first run; it has to go, or its absence after the refused date would prove
  // nothing.
  QFile::remove(root.Native("C:\\Quendel\\DLL\\CRPBRD\\A.txt"));
  dialog([](TForm32& f) {
    f.EditLuna->setText("123");
    QTest::mouseClick(f.ButonOK, Qt::LeftButton);
    EXPECT_TRUE(f.isVisible());
    QTest::mouseClick(f.ButonRenunt, Qt::LeftButton);
  });
  d.BitBtn3Click();
  // Day 05 and year anPlata show that the window opens with the defaults again, not with the
  // 7.4.2010 chosen before.
  EXPECT_EQ(mesaje.Texte(),
            QStringList{QStringLiteral("Data lichidarii salariilor 05.123.%1 nu exista in calendar. Va rugam "
                                       "introduceti o data corecta.")
                            .arg(anPlata)});
  EXPECT_FALSE(QFile::exists(root.Native("C:\\Quendel\\DLL\\CRPBRD\\A.txt")));

  // Cancel ends the action.
  dialog([](TForm32& f) { QTest::mouseClick(f.ButonRenunt, Qt::LeftButton); });
  d.BitBtn3Click();
  EXPECT_FALSE(QFile::exists(root.Native("C:\\Quendel\\DLL\\CRPBRD\\A.txt")));
  calculation::ElibereazaStatele();
}

// The processes but this one whose environment holds `entry` ("NAME=value"),
// zombies left out.
QStringList ProceseCu(const QByteArray& entry) {
  QStringList r;
  for (const QString& n : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    // Only the directories named by a number are processes.
    if (!n.front().isDigit() || n.toLongLong() == QCoreApplication::applicationPid()) continue;
    QFile env(QStringLiteral("/proc/%1/environ").arg(n)), stat(QStringLiteral("/proc/%1/stat").arg(n));
    // A process may end between the listing and the opening, or belong to another user; it is then
    // passed over.
    if (!env.open(QIODevice::ReadOnly) || !stat.open(QIODevice::ReadOnly)) continue;
    const QList<QByteArray> entries = env.readAll().split('\0');
    const QByteArray st = stat.readAll();
    // The state letter follows the program's name in brackets, and that name may itself hold a
    // bracket, so the last one counts: in "42 (a) b) S 1" the state is S, two places after it.
    const qsizetype end = st.lastIndexOf(')');
    if (entries.contains(entry) && end > 0 && st.mid(end + 2, 1) != "Z") r << n + ": " + QString::fromLocal8Bit(st);
  }
  return r;
}

TEST(RuleazaSiAsteapta, AProgramPastItsTimeIsEnded) {
  TempRoot root;
  test::Intrebari mesaje;
  // The program waits far longer than its time. However far it got on a
  // busy machine before its time ran out (its shell, or the sleep it
  // became), no process of it is left running: every one carries a mark in
  // its environment that only this run gives.
  ScrieProgram("C:\\Quendel\\lung.sh", "#!/bin/sh\nexec sleep 60\n");
  // Process number and time in milliseconds together make a mark that processes left by another
  // run do not carry.
  const QByteArray semn = QByteArray::number(QCoreApplication::applicationPid()) + "." +
                          QByteArray::number(QDateTime::currentMSecsSinceEpoch());
  qputenv("QUENDEL_TEST_LUNG", semn);
  // The mark is set before the start so that the program inherits it, also across the script's
  // exec, and is taken out right after. The 300 milliseconds read as 0.3 seconds in the answer.
  const QString spus = RuleazaSiAsteapta("C:\\Quendel\\lung.sh", 300, true);
  qunsetenv("QUENDEL_TEST_LUNG");
  EXPECT_EQ(spus, QStringLiteral("Programul lung.sh nu s-a terminat in 0.3 secunde si a fost oprit."))
      << spus.toStdString();
  const QStringList ramase = ProceseCu("QUENDEL_TEST_LUNG=" + semn);
  EXPECT_TRUE(ramase.isEmpty()) << ramase.join(QLatin1Char('\n')).toStdString();
  // A program that cannot start is shown as the exception's class and message.
  EXPECT_EQ(RuleazaSiAsteapta("C:\\Quendel\\lipsa.com", 300, true),
            QStringLiteral("Programul lipsa.com nu a putut fi pornit."));
  // One message for two failures: running out of time is told only by the returned text, while the
  // failed start also shows a message.
  ASSERT_EQ(mesaje.Texte().size(), 1);
  EXPECT_TRUE(mesaje.Texte()[0].startsWith("EOSError:")) << mesaje.Texte()[0].toStdString();
}

}  // namespace
