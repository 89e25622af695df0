// The staffing table's transfer file for the schools' statistical program
// ("ZEV_EXPORT_OCT_2002.TXT" in the data folder): one record per numbered
// row of the table as the grid shows it, an hourly-pay figure of the row's
// employee, twelve labelled amounts, and for January to September seventeen
// totals summed from the monthly export files.
#pragma once

#include <QChar>
#include <QString>
#include <cstdint>
#include <vector>

#include "platform/CodePage.h"
#include "printing/StatDeFunctiuni.h"

namespace data {
class TAngajat;
class TFisierExport;
}  // namespace data

namespace printing {

using platform::AnsiString;

// The system's regional settings the file is written with; tests fix them.
struct TSetariRegionale {
  QString FormatDataScurta = QStringLiteral("dd.MM.yyyy");
  QString FormatOraLunga = QStringLiteral("HH:mm:ss");
  QChar SeparatorZecimal = QLatin1Char(',');
};
TSetariRegionale& SetariRegionale();

// The hourly-pay figure of an employee: teaching hours H (didactic only,
// over the reference norm R and the working days Z) and the hours at 50 %
// and 100 % (over the reference hours O), all in hundredths of an hour. A
// divisor of 0 makes the whole figure 0.
double CifraPlataCuOra(int64_t H, int64_t H50, int64_t H100, bool Didactic, int64_t R, int64_t Z, int64_t O);
// The figure rounded to 4 significant digits with exactly 2 decimals (more
// than 4 digits before the decimal point in scientific notation).
QString TextCifra(double P, QChar Separator);

// The seventeen totals of one monthly export.
std::vector<int64_t> TotaluriLunare(const data::TFisierExport& Export);

// The lines of the file for the grid's texts. Angajati holds, per grid row,
// the employee the row was built from. A missing month is reported ("Nu
// exista " + path) and counts zeros; an export the reader rejects raises.
std::vector<AnsiString> LiniiTransfer(const std::vector<std::vector<AnsiString>>& Celule,
                                      const std::vector<data::TAngajat*>& Angajati, const TIndexTransfer& Index,
                                      const QString& CaleDate);

// Builds the lines, saves them whole through the atomic writer into
// CaleDate + "ZEV_EXPORT_OCT_2002.TXT" and says so; nothing is written when
// an export cannot be read or the save fails (the error reaches the caller).
void TransferStatoct(const std::vector<std::vector<AnsiString>>& Celule, const std::vector<data::TAngajat*>& Angajati,
                     const TIndexTransfer& Index, const QString& CaleDate);

}  // namespace printing
