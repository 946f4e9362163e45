// The simulated PC of the native build: what the platform layer reads and writes
// instead of real hardware, open to tests and tools.
#pragma once
#include <stdint.h>

#include <deque>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/memory_control_block.h"
#include "console/platform.h"

namespace sim {

inline constexpr uint32_t memory_bytes = 0x100000;
inline constexpr uint16_t colour_video_segment = 0xB800;
inline constexpr uint16_t mono_video_segment = 0xB000;
// Where the simulated program is loaded; its PSP.
inline constexpr uint16_t program_segment = 0x1000;
inline constexpr uint16_t psp_bytes = 0x100;
inline constexpr uint8_t pages = 8;

// A keystroke in the BIOS buffer, or something that happens between keys instead:
// a press of the hotkey (which the keyboard hook turns into a pop-up request), or
// a test's look at the screen.
struct KeyEvent {
    uint16_t keystroke;
    std::function<void()> happening;
    // A keyboard interrupt (see strike): it happens only when a loop lets interrupts
    // in, and the keys behind it wait for it.
    bool interrupt = false;
};

// Thrown when the program terminates, staying resident or not.
struct ProgramEnded {
    bool resident;
    uint8_t exit_code;
};

// Thrown by a key wait that would wait forever: the test gave too few keys.
struct OutOfKeys : std::runtime_error {
    OutOfKeys() : std::runtime_error("the session waits for a key that the test never sends") {}
};

// Another copy of the program in memory, such as a resident copy that a test puts
// below this one: whether it is this build, and its cells, by this program's cell.
struct ProgramCopy {
    bool same_build = true;
    std::map<const void*, std::vector<uint8_t>> cells;
};

// Everything of the machine but its memory.
struct Devices {
    uint16_t video_segment = colour_video_segment;
    uint8_t video_mode = 3;
    uint8_t active_page = 0;
    pc::Cursor cursor[pages] = {};
    uint8_t cursor_start_line = 6;
    uint8_t cursor_end_line = 7;
    unsigned beeps = 0;

    std::deque<KeyEvent> keys;
    unsigned idle_calls = 0;
    // Idle calls one key wait may make with no key queued before OutOfKeys.
    unsigned idle_limit = 10000;
    unsigned idle_calls_since_key = 0;

    // The time of day in hundredths of a second; each read moves it on by clock_step.
    uint32_t clock = 0;
    uint32_t clock_step = 1;
    // Called at every read of the clock, for tests that look at the screen during a timed wait.
    std::function<void()> on_clock_read;

    // Bytes sent to each printer port (LPT1, LPT2, COM1, COM2) and the status each returns;
    // from its byte number fail_at on (counted from 0) a port returns failing_status.
    std::vector<uint8_t> printed[4];
    uint8_t port_status[4] = {0x90, 0x90, 0x60, 0x60};
    size_t fail_at[4] = {SIZE_MAX, SIZE_MAX, SIZE_MAX, SIZE_MAX};
    uint8_t failing_status[4] = {0x01, 0x01, 0x80, 0x80};

    pc::FarPointer dta = {0x80, program_segment};
    uint16_t current_psp = program_segment;
    uint8_t break_state = 0;
    pc::ExtendedError extended_error = {};
    std::string displayed;  // DOS console output

    // The keyboard interrupt: keys struck (see strike) wait here until a loop lets
    // interrupts in; the keys queued by press wait behind them. The BIOS's handler
    // calls the keyboard intercept, when a test installs the resident one, with each
    // code first; it returns false when it swallows the key.
    std::deque<std::function<void()>> interrupts;
    std::function<bool(uint8_t code)> keyboard_intercept;
    // End-of-interrupt commands that the hooks sent to the interrupt controller.
    unsigned end_of_interrupts = 0;
    // The master interrupt controller's in-service register as a tick's hook reads it
    // once the clock's handler has ended its own level: set while the tick came
    // inside another device's handler.
    uint8_t in_service = 0;
    unsigned ticks = 0;

    pc::FarPointer indos = {0x0011, 0x0070};  // the critical-error flag is the byte before
    uint8_t dos_major_version = 5;
    std::vector<uint16_t> freed_segments;

    // DOS's memory chain lies in the memory as control blocks (see lay_out_memory).
    uint16_t first_memory_block = 0;
    // The control block between conventional and upper memory: 'M' while the upper
    // memory blocks are linked into the chain, 'Z' while not; 0 without upper memory.
    uint16_t upper_link_block = 0;
    uint16_t allocation_strategy = 0;
    // Where the program runs, and the paragraphs it keeps when it stays resident.
    uint16_t own_segment = program_segment;
    uint16_t resident_paragraphs = 0x0500;
    // Other copies of the program, by PSP segment.
    std::map<uint16_t, ProgramCopy> copies;
};

struct SimulatedPc {
    uint8_t memory[memory_bytes];
    Devices devices;
};

SimulatedPc& machine();
inline Devices& devices() { return machine().devices; }

// A fresh machine: memory cleared, colour text page 0 as the video base, no keys.
void reset();

constexpr uint32_t linear(uint16_t segment, uint16_t offset) { return (uint32_t(segment) << 4) + offset; }

// The text page at the video base, 4,000 bytes.
uint8_t* text_page();

void press(uint16_t keystroke);
void press_hotkey();
// Runs `happening` when the session next polls the keyboard after the keys queued so far.
void between_keys(std::function<void()> happening);
// Queues the keys that type `text` (character codes with their scan codes).
void type(const std::string& text);
// Queues a keyboard interrupt with `code` at the data port and `shift_flags` in the
// BIOS data area; a key the hook passes on puts `keystroke`, unless 0, in the buffer.
void strike(uint8_t shift_flags, uint8_t code, uint16_t keystroke = 0);
// A block of DOS's memory chain: its owner (0 free, else a PSP) and its size after
// its control block; `name` goes into the control block as DOS 4 on writes it.
struct MemoryBlock {
    uint16_t owner;
    uint16_t paragraphs;
    std::string name = {};
};
inline constexpr uint16_t dos_owner = 0x0008;
inline constexpr uint16_t conventional_end = ::upper_memory_start;
// Where the simulated machine's upper memory blocks lie.
inline constexpr uint16_t upper_memory_start = 0xD000;
inline constexpr uint16_t upper_memory_end = 0xE000;
// Lays out DOS's memory chain: the `conventional` blocks from the control block at
// first_block on, the last of them filling up to 640 KB; then, when `upper` holds
// any, the link block just below A000h (owned by DOS, unlinked) and the upper blocks
// from D000h on, the last filling up to E000h. reset() lays out the program's
// environment (0900h), free memory and the program (at its PSP, 1000h).
void lay_out_memory(uint16_t first_block, const std::vector<MemoryBlock>& conventional,
                    const std::vector<MemoryBlock>& upper = {});
// The blocks of the whole chain, upper memory included whether linked or not:
// control block segment, type ('M' or 'Z'), owner, size and name.
struct ChainEntry {
    uint16_t control_block;
    char type;
    uint16_t owner;
    uint16_t paragraphs;
    std::string name;
};
std::vector<ChainEntry> memory_chain();

// The BIOS data area's keyboard flags byte and key buffer pointers.
inline constexpr pc::FarPointer shift_flags_address = {0x17, 0x40};
inline constexpr pc::FarPointer keyboard_buffer_head = {0x1A, 0x40};
inline constexpr pc::FarPointer keyboard_buffer_tail = {0x1C, 0x40};

}  // namespace sim
