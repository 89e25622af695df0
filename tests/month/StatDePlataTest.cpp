// The statement window on the demo school, headless and offscreen: the grid
// against the engine's reviewed statement, the error box, typing over values,
// printing to PDF, the print grid, the saved totals and the refusal after a
// re-load.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QProxyStyle>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyleFactory>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "calculation/Context.h"
#include "calculation/ImageColection.h"
#include "calculation/ValoriText.h"
#include "data/Angajat.h"
#include "data/Functii.h"
#include "data/LunaCurenta.h"
#include "foundation/UVistaKey.h"
#include "foundation/controls/FullControlEdit.h"
#include "foundation/controls/KYTEdit.h"
#include "month/ColoaneFisier.h"
#include "month/FerestreStat.h"
#include "month/StatDePlata.h"
#include "platform/CodePage.h"
#include "platform/Paths.h"
#include "platform/Registry.h"
#include "printing/SuperStringGrid.h"
#include "shell/QuickChangeSDP.h"
#include "tests/month/StatTestSupport.h"
#include "tests/support/ChildProcess.h"
#include "tools/InstitutieDemo.h"

namespace month::stat_de_plata_test {
namespace {

// Grabs go to QUENDEL_TEST_GRAB when it names a folder.
void Grab(QWidget& w, const QString& nume) {
  const QString dosar = qEnvironmentVariable("QUENDEL_TEST_GRAB");
  if (dosar.isEmpty()) return;
  QDir().mkpath(dosar);
  w.grab().save(QDir(dosar).filePath(nume));
}

struct StatDemo : ::testing::Test {
  testsupport::TempRoot root;
  testsupport::ScopedEnv headless{"QUENDEL_HEADLESS", "1"};
  QTemporaryDir pdfTemp;
  // QUENDEL_TEST_PDF keeps the printed files in a folder of one's choice.
  QString pdfDosar =
      qEnvironmentVariableIsEmpty("QUENDEL_TEST_PDF") ? pdfTemp.path() : qEnvironmentVariable("QUENDEL_TEST_PDF");
  testsupport::ScopedEnv pdfEnv{"QUENDEL_PDF", pdfDosar.toLocal8Bit()};
  calculation::TImageColection* stat = nullptr;
  void SetUp() override { stat = &test::IncarcaScoala(); }
  void TearDown() override { test::ElibereazaScoala(); }

