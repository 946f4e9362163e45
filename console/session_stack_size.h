// The session stack's size and parts, for the session entry and the drive-change
// handler in assembly and for the working storage's layout alike.
#pragma once

// From the top: the session's own frames (the deepest session, a real BIOS's
// handlers beneath it included, stays within them; the tests hold it there); the
// window that asks for a diskette, which runs beneath those frames while the
// session waits inside a DOS call; and room for the hardware interrupts that nest
// on either: the timer's handler with the INT 1Ch hooks of other programs, and a
// keyboard interrupt inside them.
#define SESSION_FRAME_BYTES 256
#define DISKETTE_WINDOW_BYTES 160
#define INTERRUPT_ROOM_BYTES 256
#define SESSION_STACK_BYTES (SESSION_FRAME_BYTES + DISKETTE_WINDOW_BYTES + INTERRUPT_ROOM_BYTES)
