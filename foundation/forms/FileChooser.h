// The open and save dialogs of both programs. Each opens in the folder its
// window names (the institution's data folder in zev, the program's document
// folder in ravenel), or in the folder last chosen in the same dialog during
// this run, never in whatever folder the program was started from.
#pragma once

#include <QString>

class QWidget;

namespace foundation {

struct FileChoice {
  QString Name;     // the dialog's object name, also the key of its remembered folder
  QString Caption;  // the dialog's title
  QString Filter;   // "Fisiere text (*.txt)"; empty for every file
  QString Folder;   // where it opens unless a folder was chosen in it before
  bool Save = false;
  QString Suffix{};  // added by a save dialog to a name typed without one
};

// The folder the dialog opens in: the one last chosen in it during this run
// when that still exists, else Folder when it exists, else the user's home.
QString StartFolder(const FileChoice& choice);

// Shows the dialog and answers the file chosen, empty when none was (and at
// once, with no window, in a headless run). Remembers the chosen file's
// folder for the next time the same dialog opens.
QString ChooseFile(QWidget* parent, const FileChoice& choice);

// Forgets every remembered folder (tests).
void ForgetChosenFolders();

}  // namespace foundation
