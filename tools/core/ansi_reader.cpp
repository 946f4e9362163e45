// The ANSI interpreter: a cursor, an attribute and a wrap mode over a screen, driven byte by byte.
#include "tools/core/ansi_reader.h"

#include <algorithm>
#include <vector>

#include "encoders/ansi_codes.h"
#include "tools/core/bytes.h"

namespace {

constexpr uint8_t bell = 0x07;
constexpr uint8_t backspace = 0x08;
constexpr uint8_t tab = 0x09;
constexpr uint8_t line_feed = 0x0A;
constexpr uint8_t carriage_return = 0x0D;
constexpr uint8_t tab_width = 8;

// Sequence bytes: ESC "[", an optional mode prefix, parameters, and one final byte.
constexpr uint8_t sequence_start = '[';
constexpr uint8_t quote = '"';
constexpr uint8_t first_final_byte = 0x40;
constexpr uint8_t last_final_byte = 0x7E;
// A count past every edge of the page moves as far as any larger one.
constexpr unsigned largest_parameter = 9999;

constexpr unsigned wrap_mode = 7;
constexpr unsigned code_reverse = 7;
constexpr unsigned code_concealed = 8;
// Reverse video is black on white, without bold or blink, as the console sets it.
constexpr uint8_t reverse_attribute = 0x70;

// The screen is the page's last 25 rows: a row past its last scrolls it down the page,
// which keeps the rows above, as a console's scrollback does.
class AnsiPage {
public:
    explicit AnsiPage(unsigned columns) : columns_(columns), page_(blank_page(columns, screen_rows)) {}
    void feed(uint8_t byte);
    // Whether the cursor has gone past the page's last row, after which nothing is shown.
    bool full() const { return full_; }
    // The page down to its last row that was written or blanked, a screen at least.
    CellPage page() &&;

private:
    enum class State { text, escape, sequence, quoted };

    void show(uint8_t byte);
    void write_cell(uint8_t character);
    void next_row();
    size_t offset(unsigned row, unsigned column) const { return page_.offset(window_top_ + row, column); }
    // Blanks the cells from `row`, `column` of the screen up to the start of `end_row`.
    void fill(unsigned row, unsigned column, unsigned end_row, uint8_t attribute);
    void start_sequence();
    void read_sequence_byte(uint8_t byte);
    void run_sequence(uint8_t final_byte);
    void set_attribute(unsigned code);
    unsigned parameter(size_t i) const { return i < parameters_.size() ? parameters_[i] : 0; }
    // A count or a place, where a missing parameter or 0 means 1.
    unsigned at_least_one(size_t i) const { return std::max(parameter(i), 1u); }

