// What the next-month wizard works out, without its window: the new month
// and its working days, the four check lists, the bonus, seniority and base
// salary changes the new month brings and the employees whose worked days
// will need setting by hand. The month record is left as it was.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

#include "month/InchidereLuna.h"

namespace calculation {
class TImageColection;
}

namespace month {

struct TLunaNoua {
  int32_t An = 0, Luna = 0, Zile = 0;
  QString TextPagina2;    // "Luna %s anul %d are %d zile lucrătoare"
  QString TitluPagina10;  // "Cu zile lucrate mai puţin de <days>"
};

// Page 1: the month after the month record's.
TLunaNoua CalculeazaLunaNoua(calculation::TImageColection& Stat);

// Page 2: the four check lists afresh, every entry ticked; the list of
// the advances the new month would take again, each with its amounts, and
// the list of every other figure it would take again (SumePurtate), none
// ticked (kept unless the user clears it).
void UmpleListeleBifate(calculation::TImageColection& Stat, TRaspunsuriLunaUrmatoare& R);

// Page 2: the automatic salary reduction of the closing month, when the
// configuration applies one to it.
// Closing into the first month the law cut (June into July 2010), the cut is
// offered even though the closing month had none: the percent the
// configuration holds, else the law's 25 %, ticked.
struct TReducereLunaNoua {
  bool Exista = false;
  QString Text;            // what the page says of it
  QString TextBifa;        // the box that carries it into the new month
  bool Implicit = false;   // ticked when the law cut the new month's salaries too
  int32_t ProcentNou = 0;  // the percent to set (x 10000): only for a cut the configuration does not hold
};
TReducereLunaNoua ReducereaLunii(calculation::TImageColection& Stat, int32_t LunaNoua, int32_t AnNou);

// Page 6: bonuses paid by a seniority percent list whose percent changes.
QStringList ProcenteSporuri(calculation::TImageColection& Stat, int32_t LunaNoua, int32_t AnNou);
// Page 7: the seniority percent.
QStringList ProcenteVechime(calculation::TImageColection& Stat, int32_t LunaNoua, int32_t AnNou);
// Page 8: the base salary by classification.
QStringList SalariiIncadrare(calculation::TImageColection& Stat, int32_t LunaNoua, int32_t AnNou);
// The note under that list when a salary goes to 0 because the new month
// takes it from the December 2009 figures: it names the command that fills
// them (January 2010) or the window where they are typed. Empty otherwise.
QString NotaSalariiLa0(const QStringList& Salarii, int32_t LunaNoua, int32_t AnNou, bool NuAplicOrdinul42);
// Page 9: the employees whose worked days with the leave to be cleared do
// not make the closing month's working days.
QStringList ZileInsuficiente(calculation::TImageColection& Stat, const TRaspunsuriLunaUrmatoare& R);

}  // namespace month
