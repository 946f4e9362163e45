// The size of the session stack, for the session entry in assembly and for the
// working storage's layout alike.
#pragma once

// The deepest session with a real BIOS's handlers beneath it, and room below that
// for the hardware interrupts that nest on it: the timer's handler with the INT 1Ch
// hooks of other programs, and a keyboard interrupt inside them.
#define SESSION_STACK_BYTES 512
