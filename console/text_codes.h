// Attribute codes inside window texts: each selects a scheme entry for the cells after it.
// Macros, so that they join the literals around them without swallowing hex digits.
#pragma once

#define SCHEME_1 "\x01"  // frame and text of the main windows
#define SCHEME_2 "\x02"  // their highlights and values
#define SCHEME_3 "\x03"  // frame and text of dialogs
#define SCHEME_4 "\x04"  // their highlights and input
