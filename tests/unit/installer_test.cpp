// Installation over the simulated PC: the install switch, the resident check, the
// program's path from the environment (with what the help viewer keeps of it), the
// settings file, the banner and the hooks.
#include <gtest/gtest.h>

#include <string>

#include "files/program_file.h"
#include "files/settings.h"
#include "installer_fixture.h"
#include "menus/main_menu.h"

namespace {

using namespace std::string_literals;

using fixture::already_resident_box;
using fixture::banner;
using fixture::environment_segment;
using fixture::lay_out_memory_with;
using fixture::place_resident_copy;
using fixture::resident_copy_segment;

class Installer : public fixture::InstallerTest {};

// Either / or - introduces the switch, in either case, and just the letter after it counts. In "
// -x /I" the first switch character is the -, so x decides and the later /I is never considered.
TEST_F(Installer, OnlyTheFirstSwitchCharacterCounts) {
    const struct {
        const char* tail;
        bool install_switch;
    } cases[] = {
        {"", false}, {" /i", true}, {" -I", true}, {" /Install", true}, {" -x /I", false}, {" I", false}, {" /", false},
    };
    for (const auto& c : cases) {
        // Sets popup_request and busy_flag back to 1 and empties the display. A case with the
        // switch leaves the request at 0, which would spoil the next one without it.
        SetUp();
        set_command_tail(c.tail);
        const sim::ProgramEnded ended = install_program();
        EXPECT_TRUE(ended.resident) << c.tail;
        EXPECT_EQ(ended.exit_code, 0) << c.tail;
        // Both kinds of load stay resident. With the switch the banner is printed and the request
        // cleared; without it nothing is printed and the request that the image carries stays set.
        EXPECT_EQ(popup_request, c.install_switch ? 0 : 1) << c.tail;
        EXPECT_EQ(sim::devices().displayed, c.install_switch ? banner("    F10   ") : "") << c.tail;
        EXPECT_EQ(busy_flag, 0) << c.tail;
    }
}

TEST_F(Installer, HooksSixInterruptsAndRemembersWhatItReplaced) {
    install_program();
    // The three tables run in parallel: entry i of hooked_interrupts, hook_entries and
    // previous_vectors belong together. The fixture points vector n at F000:0100+n, so the old
    // vector 15h must be remembered as F000:0115.
    for (uint8_t i = 0; i < hooked_interrupt_count; ++i) {
        const uint8_t number = hooked_interrupts[i];
        EXPECT_EQ(pc::get_vector(number).segment, sim::program_segment) << int(number);
        EXPECT_EQ(pc::get_vector(number).offset, hook_entries[i]) << int(number);
        EXPECT_EQ(previous_vectors[i].offset, 0x100 + number) << int(number);
        EXPECT_EQ(previous_vectors[i].segment, 0xF000) << int(number);
    }
    EXPECT_EQ(pc::get_vector(0x09).segment, 0xF000) << "the keyboard interrupt is left to the BIOS";
    // The fixture's vector 21h is 0123:40F8, and its segment is what counts as DOS's.
    EXPECT_EQ(dos_segment, 0x0123);
    EXPECT_EQ(indos_address.offset, sim::devices().indos.offset);
    EXPECT_EQ(indos_address.segment, sim::devices().indos.segment);
    // These FFh bytes over the start of the program are how a later load tells an installed copy
    // from a mere image.
    for (uint8_t i = 0; i < resident_mark_bytes; ++i) EXPECT_EQ(pc::read_far_byte({uint16_t(0x100 + i), sim::program_segment}), 0xFF);
}

TEST_F(Installer, TheProgramsDirectoryHoldsTheOutputAndTheSettings) {
    // The directory is the path up to its last backslash, or up to the colon if there is none, and
    // the settings file takes the program's name with DEF. C:\UTIL\SNAPSHOT.EXE gives C:\UTIL and
    // C:\UTIL\SNAPSHOT.DEF. A name without an extension still gives a directory, but both file
    // names keep their defaults. In the long path, 3 + 61 characters fill the 64 bytes before the
    // name even starts.
    const struct {
        const char* what;
        std::string environment;
        const char* output_directory;
        const char* settings_path;
        const char* program_file;  // where the help viewer reads the pages
    } cases[] = {
        {"at the root", program_in("C:\\PANOCLIP.COM"), "C:", "C:\\PANOCLIP.DEF", "C:\\PANOCLIP.COM"},
        {"in a subdirectory", program_in("C:\\TOOLS\\SNAP\\PANOCLIP.COM"), "C:\\TOOLS\\SNAP", "C:\\TOOLS\\SNAP\\PANOCLIP.DEF",
         "C:\\TOOLS\\SNAP\\PANOCLIP.COM"},
        {"renamed, with another extension", program_in("C:\\UTIL\\SNAPSHOT.EXE"), "C:\\UTIL", "C:\\UTIL\\SNAPSHOT.DEF",
         "C:\\UTIL\\SNAPSHOT.EXE"},
        {"an extension of one letter", program_in("C:\\X.Y\\P.C"), "C:\\X.Y", "C:\\X.Y\\P.DEF", "C:\\X.Y\\P.C"},
        {"no variables", "\0\x01\0C:\\SNAP\\PANOCLIP.COM\0"s, "C:\\SNAP", "C:\\SNAP\\PANOCLIP.DEF", "C:\\SNAP\\PANOCLIP.COM"},
        {"a drive without a directory", program_in("C:PANOCLIP.COM"), "C:", "PANOCLIP.DEF", "PANOCLIP.COM"},
        {"no separator", program_in("PANOCLIP.COM"), "", "PANOCLIP.DEF", "PANOCLIP.COM"},
        {"no extension", program_in("C:\\X\\SNAPSHOT"), "C:\\X", "PANOCLIP.DEF", "PANOCLIP.COM"},
        {"the word after the variables is not 1", "A=1\0\0\x02\0C:\\X\\PANOCLIP.EXE\0"s, "", "PANOCLIP.DEF",
         "PANOCLIP.COM"},
        {"variables past 1024 bytes", "A=" + std::string(1100, 'x') + "\0\0\x01\0C:\\X\\P.EXE\0"s, "",
         "PANOCLIP.DEF", "PANOCLIP.COM"},
        {"a path that does not end within 64 bytes", program_in("C:\\" + std::string(61, 'D') + "\\P.EXE"), "",
         "PANOCLIP.DEF", "PANOCLIP.COM"},
    };
    for (const auto& c : cases) {
        // Restores the empty directory and the default PANOCLIP.DEF. The cases where no path is
        // found expect just these values to be left alone.
        SetUp();
        set_environment(c.environment);
        install_program();
        EXPECT_STREQ(settings.output_directory, c.output_directory) << c.what;
        EXPECT_STREQ(settings_file_path, c.settings_path) << c.what;
        char program_file[program_file_path_bytes];
        // Called after the installation because it relies on what the installer kept of the path.
        form_program_path(program_file);
        EXPECT_STREQ(program_file, c.program_file) << c.what;
    }
}

TEST_F(Installer, TheSettingsFileReplacesTheBlockDirectoryAndHotkeyIncluded) {
    std::filesystem::create_directories(host("TOOLS"));
    // Starting from the compiled-in block keeps the other settings valid, so that the directory
    // and the hotkey are the differences under test.
    SettingsBlock kept = fixture::compiled_in_settings;
    copy_text(kept.output_directory, "D:\\SNAPS");
    kept.active_hotkey = kept.shown_hotkey = {0x44, 1};  // right Shift with F10
    // The file is the raw bytes of the block, so the layout and size of SettingsBlock are the file
    // format.
    write_host_file("TOOLS/PANOCLIP.DEF", std::vector<uint8_t>(reinterpret_cast<uint8_t*>(&kept),
                                                                reinterpret_cast<uint8_t*>(&kept) + sizeof kept));
    // The path has to be worked out first, since it leads to the file. The directory found that
    // way, C:\TOOLS, is then replaced by the one in the file.
    set_environment(program_in("C:\\TOOLS\\PANOCLIP.COM"));
    set_command_tail(" /I");
    install_program();
    EXPECT_STREQ(settings.output_directory, "D:\\SNAPS");
    // The name must be formed after the file is read: mask 1 and code 44h give RShift+F10, in
    // hotkey_name and in the banner.
    EXPECT_STREQ(hotkey_name, "RShift+F10");
    EXPECT_EQ(sim::devices().displayed, banner("RShift+F10"));
    EXPECT_EQ(settings.active_hotkey.shift_mask, 1);
}

TEST_F(Installer, ASecondLoadReportsTheResidentCopysHotkeyAndInstallsNothing) {
    lay_out_memory_with({resident_copy_segment, 0x1FF, "PANOCLIP"});
    // The low byte 44h is F10's scan code and the high byte 08h is Alt. This program's own hotkey
    // is plain F10, so the box can show Alt+F10 only if it was read from the resident copy.
    place_resident_copy(resident_copy_segment, 0x0844);
    const sim::ProgramEnded ended = install_program();
    EXPECT_FALSE(ended.resident);
    EXPECT_EQ(ended.exit_code, 1);
    EXPECT_EQ(sim::devices().beeps, 1u);
    EXPECT_EQ(sim::devices().displayed, already_resident_box(" Alt+F10  "));
    EXPECT_EQ(pc::get_vector(0x15).segment, 0xF000);
    // Still 1, as in the image: the installer ended before the step that clears it.
    EXPECT_EQ(busy_flag, 1);
    // This copy's memory is freed: it must not look like a resident copy to a later load.
    for (uint8_t i = 0; i < resident_mark_bytes; ++i) EXPECT_NE(pc::read_far_byte({uint16_t(0x100 + i), sim::program_segment}), 0xFF);
}

TEST_F(Installer, TheResidentCopyIsFoundWhereverDosPutItAndOnlyThere) {
    // The first upper block takes FFh paragraphs and the next control block one more, so the
    // second block begins 100h above the start.
    constexpr uint16_t upper_copy = sim::upper_memory_start + 0x100;
    // A marked image alone is not enough: the block that holds it must be owned by its own
    // segment. The same image is rejected when the owner is 0 (free) or 3000h (another program).
    const struct {
        const char* what;
        sim::MemoryBlock low;
        std::vector<sim::MemoryBlock> upper;
        uint16_t copy_at;
        bool found;
    } cases[] = {
        {"in conventional memory", {resident_copy_segment, 0x1FF}, {}, resident_copy_segment, true},
        {"in upper memory", {0, 0x1FF}, {{0, 0xFF}, {upper_copy, 0x500, "PANOCLIP"}, {0, 0}}, upper_copy, true},
        {"in a freed block", {0, 0x1FF}, {}, resident_copy_segment, false},
        {"in a block of another program's", {0x3000, 0x1FF}, {}, resident_copy_segment, false},
        {"in freed upper memory", {0, 0x1FF}, {{0, 0xFF}, {0, 0x500}, {0, 0}}, upper_copy, false},
    };
    for (const auto& c : cases) {
        SetUp();
        lay_out_memory_with(c.low, c.upper);
        place_resident_copy(c.copy_at, 0x0844);
        // Reaching the upper blocks can require linking them into DOS's chain, so the link must be
        // put back whether or not a copy turns up.
        const bool linked_before = pc::get_upper_memory_link();
        const sim::ProgramEnded ended = install_program();
        EXPECT_EQ(ended.exit_code, c.found ? 1 : 0) << c.what;
        EXPECT_EQ(sim::devices().beeps, c.found ? 1u : 0u) << c.what;
        EXPECT_EQ(pc::get_upper_memory_link(), linked_before) << c.what << ": the link as it was";
    }
}

TEST_F(Installer, AnImageThatNeverRanItsInstallerIsNoResidentCopy) {
    lay_out_memory_with({resident_copy_segment, 0x1FF});
    // Block and owner are those of a real resident copy; what is lacking is the FFh mark that the
    // installer writes.
    fixture::place_program_image(resident_copy_segment);  // still begins with the entry jump
    EXPECT_TRUE(install_program().resident);
}

TEST_F(Installer, ADamagedMemoryChainEndsTheSearchWithoutACopy) {
    // The first block runs for 1FFh paragraphs from 0700h, which puts the next control block at
    // 08FFh and its block at 0900h. DOS signs control blocks with M, or Z for the last; at any
    // other letter the walk has to stop, and the load goes on as a first installation.
    lay_out_memory_with({resident_copy_segment, 0x1FF});
    place_resident_copy(0x0900, 0x0844);           // beyond the damage
    pc::write_far_byte({0, 0x08FF}, 'X');          // the second control block
    EXPECT_TRUE(install_program().resident);
}

// Upper memory: D000h on, a block of DOS's first, then free room of `free` paragraphs.
struct UpperMemoryCase {
    const char* what;
    uint8_t dos_version;
    bool has_upper_memory;
    uint16_t free;
    // The segment of the PSP of the program that runs the installer.
    uint16_t loaded_at;
    bool moves;
};

class InstallerUpperMemory : public Installer {
protected:
    // What the resident part takes, in paragraphs of 16 bytes: 0500h is 20 KB. The free room in
    // each case is measured against it.
    static constexpr uint16_t resident = 0x0500;
    static constexpr uint16_t program_strategy = 0x0002;  // last fit, low memory only

