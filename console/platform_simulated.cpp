// The platform layer over the simulated PC.
#include "console/activation.h"
#include "console/platform.h"
#include "console/simulated_disk.h"
#include "console/simulated_pc.h"
#include "console/work_areas.h"

// Backs the pc:: services with one machine held in ordinary memory: a byte array for the PC's
// memory and a Devices record for the rest. Keystrokes, happenings and keyboard interrupts wait in
// a single queue, and they take effect only when the code under simulation polls the keyboard or
// awaits an interrupt, so a run repeats exactly. Where a real PC would wait for a key that never
// comes, the layer throws OutOfKeys. Video page, far memory and vector table are views of the same
// bytes.
WorkingStorage working_storage;

namespace sim {

static SimulatedPc the_machine;

SimulatedPc& machine() { return the_machine; }

void reset() {
    for (uint8_t& byte : the_machine.memory) byte = 0;
    the_machine.devices = Devices{};
    // Closes the host files left open and detaches every drive, so drives must be attached again
    // after each reset.
    reset_disk();
    lay_out_memory(0x08FF, {{program_segment, 0x40, "ENV"}, {0, 0x06BE}, {program_segment, 0, "PANOCLIP"}});
}

uint8_t* text_page() { return &the_machine.memory[linear(the_machine.devices.video_segment, 0)]; }

void press(uint16_t keystroke) { the_machine.devices.keys.push_back({keystroke, nullptr}); }
void press_hotkey() {
    // The flag is set when a poll reaches this place in the queue, not now; keys queued earlier
    // are still read first.
    between_keys([] { popup_request = 1; });
}
void between_keys(std::function<void()> happening) {
    the_machine.devices.keys.push_back({0, std::move(happening)});
}

// Scan codes of the main keyboard for the printable ASCII characters.
static uint8_t scan_code_of(char c) {
    static const char* const rows[] = {"1234567890-=", "qwertyuiop[]", "asdfghjkl;'`", "\\zxcvbnm,./"};
    static const uint8_t first_scan[] = {0x02, 0x10, 0x1E, 0x2B};
    static const char* const shifted[] = {"!@#$%^&*()_+", "QWERTYUIOP{}", "ASDFGHJKL:\"~", "||ZXCVBNM<>?"};
    if (c == ' ') return 0x39;
    for (int r = 0; r < 4; ++r) {
        for (int i = 0; rows[r][i]; ++i) {
            if (rows[r][i] == c || shifted[r][i] == c) return uint8_t(first_scan[r] + i);
        }
    }
    return 0;
}

void type(const std::string& text) {
    // 'a' becomes 0x1E61. The cast to uint8_t keeps a negative char from spreading sign bits over
    // the scan code. A character outside the table gets scan code 0.
    for (char c : text) press(uint16_t(scan_code_of(c) << 8 | uint8_t(c)));
}

// Queues a keyboard interrupt that only await_interrupt runs; key polls stop in front of it. The
// shift flags are written before the intercept is called, so that it can read them. A keystroke of
// 0 queues nothing.
void strike(uint8_t shift_flags, uint8_t code, uint16_t keystroke) {
    auto interrupt = [=] {
        pc::write_far_byte(shift_flags_address, shift_flags);
        Devices& d = the_machine.devices;
        const bool passed_on = d.keyboard_intercept ? d.keyboard_intercept(code) : true;
        if (passed_on && keystroke) d.keys.push_front({keystroke, nullptr});
    };
    the_machine.devices.keys.push_back({0, interrupt, true});
}

// Offsets wrap within the segment, as on the real machine.
static uint8_t& at(pc::FarPointer p) { return the_machine.memory[linear(p.segment, p.offset) % memory_bytes]; }
static uint8_t& page_at(uint16_t offset) { return at({offset, the_machine.devices.video_segment}); }

}  // namespace sim

