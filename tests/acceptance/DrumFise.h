// The tax-sheet end of the acceptance road: ravenel's main window walked by
// clicks and keys (the employer, the import wizard, the list and the sheet
// editor, the two reports to PDF, the copy to the diskette), with what each
// window showed kept for the checks.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <map>

namespace acceptance {

// What the walk through ravenel saw and wrote.
struct TDrumFise {
  // Filled by the test before the walk.
  QString CodFiscal, Angajator, AdresaAngajator;
  QString NumeEditat;             // the sheet changed in the editor (start of its name)
  QString AdresaNoua;             // typed over its address
  int LunaEditata = 2;            // its month whose "Alte deduceri" is typed
  QString SumaTastata = QStringLiteral("3");  // lei, typed in that cell
  QString CnpGresit;              // mistyped over its personal code before the first Ok
  QString CnpCorect;              // typed over its personal code when Ok refuses it

  // What the import wizard listed (its check list) and the months of the
  // chosen statement.
  QStringList StateListate;
  QStringList LuniBifate;
  int FiseImportate = 0;
  // The list of sheets after the import, then after the edit.
  QStringList NumeInLista;
  // The sheet editor: its two totals after the typed cell, how many times
  // Ok was refused and the messages it showed.
  QStringList TotaluriFisa;
  QString CnpInainte;                // its code as imported
  long long AlteDeduceriAlteLuni = 0;  // its other months' "Alte deduceri", ten-thousandths
  long long ImpozitAnual = 0;          // its twelve taxes, ten-thousandths
  int RefuzuriOk = 0;
  QStringList MesajeEditor;
  QString AdresaDupaEditare, CnpDupaEditare;
  long long AlteDeduceriDupaEditare = -1;  // in ten-thousandths of a leu
  // Every sheet's name and its February's gross income, personal
  // deduction, taxable base and tax, whole lei, as the walk left them.
  std::map<QString, std::array<long long, 4>> Februarie;
  // The two printed documents.
  QString PdfFise, PdfBorderou;
  // Every question and message, every window seen, every one not known.
  QStringList Intrebari, Vazute, Necunoscute;
};

// Runs the walk on a main window made here; the document is saved when the
// window goes, as the program saves it when it ends.
void PlimbareRavenel(TDrumFise& d);

}  // namespace acceptance
