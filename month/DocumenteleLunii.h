// The month's printed documents as commands of the current-month window:
// advance list, pay slips, bank slips, nominal and signature lists.
#pragma once

namespace month {

// Registers the documents' commands (month/ComenziLunii.h) and their kept
// windows with the start-up table.
void InregistreazaDocumenteleLunii();

}  // namespace month