  // A fresh context without cache: what the payroll data give now.
  int64_t ValoareProaspata(int coloana, int angajat) {
    data::TAngajat* a = stat->ListaAngajati().GetAngajat(angajat);
    calculation::TContext X;
    X.Angajat = a;
    X.AreDiferente = a->Inregistrare()->GetAreDiferente1();
    X.ListaOverride = &a->ListaDiferente();
    return stat->LiniaDeCalcul.Coloana(coloana).GetVariabila()->GetValoare(&X);
  }
  // The statement column of a variable (by its special identity) when it
  // takes typed values of that type on row 1.
  int ColoanaEditabila(TStatDePlata& w, int32_t id, int32_t tip) {
    for (int i = 0; i < w.Document().NumarColoane(); ++i) {
      calculation::TContext& X = w.Document().Context(0);
      calculation::TVariabila* v = w.Document().Variabila(i);
      if (v->GetSpecialID() == id && v->GetVarAcceptaModificari(&X) && v->GetTipVariabila(&X) == tip) return i;
    }
    return -1;
  }
};

TEST_F(StatDemo, TheGridAgreesWithTheReviewedStatementAndItsSums) {
  test::Stderr err;
  TStatDePlata w;
  const test::TStatReferinta ref = test::CitesteReferinta();
  ASSERT_FALSE(ref.Nume.empty());
  const int n = static_cast<int>(ref.Nume.size());
  ASSERT_EQ(w.Stat->RowCount(), n + 2);
  ASSERT_EQ(w.Stat->ColCount(), ref.Valori[0].size() + 2);
  EXPECT_EQ(w.Stat->Cells(0, 0), QStringLiteral("Nr"));
  EXPECT_EQ(w.Stat->Cells(1, 0), QStringLiteral("Numele si prenumele"));
  std::vector<int64_t> sume(ref.Valori[0].size(), 0);
  // A column whose rows the engine gives both as whole values and as
  // hundredths shows all of them as hundredths.
  std::vector<bool> sutimi(ref.Valori[0].size(), false), intregi(ref.Valori[0].size(), false);
  for (int r = 0; r < n; ++r)
    for (int j = 0; j < ref.Valori[r].size(); ++j)
      if (!ref.Valori[r][j].contains(QLatin1Char('+')))
        (ref.Valori[r][j].contains(QLatin1Char(',')) ? sutimi : intregi)[j] = true;
  for (int r = 0; r < n; ++r) {
    EXPECT_EQ(w.Stat->Cells(0, r + 1), QString::number(r + 1));
    EXPECT_EQ(w.Stat->Cells(1, r + 1), ref.Nume[r]);
    for (int j = 0; j < ref.Valori[r].size(); ++j) {
      const QString asteptat = sutimi[j] && intregi[j] ? TextIntregInSutimi(ref.Valori[r][j]) : ref.Valori[r][j];
      EXPECT_EQ(w.Stat->Cells(j + 2, r + 1), asteptat) << ref.Nume[r].toStdString() << " column " << j;
      QString t = asteptat;
      sume[j] += t.remove(QLatin1Char('.')).remove(QLatin1Char(',')).toLongLong();
    }
  }
  // The TOTAL row is no employee: it carries no number.
  EXPECT_EQ(w.Stat->Cells(0, n + 1), QString());
  EXPECT_EQ(w.Stat->Cells(1, n + 1), QStringLiteral("TOTAL"));
  // A column of hundredths totals in hundredths, the others in whole lei.
  for (size_t j = 0; j < sume.size(); ++j)
    EXPECT_EQ(w.Stat->Cells(static_cast<int>(j) + 2, n + 1),
              sutimi[j] ? TextCelula(2, sume[j]) : platform::FromAnsi(calculation::ValoareInText(0, sume[j])))
        << j;
  EXPECT_FALSE(w.Memo1->isVisible());
  EXPECT_TRUE(w.windowTitle().startsWith(QStringLiteral("Scoala Generala nr. 1 Demo, Stat de plată a salariilor")));
  EXPECT_EQ(w.Stat->RowHeight(0), 2 * w.Stat->RowHeight(1));
  w.show();
  w.Stat->SelecteazaCelula(3, 2);
  Grab(w, QStringLiteral("stat_de_plata.png"));
  // Headless the opening shows nothing.
  EXPECT_TRUE(err.Linii().isEmpty()) << err.Linii().join(QLatin1Char('\n')).toStdString();
}

// The opening makes no text of a cell it does not show: the cells are made
// when read, and the totals and widths read their values. Both are those of
// the texts: the same totals and widths from a copy of every text.
TEST_F(StatDemo, TheOpeningMakesNoCellTextItDoesNotShowAndSizesAsTheTextsWould) {
  test::Stderr err;
  TStatDePlata w;
  const printing::TModelGrila& g = w.Stat->Model();
  const int n = g.RowCount() - 2;
  ASSERT_GT(n, 0);
  int amanate = 0;
  for (int r = 1; r <= n; ++r)
    for (int c = 2; c < g.ColCount(); ++c) amanate += g.CelulaAmanata(c, r);
  EXPECT_EQ(amanate, n * (g.ColCount() - 2));
  w.show();
  QCoreApplication::processEvents();
  printing::TModelGrila copie;
  copie.SetColCount(g.ColCount());
  copie.SetRowCount(g.RowCount() - 1);
  for (int r = 0; r < g.RowCount() - 1; ++r)
    for (int c = 0; c < g.ColCount(); ++c) copie.SetCells(c, r, g.Cells(c, r));
  const QFontMetrics fm = w.Stat->fontMetrics();
  TTotaluriStat dinText([fm](const QString& t) { return fm.horizontalAdvance(t); });
  // A column shows hundredths when its texts have them, a pair aside.
  dinText.SetFormat([&](int j) {
    const QString& t = g.Cells(j + 2, 1);
    return t.contains(QLatin1Char(',')) && !t.contains(QLatin1Char('+')) ? 2 : 0;
  });
  copie.SetRowCount(g.RowCount());
  dinText.Calculeaza(copie);
  int latimeNume = 0;
  for (int r = 0; r <= n; ++r) latimeNume = std::max(latimeNume, fm.horizontalAdvance(g.Cells(1, r)));
  EXPECT_EQ(w.Stat->ColWidth(1), latimeNume + 20);
  for (int c = 2; c < g.ColCount(); ++c) {
    EXPECT_EQ(w.Document().Totaluri().LatimeColoana(c), dinText.LatimeColoana(c)) << c;
    EXPECT_EQ(w.Document().Totaluri().Total(c), dinText.Total(c)) << c;
    EXPECT_EQ(copie.Cells(c, copie.RowCount() - 1), g.Cells(c, g.RowCount() - 1)) << c;
  }
  EXPECT_TRUE(err.Linii().isEmpty()) << err.Linii().join(QLatin1Char('\n')).toStdString();
}

// Every column is as wide as the font measures its texts: the number, the
// names (Romanian letters and other Windows-1250 ones among them), the
// header lines and the cells. Widths kept from an opening serve the next one
// in the same font only: in another font the texts are measured anew.
TEST_F(StatDemo, EveryColumnIsAsWideAsItsTextsMeasureInTheFontOfTheOpening) {
  const char* nume[] = {
      "Ţărănescu-Şerbănescu Ştefăniţă", "Îndrăzneţu Âncuţa", "Łukasz Źdźbło", "Ďurčo Ťažký", "Őrző Űrlap",
      "WWWWWWWWWWWWWWWWWWWW",           "Iii Iii",           "Äöü ßç"};
  data::TListaAngajati& angajati = stat->ListaAngajati();
  ASSERT_GE(angajati.NumarAngajati(), static_cast<int>(std::size(nume)));
  for (size_t i = 0; i < std::size(nume); ++i)
    angajati.GetAngajat(static_cast<int>(i))->Inregistrare()->SetNume1(platform::Utf8ToAnsi(nume[i]));
  const QFont inainte = QApplication::font();
  // No width kept from the tests before: the first opening measures them all.
  printing::TMasuraText::Uita();
  const auto verifica = [&](const char* ce) {
    test::Stderr err;
    TStatDePlata w;
    const printing::TModelGrila& g = w.Stat->Model();
    const int n = g.RowCount() - 2;
    ASSERT_GT(n, 0) << ce;
    const QFontMetrics fm = w.Stat->fontMetrics();
    const auto latime = [&fm](const QString& t) { return fm.horizontalAdvance(t); };
    EXPECT_EQ(w.Stat->Cells(1, 1), QString::fromUtf8(nume[0])) << ce;
    EXPECT_EQ(w.Stat->ColWidth(0), 25 + std::max(latime(QString::number(n)), latime(g.Cells(0, 0)))) << ce;
    int latimeNume = 0;
    for (int r = 0; r <= n; ++r) latimeNume = std::max(latimeNume, latime(g.Cells(1, r)));
    EXPECT_EQ(w.Stat->ColWidth(1), latimeNume + 20) << ce;
    // The cells' widths as their texts give them, from a copy of every text.
    printing::TModelGrila copie;
    copie.SetColCount(g.ColCount());
    copie.SetRowCount(g.RowCount());
    for (int r = 0; r < g.RowCount() - 1; ++r)
      for (int c = 0; c < g.ColCount(); ++c) copie.SetCells(c, r, g.Cells(c, r));
    TTotaluriStat dinText(latime);
    dinText.SetFormat([&](int j) {
      const QString& t = g.Cells(j + 2, 1);
      return t.contains(QLatin1Char(',')) && !t.contains(QLatin1Char('+')) ? 2 : 0;
    });
    dinText.Calculeaza(copie);
    for (int c = 2; c < g.ColCount(); ++c) {
      // The header's first line and what follows it.
      const QString& h = g.Cells(c, 0);
      const int bara = h.indexOf(QLatin1Char('|'));
      int l = std::max(latime(QStringLiteral(" 99 ")), latime(h.left(bara)) + 10);
      if (bara >= 0) l = std::max(l, latime(h.mid(bara + 1)) + 10);
      // A column is never narrower than the grid's smallest section.
      const int minim = w.Stat->horizontalHeader()->minimumSectionSize();
      EXPECT_EQ(w.Stat->ColWidth(c), std::max({l, dinText.LatimeColoana(c), minim})) << ce << " column " << c;
    }
  };
  verifica("the first opening");
  verifica("the second opening");
  QFont mare = inainte;
  mare.setPixelSize(23);
  QApplication::setFont(mare);
  verifica("another font");
  QApplication::setFont(inainte);
  verifica("the first font again");
}

// A grid that outlives its statement, or that its statement leaves for
// another grid, keeps every text the statement left to be made when read:
// the numbers and names, the values, the TOTAL row.
TEST_F(StatDemo, AGridThatOutlivesItsStatementKeepsEveryText) {
  const auto latime = [](const QString& t) { return static_cast<int>(t.size()); };
  TDocumentStat martor(*stat, latime);
  printing::TModelGrila citita;
  martor.Deschide(citita);
  for (const bool altaGrila : {false, true}) {
    printing::TModelGrila ramasa, alta;
    auto doc = std::make_unique<TDocumentStat>(*stat, latime);
    doc->Deschide(ramasa);
    ASSERT_GT(ramasa.RowCount(), 2);
    EXPECT_TRUE(ramasa.CelulaAmanata(0, 1));
    EXPECT_TRUE(ramasa.CelulaAmanata(1, 1));
    if (altaGrila)
      doc->Deschide(alta);
    else
      doc.reset();
    for (int r = 0; r < ramasa.RowCount(); ++r)
      for (int c = 0; c < ramasa.ColCount(); ++c) {
        EXPECT_FALSE(ramasa.CelulaAmanata(c, r)) << altaGrila << " " << c << "," << r;
        EXPECT_EQ(ramasa.Cells(c, r), citita.Cells(c, r)) << altaGrila << " " << c << "," << r;
      }
    EXPECT_EQ(ramasa.Cells(0, 1), QStringLiteral("1"));
    EXPECT_FALSE(ramasa.Cells(1, 1).isEmpty());
  }
}

// The "can be changed" button shows its style's icon, in every window and
// after the application's style changed.
TEST_F(StatDemo, TheChangeableButtonShowsTheIconOfTheCurrentStyle) {
  const auto imagine = [](const QIcon& i) { return i.pixmap(QSize(16, 16)).toImage(); };
  const auto iconStil = [] { return QApplication::style()->standardIcon(QStyle::SP_FileDialogDetailedView); };
  for (int i = 0; i < 2; ++i) {
    TStatDePlata w;
    EXPECT_FALSE(w.SpeedButton2->icon().isNull());
    EXPECT_EQ(imagine(w.SpeedButton2->icon()), imagine(iconStil())) << i;
  }
  // A style whose icon is its own: a red square.
  class TStilRosu : public QProxyStyle {
   public:
    using QProxyStyle::QProxyStyle;
    QIcon standardIcon(StandardPixmap p, const QStyleOption* o, const QWidget* w) const override {
      if (p != SP_FileDialogDetailedView) return QProxyStyle::standardIcon(p, o, w);
      QPixmap r(16, 16);
      r.fill(Qt::red);
      return QIcon(r);
    }
  };
  const QString inainte = QApplication::style()->name();
  QApplication::setStyle(new TStilRosu(QStyleFactory::create(inainte)));
  {
    TStatDePlata w;
    EXPECT_EQ(imagine(w.SpeedButton2->icon()).pixelColor(8, 8), QColor(Qt::red));
  }
  QApplication::setStyle(inainte);
  TStatDePlata w;
  EXPECT_EQ(imagine(w.SpeedButton2->icon()), imagine(iconStil()));
}

TEST_F(StatDemo, MpaIsMeasuredPerEmployee) {
  {
    TStatDePlata w;
    EXPECT_TRUE(w.DurataMedie().endsWith(QStringLiteral(" milisecunde")));
  }
  platform::TRegistry r(foundation::CheiaRadacina());
  ASSERT_TRUE(r.OpenKey(QStringLiteral("\\Software\\Morvane\\Quendel\\Statistica"), false));
  EXPECT_GE(r.ReadInteger(QStringLiteral("MPA")), 0);
}

// An opening that measures the average already kept leaves the registry
// file as it was: no write, no flush to the disk for every opening.
TEST_F(StatDemo, AnUnchangedAverageIsNotWrittenAgain) {
  // A statement of 2,000 employees: its average in whole milliseconds an
  // employee stays the same from one opening to the next on a busy machine
  // and under the sanitizers too, where a small school's varies.
  calculation::SetStatCurent(nullptr);
  calculation::ElibereazaStatele();
  tools::OptiuniDemo o;
  o.NumarAngajati = 2000;
  tools::ScrieInstitutiaDemo("C:\\Mare\\", o);
  calculation::SetStatCurent(&calculation::CreeazaStatDePlata("C:\\Mare\\"));
  const QString hive = platform::RegistryHiveFile(foundation::CheiaRadacina());
  const auto inod = [&] {
    struct stat st {};
    return ::stat(QFile::encodeName(hive).constData(), &st) == 0 ? static_cast<int64_t>(st.st_ino) : int64_t{-1};
  };
  // Two openings in a row that measure the same average (a stall of a
  // second or more may measure another one now and then).
  QString inainte = TStatDePlata().DurataMedie();
  for (int i = 0; i < 20; ++i) {
    const int64_t fisier = inod();
    ASSERT_GE(fisier, 0);
    const QString acum = TStatDePlata().DurataMedie();
    if (acum == inainte) {
      // The hive is written by replacing it: the same file is no write.
      EXPECT_EQ(inod(), fisier);
      return;
    }
    inainte = acum;
  }
  FAIL() << "no two openings measured the same average";
}

TEST_F(StatDemo, TypedValuesAreStoredAndTheRowAndTotalsRefreshed) {
  test::Stderr err;
  TStatDePlata w;
  w.show();
  // Overtime hours at 50 % (hundredths) and the bonuses (whole lei).
  const int c2 = ColoanaEditabila(w, 9250, 2), c0 = ColoanaEditabila(w, 17000, 0);
  ASSERT_GE(c2, 0);
  ASSERT_GE(c0, 0);
  struct Caz {
    int coloana;
    const char* tastat;
    Qt::Key tasta;
    int64_t stocat;  // -1: refused, the value stays
  };
  const Caz cazuri[] = {
      {c2, "7,5", Qt::Key_Return, 750},   {c2, "", Qt::Key_Return, 0},        {c2, "7,505", Qt::Key_Return, -1},
      {c2, "7.25", Qt::Key_Return, 725},  {c2, "12,3", Qt::Key_Escape, 1230}, {c2, "7", Qt::Key_Return, 700},
      {c0, "1500", Qt::Key_Return, 1500}, {c0, "42", Qt::Key_Escape, 42},
  };
  const int rand = 2;  // the second employee
  for (const auto& c : cazuri) {
    const int col = c.coloana + 2;
    const int64_t inainte = ValoareProaspata(c.coloana, rand - 1);
    w.Stat->setFocus();
    w.Stat->SelecteazaCelula(col, rand);
    QTest::keyClick(w.Stat, Qt::Key_Return);
    QLineEdit* ed = c.coloana == c2 ? static_cast<QLineEdit*>(w.Editor2) : static_cast<QLineEdit*>(w.Editor);
    ASSERT_TRUE(ed->isVisible()) << c.tastat;
    EXPECT_EQ(ed->property("Tag").toInt(), col + rand * 1000);
    ed->clear();
    QTest::keyClicks(ed, QString::fromLatin1(c.tastat));
    QTest::keyClick(ed, c.tasta);
    EXPECT_FALSE(ed->isVisible());
    EXPECT_EQ(ed->property("Tag").toInt(), 0);
    const int64_t asteptat = c.stocat < 0 ? inainte : c.stocat;
    EXPECT_EQ(ValoareProaspata(c.coloana, rand - 1), asteptat) << c.tastat;
    EXPECT_EQ(w.Stat->Cells(col, rand), TextCelula(c.coloana == c2 ? 2 : 0, asteptat)) << c.tastat;
    // The TOTAL row is the sum of the rows as they stand now.
    int64_t suma = 0;
    for (int r = 1; r < w.Stat->RowCount() - 1; ++r) suma += ValoareDeTotalizat(w.Stat->Cells(col, r));
    EXPECT_EQ(w.Stat->Cells(col, w.Stat->RowCount() - 1),
              c.coloana == c2 ? TextCelula(2, suma) : platform::FromAnsi(calculation::ValoareInText(0, suma)));
  }
  // The refused text said so, and only it.
  const QStringList linii = err.Linii();
  ASSERT_EQ(linii.size(), 1) << linii.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(linii[0].startsWith(QStringLiteral("MSG|"))) << linii[0].toStdString();
  EXPECT_TRUE(linii[0].contains(QStringLiteral("7,505")));
}

TEST_F(StatDemo, EnterOnFixedCellsOrOnCellsThatTakeNoValueDoesNothing) {
  TStatDePlata w;
  w.show();
  const int n = w.Document().NumarAngajati();
  int fix = -1;  // a statement column that takes no typed value on row 1
  for (int i = 0; i < w.Document().NumarColoane() && fix < 0; ++i)
    if (!w.Document().AcceptaModificari(i + 2, 1)) fix = i + 2;
  ASSERT_GE(fix, 0);
  const std::vector<std::pair<int, int>> celule = {{0, 1}, {1, 1}, {3, 0}, {3, n + 1}, {fix, 1}};
  for (const auto& [col, row] : celule) {
    const QString inainte = w.Stat->Cells(col, row);
    w.Stat->setFocus();
    w.Stat->SelecteazaCelula(col, row);
    QTest::keyClick(w.Stat, Qt::Key_Return);
    EXPECT_FALSE(w.Editor->isVisible()) << col << "," << row;
    EXPECT_FALSE(w.Editor2->isVisible()) << col << "," << row;
    EXPECT_EQ(w.Stat->Cells(col, row), inainte);
    EXPECT_FALSE(w.SpeedButton2->isEnabled()) << col << "," << row;
  }
}

TEST_F(StatDemo, AFailureStopsTheEvaluationAtItsRowAndShowsTheErrorBox) {
  // The third employee's employment kind is one no rule works with.
  data::TAngajat* a = stat->ListaAngajati().GetAngajat(2);
  a->Inregistrare()->SetTipIncadrare1(static_cast<data::TTipIncadrare>(6));
  test::Stderr err;
  TStatDePlata w;
  const int n = stat->ListaAngajati().NumarAngajati();
  EXPECT_EQ(w.Stat->RowCount(), n + 1);  // no TOTAL row
  EXPECT_FALSE(w.Document().AreTotal());
  EXPECT_FALSE(w.Memo1->isHidden());
  const QString text = w.Memo1->toPlainText();
  EXPECT_TRUE(text.startsWith(QStringLiteral("Am constatat o eroare la calculul <")));
  EXPECT_TRUE(text.contains(QStringLiteral("> la angajatul <") + platform::FromAnsi(a->Inregistrare()->GetNume1()) +
                            QStringLiteral(">.")))
      << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("Detalii despre eroare:")));
  EXPECT_FALSE(w.Stat->Cells(2, 1).isEmpty());
  EXPECT_FALSE(w.Stat->Cells(2, 2).isEmpty());
  EXPECT_TRUE(w.Stat->Cells(w.Stat->ColCount() - 1, 3).isEmpty());
  EXPECT_TRUE(w.Stat->Cells(2, 4).isEmpty());
  // The box names the column the row stopped at: the first of his row left empty.
  int oprita = 2;
  while (oprita < w.Stat->ColCount() && !w.Stat->Cells(oprita, 3).isEmpty()) ++oprita;
  ASSERT_LT(oprita, w.Stat->ColCount());
  EXPECT_TRUE(text.startsWith(QStringLiteral("Am constatat o eroare la calculul <") +
                              platform::FromAnsi(stat->LiniaDeCalcul.Coloana(oprita - 2).NumeColoana) +
                              QStringLiteral(">")))
      << text.toStdString() << " / " << oprita;
  EXPECT_TRUE(w.Label2->text().isEmpty());
  EXPECT_EQ(w.Stat->RowHeight(0), w.Stat->RowHeight(1));
  // Such a grid takes no typed values.
  w.show();
  w.Stat->setFocus();
  w.Stat->SelecteazaCelula(3, 1);
  QTest::keyClick(w.Stat, Qt::Key_Return);
  EXPECT_FALSE(w.Editor->isVisible());
  EXPECT_FALSE(w.Editor2->isVisible());
  Grab(w, QStringLiteral("stat_de_plata_eroare.png"));
  // A double click hides the box.
  QTest::mouseDClick(w.Memo1->viewport(), Qt::LeftButton);
  EXPECT_TRUE(w.Memo1->isHidden());
}

