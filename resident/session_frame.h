// The pop-up session frame: what session entry does once it runs on the session
// stack, and the session exit, which gives the interrupted program everything back.
#pragma once
#include <stdint.h>

inline constexpr uint8_t session_vector_count = 3;
// Break (1Bh), Ctrl-C (23h) and critical error (24h), taken and given back in this order.
inline constexpr uint8_t session_vectors[session_vector_count] = {0x1B, 0x23, 0x24};

extern "C" {
// Offsets of the session's own handlers of those interrupts in the resident copy.
extern const uint16_t session_handler_entries[session_vector_count];

// Saves the interrupted context, runs the main menu until the session exit and gives
// the context back. Called by session entry with the busy flag set, on the session stack.
void run_session();
}