namespace pc {

uint8_t read_far_byte(FarPointer at) { return sim::at(at); }
uint16_t read_far_word(FarPointer at) {
    // The cast wraps the second offset: a word at 0xFFFF takes its high byte from offset 0 of the
    // same segment.
    return uint16_t(sim::at(at) | sim::at({uint16_t(at.offset + 1), at.segment}) << 8);
}
void write_far_byte(FarPointer at, uint8_t value) { sim::at(at) = value; }
void write_far_word(FarPointer at, uint16_t value) {
    sim::at(at) = uint8_t(value);
    sim::at({uint16_t(at.offset + 1), at.segment}) = uint8_t(value >> 8);
}

uint16_t own_segment() { return sim::devices().own_segment; }

void set_video_base(uint16_t segment) { sim::devices().video_segment = segment; }
uint16_t video_base() { return sim::devices().video_segment; }
uint8_t read_page_byte(uint16_t offset) { return sim::page_at(offset); }
uint16_t read_cell(uint16_t offset) {
    return uint16_t(sim::page_at(offset) | sim::page_at(uint16_t(offset + 1)) << 8);
}
void write_cell(uint16_t offset, uint16_t cell) {
    sim::page_at(offset) = uint8_t(cell);
    sim::page_at(uint16_t(offset + 1)) = uint8_t(cell >> 8);
}
void copy_from_page(uint16_t offset, uint8_t* to, uint16_t bytes) {
    for (uint16_t i = 0; i < bytes; ++i) to[i] = sim::page_at(uint16_t(offset + i));
}
void copy_to_page(uint16_t offset, const uint8_t* from, uint16_t bytes) {
    for (uint16_t i = 0; i < bytes; ++i) sim::page_at(uint16_t(offset + i)) = from[i];
}

}  // namespace pc