    void prepare(const UpperMemoryCase& c) {
        SetUp();
        sim::Devices& d = sim::devices();
        d.dos_major_version = c.dos_version;
        d.resident_paragraphs = resident;
        d.allocation_strategy = program_strategy;
        // The paragraph subtracted is the second control block's. The free block therefore starts
        // exactly `free` paragraphs below the end of upper memory, which is where the test looks
        // for the copy.
        const uint16_t dos_part = uint16_t(sim::upper_memory_end - sim::upper_memory_start - 1 - c.free);
        std::vector<sim::MemoryBlock> upper;
        if (c.has_upper_memory) upper = {{sim::dos_owner, dos_part, "SC"}, {0, 0}};
        sim::lay_out_memory(0x08FF, {{sim::program_segment, 0x40}, {0, 0x06BE}, {sim::program_segment, 0}}, upper);
        if (c.loaded_at != sim::program_segment) {
            // Must come before the environment and the command tail are written, as both go into
            // the PSP at own_segment. SetUp had filled the PSP of the usual segment instead.
            d.own_segment = d.current_psp = c.loaded_at;
            fixture::place_program_image(c.loaded_at);
            // The owner word is at offset 1 of the control block, one paragraph below the program.
            pc::write_far_word({1, uint16_t(c.loaded_at - 1)}, c.loaded_at);
            set_environment(program_in("C:\\PANOCLIP.COM"));
        }
        pc::write_far_byte({0x18, c.loaded_at}, 0x01);  // the standard handles of the program
        // F10 without a shift key, low byte first, as the banner is to show it.
        pc::write_far_word({uint16_t(settings_block_offset + offsetof(SettingsBlock, shown_hotkey)), c.loaded_at}, 0x0044);
        set_command_tail(" /I");
    }
};

// The limit lies at the resident size: 0500h free paragraphs are enough, 04FFh are one too few.
// DOS 4 gets no move even with room, and a program already in upper memory stays where it is.
const UpperMemoryCase upper_memory_cases[] = {
    {"room enough", 5, true, 0x0600, sim::program_segment, true},
    {"exactly room enough", 5, true, 0x0500, sim::program_segment, true},
    {"too little room", 5, true, 0x04FF, sim::program_segment, false},
    {"no upper memory", 5, false, 0, sim::program_segment, false},
    {"DOS 4", 4, true, 0x0600, sim::program_segment, false},
    {"loaded high already", 5, true, 0x0600, sim::upper_memory_start + 0x0A00, false},
};

TEST_F(InstallerUpperMemory, MovesIntoAnUpperMemoryBlockWhereDosOffersOne) {
    for (const UpperMemoryCase& c : upper_memory_cases) {
        prepare(c);
        const sim::ProgramEnded ended = install_program();
        EXPECT_EQ(ended.exit_code, 0) << c.what;
        EXPECT_EQ(sim::devices().displayed, banner("    F10   ")) << c.what;
        // Strategy and link are DOS's state, not the program's, so a change made for the
        // allocation would outlast it.
        EXPECT_EQ(sim::devices().allocation_strategy, program_strategy) << c.what;
        EXPECT_FALSE(pc::get_upper_memory_link()) << c.what << ": the link as it was";
        EXPECT_EQ(busy_flag, 0) << c.what;
        // Without a move the program itself stays resident and the hooks lead to the segment it
        // was loaded at.
        if (!c.moves) {
            EXPECT_TRUE(ended.resident) << c.what;
            EXPECT_EQ(pc::get_vector(0x15).segment, c.loaded_at) << c.what;
            continue;
        }
        EXPECT_FALSE(ended.resident) << c.what << ": the loading copy ends";
        const uint16_t upper = uint16_t(sim::upper_memory_end - c.free);
        for (uint8_t i = 0; i < hooked_interrupt_count; ++i) {
            EXPECT_EQ(pc::get_vector(hooked_interrupts[i]).segment, upper) << c.what;
            EXPECT_EQ(pc::get_vector(hooked_interrupts[i]).offset, hook_entries[i]) << c.what;
        }
        // The copy's own block, named for memory listings; everything low given back.
        for (const sim::ChainEntry& block : sim::memory_chain()) {
            // A control block sits one paragraph below its block. The copy must own itself, or a
            // later search would not accept it; no other block may still belong to the loading
            // program.
            if (block.control_block == upper - 1) {
                EXPECT_EQ(block.owner, upper) << c.what;
                EXPECT_EQ(block.paragraphs, resident) << c.what;
                EXPECT_EQ(block.name, "PANOCLIP") << c.what;
            } else {
                EXPECT_NE(block.owner, sim::program_segment) << c.what << ": block " << block.control_block;
            }
        }
        // The PSP and image copied, the copy marked resident; the loading copy not.
        for (uint16_t i = 0x80; i < 0x100 + resident_signature_bytes; ++i) {
            const uint8_t expected = i >= 0x100 && i < 0x103 ? 0xFF : pc::read_far_byte({i, sim::program_segment});
            EXPECT_EQ(pc::read_far_byte({i, upper}), expected) << c.what << " at " << i;
        }
        EXPECT_EQ(pc::read_far_byte({0x100, sim::program_segment}), 0) << c.what;
        // No environment, and a handle table of its own with every handle closed.
        EXPECT_EQ(pc::read_far_word({0x2C, upper}), 0) << c.what;
        for (uint16_t i = 0x18; i < 0x18 + 20; ++i) EXPECT_EQ(pc::read_far_byte({i, upper}), 0xFF) << c.what;
        // PSP offset 32h holds the number of handles and 34h a far pointer to their table. Copied
        // unchanged, the pointer would still lead into the loading copy's PSP, whose memory is
        // given back.
        EXPECT_EQ(pc::read_far_word({0x32, upper}), 20) << c.what;
        EXPECT_EQ(pc::read_far_word({0x34, upper}), 0x18) << c.what;
        EXPECT_EQ(pc::read_far_word({0x36, upper}), upper) << c.what;
    }
}

TEST_F(InstallerUpperMemory, ASecondLoadFindsTheCopyInUpperMemory) {
    prepare(upper_memory_cases[0]);
    install_program();
    // The next program loads where the first one was.
    sim::Devices& d = sim::devices();
    // Takes the block over again for the new program, and the fresh image replaces what the first
    // load left there.
    pc::write_far_word({1, sim::program_segment - 1}, sim::program_segment);
    fixture::place_program_image(sim::program_segment);
    // Drops the first load's banner, so that the comparison sees the second load's output alone.
    d.displayed.clear();
    const sim::ProgramEnded ended = install_program();
    EXPECT_EQ(ended.exit_code, 1);
    EXPECT_EQ(d.displayed, already_resident_box("    F10   "));
    EXPECT_FALSE(pc::get_upper_memory_link());
}

}  // namespace
