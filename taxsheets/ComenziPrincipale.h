// What the main window's commands do, without the window: the selection of
// sheets for the reports, the copy of the tax-office file to the diskette
// and the start of the payroll program's export mode.
#pragma once

#include <memory>

#include "foundation/WinUtil.h"
#include "taxsheets/DocFise.h"

namespace taxsheets {

// The document's sheets for a report: type 1 and type 2 kept as asked
// (sheets of any other type always stay), sorted by name or by CNP.
std::unique_ptr<TListaSortataFise> SelecteazaFise(const TDocFise& doc, bool tip1, bool tip2, bool alfabetic);

// The names of the sheets whose remark holds "**", as the diskette copy
// lists them: at most 10, then "<< numai primele 10 persoane sunt afisate in lista >>".
QStringList FiseCuProbleme(const TDocFise& doc);

// The copy of the tax-office file to A: with its questions (the global
// document); failures are exceptions for the window to show.
void CopiazaPeDischeta();

// Asks, and on Yes starts "C:\Quendel\zev.exe pregateste_centralizator"
// without waiting; the started program, or none when not asked for. While
// the payroll program runs it starts nothing and says why (MesajZevDeschis).
std::unique_ptr<foundation::TProcesPornit> PornesteExportulZev();
bool ProgramulDeSalariiRuleaza();
QString MesajZevDeschis();

}  // namespace taxsheets
