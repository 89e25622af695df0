// The windows of the program that the main window opens but other parts
// build (the list of sheets, the monthly table, the reports): each part
// registers its opener at start-up; until then the command says so.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace taxsheets {

struct Deschizatoare {
  std::function<void(QWidget* main)> ListaFise;   // TListaFF2005Form
  std::function<void(QWidget* main)> TabelLunar;  // TTabelLunar
  // The reports: sheets (true) or the slip (false), type 1, type 2, alphabetical.
  std::function<void(QWidget* main, bool fise, bool tip1, bool tip2, bool alfabetic)> Rapoarte;
};

Deschizatoare& DeschizatoareFise();

// The message of a command whose window is not part of this build yet.
void ComandaIndisponibila(const QString& comanda);

}  // namespace taxsheets
