// The run-length compressor: record shapes, limits, the stream bound and round trips.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "console/work_areas.h"
#include "encoders/run_length.h"
#include "encoders/stream_decoder.h"
#include "screen_fixture.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Returns a copy, because the next compression writes to the same stream area. The callers pass 2
// to 4000 bytes.
Bytes compress(const Bytes& input) {
    const uint16_t length = compress_planes(input.data(), uint16_t(input.size()));
    return fixture::bytes(stream_area(), length);
}

// The parentheses matter: braces would ask for a list of two elements.
Bytes repeated(size_t count, uint8_t value) { return Bytes(count, value); }

Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// The int counter lets the loop end even for a last value of 0xFF, where a uint8_t would wrap to
// 0.
Bytes ascending(uint8_t first, uint8_t last) {
    Bytes out;
    for (int b = first; b <= last; ++b) out.push_back(uint8_t(b));
    return out;
}

struct Case {
    const char* name;
    Bytes input;
    Bytes stream;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// A record is a control word, low byte first, then the run byte and the literals. The low 11 bits
// hold the run length and the high 5 the literal count: 06 10 is 0x1006, a run of 6 and 2
// literals. The input's final byte always belongs to a run, so the worked example ends in 01 00 70
// although 70 occurs twice. A blank screen is 2047 + 1953 bytes, and 1953 is 0x07A1.
std::vector<Case> cases() {
    return {
        {"worked example", {0x58, 0x58, 0x58, 0x58, 0x58, 0x58, 0x61, 0x62, 0x07, 0x07, 0x07, 0x07, 0x07, 0x07, 0x70, 0x70},
         {0x06, 0x10, 0x58, 0x61, 0x62, 0x06, 0x08, 0x07, 0x70, 0x01, 0x00, 0x70}},
        {"two equal", {0x41, 0x41}, {0x02, 0x00, 0x41}},
        {"two different", {0x41, 0x42}, {0x01, 0x00, 0x41, 0x01, 0x00, 0x42}},
        {"three different", {0x41, 0x42, 0x43}, {0x01, 0x08, 0x41, 0x42, 0x01, 0x00, 0x43}},
        {"run follows at once", {0x41, 0x41, 0x42, 0x42, 0x42, 0x42, 0x42, 0x43},
         {0x02, 0x00, 0x41, 0x05, 0x00, 0x42, 0x01, 0x00, 0x43}},
        {"31 literals at most", ascending(0x41, 0x68),
         concat({{0x01, 0xF8, 0x41}, ascending(0x42, 0x60), {0x01, 0x30, 0x61}, ascending(0x62, 0x67), {0x01, 0x00, 0x68}})},
        {"longest run", repeated(2047, 0x41), {0xFF, 0x07, 0x41}},
        {"run one past the longest", repeated(2048, 0x41), {0xFF, 0x07, 0x41, 0x01, 0x00, 0x41}},
        {"run two past the longest", repeated(2049, 0x41), {0xFF, 0x0F, 0x41, 0x41, 0x01, 0x00, 0x41}},
        {"run four past the longest", repeated(2051, 0x41), {0xFF, 0x07, 0x41, 0x04, 0x00, 0x41}},
        {"blank screen in attribute 20h", repeated(4000, 0x20), {0xFF, 0x07, 0x20, 0xA1, 0x07, 0x20}},
        {"two or three equal stay literals", {0x41, 0x42, 0x42, 0x43, 0x43, 0x43, 0x44, 0x45},
         {0x01, 0x30, 0x41, 0x42, 0x42, 0x43, 0x43, 0x43, 0x44, 0x01, 0x00, 0x45}},
    };
}

class RunLengthCase : public testing::TestWithParam<Case> {};

TEST_P(RunLengthCase, GivesTheStream) { EXPECT_EQ(compress(GetParam().input), GetParam().stream); }

// GoogleTest accepts only letters, digits and underscores in these names, so blanks are replaced;
// names must still differ afterwards.
INSTANTIATE_TEST_SUITE_P(Streams, RunLengthCase, testing::ValuesIn(cases()), [](const auto& info) {
    std::string name = info.param.name;
    for (char& c : name) {
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    return name;
});

// Walks the records and checks what every written stream guarantees.
void expect_well_formed(const Bytes& stream) {
    // An ASSERT here leaves only this function, and the calling test goes on. An empty stream
    // passes, so callers check the size themselves where it matters.
    size_t p = 0;
    uint16_t last_literals = 0;
    while (p < stream.size()) {
        ASSERT_LE(p + 3, stream.size());
        const uint16_t control = uint16_t(stream[p] | stream[p + 1] << 8);
        EXPECT_GE(control % literal_count_unit, 1) << "a run of 0 at " << p;
        last_literals = control / literal_count_unit;
        // A literal count that points past the end is caught by the next length check or by the
        // comparison after the loop.
        p += 3 + last_literals;
    }
    EXPECT_EQ(p, stream.size());
    EXPECT_EQ(last_literals, 0) << "the last record has literals";
}

// A full record turns 32 input bytes into 34. Of 4000 bytes, 124 records take 3968 and give 4216;
// the next takes 31 and gives 33; the last byte needs a record of 3. Together that is 4252.
TEST(RunLength, AlternatingBytesGiveTheLongestStream) {
    Bytes input(4000);
    for (size_t i = 0; i < input.size(); ++i) input[i] = uint8_t(i & 1);
    const Bytes stream = compress(input);
    EXPECT_EQ(stream.size(), 4252u);
    expect_well_formed(stream);
    Bytes decoded(input.size());
    ASSERT_TRUE(expand_stream(stream.data(), stream.size(), decoded.data(), decoded.size()));
    EXPECT_EQ(decoded, input);
}

// Random planes of every size, drawn from few byte values so that runs of all
// lengths occur: each decodes back and stays within the bound.
TEST(RunLength, RandomPlanesRoundTripWithinTheBound) {
    // The fixed seed repeats the same inputs on every run, so a reported trial can be reproduced.
    std::mt19937 random(20261222);
    for (int trial = 0; trial < 3000; ++trial) {
        const uint16_t length = uint16_t(2 + random() % 3999);
        // Every third trial uses at most two values. With one value the plane is all zeros and can
        // exceed the longest run of 2047.
        const unsigned values = 1 + random() % (trial % 3 == 0 ? 2 : 256);
        const unsigned run_bias = random() % 4;
        Bytes input(length);
        uint8_t current = 0;
        for (uint8_t& b : input) {
            // A new value is drawn with a chance of 1 in 1, 21, 41 or 61, depending on run_bias;
            // otherwise the previous byte is repeated.
            if (random() % (1 + run_bias * 20) == 0) current = uint8_t(random() % values);
            b = current;
        }
        const Bytes stream = compress(input);
        ASSERT_LE(stream.size(), longest_stream(length)) << "length " << length;
        // Needed because expect_well_formed accepts an empty stream; one record without literals
        // is 3 bytes.
        ASSERT_GE(stream.size(), 3u);
        expect_well_formed(stream);
        Bytes decoded(length);
        ASSERT_TRUE(expand_stream(stream.data(), stream.size(), decoded.data(), decoded.size()));
        ASSERT_EQ(decoded, input) << "trial " << trial;
    }
}

// Where the pop-up compresses: the planes at the work buffer's start, the stream
// written from before them on over the plane bytes already read.
Bytes compress_in_the_work_buffer(const Bytes& input) {
    // Refilled for each call, since compressing overwrites the planes.
    std::copy(input.begin(), input.end(), work_buffer());
    const uint16_t length = compress_planes(work_buffer(), uint16_t(input.size()));
    return fixture::bytes(stream_area(), length);
}

// The stream can outgrow its input, by 252 bytes in the alternating case, so writing must not
// overtake reading. If it did, unread plane bytes would be lost and the two streams would differ.
TEST(RunLength, PlanesInTheWorkBufferGiveTheSameStreamAsPlanesApart) {
    std::vector<Bytes> inputs;
    Bytes alternating(4000);  // the longest stream: a 1-byte run and 31 literals a record
    for (size_t i = 0; i < alternating.size(); ++i) alternating[i] = uint8_t(i & 1);
    inputs.push_back(alternating);
    // Grows the stream over the first half, then shrinks it to a single long run.
    inputs.push_back(concat({Bytes(alternating.begin(), alternating.begin() + 2000), repeated(2000, 0x20)}));
    std::mt19937 random(20261225);
    for (int trial = 0; trial < 500; ++trial) {
        Bytes input(2 + random() % 3999);
        const unsigned values = 1 + random() % (trial % 2 ? 3 : 256);
        for (uint8_t& b : input) b = uint8_t(random() % values);
        inputs.push_back(input);
    }
    for (const Bytes& input : inputs) {
        const Bytes apart = compress(input);
        ASSERT_EQ(compress_in_the_work_buffer(input), apart) << input.size() << " plane bytes";
    }
    EXPECT_EQ(compress_in_the_work_buffer(alternating).size(), 4252u);
}

}  // namespace
