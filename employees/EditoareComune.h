// What the position, bonus and deduction editors share: their problem lists,
// their "Problema" message boxes, and the guard that shows an error raised by
// a command instead of letting it leave the event loop.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>

#include "employees/FunctiiReguli.h"

class QComboBox;
class QWidget;

namespace employees {

// The problem-list window ("Mesaj") with the lines given, shown modally.
void ArataProbleme(QWidget* parent, const TProbleme& linii);
// A message box captioned "Problema" (error icon).
void Problema(const QString& text);
// Headless no modal window waits: a standard dialog that would open is
// logged by its caption and counts as cancelled (true).
bool DialogAnulatHeadless(const QString& titlu);
// Runs a command; an error it raises is shown with its message.
void Ruleaza(const std::function<void()>& comanda);
// The whole number typed in the edit captioned `caseta`; a text that is none
// (an empty edit included) raises EConvertError with a Romanian message that
// names the edit.
int64_t IntregDinCaseta(const QString& text, const QString& caseta);

// A position's category list: the staff groups the current statement offers
// a position of its kind, by their names, each holding its code; the group
// Actuala stays offered (a position keeps what it has). Grupa reads the code
// chosen, -1 when none is.
void UmpleCategorii(QComboBox* Lista, bool Nedidactica, int32_t Actuala = -1);
int32_t GrupaDinCategorii(const QComboBox* Lista);

}  // namespace employees
