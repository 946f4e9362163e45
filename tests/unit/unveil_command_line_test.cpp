// UNVEIL's command line: the name with its extension, the options in any order and case,
// and every refusal.
#include <gtest/gtest.h>

#include <string>

#include "unveil/command_line.h"

namespace {

// The length goes in as one byte, so a tail has to stay within 255 characters. A refusal is
// reported with EXPECT because ASSERT cannot be used in a function that returns a value; the
// caller's checks then still run.
UnveilRequest parsed(const std::string& tail) {
    UnveilRequest request;
    const char* problem = parse_command_line(tail.data(), uint8_t(tail.size()), request);
    EXPECT_EQ(problem, nullptr) << "refused: " << tail;
    return request;
}

// Tells only that some problem text came back, not which one.
bool refused(const std::string& tail) {
    UnveilRequest request;
    return parse_command_line(tail.data(), uint8_t(tail.size()), request) != nullptr;
}

TEST(UnveilCommandLine, NameAloneTakesTheDefaults) {
    const UnveilRequest r = parsed(" PICS");
    EXPECT_STREQ(r.path, "PICS.CMP");
    EXPECT_FALSE(r.image.given || r.row.given || r.column.given || r.page.given || r.slide_show || r.usage);
}

struct NameCase {
    const char* tail;
    const char* path;
};

class UnveilNames : public testing::TestWithParam<NameCase> {};

TEST_P(UnveilNames, GetTheExtensionOnlyWhenTheyHaveNone) { EXPECT_STREQ(parsed(GetParam().tail).path, GetParam().path); }

// Only a dot in the last part of the path counts: those in SHOTS.V2 and in the parent directory's
// name leave PICS without an extension. Letter case is kept, and tabs separate as blanks do.
INSTANTIATE_TEST_SUITE_P(Names, UnveilNames,
                         testing::Values(NameCase{"PICS.CMP", "PICS.CMP"}, NameCase{"pics.dat", "pics.dat"},
                                         NameCase{"A:\\SHOTS.V2\\PICS", "A:\\SHOTS.V2\\PICS.CMP"},
                                         NameCase{"C:PICS", "C:PICS.CMP"}, NameCase{"..\\PICS", "..\\PICS.CMP"},
                                         NameCase{"\tPICS\t", "PICS.CMP"}));

TEST(UnveilCommandLine, OptionsInAnyOrderCaseAndSwitchCharacter) {
    // /r024 must read as decimal 24; taken as octal it would give 20.
    const UnveilRequest r = parsed("-s /p3 PICS -C72 /r024 /N12");
    EXPECT_STREQ(r.path, "PICS.CMP");
    EXPECT_TRUE(r.slide_show);
    EXPECT_TRUE(r.image.given && r.row.given && r.column.given && r.page.given);
    EXPECT_EQ(r.image.value, 12);
    EXPECT_EQ(r.row.value, 24);
    EXPECT_EQ(r.column.value, 72);
    EXPECT_EQ(r.page.value, 3);
}

TEST(UnveilCommandLine, ValuesAboveTheScreenAreLeftToThePlaceCheck) {
    const UnveilRequest r = parsed("PICS /R99 /C200 /P9");
    EXPECT_EQ(r.row.value, 99);
    EXPECT_EQ(r.column.value, 200);
    EXPECT_EQ(r.page.value, 9);
}

TEST(UnveilCommandLine, UsageNeedsNoName) {
    EXPECT_TRUE(parsed("/?").usage);
    EXPECT_TRUE(parsed("PICS -?").usage);
}

// longest_name does not include the added extension, so the path needs room for four characters
// more and the closing zero.
TEST(UnveilCommandLine, NameOfTheLongestLengthIsTaken) {
    const std::string name(longest_name, 'A');
    EXPECT_EQ(parsed(name).path, name + ".CMP");
}

class UnveilRefusals : public testing::TestWithParam<const char*> {};

TEST_P(UnveilRefusals, AreRefused) { EXPECT_TRUE(refused(GetParam())) << GetParam(); }

// A value must touch its letter and options must stand apart, so "/R 5" and "/R5/C3" fail. An
// option given twice is refused even with the same value and a different letter case. Images count
// from 1, which rules out /N0. 99999 would wrap to 34463 in 16 bits.
INSTANTIATE_TEST_SUITE_P(CommandLines, UnveilRefusals,
                         testing::Values("", "   ", "/S", "PICS OTHER", "PICS /X1", "PICS /R", "PICS /R /C3",
                                         "PICS /R 5", "PICS /R5/C3", "PICS /R5x", "PICS /N0", "PICS /R0 /r0",
                                         "PICS /S /S", "PICS /S1", "PICS /?x", "PICS /", "PICS -", "PICS /N10000",
                                         "PICS /R99999"));

TEST(UnveilCommandLine, NameLongerThanDosTakesIsRefused) { EXPECT_TRUE(refused(std::string(longest_name + 1, 'A'))); }

}  // namespace
