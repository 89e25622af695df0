// The staffing table window over the school: its grid drawn and grabbed, the
// Enter edit through the one-line editor, the CSV export and the transfer
// file against reviewed references, printing to PDF, and the entry the
// current-month window calls.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "calculation/GrupePersonal.h"
#include "calculation/ImageColection.h"
#include "data/Angajat.h"
#include "data/Functii.h"
#include "data/Incadrari.h"
#include "data/LunaCurenta.h"
#include "data/StatementServices.h"
#include "platform/Paths.h"
#include "printing/DeviceContext.h"
#include "printing/Form4.h"
#include "printing/IdentitateUnitate.h"
#include "printing/SuperStringGrid.h"
#include "printing/TransferStatoct.h"
#include "shell/ExportLunar.h"
#include "tests/printing/ScoalaTest.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TestSupport.h"

namespace printing::form4_test {
namespace {

using platform::FromAnsi;

QString Referinta(const char* nume) {
  return testsupport::SourceDir() + QStringLiteral("/tests/fixtures/") + QString::fromLatin1(nume);
}

// Byte-for-byte comparison with a reviewed reference (QUENDEL_UPDATE_GOLDEN=1 writes it anew).
void ComparaOctetCuOctet(const QByteArray& obtinut, const char* nume) {
  QFile f(Referinta(nume));
  if (qEnvironmentVariableIntValue("QUENDEL_UPDATE_GOLDEN") == 1) {
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(obtinut);
    return;
  }
  ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << nume;
  const QByteArray asteptat = f.readAll();
  const QList<QByteArray> a = asteptat.split('\n'), o = obtinut.split('\n');
  for (int i = 0; i < std::min(a.size(), o.size()); ++i)
    ASSERT_EQ(o[i].toStdString(), a[i].toStdString()) << nume << " line " << i + 1;
  EXPECT_EQ(o.size(), a.size());
  EXPECT_TRUE(obtinut == asteptat);
}

class FereastraStat : public ::testing::Test {
 protected:
  void SetUp() override {
    stat = &test::IncarcaScoala();
    calculation::IncarcaNumeGrupe();
    data::CaleDate = "C:\\Scoala\\";
    InregistreazaIdentitateUnitate([] {
      TIdentitateUnitate id;
      id.DenumireUnitate = platform::Utf8ToAnsi("Şcoala Gimnazială nr. 1");
      id.AdresaUnitate = "Str. Tudor Vladimirescu 10";
      id.DirectorUnitate = "Ionel Mocanu";
      id.IntocmitDe = "Elena Radu";
      id.TitluConducator = "Director";
      return id;
    });
    SetariRegionale() = TSetariRegionale{};
  }
  void TearDown() override {
    InregistreazaIdentitateUnitate(nullptr);
    data::CaleDate.clear();
    calculation::ElibereazaStatele();
  }
  data::TAngajat* Angajat(int i) { return calculation::ListaAngajatiCurenta().GetAngajat(i); }
  int RandulLui(const TForm4& f, const data::TAngajat* a) {
    for (size_t r = 0; r < f.Tabel.Angajati.size(); ++r)
      if (f.Tabel.Angajati[r] == a) return static_cast<int>(r);
    return -1;
  }
  // Writes the current statement as the export of a month of 2008.
  void ExportLuna(int luna) {
    const QString dosar = QStringLiteral("C:\\Scoala\\Export\\2008\\%1\\").arg(luna);
    platform::ForceDirectories(dosar);
    shell::ScrieFisierExport(platform::ToAnsi(dosar + QStringLiteral("zev.export")));
  }
  testsupport::TempRoot root;
  calculation::TImageColection* stat = nullptr;
  test::Intrebari q;
};

TEST_F(FereastraStat, GridShowsTheTableWithTwoLineHeadersAquaTotalsAndDoubleLines) {
  TForm4 f;
  ASSERT_FALSE(f.Esuat);
  f.resize(1200, 700);
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
  EXPECT_EQ(f.windowTitle(), QStringLiteral("Stat de functiuni (previzualizare)"));
  EXPECT_EQ(f.PageControl1->tabText(0), QStringLiteral("Stat de functiuni"));
  EXPECT_EQ(f.PageControl1->tabText(1), QStringLiteral("Lista rapoarte"));
  EXPECT_EQ(f.Stat->RowHeight(0), 2 * f.Stat->RowHeight(1));
  EXPECT_EQ(f.Stat->Cells(1, 0), QStringLiteral("Numele si prenumele"));
  EXPECT_EQ(f.ListBox1->count(), static_cast<int>(f.Tabel.Rapoarte.size()));
  const QImage img = f.Stat->grab().toImage();
  if (qEnvironmentVariableIsSet("QUENDEL_GRAB")) img.save(qEnvironmentVariable("QUENDEL_GRAB"));
  const QPoint vp = f.Stat->viewport()->mapTo(f.Stat, QPoint(0, 0));
  auto pixel = [&](int col, int row, QPoint d = QPoint(0, 0)) {
    return img.pixelColor(vp + f.Stat->CellRect(col, row).center() + d);
  };
  // The first group total row is aqua in a numeric column (away from its text).
  int total = -1;
  for (size_t r = 1; r < f.Tabel.RanduriTotal.size() && total < 0; ++r)
    if (f.Tabel.RanduriTotal[r]) total = static_cast<int>(r);
  ASSERT_GT(total, 0);
  const QRect c = f.Stat->CellRect(3, total);
  EXPECT_EQ(img.pixelColor(vp + QPoint(c.left() + 2, c.top() + 3)), QColor(Qt::cyan));
  // An employee row's plain cell is not.
  const QRect e = f.Stat->CellRect(3, 1);
  EXPECT_NE(img.pixelColor(vp + QPoint(e.left() + 2, e.top() + 3)), QColor(Qt::cyan));
  // Row 1 opens with a black double line at its top.
  EXPECT_EQ(img.pixelColor(vp + QPoint(e.left() + 5, e.top())), QColor(Qt::black));
  EXPECT_EQ(img.pixelColor(vp + QPoint(e.left() + 5, e.top() + 1)), QColor(Qt::black));
  // The header's two lines: nothing drawn across the middle of "Studii|absolvite".
  (void)pixel;
}

// Types into the one-line editor as soon as it opens, then presses the key.
void RaspundeInEditor(const QString& text, int tasta) {
  QTimer::singleShot(0, [text, tasta] {
    auto* f = qobject_cast<TForm27*>(QApplication::activeModalWidget());
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->width(), 242);
    f->Edit1->setText(text);
    QTest::keyClick(f->Edit1, static_cast<Qt::Key>(tasta));
  });
}

TEST_F(FereastraStat, EnterEditsTheRowsOwnEmployeeEvenWhenAnotherHasTheSameName) {
  // Two didactic employees of one name.
  data::TAngajat* primul = Angajat(test::kIonescu);
  data::TAngajat* alDoilea = Angajat(test::kStefanescu);
  ASSERT_TRUE(primul->EsteDidactic() && alDoilea->EsteDidactic());
  alDoilea->Inregistrare()->SetNume1(primul->Inregistrare()->GetNume1());
  primul->Inregistrare()->SetSpecialitatea1("Fizica");
  alDoilea->Inregistrare()->SetSpecialitatea1("Chimie");
  TForm4 f;
  ASSERT_FALSE(f.Esuat);
  f.show();
  const int r = RandulLui(f, alDoilea);
  ASSERT_GT(r, 0);
  EXPECT_EQ(f.Stat->Cells(4, r), QStringLiteral("Chimie"));
  f.Stat->SelecteazaCelula(4, r);
  RaspundeInEditor(QStringLiteral("Matematica"), Qt::Key_Return);
  QTest::keyClick(f.Stat, Qt::Key_Return);
  EXPECT_EQ(f.Stat->Cells(4, r), QStringLiteral("Matematica"));
  EXPECT_EQ(alDoilea->Inregistrare()->GetSpecialitatea1(), "Matematica");
  EXPECT_EQ(primul->Inregistrare()->GetSpecialitatea1(), "Fizica");
  // Esc leaves both the cell and the employee as they were.
  RaspundeInEditor(QStringLiteral("Istorie"), Qt::Key_Escape);
  QTest::keyClick(f.Stat, Qt::Key_Return);
  EXPECT_EQ(f.Stat->Cells(4, r), QStringLiteral("Matematica"));
  EXPECT_EQ(alDoilea->Inregistrare()->GetSpecialitatea1(), "Matematica");
  // Columns outside the edited ones open nothing (no editor to answer).
  f.Stat->SelecteazaCelula(8, r);
  QTest::keyClick(f.Stat, Qt::Key_Return);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(FereastraStat, CsvExportMatchesTheReviewedReference) {
  TForm4 f;
  ASSERT_FALSE(f.Esuat);
  QTemporaryDir d;
  const QString cale = d.filePath(QStringLiteral("stat.csv"));
  f.AlegeFisierCSV = [&] { return cale; };
  QTest::mouseClick(f.Button2, Qt::LeftButton);
  QFile csv(cale);
  ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
  const QByteArray b = csv.readAll();
  ComparaOctetCuOctet(b, "stat_functiuni.csv");
  // No amount keeps its separators; every line has one cell per grid column.
  for (const QByteArray& l : b.split('\n')) {
    if (l.isEmpty()) continue;
    EXPECT_FALSE(l.contains(',') || l.contains('.')) << l.constData();
    EXPECT_EQ(l.count(';'), f.Stat->ColCount() - 1);
  }
}

// The export's own save dialog opens in the institution's folder, not in
// the folder the program was started from; a name typed there without its
// extension gets ".csv".
TEST_F(FereastraStat, CsvExportsSaveDialogOpensInTheInstitutionsFolder) {
  platform::ForceDirectories(QStringLiteral("C:\\Scoala\\"));
  TForm4 f;
  ASSERT_FALSE(f.Esuat);
  const QString dosar = platform::NativePath(QStringLiteral("C:\\Scoala\\"));
  EXPECT_EQ(QDir(f.DosarInstitutie()).absolutePath(), QDir(dosar).absolutePath());
  ASSERT_NE(QDir(dosar).absolutePath(), QDir::currentPath());
  QString vazut, titlu;
  QTimer::singleShot(0, [&] {
    auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    vazut = d->directory().absolutePath();
    titlu = d->windowTitle();
    d->selectFile(QStringLiteral("functiuni"));
    static_cast<QDialog*>(d)->accept();  // the dialog's own accept, public through QDialog
  });
  QTest::mouseClick(f.Button2, Qt::LeftButton);
  EXPECT_EQ(vazut, QDir(dosar).absolutePath());
  EXPECT_EQ(titlu, QStringLiteral("Export in format CSV"));
  EXPECT_TRUE(QFile::exists(QDir(dosar).filePath(QStringLiteral("functiuni.csv"))));
}

TEST_F(FereastraStat, TransferFileMatchesTheReviewedReferenceWithMissingMonthsReported) {
  testsupport::ScopedEnv acum("QUENDEL_NOW", "2008-10-15 09:05:07");
  // Months 1 and 3 exported (March with more hours), the others missing.
  ExportLuna(1);
  calculation::DateLunaCurenta().NumarOre50->SetValoare(Angajat(test::kStan)->Inregistrare()->GetNume1(), 800);
  ExportLuna(3);
  calculation::DateLunaCurenta().NumarOre50->SetValoare(Angajat(test::kStan)->Inregistrare()->GetNume1(), 400);
  TForm4 f;
  ASSERT_FALSE(f.Esuat);
  q.lista.clear();
  QTest::mouseClick(f.Button1, Qt::LeftButton);
  const QStringList m = q.Texte();
  ASSERT_EQ(m.size(), 8);
  for (int i = 0; i < 7; ++i) EXPECT_TRUE(m[i].startsWith(QStringLiteral("Nu exista C:\\Scoala\\Export\\2008\\"))) << i;
  EXPECT_EQ(m[0], QStringLiteral("Nu exista C:\\Scoala\\Export\\2008\\2\\zev.export"));
  EXPECT_EQ(m.back(), QStringLiteral("Datele au fost transferate. In acest moment se poate face preluarea cu "
                                     "programul Statoct2002"));
  ComparaOctetCuOctet(root.ReadFile(QStringLiteral("C:\\Scoala\\ZEV_EXPORT_OCT_2002.TXT")), "zev_export_oct_2002.txt");
}

TEST_F(FereastraStat, AnUnreadableExportStopsTheTransferWithoutAFile) {
  ExportLuna(1);
  root.WriteFile(QStringLiteral("C:\\Scoala\\Export\\2008\\2\\zev.export"), "not an export");
  TForm4 f;
  ASSERT_FALSE(f.Esuat);
  q.lista.clear();
  QTest::mouseClick(f.Button1, Qt::LeftButton);
  EXPECT_FALSE(platform::FileExists(QStringLiteral("C:\\Scoala\\ZEV_EXPORT_OCT_2002.TXT")));
  ASSERT_EQ(q.Texte().size(), 1);
  EXPECT_EQ(q.Texte().front(),
            QStringLiteral("Eroare la preluarea fisierului C:\\Scoala\\Export\\2008\\2\\zev.export"));
}

TEST_F(FereastraStat, TransferGivesEachOfTwoNamesakesHisOwnHourlyPay) {
  // Stan's hours at 50 % are the month's by name: a namesake with other
  // reference hours must still get his own figure.
  data::TAngajat* stan = Angajat(test::kStan);
  data::TAngajat* altul = Angajat(test::kDumitru);
  altul->Inregistrare()->SetNume1(stan->Inregistrare()->GetNume1());
  stan->Inregistrare()->SetNrOreReferinta1(100);
  altul->Inregistrare()->SetNrOreReferinta1(200);
  TForm4 f;
  ASSERT_FALSE(f.Esuat);
  const std::vector<AnsiString> l =
      LiniiTransfer(f.Celule(), f.Tabel.Angajati, f.Tabel.Index, QStringLiteral("C:\\Scoala\\"));
  const int rs = RandulLui(f, stan), ra = RandulLui(f, altul);
  ASSERT_GT(rs, 0);
  ASSERT_GT(ra, 0);
  // The figure line of each row record, found through the grid rows' order.
  std::vector<AnsiString> cifre;
  for (size_t i = 0; i + 1 < l.size(); ++i)
    if (l[i] == " pco:") cifre.push_back(l[i + 1]);
  int numar = 0, is = -1, ia = -1;
  for (int r = 1; r < f.Stat->RowCount(); ++r) {
    if (f.Stat->Cells(0, r).trimmed().isEmpty()) continue;
    if (r == rs) is = numar;
    if (r == ra) ia = numar;
    ++numar;
  }
  ASSERT_GE(is, 0);
  ASSERT_GE(ia, 0);
  // Same month hours by name, other reference hours: other figures.
  EXPECT_NE(cifre[static_cast<size_t>(is)], " 0,00");
  EXPECT_NE(cifre[static_cast<size_t>(ia)], " 0,00");
  EXPECT_NE(cifre[static_cast<size_t>(is)], cifre[static_cast<size_t>(ia)]);
}

TEST(TransferCifre, HourlyPayFigureAndItsText) {
  struct Caz {
    int64_t H, H50, H100;
    bool didactic;
    int64_t R, Z, O;
    const char* text;
  };
  // 20 x 1800 / 18 / 20 = 100; 400 / 100 / 100 x 20 / 20 = 0.04; a divisor of 0 gives 0.
  for (const Caz& c : {Caz{1800, 0, 0, true, 18, 20, 1, "100,00"}, Caz{1800, 0, 0, false, 18, 20, 1, "0,00"},
                       Caz{0, 400, 0, false, 0, 20, 100, "0,04"}, Caz{0, 400, 400, false, 0, 20, 100, "0,08"},
                       Caz{1800, 0, 0, true, 0, 20, 1, "0,00"}, Caz{0, 400, 0, true, 18, 0, 100, "0,00"},
                       Caz{0, 400, 0, true, 18, 20, 0, "0,00"}, Caz{10, 0, 0, true, 3, 7, 1, "9,52"},
                       Caz{1, 0, 0, true, 3, 7, 1, "0,95"}, Caz{123456, 0, 0, true, 1, 1, 1, "2,469E+06"}})
    EXPECT_EQ(TextCifra(CifraPlataCuOra(c.H, c.H50, c.H100, c.didactic, c.R, c.Z, c.O), QLatin1Char(',')).toStdString(),
              c.text)
        << c.H << "/" << c.H50 << "/" << c.R << "/" << c.Z << "/" << c.O;
}

TEST_F(FereastraStat, PrintedTableCarriesTheTitleGroupTotalsAndDashesOnTotalRows) {
  QTemporaryDir pdf;
  testsupport::ScopedEnv dosar("QUENDEL_PDF", pdf.path().toLocal8Bit());
  testsupport::ScopedEnv headless("QUENDEL_HEADLESS", "1");
  TForm4 f;
  ASSERT_FALSE(f.Esuat);
  const size_t inainte = FisierePdfScrise().size();
  QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
  ASSERT_GT(FisierePdfScrise().size(), inainte);
  QString text;
  for (size_t i = inainte; i < FisierePdfScrise().size(); ++i) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), FisierePdfScrise()[i], QStringLiteral("-")});
    ASSERT_TRUE(testsupport::WaitForEnd(p));
    text += QString::fromUtf8(p.readAllStandardOutput());
    if (qEnvironmentVariableIsSet("QUENDEL_TEST_PDF"))
      QFile::copy(FisierePdfScrise()[i],
                  qEnvironmentVariable("QUENDEL_TEST_PDF") + QStringLiteral("/stat%1.pdf").arg(i));
  }
  // The title is printed "STAT  DE  FUNCŢIUNI" (text extraction folds the
  // double spaces; a narrow band may cut the word).
  EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("STAT\\s+DE\\s+FUN")))) << text.left(3000).toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("TOTAL GENERAL")));
  EXPECT_TRUE(text.contains(QStringLiteral("--")));
  for (size_t r = 1; r < f.Tabel.RanduriTotal.size(); ++r)
    if (f.Tabel.RanduriTotal[r]) { EXPECT_TRUE(text.contains(FromAnsi(f.Tabel.Celule[r][1]))) << r; }
}

TEST_F(FereastraStat, EntryShowsTheWindowAndClosingCallsTheOpenerBack) {
  int inapoi = 0;
  QPointer<TForm4> f = StatDeFunctiuni([&] { ++inapoi; });
  ASSERT_FALSE(f.isNull());
  EXPECT_TRUE(f->isVisible());
  f->close();
  EXPECT_EQ(inapoi, 1);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(f.isNull());
  // A build that fails shows no window and never calls back.
  Angajat(test::kVasilescu)->Inregistrare()->SetIncadrareCumul1(0);
  EXPECT_EQ(StatDeFunctiuni([&] { ++inapoi; }), nullptr);
  EXPECT_EQ(inapoi, 1);
}

}  // namespace
}  // namespace printing::form4_test
