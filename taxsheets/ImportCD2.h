// The wizard that takes the tax sheets over from the consolidation
// database: statements and months on page 0, the months of each statement
// on page 1, the import on page 2.
#pragma once

#include <QDialog>
#include <QSqlDatabase>
#include <array>
#include <memory>
#include <vector>

#include "taxsheets/BazaCentralizator.h"
#include "taxsheets/PreluareFise.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QWidget;

namespace taxsheets {

class TImportCD2 : public QDialog {
  Q_OBJECT
 public:
  // Opens the database and reads its statements; raises when it cannot,
  // and the wizard does not open.
  explicit TImportCD2(QWidget* parent = nullptr);
  ~TImportCD2() override;

  QStackedWidget* Pagini;
  QListWidget* CKL;
  QCheckBox* CheckBox1;  // "Preiau toate datele disponibile"
  QCheckBox* CheckBox2;  // "Preiau numai sindicatul (alte deduceri)"
  QListWidget* Preluate;
  QWidget* PanouLuni;
  QLabel* EticLuni;
  std::array<QCheckBox*, 12> L;
  QPushButton* RzBitBtn2;  // "Inainte"
  QPushButton* RzBitBtn3;  // "Renunt"

  // The boxes as the main window sets them: everything for an empty
  // document, nothing ticked when it has sheets.
  void Presetare(const TDocFise& doc);
  void RzBitBtn2Click();
  void CheckBox1Click();
  void PreluateClick();
  void SchimbaBifaLuna(int luna, bool bifat);

  const std::vector<TStatDePlata>& State() const { return state_; }
  const TConexiuneBD& Conexiune() const { return conexiune_; }

 private:
  void ActualizeazaPanoul();
  TConexiuneBD conexiune_;
  QString numeConexiune_;
  QSqlDatabase db_;
  std::vector<TStatDePlata> state_;
  std::vector<int> preluate_;  // index in state_ of each line of Preluate
  bool actualizez_ = false;
};

}  // namespace taxsheets