namespace pc {

void set_cursor_shape(uint8_t start_line, uint8_t end_line) {
    sim::devices().cursor_start_line = start_line;
    sim::devices().cursor_end_line = end_line;
}

void set_cursor_position(uint8_t page, uint8_t row, uint8_t column) {
    Cursor& cursor = sim::devices().cursor[page % sim::pages];
    cursor.row = row;
    cursor.column = column;
}

Cursor read_cursor(uint8_t page) {
    // A copy, since the shape is kept once for all pages and only the position per page; the shape
    // is filled in here.
    Cursor cursor = sim::devices().cursor[page % sim::pages];
    cursor.start_line = sim::devices().cursor_start_line;
    cursor.end_line = sim::devices().cursor_end_line;
    return cursor;
}

VideoMode get_video_mode() { return {sim::devices().video_mode, sim::devices().active_page}; }

void teletype(uint8_t character, uint8_t) {
    if (character == 0x07) ++sim::devices().beeps;
}

// What happens between keys happens at the first poll that reaches it.
static bool interrupt_due(const sim::Devices& d) { return !d.keys.empty() && d.keys.front().interrupt; }

// Not a pure query: a happening at the front is run and used up by the call.
bool key_available() {
    sim::Devices& d = sim::devices();
    if (interrupt_due(d)) return false;
    if (!d.keys.empty() && d.keys.front().happening) {
        // Moved out and popped before it runs, because a happening may itself change the queue.
        const std::function<void()> happening = std::move(d.keys.front().happening);
        d.keys.pop_front();
        happening();
        // False even if a key follows, so that wait_for_key goes round again and sees a
        // popup_request just set before it reads that key.
        return false;
    }
    return !d.keys.empty();
}

uint16_t read_key() {
    sim::Devices& d = sim::devices();
    while (!key_available()) {
        // Nothing that a further poll could bring: the queue is empty or only await_interrupt can
        // move it on.
        if (d.keys.empty() || interrupt_due(d)) throw sim::OutOfKeys();
    }
    const uint16_t keystroke = d.keys.front().keystroke;
    d.keys.pop_front();
    d.idle_calls_since_key = 0;
    return keystroke;
}

void dos_idle() {
    sim::Devices& d = sim::devices();
    ++d.idle_calls;
    // Counts only idle calls made with nothing to read, and read_key starts the count again. With
    // a limit of 3, the fourth such call throws.
    if ((d.keys.empty() || interrupt_due(d)) && ++d.idle_calls_since_key > d.idle_limit) throw sim::OutOfKeys();
}

// The next keyboard interrupt, behind the keys already in the buffer.
void await_interrupt() {
    std::deque<sim::KeyEvent>& keys = sim::devices().keys;
    auto next = keys.begin();
    while (next != keys.end() && !next->interrupt && !next->happening) ++next;
    // The scan passes over plain keys; a happening found before any interrupt also throws, since
    // only key polls run those.
    if (next == keys.end() || !next->interrupt) throw sim::OutOfKeys();
    // Taken out and erased first: the interrupt may push to the deque, which would invalidate the
    // iterator.
    const std::function<void()> interrupt = std::move(next->happening);
    keys.erase(next);
    interrupt();
}

// Units 0 and 1 of each kind; first_port is the printer port index of unit 0.
static uint8_t sink(uint8_t first_port, uint8_t unit, uint8_t character) {
    if (unit > 1) throw std::logic_error("a printer or serial unit the machine does not have");
    sim::Devices& d = sim::devices();
    std::vector<uint8_t>& sent = d.printed[first_port + unit];
    sent.push_back(character);
    // The character is recorded even when it fails. With fail_at 2, two characters get the normal
    // status, the third and later ones the failing status.
    return sent.size() > d.fail_at[first_port + unit] ? d.failing_status[first_port + unit] : d.port_status[first_port + unit];
}

uint8_t print_character(uint8_t unit, uint8_t character) { return sink(0, unit, character); }
// Serial units follow the two printers: unit 1 is port index 3.
uint8_t send_serial(uint8_t unit, uint8_t character) { return sink(2, unit, character); }

void display_string(const char* dollar_terminated) {
    // The text must contain a '$'; a NUL does not end the loop.
    for (const char* c = dollar_terminated; *c != '$'; ++c) sim::devices().displayed += *c;
}

void set_dta(FarPointer area) { sim::devices().dta = area; }
FarPointer get_dta() { return sim::devices().dta; }

FarPointer get_vector(uint8_t number) {
    // Four bytes per vector in segment 0, offset first: vector 0x1B has its offset at 0x6C and its
    // segment at 0x6E.
    return {read_far_word({uint16_t(number * 4), 0}), read_far_word({uint16_t(number * 4 + 2), 0})};
}

void set_vector(uint8_t number, FarPointer handler) {
    write_far_word({uint16_t(number * 4), 0}, handler.offset);
    write_far_word({uint16_t(number * 4 + 2), 0}, handler.segment);
}

DosTime get_time() {
    sim::Devices& d = sim::devices();
    // Runs before the clock is read, so a hook that sets the clock affects this very result.
    if (d.on_clock_read) d.on_clock_read();
    const uint32_t now = d.clock;
    d.clock = (d.clock + d.clock_step) % (24u * 360000u);
    // The clock counts hundredths of a second and wraps at midnight; the time returned is the one
    // before the step. 4530150 gives 12:35:01.50.
    return {uint8_t(now / 360000), uint8_t(now / 6000 % 60), uint8_t(now / 100 % 60), uint8_t(now % 100)};
}

uint16_t get_psp() { return sim::devices().current_psp; }
void set_psp(uint16_t segment) { sim::devices().current_psp = segment; }
uint8_t get_break_state() { return sim::devices().break_state; }
void set_break_state(uint8_t state) { sim::devices().break_state = state; }
void get_extended_error(ExtendedError& into) { into = sim::devices().extended_error; }
void set_extended_error(const ExtendedError& error) { sim::devices().extended_error = error; }
FarPointer indos_address() { return sim::devices().indos; }


}  // namespace pc

namespace {
struct SessionBodyAbandoned {};
}  // namespace

// Catches only the abandonment; OutOfKeys and other exceptions pass through to the caller.
extern "C" void run_session_body(void (*body)()) {
    try {
        body();
    } catch (const SessionBodyAbandoned&) {
    }
}

// Must be called inside run_session_body, which holds the only handler for this type.
extern "C" void abandon_session_body() { throw SessionBodyAbandoned{}; }
