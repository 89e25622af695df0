// The statement window's support, development and diagnostic commands that
// work without the window: the table dump, the correction report, the "x 10"
// copies, the recovery of personal codes from the archive, the column codes
// taken from a file, and the small diagnostics. The window only calls them.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "platform/CodePage.h"

namespace calculation {
class TImageColection;
}
namespace printing {
class TModelGrila;
}

namespace month {

using platform::AnsiString;

// The support access code of the "Interventie" commands.
bool CodDeAccesCorect(const QString& Text);
inline constexpr int kLungimeCodAcces = 15;

// "Salveaza tabelul": every grid row, cells joined by tabs, to "c:\stat.txt".
void SalveazaTabelul(const printing::TModelGrila& Grila);

// "Calculeaza total diferente": per column the total with the corrections
// and the part they add, to "C:\Quendel\lista diferente.txt".
void CalculeazaTotalDiferente(calculation::TImageColection& Stat);

// "x 10": ten copies of every employee, named "<name> #k", with his non-zero
// monthly values and his medical leave. Answers how many were appended.
int MultiplicaAngajatii(calculation::TImageColection& Stat);

// "Recuperaza CNP-uri din arhiva" after the access code: the codes of the
// person table matched by name, the dependants' codes from the deduction
// table; questions and messages through the sink.
struct TRecuperareCNP {
  int Teste = 0, Corecte = 0, Incorecte = 0, Inlocuite = 0;
};
TRecuperareCNP RecupereazaCNP(calculation::TImageColection& Stat);

// One line of a column-list file: a name, "|", a whole group number and
// optionally "|" and a flag 0 to 4.
bool LinieDeColoanaValida(const AnsiString& Linie);

// "Reintrodu codurile pentru coloane": the path starts as "C:\TheFile.txt";
// while it names no file, CerePath is asked with the previous path (an empty
// answer ends the command). The month's column list is replaced only when
// every line of the file is valid and there is at least one; otherwise a
// message says which line and nothing changes. Answers whether it changed.
bool ReintroduCodurile(calculation::TImageColection& Stat, const std::function<QString(const QString&)>& CereCalea);

// The small diagnostics of "Dezvoltare".
void ListaDidactici(calculation::TImageColection& Stat);        // "C:\CNP.TXT"
void SalveazaCoduriGrupe(calculation::TImageColection& Stat);   // "C:\Temp\CoduriGrupe.txt"
void SalveazaListaColoane(calculation::TImageColection& Stat);  // "C:\Temp\Coloane.txt"
// "Cheie: pozitia curente +1 +1": the column-0 texts of the rows whose
// columns c and c + 1 do not add up to c + 2.
QStringList VerificaCheiaPlusUnu(const printing::TModelGrila& Grila, int Coloana);
// "Coloana de verificat".
void SalveazaColoanaDeVerificat(const printing::TModelGrila& Grila, int Coloana);
// "Compara": each difference shown as it is found, then "Gata!!!!"; raises
// the list-index error when the file has fewer lines than the grid rows.
void ComparaColoanaDeVerificat(const printing::TModelGrila& Grila, int Coloana,
                               const std::function<void(const QString&)>& Arata);
// The class library's delimited text of fields joined by tabs.
AnsiString TextDelimitat(const std::vector<AnsiString>& Campuri);

}  // namespace month
