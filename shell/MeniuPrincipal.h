// The main window of the payroll program: it opens the three work areas,
// carries the quick switch, saves on its timer and on F12 anywhere in the
// program, answers a second start's wake-up message and drives the guided
// tour.
#pragma once

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <vector>

#include "foundation/forms/SmartForm.h"

namespace platform {
class WindowEndpoint;
}

namespace shell {

class TQuickChangeSDP;

// One row of the guided tour.
struct TPasTur {
  int Grup;
  int Cheie;
  int Subiect;      // help topic shown as a training card, 0 none
  int GrupUrmator;  // 0 = stay
  bool Blocheaza;
};

// The tour table, in the order it is scanned.
const std::vector<TPasTur>& TabelulTurului();

// The tour's state machine, without a window: the topic to show, the group
// afterwards and whether the action is blocked.
class TTurGhidat {
 public:
  struct Raspuns {
    bool Gasit = false;
    int Subiect = 0;
    bool Blocheaza = false;
  };
  Raspuns Pas(int Cheie);
  int Grup = 0;
  void Reseteaza() { Grup = 0; }
};

class TMeniuPrincipal : public foundation::TKySmartForm {
  Q_OBJECT
 public:
  static constexpr unsigned kMesajTrezire = 1034;  // WM_USER + 10
  // Training-card notification codes.
  static constexpr int IDCANCEL = 2, IDCLOSE = 8, HELP_TCARD_DATA = 16, HELP_TCARD_OTHER_CALLER = 17;

  explicit TMeniuPrincipal(QWidget* Parent = nullptr);
  ~TMeniuPrincipal() override;

  // One tour step: shows the row's training card, moves the group, answers
  // whether the action is blocked.
  bool PasGhidat(int Key);
  // A training-card notification of the help viewer.
  void MesajCardInstruire(int Cod, int Date);
  int GrupTur() const { return tur_.Grup; }

  void RzBitBtn2Click();  // Angajati
  void RzBitBtn3Click();  // Configurare
  void RzBitBtn4Click();  // Luna curenta
  void RzBitBtn6Click();  // Exit
  void RzBitBtn1Click();  // to the new leu
  void RzBitBtn9Click();  // January 2010 tables
  void Timer1Timer();
  // Message 1034: the program's active window comes to the front.
  void Trezeste();
  // The two hidden commands of the Ctrl+Alt+Shift+Space popup.
  void ArataMeniulAscuns();
  // The banner and the one-off commands after the statement's current month
  // and configuration: run when the menu is built, shown or activated and
  // after a switch, so that a month closed elsewhere shows at once.
  void ActualizeazaLuna();

  // The autosave timer as the configuration sets it (interval 0 never fires).
  bool Timer1Activ() const { return timerActiv_; }
  int Timer1Interval() const { return timerInterval_; }

  TQuickChangeSDP* QuickChangeSDP1;
  QPushButton* RzBitBtn1;
  QPushButton* RzBitBtn2;
  QPushButton* RzBitBtn3;
  QPushButton* RzBitBtn4;
  QPushButton* RzBitBtn5;
  QPushButton* RzBitBtn6;
  QPushButton* RzBitBtn7;
  QPushButton* RzBitBtn8;
  QPushButton* RzBitBtn9;
  QLabel* RzLabel2;
  QMenu* PopupMenu1;
  QTimer* Timer1;

 Q_SIGNALS:
  // The main menu closed: the program goes on to its shut-down.
  void Inchis();
  // Message 1034 arrived.
  void Trezit();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void changeEvent(QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void reject() override;

 private:
  // Runs a command of the menu; one that ran to its end hides its button
  // for the rest of the run (Rulat). The caption comes back afterwards.
  void ComandaAscunsa(const QString& Nume, QPushButton* Ascunde, bool* Rulat = nullptr);
  bool leuRulat_ = false;
  bool ian2010Rulat_ = false;

  TTurGhidat tur_;
  bool timerActiv_ = false;
  int timerInterval_ = 5000;
  platform::WindowEndpoint* endpoint_ = nullptr;
};

// The main menu while it exists (F12 and message 1034 are its).
TMeniuPrincipal* MeniuPrincipal();

}  // namespace shell
