// The hooks over the simulated PC: the same tests and effects, in the same order, as
// the DOS build's assembly hooks, as functions that tests call for each interrupt.
#pragma once
#include <stdint.h>

#include <functional>

// Interrupt 15h function 4Fh, which the BIOS's keyboard handler calls with each
// `code` it has read. True when the code goes on to the BIOS (carry set), false
// when the hook swallowed it as the hotkey (carry clear).
bool keyboard_intercept(uint8_t code);
// Interrupt 08h; the previous handler is the BIOS clock.
void timer_hook();
// Interrupt 28h.
void idle_hook();
// Interrupts 13h, 10h and 05h around `service`, the previous handler.
void disk_hook(const std::function<void()>& service);
void video_hook(const std::function<void()>& service);
void print_screen_hook(const std::function<void()>& service);

// Sessions that the timer and idle hooks have started.
extern unsigned sessions_entered;