QString Text(const QString& pdf) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  if (!testsupport::WaitForEnd(p)) return {};
  return QString::fromUtf8(p.readAllStandardOutput());
}

TEST_F(StatDemo, PrintsToPdfAndSavesTheColumnTotals) {
  test::Stderr err;
  TStatDePlata w;
  w.show();
  QTest::mouseClick(w.SpeedButton3, Qt::LeftButton);
  const QStringList linii = err.Linii();
  EXPECT_TRUE(linii.contains(QStringLiteral("WIN|Tiparire state de plata"))) << linii.join('\n').toStdString();
  QDir d(pdfDosar);
  const QStringList fisiere = d.entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
  ASSERT_FALSE(fisiere.isEmpty()) << linii.join('\n').toStdString();
  QString tot;
  for (const QString& f : fisiere) tot += Text(d.filePath(f));
  // The title is centred over the whole statement, which is wider than a
  // page: the band cut runs through it and pdftotext joins its pieces with
  // single blanks.
  QString titlu = tot;
  titlu.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
  EXPECT_TRUE(titlu.contains(QStringLiteral("STAT")));
  EXPECT_TRUE(titlu.contains(QStringLiteral("DE SALARII")));
  EXPECT_TRUE(titlu.contains(QStringLiteral("pe luna Octombrie anul 2008")) ||
              titlu.contains(QStringLiteral("Octombrie")));
  EXPECT_TRUE(tot.contains(QStringLiteral("TOTAL GENERAL")));
  EXPECT_TRUE(tot.contains(QStringLiteral("Octombrie")));
  for (const QString& nume : test::CitesteReferinta().Nume) EXPECT_TRUE(tot.contains(nume)) << nume.toStdString();
  // "archkey.key": the general total of every column, the grid's TOTAL row
  // read back in the unit of its cells.
  const QByteArray key = root.ReadFile(QStringLiteral("C:\\Scoala\\archkey.key"));
  const QList<QByteArray> valori = key.split('\n');
  ASSERT_EQ(valori.size(), w.Document().NumarColoane() + 1);
  for (int i = 0; i < w.Document().NumarColoane(); ++i) {
    EXPECT_TRUE(valori[i].endsWith('\r'));
    EXPECT_EQ(valori[i].trimmed().toLongLong(), ValoareDeTotalizat(w.Stat->Cells(i + 2, w.Stat->RowCount() - 1))) << i;
  }
  EXPECT_EQ(w.Pregatire().Grila.back()[1], "TOTAL GENERAL");
  // The selection it loaded and answered with went back to "selectie.cfg".
  EXPECT_FALSE(root.ReadFile(QStringLiteral("C:\\Quendel\\selectie.cfg")).isEmpty());
}

