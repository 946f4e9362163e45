// The help pages as the program file stores them: one record per page, A first, each
// the page's text list padded with 00h to help_page_bytes, then the page's check,
// made from that text.
// The records lie in the file after the part that DOS loads for the installer, and
// the help reader takes one at a time from the file.
#pragma once
#include <stdint.h>

#include "menus/help_pages.h"

inline constexpr uint16_t help_check_bytes = 4;
inline constexpr uint16_t help_record_bytes = help_page_bytes + help_check_bytes;
inline constexpr uint16_t help_store_bytes = help_page_count * help_record_bytes;

// The check that ends page `page`'s record: from `tag`, made from the texts of every
// page at build time (help_pages_tag), so that no other build's records and no other
// file's bytes pass for this build's; from the page's number, so that no record of
// this build passes for another page; and from every byte of the record's `text`, so
// that a page damaged in the file does not pass. A CRC-32 (the reflected polynomial
// of Ethernet and zip, no final inversion) started from tag and page: over a record of
// this size it changes with every change of one or two bytes, anywhere in the text or
// the stored check, and the resident help reader computes it in few bytes.
inline constexpr uint32_t help_check_polynomial = 0xEDB88320;

constexpr uint32_t help_page_check(uint32_t tag, uint8_t page, const char* text) {
    uint32_t check = tag + page;
    // One loop over the bits, a byte taken in at every eighth: the shortest code.
    for (uint16_t bits = help_page_bytes * 8; bits; --bits) {
        if (bits % 8 == 0) check ^= uint8_t(*text++);
        check = check >> 1 ^ (check & 1 ? help_check_polynomial : 0);
    }
    return check;
}

// Written by the help store writer at build time. The DOS link stores it in the
// program file and never loads it for use; the simulated program file holds it too.
extern const uint8_t help_page_store[help_store_bytes];
