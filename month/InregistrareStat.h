// What the statement's layer registers at start-up: the long-lived windows
// the start-up makes in its fixed order (TForm6, TForm19) and where the
// printed statement reads the active institution's identity texts.
#pragma once

namespace month {

void InregistreazaFerestreleStatului();

}  // namespace month