TEST_F(StatDemo, NoCommandReadsThroughObjectsAReloadReplaced) {
  test::Stderr err;
  TStatDePlata w;
  // The employee list is read again into the statement.
  stat->SetListaAngajati(std::make_unique<data::TListaAngajati>());
  QTest::mouseClick(w.SpeedButton3, Qt::LeftButton);
  w.VerificaCheiDeControl();
  const QStringList linii = err.Linii();
  ASSERT_EQ(linii.size(), 2) << linii.join('\n').toStdString();
  for (const QString& l : linii) EXPECT_TRUE(l.contains(QStringLiteral("Assertion failure"))) << l.toStdString();
  EXPECT_FALSE(platform::FileExists(QStringLiteral("C:\\Scoala\\archkey.key")));
  EXPECT_FALSE(platform::FileExists(QStringLiteral("C:\\Quendel\\chei de control.txt")));
  EXPECT_TRUE(QDir(pdfDosar).entryList(QDir::Files).isEmpty());
  // Nor does typing.
  w.Stat->SelecteazaCelula(3, 1);
  QTest::keyClick(w.Stat, Qt::Key_Return);
  EXPECT_FALSE(w.Editor->isVisible());
  EXPECT_FALSE(w.Editor2->isVisible());
}

}  // namespace
}  // namespace month::stat_de_plata_test

