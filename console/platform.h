// The PC underneath the system: DOS, the BIOS, video memory and far memory.
// Two implementations are chosen at link time: the real machine (platform_dos.cpp)
// and the simulated PC of the native build (platform_simulated.cpp).
#pragma once
#include <stdint.h>

namespace pc {

struct FarPointer {
    uint16_t offset;
    uint16_t segment;
};

// ---- Far memory: BIOS data area, vector table, other programs' images.
uint8_t read_far_byte(FarPointer at);
uint16_t read_far_word(FarPointer at);
void write_far_byte(FarPointer at, uint8_t value);
void write_far_word(FarPointer at, uint16_t value);

// The segment this program was loaded at (its PSP).
uint16_t own_segment();

// ---- The text page at the video base, addressed by screen offset.
void set_video_base(uint16_t segment);
uint16_t video_base();
uint8_t read_page_byte(uint16_t offset);
// A screen cell: character in the low byte, attribute in the high byte.
uint16_t read_cell(uint16_t offset);
void write_cell(uint16_t offset, uint16_t cell);
void copy_from_page(uint16_t offset, uint8_t* to, uint16_t bytes);
void copy_to_page(uint16_t offset, const uint8_t* from, uint16_t bytes);

// ---- BIOS video service, interrupt 10h.
struct Cursor {
    uint8_t start_line;
    uint8_t end_line;
    uint8_t row;
    uint8_t column;
};
struct VideoMode {
    uint8_t mode;
    uint8_t page;
};
void set_cursor_shape(uint8_t start_line, uint8_t end_line);
void set_cursor_position(uint8_t page, uint8_t row, uint8_t column);
Cursor read_cursor(uint8_t page);
VideoMode get_video_mode();
void teletype(uint8_t character, uint8_t page);

// ---- BIOS keyboard service (interrupt 16h) and the DOS idle interrupt 28h.
bool key_available();
uint16_t read_key();
void dos_idle();
// Lets pending interrupts in while a loop waits for a cell that an interrupt handler writes.
void await_interrupt();

// ---- BIOS printer (interrupt 17h) and serial (interrupt 14h) output; the status byte returned.
uint8_t print_character(uint8_t unit, uint8_t character);
uint8_t send_serial(uint8_t unit, uint8_t character);

// ---- DOS, interrupt 21h. Paths are NUL-terminated; failure is the carry flag.
struct DosResult {
    bool failed;
    uint16_t value;  // handle, byte count or DOS error code
};
struct DosTime {
    uint8_t hours;
    uint8_t minutes;
    uint8_t seconds;
    uint8_t hundredths;
};
// DOS's parameter list for restoring an extended error (function 5D0Ah).
struct ExtendedError {
    uint16_t ax, bx, cx, dx, si, di, ds, es, reserved, computer_id, process_id;
};
inline constexpr uint8_t open_read_only = 0x00;
inline constexpr uint8_t open_read_write = 0x02;

void display_string(const char* dollar_terminated);
void set_dta(FarPointer area);
FarPointer get_dta();
FarPointer get_vector(uint8_t number);
void set_vector(uint8_t number, FarPointer handler);
DosTime get_time();
DosResult create_file(const char* path);
DosResult open_file(const char* path, uint8_t access_mode);
void close_file(uint16_t handle);
DosResult read_file(uint16_t handle, void* to, uint16_t count);
DosResult write_file(uint16_t handle, const void* from, uint16_t count);
// Moves the file pointer to the end (seek_end) or to a position from the start;
// `position` receives the new position.
DosResult seek_end(uint16_t handle, uint32_t& position);
DosResult seek_to(uint16_t handle, uint32_t position);
DosResult delete_file(const char* path);
bool find_first(const char* pattern, uint16_t attributes);
uint16_t get_psp();
void set_psp(uint16_t segment);
uint8_t get_break_state();
void set_break_state(uint8_t state);
void get_extended_error(ExtendedError& into);
void set_extended_error(const ExtendedError& error);
FarPointer indos_address();
uint8_t dos_major_version();

// ---- DOS's memory: the chain of memory control blocks, allocation and upper memory.
// The segment of the first memory control block.
uint16_t first_memory_block();
// A block of `paragraphs` for the current PSP: the segment after its control block,
// or the DOS error code.
DosResult allocate_memory(uint16_t paragraphs);
bool free_memory(uint16_t segment);
uint16_t get_allocation_strategy();
void set_allocation_strategy(uint16_t strategy);
// Whether the upper memory blocks are part of the chain (DOS 5 on; false before).
bool get_upper_memory_link();
// False when DOS cannot link or unlink them (no upper memory, or DOS before 5).
bool set_upper_memory_link(bool linked);
// The resident block kept when going resident, from the PSP on, in paragraphs.
uint16_t resident_paragraphs();
[[noreturn]] void terminate(uint8_t code);
// Terminates with exit code 0, keeping the resident block: the PSP, the resident
// image and the working storage.
[[noreturn]] void stay_resident();

// ---- The program file. Where `stored`, an object that the link places in the
// program file past the part that DOS loads for the installer, lies in that file.
uint16_t program_file_offset(const void* stored);

// ---- Services of the installer alone (the DOS build keeps them in its transient part).
// Writes `count` characters to DOS's standard output, which may be redirected.
void write_standard_output(const char* text, uint16_t count);
// Another copy of this program in memory, such as a resident copy: true when the
// copy whose PSP is at `segment` is this very build, so that its cells lie where
// this copy's do.
bool copy_is_same_build(uint16_t segment);
// Copies `bytes` of this program's cell `own_cell` as the copy at `segment` holds it.
void read_copy_cell(uint16_t segment, const void* own_cell, void* into, uint16_t bytes);

}  // namespace pc

// ---- The way out of a pop-up session from any depth of calls.
// Runs `body`; abandon_session_body, called from anywhere inside it, returns from
// run_session_body at once. Nothing in between keeps state that needs unwinding.
extern "C" void run_session_body(void (*body)());
extern "C" [[noreturn]] void abandon_session_body();
