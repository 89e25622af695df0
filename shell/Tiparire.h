// The printing engine's share of the start-up. The engine sits below the
// shell and cannot reach the start-up's table itself, so the shell registers
// its two kept windows there, each at its own place in the fixed order.
#pragma once

namespace shell {

// "TForm7" (the page-selection window), "TBankProp" (the bank properties)
// and "TFollowGeneratorRaport" (the report wait popup); the program calls it
// once before its program block.
void InregistreazaTiparirea();

}  // namespace shell
