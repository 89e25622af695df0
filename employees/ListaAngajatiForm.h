// The grid window in which one monthly input list of the current month is
// edited (name, position, value per employee, each row checked as the user
// leaves it), the employee selection window and the hours window.
#pragma once

#include <QAbstractTableModel>
#include <QDialog>
#include <QStyledItemDelegate>
#include <array>
#include <functional>
#include <optional>
#include <vector>

class QListWidget;
class QTableView;
class QPushButton;
class QTreeWidget;
class QWidget;

namespace foundation {
class TFullControlEdit;
}

namespace employees {

// The cells of the grid: a header row (row 0) and the data rows, three
// columns of text. Only the value column is edited, through the window.
class TCeluleGrila : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit TCeluleGrila(QObject* parent = nullptr);

  int RowCount() const { return int(randuri_.size()) + 1; }  // with the header row
  void SetRowCount(int n);
  QString Cells(int coloana, int rand) const;
  // Written by the program: no change of a value cell is noted.
  void SetCells(int coloana, int rand, const QString& text);
  // A value cell's text as the program last wrote it (before any typing).
  QString ValoareScrisa(int rand) const;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;

  // A value cell's text changed in its editor (grid row, from 1).
  std::function<void(int rand)> LaSchimbareaTextului;

 private:
  std::array<QString, 3> antet_;
  std::vector<std::array<QString, 3>> randuri_;
  std::vector<QString> scrise_;
};

// The value column's editor: a masked edit whose every change reaches the cell.
class TEditorValoare : public QStyledItemDelegate {
  Q_OBJECT
 public:
  TEditorValoare(std::function<QString()> masca, QObject* parent);
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

 private:
  std::function<QString()> masca_;
};

class TListaAngajatiForm : public QDialog {
  Q_OBJECT

 public:
  explicit TListaAngajatiForm(QWidget* parent = nullptr);

  // The edit mask of the value column; none for a list that takes hours. A
  // sign or a digit, then ten digits: every value of the month's ranges
  // (nine digits either way) and one past them can be typed, so that the
  // list refuses it aloud instead of the mask cutting a digit.
  virtual QString GetMascaEditare() const { return CitesteValoare ? QString() : QStringLiteral("!#9999999999;0;"); }
  // Checks one grid row (from 1) through the row-check event.
  virtual void ValideazaLinia(int rand);

  // Set by the list that opens the window: (name, position, value) -> the
  // accepted value.
  std::function<int(const QString& nume, const QString& functia, int valoare)> LaValidare;
  // Told when the list changed what was typed (the cell's text and the value
  // kept), before the cell shows it: says why where it was typed.
  std::function<void(const QString& tastat, int pastrat)> LaCorectie;
  // Set by a list whose values are not whole numbers (hours, "14,00"): reads
  // a cell's text (nothing, with the reason, when it cannot be taken) and
  // writes a value back. A refused text is said and the cell gets back the
  // value it had before it was typed over.
  std::function<std::optional<int>(const QString& text, QString* motiv)> CitesteValoare;
  std::function<QString(int valoare)> ScrieValoare;

  bool RandInEditare() const { return inEditare_; }
  // Checks the row still open, if any, and closes it.
  void ValideazaRandulDeschis();
  int RandulEditat() const { return randEditat_; }

  TCeluleGrila* Celule() const { return celule_; }
  // The grid row (from 1) of the current cell, 0 when none.
  int RandCurent() const;

  QListWidget* Lista = nullptr;
  QTableView* StringGrid1 = nullptr;
  QWidget* PanouButoane = nullptr;
  QPushButton* BitBtn1 = nullptr;
  QPushButton* BitBtn2 = nullptr;
  QPushButton* BitBtn3 = nullptr;

 public Q_SLOTS:
  void reject() override { done(2); }

 private:
  void TextSchimbat(int rand);
  void CelulaSelectata();

  TCeluleGrila* celule_ = nullptr;
  bool inEditare_ = false;
  int randEditat_ = 0;
};

// "Quendel - Selectie angajati": the caller fills one row per candidate.
class TSelectieAngajati : public QDialog {
  Q_OBJECT
 public:
  explicit TSelectieAngajati(QWidget* parent = nullptr);
  void Adauga(const QString& nume, int imagine, const QString& functia);
  QStringList Selectati() const;

  QTreeWidget* ListView1 = nullptr;
  QPushButton* OK = nullptr;
  QPushButton* Renunt = nullptr;

 public Q_SLOTS:
  void reject() override { done(2); }
};

// "Actualizare numar ore efectuate": hours at the base and the secondary
// position. Lives for the whole run; closing it only hides it.
class TForm8 : public QDialog {
  Q_OBJECT
 public:
  explicit TForm8(QWidget* parent = nullptr);

  foundation::TFullControlEdit* A = nullptr;
  foundation::TFullControlEdit* B = nullptr;
  QPushButton* OK = nullptr;
  QPushButton* Renunt = nullptr;

 public Q_SLOTS:
  void reject() override { done(2); }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
};

// The run's hours window (made on first use).
TForm8& Form8();

}  // namespace employees
