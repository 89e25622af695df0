// The remark the list of sheets shows beside each sheet, flagging potential
// problems with "**"; the diskette copy asks about the sheets so flagged.
#pragma once

#include "taxsheets/DocFise.h"

namespace taxsheets {

// The list window's remark of one sheet; usable without the window.
AnsiString ObservatiiFisa(const TInfoFisa& fisa);

}  // namespace taxsheets
