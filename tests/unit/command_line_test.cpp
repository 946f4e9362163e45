// PANOCLIP.COM's command line over the simulated PC: every form of /?, /H and /U,
// with and without a resident copy, free and trapped, and the letters that load.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "installer_fixture.h"
#include "panoclip_version.h"

namespace {

using fixture::already_resident_box;
using fixture::resident_copy_segment;

// Goes into word 2Ch of the copy's program segment, and the uninstall tests expect this same
// number among the freed segments.
constexpr uint16_t copy_environment = 0x0680;
// Differs from the copy's segment, so a vector pointing here no longer points at the copy's hook.
constexpr uint16_t later_program = 0x2000;
constexpr uint16_t dos_code_segment = 0x0123;  // the fixture's interrupt 21h
// Scan code 44h (F10) in the low byte and the shift state 08h (Alt) in the high byte. The usage
// shows it as "Alt+F10".
constexpr uint16_t alt_f10 = 0x0844;
const std::string trapped_message =
    "PANOCLIP is trapped beneath\r\nanother or other TSRs\r\nYou must remove those first\r\n";

// The parameter is a reference, so an array keeps its full size: bytes_of(copy_previous_vectors)
// yields every vector, not the bytes of one pointer. Cell must be trivially copyable for memcpy.
template <typename Cell>
std::vector<uint8_t> bytes_of(const Cell& cell) {
    std::vector<uint8_t> bytes(sizeof cell);
    std::memcpy(bytes.data(), &cell, sizeof cell);
    return bytes;
}

class CommandLine : public fixture::InstallerTest {
protected:
    // What each vector held before the copy hooked it, in the order of hooked_interrupts. Filled
    // by place_resident_copy; the uninstall test compares the restored vectors with it.
    pc::FarPointer copy_previous_vectors[hooked_interrupt_count];

    // A copy resident below this one, as its installer left it: its own block in
    // DOS's memory chain, its hooks in the vectors, its hotkey Alt+F10, its cells
    // where this build reads them.
    void place_resident_copy(uint16_t environment = copy_environment) {
        fixture::lay_out_memory_with({resident_copy_segment, 0x1FF, "PANOCLIP"});
        fixture::place_resident_copy(resident_copy_segment, alt_f10);
        // Word 2Ch of a program segment prefix names the environment's segment. An environment of
        // 0 stands for a copy that has none, and then only the copy's own segment is expected to
        // be freed.
        pc::write_far_word({0x2C, resident_copy_segment}, environment);
        for (uint8_t i = 0; i < hooked_interrupt_count; ++i) {
            // The old vector has to be read before the next line replaces it; otherwise the copy
            // would record its own hook as the one to give back.
            copy_previous_vectors[i] = pc::get_vector(hooked_interrupts[i]);
            pc::set_vector(hooked_interrupts[i], {hook_entries[i], resident_copy_segment});
        }
        sim::ProgramCopy& copy = sim::devices().copies[resident_copy_segment];
        // Cells are keyed by their address in this build. bytes_of takes a snapshot, so this has
        // to follow the loop that fills copy_previous_vectors.
        copy.cells[previous_vectors] = bytes_of(copy_previous_vectors);
        copy.cells[&dos_segment] = bytes_of(dos_code_segment);
    }

    // The vectors as segment:offset numbers, for comparing.
    static std::vector<uint32_t> hooked_vectors() {
        // Keeps the order of hooked_interrupts, so index i here matches copy_previous_vectors[i].
        std::vector<uint32_t> vectors;
        for (uint8_t number : hooked_interrupts) vectors.push_back(packed(pc::get_vector(number)));
        return vectors;
    }
    // The segment fills the upper 16 bits: 2000:0010 becomes 20000010h. This is no linear address,
    // so two different pairs that reach the same byte compare as unequal.
    static uint32_t packed(pc::FarPointer pointer) { return uint32_t(pointer.segment) << 16 | pointer.offset; }

    static bool marked_resident(uint16_t segment) {
        // A copy counts as resident while the byte at offset 100h of its segment is FFh.
        return pc::read_far_byte({0x100, segment}) == 0xFF;
    }

    // The program ended without going resident and left nothing of itself.
    static void expect_ended_with(const sim::ProgramEnded& ended, uint8_t exit_code, const std::string& tail) {
        // The tail only labels a failure. These are EXPECTs, so one failure does not hide the
        // others.
        EXPECT_FALSE(ended.resident) << tail;
        EXPECT_EQ(ended.exit_code, exit_code) << tail;
        EXPECT_FALSE(marked_resident(sim::program_segment)) << tail;
        EXPECT_EQ(busy_flag, 1) << tail;
        EXPECT_EQ(sim::devices().beeps, 0u) << tail;
    }
};

// The usage text's lines, each of which must end in CR LF.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    // Each pass starts just after the previous CR LF, and what follows the last one is never added
    // as a line.
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
        lines.push_back(text.substr(start, end - start));
    }
    // For "a\r\nb" the loop stops with start at 3 while the size is 4, so this fails. An empty
    // text passes with no lines, which is why callers check the count before indexing.
    EXPECT_EQ(start, text.size()) << "text after the last CR LF";
    return lines;
}

