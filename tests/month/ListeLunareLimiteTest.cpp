// Extremes typed into every list of the current month's page "Informatii stat
// de salarii", through the list's own grid window opened from the page (the
// page's own list of lists, so that a list added later is covered without a
// new row here): -1, 0, the list's limit and one step past it, 99, 150000 and
// the largest 32-bit value, typed over an employee's value as a user types it
// and the row left. Each is either refused or corrected where it was typed,
// with a message naming the list, or taken as the cell took it; then the three
// files are saved and read again, the value reads back as the cell showed it
// and the statement evaluates.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "calculation/EvaluareStat.h"
#include "calculation/ImageColection.h"
#include "data/ListeLunare.h"
#include "data/LunaCurenta.h"
#include "employees/Ferestre.h"
#include "employees/ListaAngajatiForm.h"
#include "employees/OreListe.h"
#include "month/ListeleLunii.h"
#include "platform/MessageSink.h"
#include "tests/month/StatTestSupport.h"
#include "tests/support/TestSupport.h"

namespace month {
namespace {

const data::AnsiString kScoala = "C:\\Scoala\\";

calculation::TImageColection& RepornesteListele() {
  calculation::ElibereazaStatele();
  calculation::TImageColection& s = calculation::CreeazaStatDePlata(kScoala);
  calculation::SetStatCurent(&s);
  return s;
}

struct ListeLaLimite : ::testing::Test {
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

// What happened in the grid window to one typed value.
struct Tastare {
  QString luat;    // the cell's text as the editor took the keys
  QString afisat;  // the cell's text once the row was left
  bool gasit = false;
};

void Tasteaza(employees::TListaAngajatiForm* f, const QString& nume, const QString& text, Tastare& t) {
  int rand = -1;
  for (int r = 1; r < f->Celule()->RowCount(); ++r)
    if (f->Celule()->Cells(0, r) == nume) rand = r;
  if (rand < 0) return;
  t.gasit = true;
  QTableView* g = f->StringGrid1;
  const QModelIndex i = g->model()->index(rand - 1, 2);
  g->setFocus();
  QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(i).center());
  // The cell's editor, as the edit key opens it.
  QTest::keyClick(g, Qt::Key_F2);
  QLineEdit* e = g->viewport()->findChild<QLineEdit*>();
  ASSERT_NE(e, nullptr);
  e->selectAll();
  QTest::keyClicks(e, text);
  t.luat = f->Celule()->Cells(2, rand).trimmed();
  // The row is left for the employee's name: the row is checked there.
  QTest::keyClick(e, Qt::Key_Return);
  QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(rand - 1, 0)).center());
  t.afisat = f->Celule()->Cells(2, rand).trimmed();
  QTest::mouseClick(f->BitBtn3, Qt::LeftButton);
}