namespace month::stat_de_plata_test {
namespace {

// A variable of the packed-pair type (or of a type the window cannot edit)
// that keeps what is stored into it.
class TPereche : public calculation::TVariabila {
 public:
  int64_t valoare = 32000LL * 100000 + 12000;
  int32_t tip = 3;
  int64_t GetValoare(calculation::TContextBaza*) override { return valoare; }
  bool GetVarAcceptaModificari(calculation::TContextBaza*) override { return true; }
  void VarModifica(int32_t, int32_t nou, calculation::TContextBaza*) override { valoare = nou; }
  int32_t GetTipVariabila(calculation::TContextBaza*) override { return tip; }
};

TEST_F(StatDemo, EnterOnAPackedPairStoresZeroAndAnUnknownTypeIsRefused) {
  test::Stderr err;
  TStatDePlata w;
  w.show();
  calculation::TColoanaVirtuala& c = stat->LiniaDeCalcul.Coloana(5);
  calculation::TVariabila* original = c.GetVariabila();
  TPereche p;
  c.SetVariabila(&p);
  w.Document().EvalueazaRandul(w.Stat->Model(), 1);
  EXPECT_EQ(w.Stat->Cells(7, 1), QStringLiteral("320,00 + 120,00"));
  w.Stat->setFocus();
  w.Stat->SelecteazaCelula(7, 1);
  QTest::keyClick(w.Stat, Qt::Key_Return);
  EXPECT_EQ(p.valoare, 0);
  EXPECT_FALSE(w.Editor->isVisible());
  EXPECT_FALSE(w.Editor2->isVisible());
  EXPECT_EQ(w.Stat->Cells(7, 1), QStringLiteral("0,00 + 0,00"));
  // The TOTAL row follows the refreshed row.
  int64_t suma = 0;
  for (int r = 1; r < w.Stat->RowCount() - 1; ++r) suma += ValoareDeTotalizat(w.Stat->Cells(7, r));
  EXPECT_EQ(w.Stat->Cells(7, w.Stat->RowCount() - 1), platform::FromAnsi(calculation::ValoareInText(0, suma)));
  p.tip = 5;
  p.valoare = 9;
  QTest::keyClick(w.Stat, Qt::Key_Return);
  EXPECT_EQ(p.valoare, 9);
  EXPECT_EQ(err.Linii(), QStringList{QStringLiteral("MSG|Quendel|Nu pot edita (deocamdata) variabile de tipul 5")});
  c.SetVariabila(original);
}

}  // namespace
}  // namespace month::stat_de_plata_test

namespace month::stat_de_plata_test {
namespace {

void ScrieDebug(const QString* valoare) {
  platform::TRegistry r(foundation::CheiaRadacina());
  if (!valoare) return;
  r.OpenKey(QStringLiteral("\\software\\Morvane\\Home Debug"), true);
  r.WriteString(QStringLiteral("Debug"), *valoare);
}

TEST(ModDezvoltator, OnlyYesExactlyTurnsItOn) {
  struct Caz {
    const char* valoare;  // nullptr: no key
    bool pornit;
  };
  for (const Caz& c : {Caz{nullptr, false}, Caz{"Yes", true}, Caz{"yes", false}, Caz{"YES", false}, Caz{"Yes ", false},
                       Caz{"", false}}) {
    testsupport::TempRoot root;
    const QString v = c.valoare ? QString::fromLatin1(c.valoare) : QString();
    ScrieDebug(c.valoare ? &v : nullptr);
    EXPECT_EQ(CitesteModDezvoltator(), c.pornit) << (c.valoare ? c.valoare : "<none>");
  }
}

TEST_F(StatDemo, InDeveloperModeThePrintGridIsShown) {
  const QString da = QStringLiteral("Yes");
  ScrieDebug(&da);
  test::Stderr err;
  TStatDePlata w;
  w.show();
  ASSERT_TRUE(w.ModDezvoltator());
  QTest::mouseClick(w.SpeedButton3, Qt::LeftButton);
  ASSERT_NE(w.GrilaListare, nullptr);
  EXPECT_TRUE(w.GrilaListare->isVisible());
  EXPECT_EQ(w.GrilaListare->RowCount(), static_cast<int>(w.Pregatire().Grila.size()));
  EXPECT_EQ(w.GrilaListare->Cells(1, w.GrilaListare->RowCount() - 1), QStringLiteral("TOTAL GENERAL"));
}

TEST_F(StatDemo, TheSelectionIndicatorFollowsTheCell) {
  TStatDePlata w;
  w.show();
  int editabila = -1, fixa = -1;
  for (int c = 2; c < w.Stat->ColCount(); ++c) {
    if (editabila < 0 && w.Document().AcceptaModificari(c, 1)) editabila = c;
    if (fixa < 0 && !w.Document().AcceptaModificari(c, 1)) fixa = c;
  }
  ASSERT_GE(editabila, 0);
  ASSERT_GE(fixa, 0);
  w.Stat->SelecteazaCelula(editabila, 1);
  EXPECT_TRUE(w.SpeedButton2->isEnabled());
  w.Stat->SelecteazaCelula(fixa, 1);
  EXPECT_FALSE(w.SpeedButton2->isEnabled());
  w.Stat->SelecteazaCelula(editabila, 1);
  w.Stat->SelecteazaCelula(editabila, w.Stat->RowCount() - 1);  // the TOTAL row
  EXPECT_FALSE(w.SpeedButton2->isEnabled());
}

TEST_F(StatDemo, WithoutEmployeesTheTotalRowStandsAndMpaStaysAsItWas) {
  {
    platform::TRegistry r(foundation::CheiaRadacina());
    r.OpenKey(QStringLiteral("\\Software\\Morvane\\Quendel\\Statistica"), true);
    r.WriteInteger(QStringLiteral("MPA"), 777);
  }
  stat->SetListaAngajati(std::make_unique<data::TListaAngajati>());
  test::Stderr err;
  TStatDePlata w;
  ASSERT_EQ(w.Stat->RowCount(), 2);
  EXPECT_EQ(w.Stat->Cells(0, 1), QString());
  EXPECT_EQ(w.Stat->Cells(1, 1), QStringLiteral("TOTAL"));
  EXPECT_EQ(w.Stat->Cells(2, 1), QStringLiteral("0"));
  platform::TRegistry r(foundation::CheiaRadacina());
  r.OpenKey(QStringLiteral("\\Software\\Morvane\\Quendel\\Statistica"), false);
  EXPECT_EQ(r.ReadInteger(QStringLiteral("MPA")), 777);
  // Printing a statement without employees stops in the preparation: nothing
  // is printed and no totals are saved.
  QTest::mouseClick(w.SpeedButton3, Qt::LeftButton);
  EXPECT_FALSE(platform::FileExists(QStringLiteral("C:\\Scoala\\archkey.key")));
  EXPECT_TRUE(QDir(pdfDosar).entryList(QDir::Files).isEmpty());
  EXPECT_EQ(err.Linii().filter(QStringLiteral("MSG|")).size(), 1);
}

}  // namespace
}  // namespace month::stat_de_plata_test

namespace month::stat_de_plata_test {
namespace {

TEST_F(StatDemo, TheMonthWindowHidesWhileTheStatementIsOpenAndShowsAgainAfter) {
  QWidget luna;
  luna.show();
  QPointer<TStatDePlata> w = DeschideStatulDePlata(&luna);
  ASSERT_TRUE(w);
  EXPECT_TRUE(luna.isHidden());
  EXPECT_TRUE(w->isVisible());
  // A switch opens the statement that is now current and leaves the month
  // window to the switch.
  QWidget lunaNoua;
  QPointer<TStatDePlata> nou = w->Inlocuieste(&lunaNoua);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(w);  // freed when closed
  ASSERT_TRUE(nou);
  EXPECT_TRUE(luna.isHidden());
  EXPECT_EQ(nou->FereastraLunii, &lunaNoua);
  nou->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(nou);
  EXPECT_TRUE(lunaNoua.isVisible());
}

}  // namespace
}  // namespace month::stat_de_plata_test

