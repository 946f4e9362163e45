// SAUCE records: the 128 bytes that ANSI and ASCII art carries at its end to say how it
// is to be shown, after an optional block of comment lines.
#pragma once
#include <stddef.h>

#include "tools/core/bytes.h"

struct SauceRecord {
    // The bytes before the record, its comments and the 1Ah before them: all of them
    // when there is no record.
    size_t text_length;
    // What a record of a character file says: its width in columns (0 when it says
    // none) and whether attribute bit 7 brightens the background (iCE colours).
    unsigned width;
    bool ice_colours;
};

// The SAUCE record at the end of `bytes`, if any.
SauceRecord read_sauce_record(const Bytes& bytes);
