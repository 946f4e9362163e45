// Uninstall (main-menu key U): the resident copy leaves memory, unless a program
// loaded later has hooked the same interrupts.
#pragma once
#include <stdint.h>

#include "files/command_ending.h"

// The trapped box's lines, then its bottom border, as a text list.
extern const char trapped_texts[];
inline constexpr uint8_t trapped_lines = 3;

[[noreturn]] MenuEnding uninstall();