TEST_F(ListeLaLimite, EveryMonthListRefusesWhereTypedOrReadsBackAndTheSchoolOpensAgain) {
  const QString cale = platform::FromAnsi(kScoala);
  const char* const fisiere[] = {"salar.bin", "lista angajati.bin", "luna curenta.bin"};
  QByteArray originale[3];
  for (int i = 0; i < 3; ++i) originale[i] = root.ReadFile(cale + fisiere[i]);
  ASSERT_GE(ListeleLunii().size(), 8u);
  // Every message of the test is kept (none may wait for an answer).
  QStringList mesaje;
  platform::QuestionHandler vechi = platform::SetQuestionHandler([&](const platform::Question& q) {
    mesaje << q.Lines.join(QLatin1Char('\n'));
    return 1;
  });
  struct Restabileste {
    platform::QuestionHandler& h;
    ~Restabileste() { platform::SetQuestionHandler(std::move(h)); }
  } restabileste{vechi};
  int refuzate = 0, primite = 0;
  for (size_t li = 0; li < ListeleLunii().size(); ++li) {
    const TListaLunii& l = ListeleLunii()[li];
    for (int k = 0; k < 7; ++k) {
      SCOPED_TRACE(l.Titlu.toStdString() + " #" + std::to_string(k));
      for (int i = 0; i < 3; ++i) root.WriteFile(cale + fisiere[i], originale[i]);
      RepornesteListele();
      data::TBasicList* lista = l.Lista(calculation::DateLunaCurenta());
      ASSERT_NE(lista, nullptr);
      lista->Sincronizeaza();
      if (lista->Numar() == 0) {
        // A list that starts empty gets the first employee it offers.
        const std::vector<data::TAngajatEligibil> eligibili = lista->AngajatiEligibili();
        ASSERT_FALSE(eligibili.empty());
        lista->Adauga(eligibili.front().Nume, lista->ValoareImplicita());
      }
      const QString nume = platform::FromAnsi(lista->Nume(0));
      const std::optional<std::pair<int32_t, int32_t>> domeniu = lista->DomeniuTastare();
      ASSERT_TRUE(domeniu.has_value());
      const int32_t tip = lista->TipValoare;
      const QStringList texte = {QStringLiteral("-1"),
                                 QStringLiteral("0"),
                                 employees::TextValoareLista(tip, domeniu->second),
                                 employees::TextValoareLista(tip, int64_t(domeniu->second) + 1),
                                 QStringLiteral("99"),
                                 QStringLiteral("150000"),
                                 QStringLiteral("2147483647")};
      mesaje.clear();
      Tastare t;
      QTimer::singleShot(0, [&] {
        auto* f = qobject_cast<employees::TListaAngajatiForm*>(QApplication::activeModalWidget());
        ASSERT_NE(f, nullptr);
        QApplication::setActiveWindow(f);
        Tasteaza(f, nume, texte[k], t);
        if (f->isVisible()) f->reject();
      });
      TPaginaListelorLunii pagina;
      pagina.Editeaza(int(li));
      ASSERT_TRUE(t.gasit) << nume.toStdString();
      const std::optional<int32_t> afisat = employees::ValoareListaDinText(tip, t.afisat, nullptr);
      ASSERT_TRUE(afisat.has_value()) << t.afisat.toStdString();
      const bool refuzat = !mesaje.isEmpty();
      if (refuzat) {
        // Refused or corrected where it was typed, naming the list and what was typed.
        ASSERT_EQ(mesaje.size(), 1) << mesaje.join('\n').toStdString();
        // A text the list cannot read (hours) is said as such; a value past the range names the list.
        const QString& m = mesaje.front();
        EXPECT_TRUE(m.contains(QStringLiteral("\"%1\"").arg(l.Titlu)) || m.contains(QStringLiteral("nu este un număr")))
            << m.toStdString();
        EXPECT_TRUE(m.contains(t.luat)) << m.toStdString();
        ++refuzate;
      } else {
        // Taken as the cell took the keys.
        EXPECT_EQ(afisat, employees::ValoareListaDinText(tip, t.luat, nullptr)) << t.luat.toStdString();
        ++primite;
      }
      EXPECT_TRUE(domeniu->first <= *afisat && *afisat <= domeniu->second) << *afisat;
      // The list holds what the cell shows, and so does a new start after the save.
      EXPECT_EQ(lista->GetValoare(platform::ToAnsi(nume)), *afisat);
      ASSERT_NO_THROW(calculation::StatDePlataCurent().SalveazaFisierele(kScoala));
      calculation::TImageColection* s = nullptr;
      ASSERT_NO_THROW(s = &RepornesteListele());
      EXPECT_TRUE(s->FisiereDeteriorate.isEmpty()) << s->FisiereDeteriorate.join(',').toStdString();
      EXPECT_EQ(l.Lista(s->DateLunaCurenta())->GetValoare(platform::ToAnsi(nume)), *afisat);
      EXPECT_NO_THROW(calculation::EvalueazaStatul(*s, 0));
      EXPECT_EQ(mesaje.size(), refuzat ? 1 : 0) << mesaje.join('\n').toStdString();
    }
  }
  // Both outcomes occur: the table means something.
  EXPECT_GT(refuzate, 0);
  EXPECT_GT(primite, 0);
}

}  // namespace
}  // namespace month
