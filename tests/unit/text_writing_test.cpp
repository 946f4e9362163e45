// Decimal numbers written into character buffers, past 16 bits among them.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "console/text_writing.h"

namespace {

// Writes numbers of one to ten digits with put_decimal() and checks both the digits and that the
// returned pointer stands just past the last of them.
TEST(TextWriting, DecimalNumbersOfEveryLength) {
    const struct {
        uint32_t value;
        const char* text;
    } cases[] = {
        {0, "0"}, {7, "7"}, {10, "10"}, {65535, "65535"}, {65536, "65536"}, {65537, "65537"}, {4294967295u, "4294967295"},
    };
    for (const auto& c : cases) {
        // 4294967295 takes ten places, so `*end` still lies inside the buffer.
        char buffer[12];
        std::fill(std::begin(buffer), std::end(buffer), '#');
        char* end = put_decimal(buffer, c.value);
        EXPECT_EQ(std::string(buffer, end), c.text);
        EXPECT_EQ(*end, '#') << c.text << ": nothing written after the digits";
    }
}

}  // namespace
