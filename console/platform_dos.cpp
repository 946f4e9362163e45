// The platform layer on the real PC: software interrupts, video memory through FS.
// The compiled code assumes DS = ES = SS; every statement that changes a segment
// register puts it back before it ends.
#include "console/dos_calls.h"
#include "console/platform.h"
#include "console/work_areas.h"

// Placed by the linker script where the installer ran, after the resident image.
__attribute__((section(".working_storage"))) WorkingStorage working_storage;

namespace {

// Segment of the text page. Each page function below loads it anew, so a change by set_video_base
// takes effect at the next access.
uint16_t video_segment = 0xB800;

}  // namespace

namespace pc {

uint8_t read_far_byte(FarPointer at) {
    uint8_t value;
    // The offset is widened to 32 bits because a 32-bit address may use any general register as
    // its base, a 16-bit one only a few. Each far access loads FS itself and counts on no earlier
    // value in it.
    asm volatile("movw %[segment], %%fs\n\tmovb %%fs:(%[offset]), %[value]"
                 : [value] "=q"(value)
                 : [segment] "r"(at.segment), [offset] "r"(uint32_t(at.offset))
                 : "memory");
    return value;
}

uint16_t read_far_word(FarPointer at) {
    uint16_t value;
    // One move fetches both bytes, so an interrupt handler cannot change the word between its
    // halves.
    asm volatile("movw %[segment], %%fs\n\tmovw %%fs:(%[offset]), %[value]"
                 : [value] "=r"(value)
                 : [segment] "r"(at.segment), [offset] "r"(uint32_t(at.offset))
                 : "memory");
    return value;
}

void write_far_byte(FarPointer at, uint8_t value) {
    // The far address may lie in this program's own segment, so the memory clobber makes the
    // compiler drop the values it holds in registers.
    asm volatile("movw %[segment], %%fs\n\tmovb %[value], %%fs:(%[offset])"
                 :
                 : [value] "q"(value), [segment] "r"(at.segment), [offset] "r"(uint32_t(at.offset))
                 : "memory");
}

void write_far_word(FarPointer at, uint16_t value) {
    asm volatile("movw %[segment], %%fs\n\tmovw %[value], %%fs:(%[offset])"
                 :
                 : [value] "r"(value), [segment] "r"(at.segment), [offset] "r"(uint32_t(at.offset))
                 : "memory");
}

// A COM program runs with CS equal to its PSP's segment. The value stays the same while the code
// runs, so the statement need not be volatile and the compiler may merge repeated reads.
uint16_t own_segment() {
    uint16_t segment;
    asm("movw %%cs, %[segment]" : [segment] "=r"(segment));
    return segment;
}

void set_video_base(uint16_t segment) { video_segment = segment; }
uint16_t video_base() { return video_segment; }
uint8_t read_page_byte(uint16_t offset) { return read_far_byte({offset, video_segment}); }
uint16_t read_cell(uint16_t offset) { return read_far_word({offset, video_segment}); }
void write_cell(uint16_t offset, uint16_t cell) { write_far_word({offset, video_segment}, cell); }

void copy_from_page(uint16_t offset, uint8_t* to, uint16_t bytes) {
    uint16_t source = offset, target = near(to);
    // Only DS moves to the page; ES must still be this program's segment, since the bytes are
    // stored at ES:DI. The cld makes the copy ascend whatever the direction flag was, and a count
    // of 0 copies nothing.
    asm volatile(
        "pushw %%ds\n\t"
        "movw %[segment], %%ds\n\t"
        "cld\n\t"
        "rep movsb\n\t"
        "popw %%ds"
        : "+S"(source), "+D"(target), "+c"(bytes)
        : [segment] "r"(video_segment)
        : "memory");
}

void copy_to_page(uint16_t offset, const uint8_t* from, uint16_t bytes) {
    uint16_t source = near(from), target = offset;
    // The mirror case: the page is the target, so ES changes and DS keeps pointing at the source
    // buffer.
    asm volatile(
        "pushw %%es\n\t"
        "movw %[segment], %%es\n\t"
        "cld\n\t"
        "rep movsb\n\t"
        "popw %%es"
        : "+S"(source), "+D"(target), "+c"(bytes)
        : [segment] "r"(video_segment)
        : "memory");
}

void set_cursor_shape(uint8_t start_line, uint8_t end_line) {
    // CH takes the start line and CL the end line: hide_cursor's 0x20 and 0 become 0x2000.
    call_interrupt<video_interrupt>(0x0100, 0, uint16_t(start_line << 8 | end_line));
}

void set_cursor_position(uint8_t page, uint8_t row, uint8_t column) {
    call_interrupt<video_interrupt>(0x0200, uint16_t(page << 8), 0, uint16_t(row << 8 | column));
}

Cursor read_cursor(uint8_t page) {
    // The shape comes back in CH and CL, the position in DH and DL, which is the order of Cursor's
    // fields.
    const Returned r = call_interrupt<video_interrupt>(0x0300, uint16_t(page << 8));
    return {uint8_t(r.cx >> 8), uint8_t(r.cx), uint8_t(r.dx >> 8), uint8_t(r.dx)};
}

VideoMode get_video_mode() {
    const Returned r = call_interrupt<video_interrupt>(0x0F00);
    return {uint8_t(r.ax), uint8_t(r.bx >> 8)};
}

void teletype(uint8_t character, uint8_t page) {
    call_interrupt<video_interrupt>(uint16_t(0x0E00 | character), uint16_t(page << 8));
}

bool key_available() {
    // Function 1 sets the zero flag when no key waits. It leaves a waiting key in the buffer for
    // read_key to take.
    return !call_interrupt<keyboard_interrupt>(0x0100).zero;
}

uint16_t read_key() {
    // Function 0 blocks until a key comes, and then no idle calls are made; wait_for_key therefore
    // asks key_available first.
    const Returned r = call_interrupt<keyboard_interrupt>(0x0000);
    return r.ax;
}

void dos_idle() {
    call_interrupt<idle_interrupt>(0);
}

// Interrupts are enabled throughout a session; the handler's write is what the loop waits for.
void await_interrupt() { asm volatile("" ::: "memory"); }

uint8_t print_character(uint8_t unit, uint8_t character) {
    // Function 0 in AH prints, so AX is just the character; the unit goes in DX and the status
    // returns in AH.
    const Returned r = call_interrupt<printer_interrupt>(character, 0, 0, unit);
    return uint8_t(r.ax >> 8);
}

uint8_t send_serial(uint8_t unit, uint8_t character) {
    const Returned r = call_interrupt<serial_interrupt>(uint16_t(0x0100 | character), 0, 0, unit);
    return uint8_t(r.ax >> 8);
}

void set_dta(FarPointer area) { dos_with_far_pointer(0x1A00, area); }
FarPointer get_dta() { return dos_far_pointer_result(0x2F00); }
FarPointer get_vector(uint8_t number) { return dos_far_pointer_result(uint16_t(0x3500 | number)); }
void set_vector(uint8_t number, FarPointer handler) { dos_with_far_pointer(uint16_t(0x2500 | number), handler); }

DosTime get_time() {
    const Returned r = dos(0x2C00);
    return {uint8_t(r.cx >> 8), uint8_t(r.cx), uint8_t(r.dx >> 8), uint8_t(r.dx)};
}

DosResult create_file(const char* path) {
    // CX = 0 asks for a file with no special attributes. An existing file of that name is cut to
    // length 0.
    return dos_result(0x3C00, 0, 0, near(path));
}

DosResult open_file(const char* path, uint8_t access_mode) {
    return dos_result(uint16_t(0x3D00 | access_mode), 0, 0, near(path));
}

void close_file(uint16_t handle) {
    dos(0x3E00, handle);
}

DosResult read_file(uint16_t handle, void* to, uint16_t count) {
    // Reaching the end of the file is no failure: value is then less than count, or 0 when nothing
    // was left.
    return dos_result(0x3F00, handle, count, near(to));
}

DosResult write_file(uint16_t handle, const void* from, uint16_t count) {
    // A full disk shows as a value below count with failed false, so callers must compare the two.
    // A count of 0 sets the file's length to the current position.
    return dos_result(0x4000, handle, count, near(from));
}

// The position travels in CX:DX and returns in DX:AX: 0x00012345 goes out as CX = 1, DX = 0x2345.
// After a failure AX is an error code, so position means something only when failed is false.
static DosResult move_file_pointer(uint8_t method, uint16_t handle, uint32_t& position) {
    const Returned r = dos(uint16_t(0x4200 | method), handle, uint16_t(position >> 16), uint16_t(position));
    position = uint32_t(r.dx) << 16 | r.ax;
    return {r.carry, r.ax};
}

DosResult seek_end(uint16_t handle, uint32_t& position) {
    // The distance is counted from the end here, so it must be 0 to land exactly there.
    position = 0;
    return move_file_pointer(2, handle, position);
}

DosResult seek_to(uint16_t handle, uint32_t position) { return move_file_pointer(0, handle, position); }

DosResult delete_file(const char* path) {
    return dos_result(0x4100, 0, 0, near(path));
}

bool find_first(const char* pattern, uint16_t attributes) {
    // DOS writes the match's record to the current DTA, so set_dta must first have pointed that at
    // memory which may be overwritten.
    return !dos(0x4E00, 0, attributes, near(pattern)).carry;
}

uint16_t get_psp() {
    const Returned r = dos(0x5100);
    return r.bx;
}

void set_psp(uint16_t segment) {
    // DOS books file handles and memory to the current PSP, so a file must be used under the same
    // PSP it was opened under.
    dos(0x5000, segment);
}

uint8_t get_break_state() {
    const Returned r = dos(0x3300);
    return uint8_t(r.dx);
}

void set_break_state(uint8_t state) {
    dos(0x3301, 0, 0, state);
}

void get_extended_error(ExtendedError& into) {
    // Function 59h changes DS and ES as well; both are put back.
    uint16_t ax = 0x5900, bx = 0, cx, di, es;
    // The returned ES is moved to SI before the pops, because the pop that restores this program's
    // ES would lose it. BP is saved too, as the call may change it.
    asm volatile(
        "pushl %%ebp\n\t"
        "pushw %%ds\n\t"
        "pushw %%es\n\t"
        "int $0x21\n\t"
        "movw %%es, %%si\n\t"
        "popw %%es\n\t"
        "popw %%ds\n\t"
        "popl %%ebp"
        : "+a"(ax), "+b"(bx), "=c"(cx), "=D"(di), "=S"(es)
        :
        : "edx", "memory", "cc");
    // DX, SI and DS come back changed but carry nothing; the last three words stay 0.
    into = {ax, bx, cx, 0, 0, di, 0, es, 0, 0, 0};
}

void set_extended_error(const ExtendedError& error) {
    // DOS reads the list at DS:DX. An object on the stack works as well, because SS equals DS.
    dos(0x5D0A, 0, 0, near(&error));
}

bool free_memory(uint16_t segment) {
    uint16_t ax = 0x4900;
    bool carry;
    // POP leaves the flags alone, so the carry read after the statement is still the one DOS
    // returned.
    asm volatile(
        "pushw %%es\n\t"
        "movw %[segment], %%es\n\t"
        "int $0x21\n\t"
        "popw %%es"
        : "+a"(ax), "=@ccc"(carry)
        : [segment] "r"(segment)
        : "memory");
    return !carry;
}

// A COM file is its image from offset 100h of the PSP on, and the linker gives what
// it stores past the loaded part the address where DOS loads it.
constexpr uint16_t com_image_start = 0x100;

// An object linked at 0x1500 lies 0x1400 bytes into the file, since the file holds nothing for the
// PSP's 0x100 bytes.
uint16_t program_file_offset(const void* stored) { return uint16_t(near(stored) - com_image_start); }

}  // namespace pc
