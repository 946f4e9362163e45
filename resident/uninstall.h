// Uninstall (main-menu key U): the resident copy leaves memory, unless a program
// loaded later has hooked the same interrupts.
#pragma once
#include "files/command_ending.h"

[[noreturn]] MenuEnding uninstall();
