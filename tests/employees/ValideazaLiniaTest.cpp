#include <climits>

#include <QTableView>

#include "data/DateStat.h"
#include "data/LunaCurenta.h"
#include "data/StatementServices.h"
#include "employees/Ferestre.h"
#include "employees/ListaAngajatiForm.h"
#include "platform/MessageSink.h"
#include "tests/employees/Suport.h"

namespace employees {
namespace {

// The row check reads the typed value cell as a whole number (an emptied
// cell is 0; past 32 bits it is past every list's range and asked as the
// largest value, never cut), asks the list and writes back only an answer
// that differs. A text that is no number is not asked: it is refused aloud
// and the cell gets back what it held before it was typed over.
TEST(ValideazaLinia, ReadsTheValueAsksTheListAndWritesADifferentAnswer) {
  struct Caz {
    const char* celula;
    bool intrebat;
    int citit;
    int raspuns;
    const char* afisat;
  } cazuri[] = {
      {"12", true, 12, 12, "12"},
      {"  7       ", true, 7, 7, "  7       "},  // equal: the text stays
      {"30", true, 30, 22, "22"},
      {"", true, 0, 0, ""},
      {"abc", false, 0, 0, "9"},
      {"-", false, 0, 0, "9"},
      {"-5", true, -5, 0, "0"},
      {"-5", true, -5, -5, "-5"},
      {"2147483648", true, INT_MAX, 5, "5"},
      {"-99999999999", true, INT_MIN, 9, "9"},
  };
  for (const Caz& c : cazuri) {
    TListaAngajatiForm f;
    f.Celule()->SetRowCount(3);
    f.Celule()->SetCells(0, 2, "Popescu");
    f.Celule()->SetCells(1, 2, "Profesor");
    f.Celule()->SetCells(2, 2, "9");
    f.Celule()->setData(f.Celule()->index(1, 2), QString::fromUtf8(c.celula), Qt::EditRole);
    QString nume, functia;
    int citit = 0;
    f.LaValidare = [&](const QString& n, const QString& fn, int v) {
      nume = n;
      functia = fn;
      citit = v;
      return c.raspuns;
    };
    QStringList mesaje;
    platform::QuestionHandler vechi = platform::SetQuestionHandler([&](const platform::Question& q) {
      mesaje << q.Lines.join(QLatin1Char('\n'));
      return 1;
    });
    f.ValideazaLinia(2);
    platform::SetQuestionHandler(std::move(vechi));
    EXPECT_EQ(nume, c.intrebat ? "Popescu" : "") << c.celula;
    EXPECT_EQ(functia, c.intrebat ? "Profesor" : "") << c.celula;
    EXPECT_EQ(citit, c.citit) << c.celula;
    EXPECT_EQ(f.Celule()->Cells(2, 2), QString::fromUtf8(c.afisat)) << c.celula;
    if (c.intrebat) {
      EXPECT_TRUE(mesaje.isEmpty()) << c.celula;
    } else {
      ASSERT_EQ(mesaje.size(), 1) << c.celula;
      EXPECT_TRUE(mesaje[0].contains(QString::fromUtf8("„%1”").arg(c.celula))) << mesaje[0].toStdString();
      EXPECT_TRUE(mesaje[0].contains(QString::fromUtf8("A rămas valoarea anterioară, 9."))) << mesaje[0].toStdString();
    }
  }
  // Without the event nothing is checked.
  TListaAngajatiForm f;
  f.Celule()->SetRowCount(2);
  f.Celule()->SetCells(2, 1, "x");
  f.ValideazaLinia(1);
  EXPECT_EQ(f.Celule()->Cells(2, 1), "x");
}

// Only the value column is edited; an edit marks its row pending, an edit
// in another row checks the pending row first, and selecting a cell checks it.
TEST(ValideazaLinia, EditsMarkTheirRowAndAnotherRowOrACellChecksIt) {
  TListaAngajatiForm f;
  f.Celule()->SetRowCount(4);
  std::vector<int> verificate;
  f.LaValidare = [&](const QString& nume, const QString&, int v) {
    verificate.push_back(nume.toInt());
    return v;
  };
  for (int r = 1; r <= 3; ++r) f.Celule()->SetCells(0, r, QString::number(r));
  TCeluleGrila& c = *f.Celule();
  EXPECT_FALSE(c.flags(c.index(0, 0)) & Qt::ItemIsEditable);
  EXPECT_FALSE(c.flags(c.index(0, 1)) & Qt::ItemIsEditable);
  EXPECT_TRUE(c.flags(c.index(0, 2)) & Qt::ItemIsEditable);
  EXPECT_FALSE(c.setData(c.index(0, 1), "Secretar", Qt::EditRole));
  EXPECT_FALSE(f.RandInEditare());
  c.setData(c.index(0, 2), "5", Qt::EditRole);
  c.setData(c.index(0, 2), "51", Qt::EditRole);
  EXPECT_TRUE(f.RandInEditare());
  EXPECT_TRUE(verificate.empty());
  c.setData(c.index(2, 2), "9", Qt::EditRole);
  EXPECT_EQ(verificate, std::vector<int>{1});
  EXPECT_EQ(f.RandulEditat(), 3);
  f.StringGrid1->setCurrentIndex(c.index(1, 0));
  EXPECT_EQ(verificate, (std::vector<int>{1, 3}));
  EXPECT_FALSE(f.RandInEditare());
  // Written by the program, a cell marks nothing.
  c.SetCells(2, 2, "4");
  EXPECT_FALSE(f.RandInEditare());
}

// A month list opened as the statement opens it: a value past what the
// month leaves the employee is refused where it was typed, the row keeping
// its value, and the message names the value, the range and why (the days
// his other lists hold, the hours of the calendar month); a value kept or a
// cell emptied to 0 says nothing.
TEST(ValideazaLinia, AValueTheListOfDaysChangesSaysWhy) {
  auto stat = std::make_unique<data::TDateStatDePlata>(0);
  {
    auto l = std::make_unique<data::TLunaCurentaDB>(0);
    l->FLuna = 4;
    l->FAn = 2008;
    l->FZileLucratoare = 21;
    stat->SetLunaCurenta(std::move(l));
  }
  data::InregistreazaStatele([&](int32_t i) -> data::IStatDePlata* { return i == 0 ? stat.get() : nullptr; },
                             [&]() -> data::IStatDePlata* { return stat.get(); });
  data::TLunaCurentaDB& luna = stat->DateLunaCurenta();
  luna.TimpLucrat->Adauga("Popescu", 10);
  luna.NumarOre->Adauga("Popescu", 10);
  luna.ZileOdihna->Adauga("Popescu", 0);
  const QString zile = QString::fromUtf8(
      "Valoarea %1 nu poate fi introdusă în lista \"%2\" la angajatul Popescu: luna lasă numai valori între 0 şi "
      "%3 (luna are 21 zile lucrătoare%4). A rămas valoarea anterioară, %5.");
  struct Caz {
    data::TBasicList* lista;
    const char* titlu;
    const char* tastat;
    const char* afisat;
    QString mesaj;
  } cazuri[] = {
      {luna.TimpLucrat.get(), "Timp lucrat", "99", "10", zile.arg("99", "Timp lucrat", "21", "", "10")},
      {luna.TimpLucrat.get(), "Timp lucrat", "22", "10", zile.arg("22", "Timp lucrat", "21", "", "10")},
      {luna.TimpLucrat.get(), "Timp lucrat", "-3", "10", zile.arg("-3", "Timp lucrat", "21", "", "10")},
      // No number: refused, the value before the typing stays.
      {luna.TimpLucrat.get(), "Timp lucrat", "abc", "10",
       QString::fromUtf8("Valoarea „abc” nu poate fi introdusă în lista \"Timp lucrat\": scrieţi un număr întreg, cu "
                         "semnul minus în faţă unde lista primeşte valori negative. A rămas valoarea anterioară, 10.")},
      // Rest leave beside the 10 days worked: the month's 21 days at most,
      // the days worked giving way (and saying by how much).
      {luna.ZileOdihna.get(), "Concediu", "22", "0", zile.arg("22", "Concediu", "21", "", "0")},
      {luna.ZileOdihna.get(), "Concediu", "12", "12",
       QString::fromUtf8("Zilele lucrate ale angajatului Popescu au fost reduse cu 1, de la 10 la 9, ca să facă loc "
                         "zilelor trecute la \"Număr zile concediu de odihnă\": împreună cu celelalte zile ale lui "
                         "nu pot depăşi cele 21 zile lucrătoare ale lunii.")},
      // With 12 days of rest leave, no more than 9 days worked.
      {luna.TimpLucrat.get(), "Timp lucrat", "11", "9",
       zile.arg("11", "Timp lucrat", "9",
                QString::fromUtf8(", din care angajatul mai are: Număr zile concediu de "
                                  "odihnă 12"),
                "9")},
      {luna.ZileOdihna.get(), "Concediu", "0", "0", {}},
      {luna.TimpLucrat.get(), "Timp lucrat", "21", "21", {}},
      {luna.TimpLucrat.get(), "Timp lucrat", "", "", {}},
      // An hours list shows and takes hours with their hundredths.
      {luna.NumarOre.get(), "Numarul de ore plata cu ora", "99", "99,00", {}},
      // 1400 hours for 14: April holds 720.
      {luna.NumarOre.get(), "Numarul de ore plata cu ora", "1400", "99,00",
       QString::fromUtf8("Valoarea 1400 nu poate fi introdusă în lista \"Numarul de ore plata cu ora\" la angajatul "
                         "Popescu: luna lasă numai valori între 0,00 şi 720,00 (luna 4/2008 are 30 zile, deci cel mult "
                         "720 ore). A rămas valoarea anterioară, 99,00.")},
  };
  for (const Caz& c : cazuri) {
    QStringList mesaje;
    platform::QuestionHandler vechi = platform::SetQuestionHandler([&](const platform::Question& q) {
      mesaje << q.Lines.join(QLatin1Char('\n'));
      return 1;
    });
    QString afisat;
    test::LaFereastraModala([&](QWidget* w) {
      auto* f = qobject_cast<TListaAngajatiForm*>(w);
      ASSERT_NE(f, nullptr);
      ASSERT_EQ(f->Celule()->Cells(0, 1), "Popescu");
      // Typed over the value the list wrote.
      f->Celule()->setData(f->Celule()->index(0, 2), QString::fromLatin1(c.tastat), Qt::EditRole);
      f->ValideazaLinia(1);
      afisat = f->Celule()->Cells(2, 1);
      f->reject();
    });
    EditeazaListaLunara(*c.lista, c.titlu, 0);
    platform::SetQuestionHandler(std::move(vechi));
    EXPECT_EQ(afisat, QString::fromLatin1(c.afisat)) << c.tastat;
    if (c.mesaj.isEmpty())
      EXPECT_TRUE(mesaje.isEmpty()) << c.tastat << ": " << mesaje.join('|').toStdString();
    else
      EXPECT_EQ(mesaje, QStringList{c.mesaj}) << c.tastat;
  }
  data::InregistreazaStatele({}, {});
}

}  // namespace
}  // namespace employees
