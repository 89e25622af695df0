// Typed numbers in the month's small windows and in the month's lists: every
// numeric field a window declares (the controls that mark themselves), on
// every page, refuses "12oo" and a value past its limit aloud, naming the
// field; and in each of the month's lists (the page's own list of lists, so a
// list added later is typed too) "12oo" is never read in part and a value
// past what the month holds is refused naming the list and the month's limit.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <functional>

#include "calculation/ImageColection.h"
#include "data/Configurare.h"
#include "data/ListeLunare.h"
#include "data/LunaCurenta.h"
#include "data/Salariul13.h"
#include "employees/Ferestre.h"
#include "employees/ListaAngajatiForm.h"
#include "employees/OreListe.h"
#include "foundation/controls/KYTEdit.h"
#include "foundation/controls/NumarTastat.h"
#include "month/FluturasiText.h"
#include "month/ListaNominala.h"
#include "month/ListeleLunii.h"
#include "month/Salariul13.h"
#include "platform/MessageSink.h"
#include "printing/SuperStringGrid.h"
#include "printing/TemplateDoc.h"
#include "tests/month/StatTestSupport.h"
#include "tests/support/CampuriNumericeWalk.h"
#include "tests/support/TestSupport.h"

namespace month {
namespace {

struct CampuriLuna : ::testing::Test {
  testsupport::TempRoot root;
  void SetUp() override {
    test::IncarcaScoala();
    employees::InregistreazaFerestrele();
  }
  void TearDown() override {
    data::InregistreazaEditorulListelor(nullptr);
    test::ElibereazaScoala();
  }
};

struct Fereastra {
  const char* nume;
  std::function<QWidget*()> fa;
  int campuri;  // the numeric fields the window has today
};

const Fereastra kFerestre[] = {
    {"TForm32 (payment date)", [] { return new printing::TForm32; }, 3},
    {"TForm13 (text slips per page)", [] { return new TForm13; }, 1},
    {"TQForm1 (pages to print)", [] { return new TQForm1; }, 2},
};

TEST_F(CampuriLuna, EveryNumericFieldOfTheMonthsSmallWindowsRefusesUnreadableAndPastLimitText) {
  for (const Fereastra& c : kFerestre) {
    SCOPED_TRACE(c.nume);
    std::unique_ptr<QWidget> w(c.fa());
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    QApplication::setActiveWindow(w.get());
    const testsupport::TPaginiUmblate u = testsupport::TasteazaPeToatePaginile(w.get());
    EXPECT_EQ(u.Campuri.size(), c.campuri) << u.Campuri.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(u.Greseli.isEmpty()) << u.Greseli.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(u.Nevizitate.isEmpty()) << u.Nevizitate.join(QLatin1Char('|')).toStdString();
  }
}

// The pages to print, put there by the program as no number: refused naming
// the field, nothing printed.
TEST_F(CampuriLuna, PagesThatAreNoNumberStopThePrintNamingTheField) {
  QStringList mesaje;
  platform::QuestionHandler vechi = platform::SetQuestionHandler([&](const platform::Question& q) {
    mesaje << q.Lines.join(QLatin1Char('\n'));
    return 1;
  });
  TQForm1 f;
  f.EditDeLa->setText(QStringLiteral("12oo"));
  EXPECT_TRUE(f.Tipareste().empty());
  EXPECT_FALSE(mesaje.join(QLatin1Char('\n')).contains(QStringLiteral("QRP-ul nu exista")));
  platform::SetQuestionHandler(std::move(vechi));
  bool numit = false;
  for (const QString& m : mesaje) numit = numit || m.contains(QStringLiteral("\"De la pagina\""));
  EXPECT_TRUE(numit) << mesaje.join(QLatin1Char('\n')).toStdString();
}

// Types into the cell of the list's first employee as the user does (F2, the
// text, Enter, the row left); the cell's text once the row was left.
QString TasteazaInLista(employees::TListaAngajatiForm* f, const QString& text) {
  QTableView* g = f->StringGrid1;
  const QModelIndex i = g->model()->index(0, 2);
  g->setFocus();
  QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(i).center());
  QTest::keyClick(g, Qt::Key_F2);
  QLineEdit* e = g->viewport()->findChild<QLineEdit*>();
  if (!e) return QStringLiteral("(no editor)");
  e->selectAll();
  QTest::keyClick(e, Qt::Key_Delete);
  QTest::keyClicks(e, text);
  QApplication::processEvents();
  QTest::keyClick(e, Qt::Key_Return);
  QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(0, 0)).center());
  QApplication::processEvents();
  return f->Celule()->Cells(2, 1).trimmed();
}

