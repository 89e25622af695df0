// The list of sheets: every sheet of the document with its kind, name, CNP
// and remark, found through the frame's search boxes, sorted by its headers,
// added, changed in the sheet editor and deleted.
#pragma once

#include <QDialog>
#include <functional>

#include "taxsheets/DocFise.h"
#include "taxsheets/FrameCuVTCautareSiFiltrare.h"

class QLabel;
class QPushButton;

namespace taxsheets {

// One line of the list.
class TRefFisa : public TObiectPentruFrameCuVT {
 public:
  AnsiString FelFisa;
  AnsiString Nume;
  AnsiString CNP;
  AnsiString Observatii;
  TInfoFisa* Fisa = nullptr;  // not owned

  explicit TRefFisa(TInfoFisa* fisa);
  void DescrieCimpurile(TPseudoRTTI& d) override;
  // A sheet with a flagged problem is drawn in dark red.
  void FormateazaText(QFont& font, QColor& culoare, int coloana) override;
};

class TListaFF2005Form : public QDialog {
  Q_OBJECT
 public:
  explicit TListaFF2005Form(QWidget* parent = nullptr);

  TFrameCuVTCautareSiFiltrare* FCF;
  QPushButton* RzBitBtn3;  // "Adauga"
  QPushButton* RzBitBtn4;  // "Modifica"
  QPushButton* RzBitBtn5;  // "Sterge"
  QPushButton* RzBitBtn1;  // "Exit"
  QPushButton* ButonConfigurare;  // "Configurare angajator", no action here
  QLabel* ListaGoala;             // how to fill an empty list

  // Rebuilds the lines from the document and saves the document.
  void ReconstruiesteLista();
  static AnsiString ObservatiiFisa(const TInfoFisa& fisa);

  void RzBitBtn3Click();
  void RzBitBtn4Click();
  void RzBitBtn5Click();
  void RzBitBtn1Click();
  void FCFVTDblClick();
};

// Registers the list with the main window's command "Lista cu angajatii".
void InregistreazaListaFise();

}  // namespace taxsheets