TEST_F(CommandLine, EveryFormOfTheUsageSwitchPrintsTheUsageAndInstallsNothing) {
    // The last tail has plain text before its switch and another switch after it: -? must still be
    // the one obeyed.
    for (const char* tail : {" /?", " -?", " /h", " /H", " -H", " /Help", "  file -? /I"}) {
        // Gives each tail a fresh PC, since the vectors, the displayed text and the exit state
        // would otherwise carry over from the pass before.
        SetUp();
        set_command_tail(tail);
        const std::vector<uint32_t> vectors = hooked_vectors();
        expect_ended_with(install_program(), 0, tail);
        const std::vector<std::string> lines = lines_of(sim::devices().displayed);
        // ASSERT rather than EXPECT: with fewer than two lines, size() - 2 below would wrap round
        // and index outside the vector.
        ASSERT_GE(lines.size(), 3u) << tail;
        // rfind with position 0 can match only at the start, so this tests a prefix.
        EXPECT_EQ(lines.front().rfind("PANOCLIP " PANOCLIP_VERSION ": ", 0), 0u) << lines.front();
        EXPECT_EQ(lines[lines.size() - 2], "Hotkey: F10") << tail;
        EXPECT_EQ(lines.back(), "Settings file: C:\\PANOCLIP.DEF") << tail;
        for (const char* named : {"PANOCLIP /I", "PANOCLIP /U", "PANOCLIP /?"}) {
            EXPECT_NE(sim::devices().displayed.find(named), std::string::npos) << named;
        }
        // At 80 characters the cursor would already wrap on an 80-column screen, and the CR LF
        // would then leave an empty line.
        for (const std::string& line : lines) EXPECT_LE(line.size(), 79u) << line;
        EXPECT_EQ(hooked_vectors(), vectors) << tail;
        EXPECT_EQ(popup_request, 1) << tail;
    }
}

TEST_F(CommandLine, TheUsageNamesTheHotkeyAndTheSettingsFileThatALoadWouldUse) {
    std::filesystem::create_directories(host("TOOLS"));
    SettingsBlock kept = fixture::compiled_in_settings;
    // Both hotkey fields change together; the rest of the block stays as compiled in.
    kept.active_hotkey = kept.shown_hotkey = {0x44, 1};  // right Shift with F10
    write_host_file("TOOLS/PANOCLIP.DEF", bytes_of(kept));
    // The settings file is looked for beside the program named in the environment, so
    // TOOLS\PANOCLIP.COM leads to TOOLS\PANOCLIP.DEF.
    set_environment(program_in("C:\\TOOLS\\PANOCLIP.COM"));
    set_command_tail(" /?");
    expect_ended_with(install_program(), 0, "/?");
    const std::vector<std::string> lines = lines_of(sim::devices().displayed);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "Hotkey: RShift+F10");
    EXPECT_EQ(lines.back(), "Settings file: C:\\TOOLS\\PANOCLIP.DEF");
}

TEST_F(CommandLine, TheUsageNamesTheResidentCopysHotkeyAndLeavesTheCopyAlone) {
    place_resident_copy();
    // Taken after the copy is placed, so the comparison covers the copy's own hooks.
    const std::vector<uint32_t> vectors = hooked_vectors();
    set_command_tail(" -?");
    expect_ended_with(install_program(), 0, "-?");
    const std::vector<std::string> lines = lines_of(sim::devices().displayed);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "Hotkey: Alt+F10 (of the resident copy)");
    // The usage switch takes precedence over the message that a load meets when a copy is
    // resident.
    EXPECT_EQ(sim::devices().displayed.find("already resident"), std::string::npos);
    EXPECT_TRUE(marked_resident(resident_copy_segment));
    EXPECT_EQ(hooked_vectors(), vectors);
    EXPECT_TRUE(sim::devices().freed_segments.empty());
}

TEST_F(CommandLine, UninstallWithNothingResidentEndsWithExitCode1) {
    for (const char* tail : {" /U", " -u"}) {
        SetUp();
        set_command_tail(tail);
        const std::vector<uint32_t> vectors = hooked_vectors();
        expect_ended_with(install_program(), 1, tail);
        EXPECT_EQ(sim::devices().displayed, "PANOCLIP is not resident.\r\n") << tail;
        EXPECT_EQ(hooked_vectors(), vectors) << tail;
        EXPECT_TRUE(sim::devices().freed_segments.empty()) << tail;
    }
}

