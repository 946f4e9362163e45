// The pop-up session frame: what session entry does once it runs on the session
// stack, and the session exit, which gives the interrupted program everything back.
#pragma once
#include <stdint.h>

#include "console/platform.h"

inline constexpr uint8_t session_vector_count = 4;
// Break (1Bh), Ctrl-C (23h), critical error (24h) and the multiplex interrupt (2Fh),
// through which DOS asks before it writes a request for a diskette on the screen;
// taken and given back in this order.
inline constexpr uint8_t session_vectors[session_vector_count] = {0x1B, 0x23, 0x24, 0x2F};

extern "C" {
// Offsets of the session's own handlers of those interrupts in the resident copy.
extern const uint16_t session_handler_entries[session_vector_count];
// The interrupted program's handlers of those interrupts while a session runs; the
// multiplex handler passes on every call that is not DOS's request.
extern pc::FarPointer interrupted_vectors[session_vector_count];

// Saves the interrupted context, runs the main menu until the session exit and gives
// the context back. Called by session entry with the busy flag set, on the session stack.
void run_session();
}
