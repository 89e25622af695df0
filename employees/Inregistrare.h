// Everything the employee layer hands to the layers below it and to the
// start-up; the program calls it once, after its application object exists.
#pragma once

namespace employees {

// The monthly lists' editor and the hours window (InregistreazaFerestrele),
// and "TForm8", the hours window, in the start-up's table of kept windows;
// the position, deduction and bonus lists as the configuration menu opens them.
void Inregistreaza();

// The band frame the shell's payroll-figures form edits its seniority bands in.
void InregistreazaTranseCifre();

}  // namespace employees
