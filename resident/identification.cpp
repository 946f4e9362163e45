// The identification text, right after the entry jump of the program image.
#include "resident/resident_image.h"

namespace {
// The text without a NUL after it: the settings block follows at once.
constexpr Identification identify() {
    const char text[] = "\rPANOCLIP resident text screen snapshots\r\n\x1A";
    static_assert(sizeof text - 1 == identification_bytes);
    Identification id = {};
    for (uint8_t i = 0; i < identification_bytes; ++i) id.text[i] = text[i];
    return id;
}
}  // namespace

__attribute__((section(".identification"))) constinit const Identification identification = identify();
