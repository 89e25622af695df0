// The main window of the tax-sheet program: every command starts here. It
// makes and loads the document when created and saves it when destroyed.
#pragma once

#include <QWidget>

class QLabel;
class QMenu;
class QPushButton;

namespace taxsheets {

class TFiseFiscale2005Main : public QWidget {
  Q_OBJECT
 public:
  explicit TFiseFiscale2005Main(QWidget* parent = nullptr);
  ~TFiseFiscale2005Main() override;

  QLabel* RzLabel1;
  QLabel* RzLabel2;
  QPushButton* RzBitBtn6;      // "Preia date din Quendel"
  QPushButton* RzBitBtn7;      // "Configurare angajator"
  QPushButton* RzBitBtn3;      // start zev's export mode
  QPushButton* RzBitBtn1;      // "Lista cu angajatii"
  QPushButton* RzBitBtn2;      // "Tabele lunare cu salariile"
  QPushButton* RzBitBtn4;      // "Copiaza pe discheta"
  QPushButton* RzMenuButton1;  // "Rapoarte"
  QPushButton* RzBitBtn5;      // "Exit"
  QMenu* PopupMenu2;

  void RzBitBtn1Click();
  void RzBitBtn2Click();
  void RzBitBtn3Click();
  void RzBitBtn4Click();
  void RzBitBtn6Click();
  void RzBitBtn7Click();
  void TiparesteFise(bool tip1, bool tip2, bool alfabetic);
  void TiparesteBorderou(bool tip1, bool tip2, bool alfabetic);

 protected:
  // Saves the document before the window closes; a save that fails asks
  // whether to stay, so that nothing typed since the start is lost unasked.
  void closeEvent(QCloseEvent* e) override;

 private:
  bool salvatLaInchidere_ = false;
  // Runs a command; its failure is shown and ends only the command.
  template <typename F>
  void Comanda(F&& f);
};

}  // namespace taxsheets
