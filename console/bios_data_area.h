// The places in the BIOS data area that the session keeps for the interrupted program.
#pragma once
#include <stdint.h>

#include "console/platform.h"

// Bit 7 is set by the BIOS at Ctrl-Break, before it calls interrupt 1Bh; DOS's
// break check reads it.
inline constexpr pc::FarPointer break_flag_address = {0x71, 0x40};
