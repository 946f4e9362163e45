// Reading keys inside a pop-up session, with the hotkey ending the session from any depth.
#pragma once
#include <stdint.h>

using SessionExit = void (*)();

// The session frame hands the key wait its way out when a session starts. The
// function must not return.
void set_session_exit(SessionExit exit);

// Ends the session through the exit handed over at its start.
[[noreturn]] void end_session();

// The next keystroke. When the hotkey has been pressed again, restores the saved
// rectangle and ends the session instead of returning.
uint16_t wait_for_key();
