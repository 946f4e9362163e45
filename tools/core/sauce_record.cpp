// The record's fields at their offsets; only a character file's (ASCII, ANSI and ANSI
// animation) width and iCE flag concern how its text is shown.
#include "tools/core/sauce_record.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr char sauce_id[] = "SAUCE";
constexpr size_t record_bytes = 128;
constexpr size_t data_type_offset = 94, file_type_offset = 95, width_offset = 96;
constexpr size_t comment_count_offset = 104, flags_offset = 105;
constexpr char comment_id[] = "COMNT";
constexpr size_t comment_line_bytes = 64;

constexpr uint8_t character_data = 1;
constexpr uint8_t last_text_file_type = 2;  // ASCII 0, ANSI 1, ANSI animation 2
constexpr uint8_t non_blink_flag = 0x01;

bool holds_at(const Bytes& bytes, size_t offset, const char* id) {
    return offset + std::strlen(id) <= bytes.size() && std::equal(id, id + std::strlen(id), bytes.begin() + long(offset));
}

}  // namespace

SauceRecord read_sauce_record(const Bytes& bytes) {
    SauceRecord sauce{bytes.size(), 0, false};
    if (bytes.size() < record_bytes || !holds_at(bytes, bytes.size() - record_bytes, sauce_id)) return sauce;
    sauce.text_length -= record_bytes;
    const uint8_t* record = bytes.data() + sauce.text_length;
    const size_t comment_lines = record[comment_count_offset];
    const size_t comments = std::strlen(comment_id) + comment_lines * comment_line_bytes;
    if (comment_lines > 0 && comments <= sauce.text_length && holds_at(bytes, sauce.text_length - comments, comment_id)) {
        sauce.text_length -= comments;
    }
    // The end-of-file mark that the record's convention puts before it.
    if (sauce.text_length > 0 && bytes[sauce.text_length - 1] == dos_end_of_file) --sauce.text_length;
    if (record[data_type_offset] == character_data && record[file_type_offset] <= last_text_file_type) {
        sauce.width = record[width_offset] | unsigned(record[width_offset + 1]) << 8;
        sauce.ice_colours = record[flags_offset] & non_blink_flag;
    }
    return sauce;
}