namespace month::stat_de_plata_test {
namespace {

TEST_F(StatDemo, AColumnWithoutAHeaderStopsThePrintCommand) {
  test::Stderr err;
  TStatDePlata w;
  w.Stat->SetCells(5, 0, QString());
  QTest::mouseClick(w.SpeedButton3, Qt::LeftButton);
  EXPECT_EQ(err.Linii(), QStringList{QStringLiteral(
                             "MSG|Error|Ups! Coloana 5 nu are nume!\\n\\rAceasta coloana ar putea fi un spor sau o "
                             "retinere configurata de dumneavoastra...")});
  EXPECT_FALSE(platform::FileExists(QStringLiteral("C:\\Scoala\\archkey.key")));
  EXPECT_TRUE(QDir(pdfDosar).entryList(QDir::Files).isEmpty());
}

}  // namespace
}  // namespace month::stat_de_plata_test

namespace month::stat_de_plata_test {
namespace {

TEST_F(StatDemo, TheSwitchFrameHandsItsChangeToTheMonthlyCycle) {
  TStatDePlata w;
  ASSERT_NE(w.findChild<shell::TQuickChangeSDP*>(QStringLiteral("QuickChangeSDP1")), nullptr);
  int schimbari = 0;
  w.LaSchimbareaUnitatii = [&](TStatDePlata& f) {
    EXPECT_EQ(&f, &w);
    ++schimbari;
  };
  w.QuickChangeSDP1->OnChange();
  EXPECT_EQ(schimbari, 1);
  // "Luna curenta" had nothing to offer and is not shown.
  w.show();
  EXPECT_TRUE(w.QuickChangeSDP1->SpeedButton1->isVisible());
  EXPECT_FALSE(w.QuickChangeSDP1->SpeedButton2->isVisible());
}

}  // namespace
}  // namespace month::stat_de_plata_test

