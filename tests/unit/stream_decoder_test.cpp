// The checked expansion of streams read from files.
#include <gtest/gtest.h>

#include <vector>

#include "encoders/stream_decoder.h"

namespace {

using Bytes = std::vector<uint8_t>;

struct Case {
    const char* name;
    Bytes stream;
    size_t plane_bytes;
    bool decodes;
};

// Makes GoogleTest print a failing case by its name instead of by the bytes of the structure.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class StreamDecoder : public testing::TestWithParam<Case> {};

TEST_P(StreamDecoder, DecodesOnlyWholeStreamsOfTheRightLength) {
    const Case& c = GetParam();
    // The one byte beyond the planes is a guard. It must survive even a stream that asks for more
    // than the planes hold.
    Bytes planes(c.plane_bytes + 1, 0xEE);
    EXPECT_EQ(expand_stream(c.stream.data(), c.stream.size(), planes.data(), c.plane_bytes), c.decodes);
    EXPECT_EQ(planes.back(), 0xEE) << "wrote past the planes";
}

// The first stream fills three bytes exactly from two records. The second expands to five bytes
// where four are wanted and the third to two, so both are refused although their records are
// whole. An empty stream fails because two bytes were asked for.
INSTANTIATE_TEST_SUITE_P(
    Streams, StreamDecoder,
    testing::Values(Case{"exact", {0x01, 0x08, 0x41, 0x42, 0x01, 0x00, 0x43}, 3, true},
                    Case{"decodes_to_more", {0x05, 0x00, 0x41}, 4, false},
                    Case{"decodes_to_fewer", {0x02, 0x00, 0x41}, 4, false},
                    Case{"cut_in_record_header", {0x02, 0x00, 0x41, 0x01, 0x00}, 3, false},
                    Case{"cut_in_literals", {0x01, 0x10, 0x41, 0x42}, 3, false},
                    Case{"empty", {}, 2, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
