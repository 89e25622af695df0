// The sheet editor: one annual tax sheet field by field (identity, kind and
// flags, period of employment, eight dependants, the five amounts of twelve
// months). It works on a copy of the amounts and writes into the sheet only
// when it ends with "Ok".
#pragma once

#include <QDialog>
#include <QFrame>
#include <array>

#include "taxsheets/DocFise.h"
#include "taxsheets/EdFisaReguli.h"
#include "taxsheets/KytVirtualGrid.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

namespace foundation {
class TDataEdit;
}

namespace taxsheets {

// The info-tip background of read-only cells.
constexpr TColor clInfoBk = 0x00E1FFFFu;

// A line of the month grid.
class TDumbLine : public TKytVirtualGridLine {
 public:
  using TKytVirtualGridLine::TKytVirtualGridLine;
  int Luna = 0;
};

// One dependant: personal code and the twelve months.
class TFrmPersoanaIntretinuta : public QFrame {
  Q_OBJECT
 public:
  TFrmPersoanaIntretinuta(int numar, QWidget* parent);
  QLabel* Numar;
  QLineEdit* CNP;
  std::array<QCheckBox*, 12> L;
  std::array<QLabel*, 12> X;
  void SetActiv(bool activ);
  void XEnter(QCheckBox* caseta);
  void XExit(QCheckBox* caseta);

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
};

class TEdFisa : public QDialog {
  Q_OBJECT
 public:
  explicit TEdFisa(QWidget* parent = nullptr);

  QLabel* Titlu;
  QLabel* Subtitlu;
  QCheckBox *FF1, *FF2;
  std::array<QCheckBox*, 7> TV;
  QCheckBox* RzCheckBox11;  // "3. Rectificativa"
  QCheckBox* RzCheckBox12;  // "4. Misiune in strain."
  QLineEdit *RzEdit1, *RzEdit2, *RzEdit3;
  QCheckBox* RzCheckBox1;
  foundation::TDataEdit* RzDateTimeEdit1;
  QCheckBox* RzCheckBox2;
  foundation::TDataEdit* RzDateTimeEdit2;
  std::array<TFrmPersoanaIntretinuta*, 8> P;
  TKytVirtualGrid* G2;
  std::array<QLabel*, 5> Totaluri;
  QPushButton* RzBitBtn1;  // "Ok"
  QPushButton* RzBitBtn2;  // "Renunt"
  QScrollArea* ScrollBox1;

  TInfoFisa* FisaEditata = nullptr;
  TSumeLucru Sume;
  long long ImpozitAnual = 0;

  void IncarcaFisaNoua();
  void IncarcaFisa(TInfoFisa& fisa);
  // Shows the window; on "Ok" writes it into FisaEditata or into a new sheet of the document.
  int ShowModal();
  void SalveazaFisa(TInfoFisa& fisa);
  bool VerificaDateleFisei();
  void Recalculeaza();
  void BifaExclusiva(QCheckBox* bifat, const std::vector<QCheckBox*>& grup);
  void ActiveazaPersoaneleIntretinute();
  TPerioada Perioada() const;
  // The grid's line of a month.
  TDumbLine* LiniaLunii(int luna) const;

  void G2GetCellValue(TKytVirtualGridLine* linie, int coloana, TKytValoareDate& v);
  void R(TKytVirtualGridLine* linie, int coloana, TKytValoareDate& v);
  void G2PotEdita(TKytVirtualGridLine* linie, int coloana, bool& potEdita);
  void G2FormatCell(TKytVirtualGridLine* linie, int coloana, TColor& fundal, TKytFont& font);

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void RzCheckBox1Click();
  void RzCheckBox2Click();
  void RzBitBtn1Click();
  void ScrollBox1Resize();
  // Sets a box of a tick group from code, as a click would.
  void Bifeaza(QCheckBox* caseta, bool bifat, const std::vector<QCheckBox*>& grup);
  std::vector<QCheckBox*> GrupFF() const { return {FF1, FF2}; }
  std::vector<QCheckBox*> GrupTV() const { return {TV.begin(), TV.end()}; }
  QWidget* interior_;
  QCheckBox* garda_ = nullptr;
};

}  // namespace taxsheets
