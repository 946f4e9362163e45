// The cells of the interrupt hooks, shared with the installer, the session frame,
// the hotkey dialog and uninstall. C names: the DOS build's hooks are assembly.
#pragma once
#include <stdint.h>

#include "console/platform.h"

// In this order everywhere: previous vectors, hook entries, installation, uninstall.
inline constexpr uint8_t hooked_interrupt_count = 6;
inline constexpr uint8_t hooked_interrupts[hooked_interrupt_count] = {0x05, 0x08, 0x10, 0x13, 0x15, 0x28};
inline constexpr uint8_t dos_interrupt = 0x21;

// The capture word while the hotkey dialog waits for a key; a captured code is
// (shift bits * 256) + a scan code of at most 80h, which never equals it.
inline constexpr uint16_t capture_armed = 0x00FF;

extern "C" {
extern volatile uint16_t capture_word;
// Set with the pop-up request by the hotkey, cleared by the next tick and by session
// entry: a key pressed in between was typed for the session, which has not begun,
// and is dropped before the interrupted program can read it. A session that cannot
// start at that tick leaves later keys to the program, so that it can still be
// answered (a critical error's question among them).
extern volatile uint8_t keys_held_back;
// Calls of the BIOS disk, video and print-screen services in progress.
extern volatile uint8_t disk_busy_count;
extern volatile uint8_t video_busy_count;
extern volatile uint8_t print_screen_busy_count;
extern uint8_t timer_reentry_count;
extern uint8_t idle_reentry_count;
// DOS's InDOS flag; the byte before it is DOS's critical-error flag (DOS 3.0 on).
extern pc::FarPointer indos_address;
extern pc::FarPointer previous_vectors[hooked_interrupt_count];
// The segment of the interrupt 21h vector at installation.
extern uint16_t dos_segment;

// Offsets of the hooks in the resident copy, in the order of hooked_interrupts.
extern const uint16_t hook_entries[hooked_interrupt_count];
}
