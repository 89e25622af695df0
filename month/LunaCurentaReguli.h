// Rules of the current-month window and of the month cycle that need no
// window: month names and keys, working days, the column flags and moves of
// "Configurare coloane", "listavar.var" and "config.ini".
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

#include "platform/CodePage.h"

namespace data {
class TLunaCurentaDB;
}
namespace calculation {
class TImageColection;
}

namespace month {

using platform::AnsiString;

// "Ianuarie" .. "Decembrie" for 1 to 12; Altfel for any other number.
QString NumeLuna(int32_t Luna, const QString& Altfel);
// "ianuarie" .. "decembrie"; empty for any other number.
QString NumeLunaMic(int32_t Luna);

// The key of a month's copies: "<month>-<year - 1999>" (December 2009: "12-10").
QString CheieLuna(int32_t Luna, int32_t An);

// The days 1 to 31 that form a valid date of the month, fall on Monday to
// Friday and are not a legal holiday of the month record.
int32_t ZileLucratoare(int32_t Luna, int32_t An, const data::TLunaCurentaDB& Sarbatori);

// The month after / before a month (December -> January of the next year).
void LunaUrmatoare(int32_t Luna, int32_t An, int32_t& LunaNoua, int32_t& AnNou);
void LunaPrecedenta(int32_t Luna, int32_t An, int32_t& LunaNoua, int32_t& AnNou);

// One entry of the month's column list: "name|group|flag" ("name|group"
// reads with flag 1).
struct TColoanaLunii {
  AnsiString Nume;
  int32_t Grupa = 0;
  int32_t Flag = 1;
  bool operator==(const TColoanaLunii&) const = default;
};
TColoanaLunii CitesteColoanaLunii(const AnsiString& Linie);
AnsiString ScrieColoanaLunii(const TColoanaLunii& Coloana);

// A press on the green (payroll statement) or the blue (summary) half.
int32_t ComutaVerde(int32_t Flag);
int32_t ComutaAlbastru(int32_t Flag);
// Which half a press at x (in the row) hits: 1 green, 2 blue, 0 none.
int ZonaApasare(int x);

// Moves row Index by Directie (-1 up, +1 down) exchanging caption, flag and
// group. Answers the message to show (empty when none); Index follows the
// moved row. Beyond either end nothing happens.
QString MutaColoana(std::vector<TColoanaLunii>& Randuri, int& Index, int Directie);

// "listavar.var" of the statement's columns.
QByteArray TextListavar(const calculation::TImageColection& Stat);

// "config.ini" of the advance statement with one deduction.
struct TConfigAvans {
  QString Retinere = QStringLiteral("?");
  QString Include1 = QStringLiteral("nu");
  QString Include2 = QStringLiteral("nu");
};
TConfigAvans CitesteConfigAvans(const QByteArray& Continut, bool Exista);

// Second captions of "FLUTURASI" at creation (variant 0 to 5; empty for
// another) and as its menu sets them; of "CENTRALIZATOR".
QString TextFluturasiLaCreare(int32_t Varianta);
QString TextFluturasiDinMeniu(int32_t Varianta);
QString TextCentralizator(int32_t Varianta);

}  // namespace month
