// The legal holidays of a year as the law has them, written as the month
// record's holiday lines ("ziua 25, luna 12: Prima zi de Crăciun").
//
// The lines carry no year. The program's own lines (those it writes for some
// year, and the seven an older month record started from) are known by their
// text; every other line is the user's and applies to every year. A year's
// list keeps the user's lines and replaces the program's lines of another
// year by the law's lines of that year.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace data {

using AnsiString = std::string;

// Orthodox Easter Sunday of a Gregorian year (1583 onwards), as month and day.
void PasteleOrtodox(int32_t an, int32_t& luna, int32_t& zi);

// The law's legal holidays of the year, in calendar order.
std::vector<AnsiString> SarbatoriLegaleAnului(int32_t an);

// True for a line the program itself writes for some year, or one of the
// seven lines an older month record started from.
bool EsteLiniaProgramului(const AnsiString& linie);

// The day and month a holiday line names, read as the working-day count reads
// them ("ziua D, luna M: ..."); false for a line that names none.
bool CitesteZiuaSiLuna(const AnsiString& linie, int32_t& zi, int32_t& luna);

// The list a month of the year holds: the list as it is when none of its
// program lines belongs to another year; else the user's lines, kept, after
// the law's lines of the year (a law line whose day a user line already
// holds is not added).
std::vector<AnsiString> SarbatoriPentruAnul(const std::vector<AnsiString>& lista, int32_t an);

}  // namespace data
