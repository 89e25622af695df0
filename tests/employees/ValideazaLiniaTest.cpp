#include <QTableView>

#include "employees/ListaAngajatiForm.h"
#include "tests/employees/Suport.h"

namespace employees {
namespace {

// The row check reads the value cell as a whole number (-1 when it is not
// one), asks the list and writes back only an answer that differs.
TEST(ValideazaLinia, ReadsTheValueAsksTheListAndWritesADifferentAnswer) {
  struct Caz {
    const char* celula;
    int citit;
    int raspuns;
    const char* afisat;
  } cazuri[] = {
      {"12", 12, 12, "12"},       {"  7       ", 7, 7, "  7       "},  // equal: the text stays
      {"30", 30, 22, "22"},       {"", -1, 0, "0"},
      {"abc", -1, -1, "abc"},     {"-5", -5, 0, "0"},
      {"2147483648", -1, 5, "5"},
  };
  for (const Caz& c : cazuri) {
    TListaAngajatiForm f;
    f.Celule()->SetRowCount(3);
    f.Celule()->SetCells(0, 2, "Popescu");
    f.Celule()->SetCells(1, 2, "Profesor");
    f.Celule()->SetCells(2, 2, QString::fromUtf8(c.celula));
    QString nume, functia;
    int citit = 0;
    f.LaValidare = [&](const QString& n, const QString& fn, int v) {
      nume = n;
      functia = fn;
      citit = v;
      return c.raspuns;
    };
    f.ValideazaLinia(2);
    EXPECT_EQ(nume, "Popescu");
    EXPECT_EQ(functia, "Profesor");
    EXPECT_EQ(citit, c.citit) << c.celula;
    EXPECT_EQ(f.Celule()->Cells(2, 2), QString::fromUtf8(c.afisat)) << c.celula;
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

}  // namespace
}  // namespace employees