TEST_F(CampuriLuna, EveryMonthListRefusesUnreadableTextAndAValuePastTheMonthNamingIt) {
  ASSERT_GE(ListeleLunii().size(), 8u);
  QStringList mesaje;
  platform::QuestionHandler vechi = platform::SetQuestionHandler([&](const platform::Question& q) {
    mesaje << q.Lines.join(QLatin1Char('\n'));
    return 1;
  });
  struct Restabileste {
    platform::QuestionHandler& h;
    ~Restabileste() { platform::SetQuestionHandler(std::move(h)); }
  } restabileste{vechi};
  for (size_t li = 0; li < ListeleLunii().size(); ++li) {
    const TListaLunii& l = ListeleLunii()[li];
    SCOPED_TRACE(l.Titlu.toStdString());
    data::TBasicList* lista = l.Lista(calculation::DateLunaCurenta());
    ASSERT_NE(lista, nullptr);
    lista->Sincronizeaza();
    if (lista->Numar() == 0) {
      const std::vector<data::TAngajatEligibil> eligibili = lista->AngajatiEligibili();
      ASSERT_FALSE(eligibili.empty());
      lista->Adauga(eligibili.front().Nume, lista->ValoareImplicita());
    }
    const std::optional<std::pair<int32_t, int32_t>> domeniu = lista->DomeniuTastare();
    ASSERT_TRUE(domeniu.has_value());
    const int32_t tip = lista->TipValoare;
    const QString peste = employees::TextValoareLista(tip, int64_t(domeniu->second) + 1);
    const QString limita = employees::TextValoareLista(tip, domeniu->second);
    for (const QString& tastat : {QStringLiteral("12oo"), peste}) {
      SCOPED_TRACE(tastat.toStdString());
      mesaje.clear();
      QString dupa;
      QTimer::singleShot(0, [&] {
        auto* f = qobject_cast<employees::TListaAngajatiForm*>(QApplication::activeModalWidget());
        ASSERT_NE(f, nullptr);
        QApplication::setActiveWindow(f);
        dupa = TasteazaInLista(f, tastat);
        if (f->isVisible()) f->reject();
      });
      TPaginaListelorLunii pagina;
      pagina.Editeaza(int(li));
      // The value past the month is never taken; of "12oo" the cell keeps
      // at most what stood before the refused key, the user told at that key.
      EXPECT_NE(dupa, peste);
      EXPECT_FALSE(dupa.contains(QLatin1Char('o'))) << dupa.toStdString();
      ASSERT_FALSE(mesaje.isEmpty()) << "taken without a word: " << dupa.toStdString();
      const QString& m = mesaje.front();
      EXPECT_TRUE(m.contains(QStringLiteral("\"%1\"").arg(l.Titlu)) || m.contains(l.Titlu)) << m.toStdString();
      if (tastat == peste) {
        EXPECT_TRUE(m.contains(limita)) << m.toStdString();
      }
    }
  }
}

// The 13th salary's in-place editor, opened on every cell of a person's row
// that opens it (the grid says which: every month): "12oo" and a value past
// what the editor holds are refused aloud naming the month, and the month
// never takes the value past it.
TEST_F(CampuriLuna, TheThirteenthSalarysMonthCellsRefuseUnreadableAndPastLimitTextNamingTheMonth) {
  auto rand = std::make_unique<data::TInregistrare13>();
  rand->Nume = "Ana";
  rand->CNP = "1";
  rand->Functia = "Profesor";
  for (int m = 1; m <= 12; ++m) rand->SeteazaLuna(m, 1200);
  data::TInregistrare13* a =
      calculation::StatDePlataCurent().Configurare()->Stat13().GrupaCuCheia(2)->Add(std::move(rand));
  QStringList mesaje;
  testsupport::ScopedEnv fereastra("QUENDEL_HEADLESS", "0");
  platform::QuestionHandler vechi = platform::SetQuestionHandler([&](const platform::Question& q) {
    mesaje << q.Lines.join(QLatin1Char('\n'));
    return 1;
  });
  struct Restabileste {
    platform::QuestionHandler& h;
    ~Restabileste() { platform::SetQuestionHandler(std::move(h)); }
  } restabileste{vechi};
  TS13F w;
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  QApplication::setActiveWindow(&w);
  auto deschide = [&](int col) {
    w.Stat->setFocus();
    w.Stat->SelecteazaCelula(col, 1);
    QTest::keyClick(w.Stat, Qt::Key_Return);
    return w.Editor->isVisible();
  };
  int luni = 0;
  for (int col = 0; col < w.Stat->ColCount(); ++col) {
    if (!deschide(col)) continue;
    ++luni;
    const QString nume = foundation::NumeleCampului(w.Editor);
    SCOPED_TRACE(nume.toStdString());
    EXPECT_FALSE(nume.isEmpty());
    QTest::keyClick(w.Editor, Qt::Key_Escape);
    for (const QString& tastat : {QStringLiteral("12oo"), testsupport::DincoloDeLimita(w.Editor)}) {
      ASSERT_TRUE(deschide(col));
      mesaje.clear();
      w.Editor->selectAll();
      QTest::keyClicks(w.Editor, tastat);
      QTest::keyClick(w.Editor, Qt::Key_Return);
      QApplication::processEvents();
      bool numit = false;
      for (const QString& m : mesaje) numit = numit || m.contains(QLatin1Char('"') + nume + QLatin1Char('"'));
      EXPECT_TRUE(numit) << tastat.toStdString() << ": " << mesaje.join(QLatin1Char('|')).toStdString();
      EXPECT_NE(QString::number(a->Luna(col - 1)), tastat);
    }
    EXPECT_LE(a->Luna(col - 1), 9999999999LL);
  }
  EXPECT_EQ(luni, 12);
}

}  // namespace
}  // namespace month