TEST_F(CommandLine, UninstallGivesTheResidentCopysVectorsBackAndReleasesItsMemory) {
    const struct {
        const char* tail;
        uint16_t environment;
        // Compared as a sequence, so the order counts: the copy's segment first, then its
        // environment.
        std::vector<uint16_t> freed;
    } cases[] = {
        {" /U", copy_environment, {resident_copy_segment, copy_environment}},
        {" -u", copy_environment, {resident_copy_segment, copy_environment}},
        {" /Uninstall", copy_environment, {resident_copy_segment, copy_environment}},
        {" /U", 0, {resident_copy_segment}},  // loaded without an environment
    };
    for (const auto& c : cases) {
        SetUp();
        place_resident_copy(c.environment);
        set_command_tail(c.tail);
        expect_ended_with(install_program(), 0, c.tail);
        EXPECT_EQ(sim::devices().displayed, "PANOCLIP removed from memory.\r\n") << c.tail;
        for (uint8_t i = 0; i < hooked_interrupt_count; ++i) {
            EXPECT_EQ(hooked_vectors()[i], packed(copy_previous_vectors[i])) << c.tail;
        }
        EXPECT_FALSE(marked_resident(resident_copy_segment)) << c.tail;
        EXPECT_EQ(sim::devices().freed_segments, c.freed) << c.tail;
    }
}

TEST_F(CommandLine, AnyVectorTakenByALaterProgramTrapsTheResidentCopy) {
    // One vector is taken in each pass, which is enough to refuse the whole removal: the vectors
    // still held by the copy must stay hooked too.
    for (uint8_t number : {0x05, 0x08, 0x10, 0x13, 0x15, 0x28, 0x21}) {
        SetUp();
        place_resident_copy();
        pc::set_vector(number, {0x10, later_program});
        // Taken after the later program's hook is set, so that hook must survive as well.
        const std::vector<uint32_t> vectors = hooked_vectors();
        set_command_tail(" /U");
        expect_ended_with(install_program(), 2, "/U");
        EXPECT_EQ(sim::devices().displayed, trapped_message) << int(number);
        EXPECT_EQ(hooked_vectors(), vectors) << int(number);
        EXPECT_TRUE(marked_resident(resident_copy_segment)) << int(number);
        EXPECT_TRUE(sim::devices().freed_segments.empty()) << int(number);
    }
}

TEST_F(CommandLine, AResidentCopyOfAnotherBuildIsNotTouched) {
    place_resident_copy();
    // Everything else about the copy stays removable, so exit code 3 can come only from the build
    // check; 0 means removed, 1 nothing resident and 2 trapped.
    sim::devices().copies[resident_copy_segment].same_build = false;
    const std::vector<uint32_t> vectors = hooked_vectors();
    set_command_tail(" /U");
    expect_ended_with(install_program(), 3, "/U");
    EXPECT_EQ(sim::devices().displayed, "The resident PANOCLIP is another version: remove it with U in its menu.\r\n");
    EXPECT_EQ(hooked_vectors(), vectors);
    EXPECT_TRUE(marked_resident(resident_copy_segment));
    EXPECT_TRUE(sim::devices().freed_segments.empty());
}

TEST_F(CommandLine, OtherSwitchesLoadAsBeforeWithOrWithoutAResidentCopy) {
    // With a copy resident, a tail that would load ends in the box and exit code 1. Even " -x /?"
    // does, because its first switch is not a usage switch.
    const struct {
        const char* tail;
        bool copy_resident;
        bool installs;
        std::string displayed;
    } cases[] = {
        {" /X", false, true, ""},
        {" -x /U", false, true, ""},  // only the first switch character counts
        {" U", false, true, ""},
        {" /X", true, false, already_resident_box(" Alt+F10  ")},
        {" -x /?", true, false, already_resident_box(" Alt+F10  ")},
        {" /I", true, false, already_resident_box(" Alt+F10  ")},
    };
    for (const auto& c : cases) {
        SetUp();
        if (c.copy_resident) place_resident_copy();
        set_command_tail(c.tail);
        // expect_ended_with does not fit here, since it demands that the program did not go
        // resident and some of these cases do.
        const sim::ProgramEnded ended = install_program();
        EXPECT_EQ(ended.resident, c.installs) << c.tail;
        EXPECT_EQ(ended.exit_code, c.installs ? 0 : 1) << c.tail;
        EXPECT_EQ(sim::devices().displayed, c.displayed) << c.tail;
        if (c.copy_resident) {
            EXPECT_TRUE(marked_resident(resident_copy_segment)) << c.tail;
        }
    }
}

}  // namespace
