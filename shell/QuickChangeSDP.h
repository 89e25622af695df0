// The frame at the top of the main windows that shows the active institution
// with its month and switches to another stored institution.
#pragma once

#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <functional>

namespace shell {

class TQuickChangeSDP : public QFrame {
  Q_OBJECT
 public:
  explicit TQuickChangeSDP(QWidget* Parent = nullptr);

  // The host's change handler, called without a sender after every switch
  // that changed the statement (the hidden Button1 "OnChange" carries it).
  std::function<void()> OnChange;

  // Shows EtichetaUnitatii().
  void ActualizeazaEticheta();
  // Rebuilds the institution menu: one item per institution whose data
  // folder holds the three data files, the active one checked.
  void ConstruiesteMeniul();
  // The switch to ListaUnitati[k], as choosing its menu item runs it.
  void Schimba(int k);

  QLabel* Label1;
  QToolButton* SpeedButton1;  // "Stat de plata"
  QToolButton* SpeedButton2;  // "Luna curenta"
  QMenu* PopupMenu1;
  QMenu* PopupMenu2;
  QPushButton* Button1;  // hidden, "OnChange"
};

}  // namespace shell
