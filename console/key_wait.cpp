// The key wait: idle calls for other resident programs while no key is waiting.
#include "console/key_wait.h"

#include "console/activation.h"
#include "console/keys.h"
#include "console/platform.h"
#include "console/saved_rectangle.h"

namespace {
constinit SessionExit session_exit = nullptr;
}

void set_session_exit(SessionExit exit) { session_exit = exit; }

void end_session() {
    session_exit();
    __builtin_unreachable();
}

uint16_t wait_for_key() {
    for (;;) {
        if (popup_request) {
            restore_rectangle();
            end_session();
        }
        pc::dos_idle();
        if (!pc::key_available()) continue;
        const uint16_t keystroke = pc::read_key();
        if (keystroke != ctrl_break_key) return keystroke;
    }
}