    unsigned columns_;
    CellPage page_;
    unsigned window_top_ = 0;  // the page's row at the top of the screen
    unsigned shown_rows_ = 0;  // the page's rows down to the last written or blanked
    bool full_ = false;
    unsigned row_ = 0, column_ = 0;  // on the screen
    unsigned saved_row_ = 0, saved_column_ = 0;
    uint8_t attribute_ = blank_attribute;
    bool wraps_ = true;
    State state_ = State::text;
    // The sequence being read: missing parameters are 0.
    std::vector<unsigned> parameters_;
    bool sets_mode_ = false;
    bool at_sequence_start_ = false;
    bool unknown_ = false;
};

void AnsiPage::feed(uint8_t byte) {
    switch (state_) {
    case State::text:
        show(byte);
        break;
    case State::escape:
        // An escape that opens no sequence is dropped with the byte after it.
        if (byte == sequence_start) {
            start_sequence();
        } else {
            state_ = State::text;
        }
        break;
    case State::sequence:
        read_sequence_byte(byte);
        break;
    case State::quoted:
        if (byte == quote) state_ = State::sequence;
        break;
    }
}

void AnsiPage::show(uint8_t byte) {
    switch (byte) {
    case escape:
        state_ = State::escape;
        break;
    case carriage_return:
        column_ = 0;
        break;
    case line_feed:
        next_row();
        break;
    case backspace:
        if (column_ > 0) --column_;
        break;
    case tab:
        for (unsigned blanks = tab_width - column_ % tab_width; blanks > 0; --blanks) write_cell(' ');
        break;
    case bell:
        break;
    default:
        write_cell(byte);
    }
}

void AnsiPage::write_cell(uint8_t character) {
    const size_t at = offset(row_, column_);
    page_.cells[at] = character;
    page_.cells[at + 1] = attribute_;
    shown_rows_ = std::max(shown_rows_, window_top_ + row_ + 1);
    if (column_ + 1 < columns_) {
        ++column_;
    } else if (wraps_) {
        column_ = 0;
        next_row();
    }
}

void AnsiPage::next_row() {
    if (row_ + 1 < screen_rows) {
        ++row_;
        return;
    }
    if (page_.rows == most_page_rows) {
        full_ = true;
        return;
    }
    // The row brought in is blank in 07h.
    const CellPage row = blank_page(columns_, 1);
    page_.cells.insert(page_.cells.end(), row.cells.begin(), row.cells.end());
    ++page_.rows;
    ++window_top_;
}

void AnsiPage::fill(unsigned row, unsigned column, unsigned end_row, uint8_t attribute) {
    for (size_t at = offset(row, column); at < offset(end_row, 0); at += cell_step) {
        page_.cells[at] = ' ';
        page_.cells[at + 1] = attribute;
    }
    shown_rows_ = std::max(shown_rows_, window_top_ + end_row);
}

CellPage AnsiPage::page() && {
    page_.rows = std::max(shown_rows_, unsigned(screen_rows));
    page_.cells.resize(page_.offset(page_.rows, 0));
    return std::move(page_);
}

void AnsiPage::start_sequence() {
    state_ = State::sequence;
    parameters_.assign(1, 0);
    sets_mode_ = false;
    at_sequence_start_ = true;
    unknown_ = false;
}

void AnsiPage::read_sequence_byte(uint8_t byte) {
    const bool at_start = at_sequence_start_;
    at_sequence_start_ = false;
    if (byte >= '0' && byte <= '9') {
        parameters_.back() = std::min(parameters_.back() * 10 + unsigned(byte - '0'), largest_parameter);
    } else if (byte == ';') {
        parameters_.push_back(0);
    } else if ((byte == '=' || byte == '?') && at_start) {
        sets_mode_ = true;
    } else if (byte == quote) {
        // A quoted string belongs to a key reassignment, which is skipped whole.
        unknown_ = true;
        state_ = State::quoted;
    } else if (byte >= first_final_byte && byte <= last_final_byte) {
        state_ = State::text;
        if (!unknown_) run_sequence(byte);
    } else {
        unknown_ = true;
    }
}

void AnsiPage::run_sequence(uint8_t final_byte) {
    if (sets_mode_) {
        if ((final_byte == 'h' || final_byte == 'l') && parameters_.size() == 1 && parameter(0) == wrap_mode) {
            wraps_ = final_byte == 'h';
        }
        return;
    }
    switch (final_byte) {
    case 'H':
    case 'f':
        row_ = std::min(at_least_one(0), unsigned(screen_rows)) - 1;
        column_ = std::min(at_least_one(1), columns_) - 1;
        break;
    case 'A':
        row_ -= std::min(at_least_one(0), row_);
        break;
    case 'B':
        row_ = std::min(row_ + at_least_one(0), screen_rows - 1u);
        break;
    case 'C':
        column_ = std::min(column_ + at_least_one(0), columns_ - 1);
        break;
    case 'D':
        column_ -= std::min(at_least_one(0), column_);
        break;
    case 's':
        saved_row_ = row_;
        saved_column_ = column_;
        break;
    case 'u':
        row_ = saved_row_;
        column_ = saved_column_;
        break;
    case 'J':
        // The one erase of the page: whatever the parameter, all of it, and the cursor home.
        fill(0, 0, screen_rows, attribute_);
        row_ = column_ = 0;
        break;
    case 'K':
        // The one erase of a row: from the cursor to its end, whatever the parameter.
        fill(row_, column_, row_ + 1, attribute_);
        break;
    case 'm':
        for (unsigned code : parameters_) set_attribute(code);
        break;
    default:
        break;
    }
}

void AnsiPage::set_attribute(unsigned code) {
    if (code == code_reset) {
        attribute_ = blank_attribute;
    } else if (code == code_bold) {
        attribute_ |= bold_bit;
    } else if (code == code_blink) {
        attribute_ |= blink_bit;
    } else if (code == code_reverse) {
        attribute_ = reverse_attribute;
    } else if (code == code_concealed) {
        // The text takes the background's colour, without bold: it cannot be seen.
        attribute_ = uint8_t((attribute_ & (blink_bit | background_bits)) |
                             (attribute_ & background_bits) >> background_shift);
    } else if (code >= code_foreground && code < code_foreground + colour_count) {
        attribute_ = uint8_t((attribute_ & ~foreground_bits) | ansi_colour[code - code_foreground]);
    } else if (code >= code_background && code < code_background + colour_count) {
        attribute_ = uint8_t((attribute_ & ~background_bits) | ansi_colour[code - code_background] << background_shift);
    }
}

}  // namespace

TextPage interpret_ansi(const uint8_t* text, size_t length, unsigned columns) {
    AnsiPage page(columns);
    const uint8_t* const end = std::find(text, text + length, dos_end_of_file);
    const uint8_t* byte = text;
    while (byte != end && !page.full()) page.feed(*byte++);
    // Line ends after the last row move the cursor alone.
    const bool cut = std::any_of(byte, end, [](uint8_t b) { return b != carriage_return && b != line_feed; });
    return {std::move(page).page(), cut};
}
