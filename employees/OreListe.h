// How the month's hours lists ("Numar de ore plata cu ora", the overtime
// lists) show and take their values: hundredths of an hour written as the
// payroll statement writes them, "14,00".
#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace employees {

// The text of a value of a list whose values are of data type Tip (0 whole
// numbers, 2 hundredths).
QString TextValoareLista(int32_t Tip, int64_t Valoare);

// The value typed for such a list, or nothing, with the reason in Romanian in
// Motiv: hours are written "14", "14,5" or "14,50"; a sign, letters, a second
// comma, a third decimal or a figure past 32 bits are refused; whole numbers
// take a leading minus.
std::optional<int32_t> ValoareListaDinText(int32_t Tip, const QString& Text, QString* Motiv);

}  // namespace employees
