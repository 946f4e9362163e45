// minutes * 600 + seconds * 10 + hundredths / 10, wrapping every hour.
#include "console/tenths_clock.h"

#include "console/platform.h"

uint16_t tenths_clock() {
    const pc::DosTime now = pc::get_time();
    return uint16_t(now.minutes * 600 + now.seconds * 10 + now.hundredths / 10);
}

uint16_t tenths_since(uint16_t start) {
    // Adding an hour first keeps the difference from going negative: start 35990 and clock 5 give
    // 36015 - 35990 = 15.
    return uint16_t((tenths_clock() + tenths_per_hour - start) % tenths_per_hour);
}