namespace month::stat_de_plata_test {
namespace {

// The grid as a person at the screen uses it: typing over a cell, double
// clicks, the fixed number and name columns, the marked editable cells.
struct StatLaEcran : StatDemo {
  std::unique_ptr<TStatDePlata> w;
  void SetUp() override {
    StatDemo::SetUp();
    w = std::make_unique<TStatDePlata>();
    w->resize(900, 600);
    w->show();
    QApplication::setActiveWindow(w.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    w->Stat->setFocus();
  }
  void TearDown() override {
    w.reset();
    StatDemo::TearDown();
  }
  // Keys go where the focus is, as the keyboard sends them.
  void Tasteaza(const QString& text) {
    for (QChar c : text) {
      QWidget* f = QApplication::focusWidget();
      ASSERT_NE(f, nullptr);
      QTest::keyClick(f, c.toLatin1());
    }
  }
  void Tasta(Qt::Key k) {
    QWidget* f = QApplication::focusWidget();
    ASSERT_NE(f, nullptr);
    QTest::keyClick(f, k);
  }
  // A double click as a display sends it: press, release, press, double click, release.
  void DubluClic(QWidget* vp, QPoint p) {
    QTest::mouseClick(vp, Qt::LeftButton, {}, p);
    QTest::mousePress(vp, Qt::LeftButton, {}, p);
    QMouseEvent dublu(QEvent::MouseButtonDblClick, p, vp->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(vp, &dublu);
    QTest::mouseRelease(vp, Qt::LeftButton, {}, p);
  }
  std::vector<int64_t> Coloana(int coloana) {
    std::vector<int64_t> r;
    for (int i = 0; i < w->Document().NumarAngajati(); ++i) r.push_back(ValoareProaspata(coloana, i));
    return r;
  }
  // A pixel of a cell near its lower left corner, away from its text and lines.
  QColor Fond(const QImage& img, int col, int row) {
    const QRect r = w->Stat->CellRect(col, row);
    return img.pixelColor(w->Stat->viewport()->mapTo(w->Stat, QPoint(r.left() + 4, r.bottom() - 4)));
  }
};

TEST_F(StatLaEcran, TypingOverASelectedCellEditsThatCellOfThatEmployee) {
  const int c0 = ColoanaEditabila(*w, 17000, 0), c2 = ColoanaEditabila(*w, 9250, 2);
  ASSERT_GE(c0, 0);
  ASSERT_GE(c2, 0);
  struct Caz {
    int coloana;
    const char* tastat;
    int64_t stocat;
  };
  const Caz cazuri[] = {{c0, "1500", 1500}, {c0, "7", 7}, {c2, "7.5", 750}, {c2, "12", 1200}};
  for (int rand : {2, 5}) {
    for (const auto& c : cazuri) {
      const int col = c.coloana + 2;
      std::vector<int64_t> asteptat = Coloana(c.coloana);
      asteptat[static_cast<size_t>(rand - 1)] = c.stocat;
      w->Stat->SelecteazaCelula(col, rand);
      Tasteaza(QString::fromLatin1(c.tastat).left(1));
      // The first key opened the editor over that cell, holding that key alone.
      QLineEdit* ed = c.coloana == c2 ? static_cast<QLineEdit*>(w->Editor2) : static_cast<QLineEdit*>(w->Editor);
      ASSERT_TRUE(ed->isVisible()) << c.tastat;
      EXPECT_EQ(ed->property("Tag").toInt(), col + rand * 1000);
      EXPECT_EQ(ed->text(), QString::fromLatin1(c.tastat).left(1));
      Tasteaza(QString::fromLatin1(c.tastat).mid(1));
      Tasta(Qt::Key_Return);
      EXPECT_FALSE(ed->isVisible());
      EXPECT_EQ(w->Stat->Col(), col);
      EXPECT_EQ(w->Stat->Row(), rand);
      EXPECT_EQ(Coloana(c.coloana), asteptat) << c.tastat << " on row " << rand;
      EXPECT_EQ(w->Stat->Cells(col, rand), TextCelula(c.coloana == c2 ? 2 : 0, c.stocat));
    }
  }
}

TEST_F(StatLaEcran, TypingOverACellThatTakesNoValueMovesNothingAndChangesNothing) {
  int fix = -1;
  for (int c = 2; c < w->Stat->ColCount() && fix < 0; ++c)
    if (!w->Document().AcceptaModificari(c, 3) && !w->Stat->Cells(c, 3).isEmpty()) fix = c;
  ASSERT_GE(fix, 0);
  const int n = w->Document().NumarAngajati();
  for (const auto& [col, row] : std::vector<std::pair<int, int>>{{fix, 3}, {1, 3}, {0, 3}, {fix, n + 1}}) {
    std::vector<QString> inainte;
    for (int r = 0; r < w->Stat->RowCount(); ++r) inainte.push_back(w->Stat->Cells(col, r));
    w->Stat->SelecteazaCelula(col, row);
    // Digits and letters that begin other rows' texts: no search moves the cell.
    Tasteaza(QStringLiteral("1A5"));
    EXPECT_FALSE(w->Editor->isVisible());
    EXPECT_FALSE(w->Editor2->isVisible());
    EXPECT_EQ(w->Stat->Col(), col);
    EXPECT_EQ(w->Stat->Row(), row);
    for (int r = 0; r < w->Stat->RowCount(); ++r) EXPECT_EQ(w->Stat->Cells(col, r), inainte[static_cast<size_t>(r)]);
  }
}

TEST_F(StatLaEcran, ADoubleClickOpensTheEditorOfThatCell) {
  const int c0 = ColoanaEditabila(*w, 17000, 0);
  ASSERT_GE(c0, 0);
  const int col = c0 + 2, rand = 4;
  w->Stat->scrollTo(w->Stat->Model().index(rand, col));
  DubluClic(w->Stat->viewport(), w->Stat->CellRect(col, rand).center());
  ASSERT_TRUE(w->Editor->isVisible());
  EXPECT_EQ(w->Editor->property("Tag").toInt(), col + rand * 1000);
  EXPECT_EQ(w->Editor->IntValue(), ValoareProaspata(c0, rand - 1));
  Tasta(Qt::Key_Escape);
  EXPECT_FALSE(w->Editor->isVisible());
  // A name is no value: a double click on it selects it and opens nothing.
  QTableView* fixe = w->Stat->VedereFixa();
  ASSERT_NE(fixe, nullptr);
  DubluClic(fixe->viewport(), fixe->visualRect(fixe->model()->index(rand, 1)).center());
  EXPECT_EQ(w->Stat->Col(), 1);
  EXPECT_EQ(w->Stat->Row(), rand);
  EXPECT_FALSE(w->Editor->isVisible());
  EXPECT_FALSE(w->Editor2->isVisible());
}

TEST_F(StatLaEcran, NumberAndNameStayInSightWhenTheGridScrollsSideways) {
  QTableView* fixe = w->Stat->VedereFixa();
  ASSERT_NE(fixe, nullptr);
  // Fewer rows than the statement holds, so that it scrolls both ways.
  w->resize(900, 330);
  QScrollBar* h = w->Stat->horizontalScrollBar();
  ASSERT_TRUE(QTest::qWaitFor([&] { return w->Stat->verticalScrollBar()->maximum() >= 3; }, 5000));
  ASSERT_GT(h->maximum(), 0) << "the demo statement is wider than the window";
  h->setValue(h->maximum());
  w->Stat->verticalScrollBar()->setValue(3);
  EXPECT_TRUE(fixe->isVisible());
  EXPECT_EQ(fixe->geometry().topLeft(), w->Stat->viewport()->geometry().topLeft());
  EXPECT_EQ(fixe->width(), w->Stat->ColWidth(0) + w->Stat->ColWidth(1));
  EXPECT_EQ(fixe->height(), w->Stat->viewport()->height());
  // The fixed view follows once it has laid its rows out.
  EXPECT_TRUE(QTest::qWaitFor([&] { return fixe->verticalScrollBar()->value() == 3; }, 5000));
  EXPECT_EQ(fixe->rowHeight(0), w->Stat->RowHeight(0));
  // Row by row the fixed view shows the row the grid shows beside it.
  for (int y : {5, w->Stat->viewport()->height() / 2}) {
    const QModelIndex stanga = fixe->indexAt(QPoint(w->Stat->ColWidth(0) + 5, y));
    const QModelIndex dreapta = w->Stat->indexAt(QPoint(w->Stat->viewport()->width() - 5, y));
    ASSERT_TRUE(stanga.isValid());
    EXPECT_EQ(stanga.column(), 1);
    EXPECT_EQ(stanga.row(), dreapta.row());
  }
  const QImage img = w->Stat->grab().toImage();
  const QModelIndex nume = fixe->model()->index(5, 1);
  const QRect r = fixe->visualRect(nume);
  EXPECT_EQ(img.pixelColor(fixe->mapTo(w->Stat, fixe->viewport()->mapTo(fixe, QPoint(r.left() + 4, r.bottom() - 2)))),
            w->palette().color(QPalette::ToolTipBase));
  // A cell chosen left of the sight comes out right of the fixed columns,
  // by the keys as well.
  w->Stat->SelecteazaCelula(3, 5);
  EXPECT_GE(w->Stat->CellRect(3, 5).left(), w->Stat->LatimeFixa());
  Tasta(Qt::Key_Left);
  EXPECT_EQ(w->Stat->Col(), 2);
  EXPECT_GE(w->Stat->CellRect(2, 5).left(), w->Stat->LatimeFixa());
  // The editor opens in sight too, after the grid was scrolled away from its cell.
  const int c0 = ColoanaEditabila(*w, 17000, 0);
  ASSERT_GE(c0, 0);
  w->Stat->SelecteazaCelula(c0 + 2, 5);
  h->setValue(h->maximum());
  Tasteaza(QStringLiteral("9"));
  ASSERT_TRUE(w->Editor->isVisible());
  EXPECT_GE(w->Editor->x(), w->Stat->LatimeFixa());
  Tasta(Qt::Key_Escape);
}

// A statement longer than the window keeps its column titles in sight: at
// the bottom of the list the top of the grid shows the titles of the
// columns below them, in the titles' colours, over the number and the name
// too.
TEST_F(StatLaEcran, TitlesStayInSightWhenTheGridScrollsDown) {
  w->resize(900, 330);
  QScrollBar* v = w->Stat->verticalScrollBar();
  ASSERT_TRUE(QTest::qWaitFor([&] { return v->maximum() > w->Stat->RowHeight(0); }, 5000));
  w->Stat->horizontalScrollBar()->setValue(w->Stat->horizontalScrollBar()->maximum() / 2);
  v->setValue(v->maximum());
  QTableView* sus = w->Stat->VedereSus();
  QTableView* colt = w->Stat->VedereColt();
  ASSERT_NE(sus, nullptr);
  ASSERT_NE(colt, nullptr);
  EXPECT_EQ(sus->height(), w->Stat->RowHeight(0));
  const int x = w->Stat->viewport()->width() - 20;
  const QModelIndex titlu = sus->indexAt(QPoint(x, w->Stat->RowHeight(0) - 4));
  EXPECT_EQ(titlu.row(), 0);
  EXPECT_EQ(titlu.column(), w->Stat->indexAt(QPoint(x, w->Stat->viewport()->height() / 2)).column());
  EXPECT_EQ(colt->indexAt(QPoint(w->Stat->ColWidth(0) + 5, 5)), w->Stat->Model().index(0, 1));
  const QImage img = w->Stat->grab().toImage();
  const QColor fond = img.pixelColor(w->Stat->viewport()->mapTo(w->Stat, QPoint(x, w->Stat->RowHeight(0) - 4)));
  EXPECT_TRUE(fond == w->palette().color(QPalette::ToolTipBase) || fond == printing::CuloareEditabila())
      << fond.name().toStdString();
  Grab(*w, QStringLiteral("stat_de_plata_jos.png"));
}

TEST_F(StatLaEcran, EditableCellsAndTheirHeadersAreTinted) {
  w->resize(1500, 800);
  const int n = w->Document().NumarAngajati();
  int editabila = -1, fixa = -1;
  for (int c = 2; c < w->Stat->ColCount(); ++c) {
    bool oricare = false;
    for (int r = 1; r <= n; ++r) oricare = oricare || w->Document().AcceptaModificari(c, r);
    if (editabila < 0 && w->Document().AcceptaModificari(c, 1)) editabila = c;
    if (fixa < 0 && !oricare) fixa = c;
  }
  ASSERT_GE(editabila, 0);
  ASSERT_GE(fixa, 0);
  w->Stat->SelecteazaCelula(1, n);
  const QPalette pal = w->palette();
  for (int c : {editabila, fixa}) {
    w->Stat->scrollTo(w->Stat->Model().index(1, c));
    const QImage img = w->Stat->grab().toImage();
    const bool e = c == editabila;
    EXPECT_EQ(Fond(img, c, 1), e ? printing::CuloareEditabila() : pal.color(QPalette::Base)) << c;
    EXPECT_EQ(Fond(img, c, 0), e ? printing::CuloareEditabila() : pal.color(QPalette::ToolTipBase)) << c;
    // The TOTAL row is no employee's and takes nothing.
    w->Stat->scrollTo(w->Stat->Model().index(n + 1, c));
    EXPECT_EQ(Fond(w->Stat->grab().toImage(), c, n + 1), pal.color(QPalette::ToolTipBase)) << c;
  }
  Grab(*w, QStringLiteral("stat_de_plata_editabile.png"));
}

TEST_F(StatLaEcran, EveryHeaderFitsItsColumn) {
  const QFontMetrics fm = w->Stat->fontMetrics();
  EXPECT_EQ(w->Stat->Cells(1, 0), QStringLiteral("Numele si prenumele"));
  for (int c = 0; c < w->Stat->ColCount(); ++c)
    for (const QString& linie : w->Stat->Cells(c, 0).split(QLatin1Char('|')))
      EXPECT_LE(fm.horizontalAdvance(linie) + 4, w->Stat->ColWidth(c)) << linie.toStdString();
  EXPECT_EQ(w->Stat->VedereFixa()->columnWidth(1), w->Stat->ColWidth(1));
}

TEST_F(StatLaEcran, EveryColumnShowsOneFormat) {
  const int n = w->Document().NumarAngajati();
  int ore = -1;
  for (int i = 0; i < w->Document().NumarColoane(); ++i)
    if (w->Document().Variabila(i)->GetSpecialID() == 9200) ore = i + 2;
  ASSERT_GE(ore, 0) << "the demo shows the hours";
  for (int c = 2; c < w->Stat->ColCount(); ++c) {
    int sutimi = 0, intregi = 0;
    for (int r = 1; r <= n; ++r) {
      const QString& t = w->Stat->Cells(c, r);
      if (!t.contains(QLatin1Char('+'))) ++(t.contains(QLatin1Char(',')) ? sutimi : intregi);
    }
    EXPECT_TRUE(sutimi == 0 || intregi == 0) << w->Stat->Cells(c, 0).toStdString();
    if (c == ore) {
      EXPECT_EQ(sutimi, n);
    }
  }
}

TEST_F(StatLaEcran, ADayCountOutsideTheMonthIsRefusedWithItsReasonAndTheOldValueStays) {
  const int zile = ColoanaEditabila(*w, 1100, 0);
  ASSERT_GE(zile, 0);
  const int col = zile + 2, rand = 3;
  const int lucratoare = stat->DateLunaCurenta().ZileLucratoare();
  // The medical leave of the row's employee, in days.
  auto concediu = [&] {
    const data::TConcediiMedicaleItem* cm = stat->DateLunaCurenta().ConcediiMedicaleLunii->Cauta(
        stat->ListaAngajati().GetAngajat(rand - 1)->Inregistrare()->GetNume1());
    return cm ? cm->NumarZile() : 0;
  };
  struct Caz {
    QString tastat;
    bool primit;
  };
  const Caz cazuri[] = {{QStringLiteral("99"), false},
                        {QString::number(lucratoare + 1), false},
                        {QStringLiteral("10"), true},
                        {QString::number(lucratoare), true}};
  for (const auto& c : cazuri) {
    test::Stderr err;
    const int32_t cm = concediu();
    const int64_t inainte = ValoareProaspata(zile, rand - 1);
    const QString text = w->Stat->Cells(col, rand);
    w->Stat->SelecteazaCelula(col, rand);
    Tasteaza(c.tastat);
    Tasta(Qt::Key_Return);
    const QStringList linii = err.Linii();
    if (c.primit) {
      // Days worked that leave no room for the employee's medical leave cut
      // it, and say by how much.
      const int32_t tastat = c.tastat.toInt();
      if (tastat + cm > lucratoare) {
        ASSERT_EQ(linii.size(), 1) << linii.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(
            linii[0].contains(QStringLiteral("a fost redus de la %1 la %2 zile").arg(cm).arg(lucratoare - tastat)))
            << linii[0].toStdString();
        EXPECT_EQ(concediu(), lucratoare - tastat);
      } else {
        EXPECT_TRUE(linii.isEmpty()) << linii.join(QLatin1Char('\n')).toStdString();
      }
      EXPECT_EQ(ValoareProaspata(zile, rand - 1), c.tastat.toLongLong());
      continue;
    }
    EXPECT_EQ(ValoareProaspata(zile, rand - 1), inainte) << c.tastat.toStdString();
    EXPECT_EQ(w->Stat->Cells(col, rand), text);
    ASSERT_EQ(linii.size(), 1) << linii.join(QLatin1Char('\n')).toStdString();
    const QString asteptat = QStringLiteral(
                                 "MSG|Quendel|Valoarea %1 nu poate fi introdusă în coloana \"%2\": sunt permise "
                                 "numai valori între 0 şi %3 (luna are %3 zile lucrătoare). A rămas valoarea "
                                 "anterioară, %4.")
                                 .arg(c.tastat)
                                 .arg(platform::FromAnsi(stat->LiniaDeCalcul.Coloana(zile).NumeColoana))
                                 .arg(lucratoare)
                                 .arg(text);
    EXPECT_EQ(linii[0].toStdString(), asteptat.toStdString());
  }
}

// Every column of days says why it refuses a count beyond the month, where it
// was typed, and keeps the old value: days worked, medical leave, its days
// from the salary fund and the child-care days (99 used to become the
// month's days without a word).
TEST_F(StatLaEcran, EveryDayColumnRefusesACountBeyondTheMonthWithItsReason) {
  const int lucratoare = stat->DateLunaCurenta().ZileLucratoare();
  struct Coloana {
    int32_t id;
    const char* variabila;
  } coloane[] = {
      {1090, "TimpLucrat"}, {1100, "ConcediiMedicale"}, {1103, "ZileCMFondSalarii"}, {1115, "ZileConcediuMaternitate"}};
  for (const Coloana& k : coloane) {
    // The column, and a row that takes a typed value in it.
    int coloana = -1, rand = -1;
    for (int i = 0; i < w->Document().NumarColoane() && coloana < 0; ++i) {
      calculation::TVariabila* v = w->Document().Variabila(i);
      if (v != stat->Catalog[k.variabila]) continue;
      for (int r = 0; r < stat->ListaAngajati().NumarAngajati(); ++r) {
        calculation::TContext& X = w->Document().Context(r);
        if (v->GetVarAcceptaModificari(&X) && v->GetTipVariabila(&X) == 0) {
          coloana = i;
          rand = r + 1;
          break;
        }
      }
    }
    ASSERT_GE(coloana, 0) << k.variabila << ": no editable column " << k.id;
    const int col = coloana + 2;
    // Room for a day of every kind: no days worked, so that the whole month
    // is what the column may take.
    stat->DateLunaCurenta().TimpLucrat->SetValoare(
        stat->ListaAngajati().GetAngajat(rand - 1)->Inregistrare()->GetNume1(), 0);
    for (const QString& tastat : {QStringLiteral("99"), QString::number(lucratoare + 1)}) {
      test::Stderr err;
      const int64_t inainte = ValoareProaspata(coloana, rand - 1);
      const QString text = w->Stat->Cells(col, rand);
      w->Stat->SelecteazaCelula(col, rand);
      Tasteaza(tastat);
      Tasta(Qt::Key_Return);
      EXPECT_EQ(ValoareProaspata(coloana, rand - 1), inainte) << k.variabila << " " << tastat.toStdString();
      EXPECT_EQ(w->Stat->Cells(col, rand), text) << k.variabila;
      const QStringList linii = err.Linii();
      ASSERT_EQ(linii.size(), 1) << k.variabila << ": " << linii.join(QLatin1Char('\n')).toStdString();
      EXPECT_TRUE(linii[0].contains(QStringLiteral("Valoarea %1 nu poate fi introdusă în coloana").arg(tastat)))
          << linii[0].toStdString();
      EXPECT_TRUE(linii[0].contains(QStringLiteral("între 0 şi %1 (luna are %1 zile lucrătoare)").arg(lucratoare)))
          << linii[0].toStdString();
    }
  }
}

}  // namespace
}  // namespace month::stat_de_plata_test
