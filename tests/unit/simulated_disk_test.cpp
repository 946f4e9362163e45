// The simulated PC's DOS file calls over host directories: paths, handles, files,
// find first, and the failures tests arrange.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>

#include "console/platform.h"
#include "console/simulated_disk.h"
#include "console/simulated_pc.h"

namespace {

namespace fs = std::filesystem;

// Gives a test its own host directories for drives C and A, named after the process and the test
// so that runs side by side do not share files. Only C is attached here; a test that needs A
// attaches it.
class SimulatedDisk : public ::testing::Test {
protected:
    void SetUp() override {
        sim::reset();
        root = fs::temp_directory_path() /
               ("panoclip_disk_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was cut short may have left a directory of the same name, and its files would
        // change what the find and create tests see.
        fs::remove_all(root);
        fs::create_directories(root / "C");
        fs::create_directories(root / "A");
        sim::attach_drive('C', (root / "C").string());
    }

    void TearDown() override {
        // The reset comes before the removal, so the simulated PC holds no open handle or attached
        // drive when the directories disappear.
        sim::reset();
        fs::remove_all(root);
    }

    // A file made on the host side, its name relative to drive C's directory.
    void put(const std::string& name, const std::string& content) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the simulated DOS sees the whole content.
        std::ofstream(root / "C" / name, std::ios::binary) << content;
    }

    // A missing file also gives an empty string, so comparing with "" shows that a file has no
    // content but not that it exists.
    std::string content(const std::string& name) {
        std::ifstream in(root / "C" / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Creates a file and returns its handle. The check is an EXPECT because an ASSERT cannot be
    // used in a function that returns a value; after a failure the returned number is the DOS
    // error and not a handle.
    static uint16_t created(const char* path) {
        const pc::DosResult result = pc::create_file(path);
        EXPECT_FALSE(result.failed) << path << " error " << result.value;
        return result.value;
    }

    static uint16_t opened(const char* path, uint8_t mode) {
        const pc::DosResult result = pc::open_file(path, mode);
        EXPECT_FALSE(result.failed) << path << " error " << result.value;
        return result.value;
    }

    // Returns the count actually written, which may be less than asked for without the call
    // failing. The caller compares it. The length is passed in 16 bits, so a text must stay below
    // 65536 bytes.
    static uint16_t write(uint16_t handle, const std::string& text) {
        const pc::DosResult result = pc::write_file(handle, text.data(), uint16_t(text.size()));
        EXPECT_FALSE(result.failed);
        return result.value;
    }

    fs::path root;
};

// DOS access mode 1, beside the read-only and read-write modes taken from pc.
constexpr uint8_t open_write_only = 0x01;

TEST_F(SimulatedDisk, MapsDosPathsOntoHostPaths) {
    // The directories must exist first, because making a missing directory current is refused, as
    // the last check of this test shows.
    fs::create_directories(root / "C" / "SNAPS" / "SUB");
    sim::attach_drive('a', (root / "A").string());
    // The new current directory applies to drive C alone: C:SNAP00.CMP goes to SNAPS, while
    // A:X.ASC still goes to the root of A.
    sim::set_current_directory("\\SNAPS");

    const struct {
        const char* dos;
        fs::path host;
    } cases[] = {
        {"C:\\SNAP00.CMP", root / "C" / "SNAP00.CMP"},
        {"\\SNAP00.CMP", root / "C" / "SNAP00.CMP"},
        {"SNAP00.CMP", root / "C" / "SNAPS" / "SNAP00.CMP"},
        {"c:snap00.cmp", root / "C" / "SNAPS" / "SNAP00.CMP"},
        {"A:\\X.ASC", root / "A" / "X.ASC"},
        {"A:X.ASC", root / "A" / "X.ASC"},
        {"C:\\", root / "C"},
        {"C:", root / "C" / "SNAPS"},
        {"..\\X", root / "C" / "X"},
        {"SUB\\..\\.\\Y", root / "C" / "SNAPS" / "Y"},
        {"C:/SNAPS/Z", root / "C" / "SNAPS" / "Z"},
        {"\\snaps\\sub\\", root / "C" / "SNAPS" / "SUB"},
        {"LongFileName.Text", root / "C" / "SNAPS" / "LONGFILE.TEX"},
        {"NAME.", root / "C" / "SNAPS" / "NAME"},
        {"C:\\.CMP", root / "C" / ".CMP"},  // an empty name before an extension, as DOS takes it
    };
    // Names are put in capitals and cut to eight and three characters, so LongFileName.Text
    // becomes LONGFILE.TEX. A dot with nothing after it is dropped.
    for (const auto& c : cases) EXPECT_EQ(fs::path(sim::host_path(c.dos)), c.host) << c.dos;

    // Refused are a drive not attached, a step above the root, an empty path part, a plus sign, a
    // wildcard, a second dot in a name and a name that begins with two dots. The create call is
    // looser about wildcards than this function, as a later test shows.
    for (const char* refused : {"Q:\\X", "C:\\..", "C:\\A\\\\B", "C:\\A+B", "C:\\*.CMP", "C:\\A.B.C", "C:\\..CMP"}) {
        EXPECT_THROW(sim::host_path(refused), std::invalid_argument) << refused;
    }
    EXPECT_THROW(sim::set_current_directory("C:\\NOWHERE"), std::invalid_argument);
}

TEST_F(SimulatedDisk, CreatesWritesReadsSeeksAndAppends) {
    const uint16_t handle = created("C:\\PANOCLIP.DEF");
    // DOS gives handles 0 to 4 to the standard devices, so the first file gets 5.
    EXPECT_EQ(handle, 5);
    EXPECT_EQ(write(handle, "HELLO"), 5);
    EXPECT_FALSE(pc::seek_to(handle, 1).failed);
    char three[3];
    const pc::DosResult read = pc::read_file(handle, three, sizeof three);
    EXPECT_FALSE(read.failed);
    EXPECT_EQ(std::string(three, read.value), "ELL");
    uint32_t end = 0;
    // The read left the pointer at 4, one short of the end. Without this move the next write would
    // replace the O of HELLO.
    EXPECT_FALSE(pc::seek_end(handle, end).failed);
    EXPECT_EQ(end, 5u);
    EXPECT_EQ(write(handle, " WORLD"), 6);
    pc::close_file(handle);
    EXPECT_EQ(content("PANOCLIP.DEF"), "HELLO WORLD");

    // The append path of a save: open for reading and writing, move to the end.
    const uint16_t again = opened("c:\\panoclip.def", pc::open_read_write);
    // Opening puts the pointer at the start of the file, so without the move to the end the !
    // would replace the H.
    EXPECT_FALSE(pc::seek_end(again, end).failed);
    EXPECT_EQ(end, 11u);
    write(again, "!");
    pc::close_file(again);

    // A read asks for more than there is and gets what there is.
    const uint16_t reader = opened("PANOCLIP.DEF", pc::open_read_only);
    char all[64];
    const pc::DosResult whole = pc::read_file(reader, all, sizeof all);
    EXPECT_EQ(std::string(all, whole.value), "HELLO WORLD!");
    // At the end of the file a read succeeds with a count of 0, and that count is how a reader
    // learns that there is no more.
    EXPECT_EQ(pc::read_file(reader, all, sizeof all).value, 0);
    pc::close_file(reader);
    EXPECT_EQ(sim::open_handles(), 0u);
}

TEST_F(SimulatedDisk, CreateTruncatesAnExistingFile) {
    put("SNAP00.CMP", "an older and longer screen file");
    pc::close_file(created("C:\\SNAP00.CMP"));
    EXPECT_EQ(content("SNAP00.CMP"), "");
}

// In DOS a write of no bytes sets the file's length to the pointer. With the pointer at 3,
// ABCDEFGH becomes ABC.
TEST_F(SimulatedDisk, WriteOfNoBytesCutsTheFileAtItsPointer) {
    put("SNAP00.ASC", "ABCDEFGH");
    const uint16_t handle = opened("C:\\SNAP00.ASC", pc::open_read_write);
    pc::seek_to(handle, 3);
    EXPECT_EQ(write(handle, ""), 0);
    pc::close_file(handle);
    EXPECT_EQ(content("SNAP00.ASC"), "ABC");
}

TEST_F(SimulatedDisk, AccessModesLimitWhatAHandleDoes) {
    put("DATA", "XY");
    char byte;
    const uint16_t reader = opened("DATA", pc::open_read_only);
    // Error 5 is DOS's access denied.
    const pc::DosResult refused = pc::write_file(reader, "Z", 1);
    EXPECT_TRUE(refused.failed);
    EXPECT_EQ(refused.value, 5);
    const uint16_t writer = opened("DATA", open_write_only);
    EXPECT_TRUE(pc::read_file(writer, &byte, 1).failed);
    // Opening does not cut the file, so one byte written at the start changes XY to QY.
    EXPECT_EQ(write(writer, "Q"), 1);
    // Modes 0, 1 and 2 are the valid accesses. Mode 3 gives error 12, invalid access code.
    const pc::DosResult bad_mode = pc::open_file("DATA", 3);
    EXPECT_TRUE(bad_mode.failed);
    EXPECT_EQ(bad_mode.value, 12);
    pc::close_file(reader);
    pc::close_file(writer);
    EXPECT_EQ(content("DATA"), "QY");
}

TEST_F(SimulatedDisk, ReadOnlyFileIsFoundAndReadButNeverChanged) {
    put("SNAP00.CMP", "KEEP");
    sim::set_read_only("C:\\SNAP00.CMP");
    for (uint8_t mode : {open_write_only, pc::open_read_write}) {
        const pc::DosResult result = pc::open_file("C:\\SNAP00.CMP", mode);
        EXPECT_TRUE(result.failed);
        EXPECT_EQ(result.value, 5);
    }
    // The first free handle would also be 5, so this value alone does not tell a refusal from a
    // success. The count of open handles below does.
    EXPECT_EQ(pc::create_file("C:\\SNAP00.CMP").value, 5);
    EXPECT_EQ(pc::delete_file("C:\\SNAP00.CMP").value, 5);
    EXPECT_EQ(sim::open_handles(), 0u);
    pc::close_file(opened("C:\\SNAP00.CMP", pc::open_read_only));

    ASSERT_TRUE(pc::find_first("C:\\SNAP00.???", 0));
    // No test code has set a DTA here, so the result is at DOS's default place, offset 0x80 of the
    // program segment. The attribute is byte 0x15 of it: 0x20 for archive plus 0x01 for read-only.
    EXPECT_EQ(pc::read_far_byte({0x80 + 0x15, sim::program_segment}), 0x21);  // archive and read-only
    EXPECT_EQ(content("SNAP00.CMP"), "KEEP");

    // With the mark cleared, the same create succeeds and empties the file, so the refusals above
    // came from the mark alone.
    sim::set_read_only("C:\\SNAP00.CMP", false);
    pc::close_file(created("C:\\SNAP00.CMP"));
    EXPECT_EQ(content("SNAP00.CMP"), "");
}

TEST_F(SimulatedDisk, MissingNamesFailWithDosErrors) {
    fs::create_directory(root / "C" / "SNAPS");
    put("FILE.TXT", "");
    // The errors are DOS's own: 2 is file not found, 3 path not found, 5 access denied and 6
    // invalid handle. A missing last name gives 2, but a missing directory or drive on the way to
    // it gives 3.
    const struct {
        const char* what;
        std::function<pc::DosResult()> call;
        uint16_t error;
    } cases[] = {
        {"create in a missing directory", [] { return pc::create_file("C:\\NOWHERE\\SNAP00.CMP"); }, 3},
        {"create on a drive not attached", [] { return pc::create_file("Q:\\SNAP00.CMP"); }, 3},
        {"create over a directory", [] { return pc::create_file("C:\\SNAPS"); }, 5},
        {"create through a file", [] { return pc::create_file("C:\\FILE.TXT\\X"); }, 3},
        {"create with no name", [] { return pc::create_file("C:\\SNAPS\\"); }, 3},
        {"open a missing file", [] { return pc::open_file("C:\\MISSING.DEF", pc::open_read_only); }, 2},
        {"open in a missing directory", [] { return pc::open_file("C:\\NOWHERE\\X", pc::open_read_only); }, 3},
        {"open a directory", [] { return pc::open_file("C:\\SNAPS", pc::open_read_only); }, 5},
        {"delete a missing file", [] { return pc::delete_file("C:\\MISSING"); }, 2},
        {"read a handle never opened", [] { return pc::read_file(7, nullptr, 0); }, 6},
        {"write a standard device handle", [] { return pc::write_file(1, "", 0); }, 6},
    };
    for (const auto& c : cases) {
        const pc::DosResult result = c.call();
        EXPECT_TRUE(result.failed) << c.what;
        EXPECT_EQ(result.value, c.error) << c.what;
        EXPECT_EQ(sim::devices().extended_error.ax, c.error) << c.what;  // what function 59h reports
    }
    // A create that fails must not make the missing directory on the host.
    EXPECT_FALSE(fs::exists(root / "C" / "NOWHERE"));
    EXPECT_EQ(sim::open_handles(), 0u);
}

// A DOS program has 20 handles by default. Five belong to the standard devices, which leaves 5 to
// 19 for files.
TEST_F(SimulatedDisk, FifteenHandlesAtMost) {
    for (uint16_t expected = 5; expected < 20; ++expected) {
        EXPECT_EQ(created(("FILE" + std::to_string(expected)).c_str()), expected);
    }
    EXPECT_EQ(sim::open_handles(), 15u);
    // Error 4 is too many open files. It cannot be mistaken for a handle, since files start at 5.
    const pc::DosResult none = pc::create_file("ONE.MORE");
    EXPECT_TRUE(none.failed);
    EXPECT_EQ(none.value, 4);
    EXPECT_EQ(pc::open_file("FILE5", pc::open_read_only).value, 4);

    // Closing 9 frees the one slot that the next create can take. The handles still open at the
    // end are dropped by the reset in TearDown.
    pc::close_file(9);
    EXPECT_EQ(created("ONE.MORE"), 9);
    EXPECT_EQ(pc::write_file(9, "X", 1).value, 1);
}

TEST_F(SimulatedDisk, FullDiskTakesWhatFitsWithoutAnError) {
    // The room counts only bytes that make a file longer. Four of ABCDEF fit and G gets none, yet
    // neither call fails, so a program must compare the count with what it asked for.
    sim::disk_faults().write_room = 4;
    const uint16_t handle = created("SNAP00.ANS");
    EXPECT_EQ(write(handle, "ABCDEF"), 4);
    EXPECT_EQ(write(handle, "G"), 0);
    // Writing over bytes the file already has needs no room.
    pc::seek_to(handle, 0);
    EXPECT_EQ(write(handle, "WXYZ"), 4);
    pc::close_file(handle);
    EXPECT_EQ(content("SNAP00.ANS"), "WXYZ");
    // Writing WXYZ over the four existing bytes neither used room nor gave any back.
    EXPECT_EQ(sim::disk_faults().write_room, 0);
}

// As DOSBox's DOS does: a create takes an empty name before the extension and
// wildcards as plain characters, and find first then finds such files.
TEST_F(SimulatedDisk, CreateTakesTheNamesDosTakes) {
    for (const char* name : {".CMP", "*.CMP", "A?.CMP"}) {
        pc::close_file(created((std::string("C:\\") + name).c_str()));
        EXPECT_TRUE(fs::exists(root / "C" / name)) << name;
    }
    EXPECT_TRUE(pc::find_first("C:\\.???", 0));
    EXPECT_TRUE(pc::find_first("C:\\*.CMP", 0));
    // The files named with * and ? are matched as plain text. None begins with B, so their own
    // wildcards do not make them fit this pattern.
    EXPECT_FALSE(pc::find_first("C:\\B*.CMP", 0));
}

TEST_F(SimulatedDisk, FindFirstMatchesAsDosDoes) {
    put("REPORT.CMP", "abc");
    fs::create_directory(root / "C" / "SNAPS");
    fs::create_directory(root / "C" / "FULL");
    put("FULL/NOTE", "");
    fs::create_directory(root / "C" / "ODD");
    // Host names in small letters or longer than eight and three characters are no DOS names, so a
    // search of ODD finds nothing.
    put("ODD/lower.cmp", "");
    put("ODD/LONGNAMEFILE.CMP", "");
    sim::attach_drive('A', (root / "A").string());

    // Attributes of 0 find plain files only; 0x16 adds hidden files, system files and directories.
    // SNAPS then gives its . entry first, while the empty root of A gives nothing, because a root
    // has no such entry.
    const struct {
        const char* pattern;
        uint16_t attributes;
        const char* found;  // the name left in the DTA, or null for no match
        uint8_t attribute;
    } cases[] = {
        {"C:\\REPORT.???", 0, "REPORT.CMP", 0x20},
        {"C:\\FULL\\NOTE.???", 0, "NOTE", 0x20},
        {"C:\\NOTE.???", 0, nullptr, 0},
        {"C:\\REPORT", 0, nullptr, 0},
        {"C:\\REPORT.CMP", 0, "REPORT.CMP", 0x20},
        {"report.c*", 0, "REPORT.CMP", 0x20},
        {"C:\\*.*", 0, "REPORT.CMP", 0x20},
        {"C:\\*.*", 0x16, "FULL", 0x10},
        {"C:\\SNAPS\\*.*", 0x16, ".", 0x10},
        {"C:\\SNAPS\\*.*", 0, nullptr, 0},
        {"A:\\*.*", 0x16, nullptr, 0},
        {"C:\\SNAPS", 0, nullptr, 0},
        {"C:\\SNAPS", 0x10, "SNAPS", 0x10},
        {"C:\\REPORT.CMP\\*.*", 0x16, nullptr, 0},
        {"C:\\NOWHERE\\*.*", 0x16, nullptr, 0},
        {"Q:\\*.*", 0x16, nullptr, 0},
        {"C:\\ODD\\*.*", 0, nullptr, 0},
    };
    // The results go to a DTA away from the default at 0x80, so the test also shows that find
    // first follows set_dta.
    const pc::FarPointer dta = {0x200, sim::program_segment};
    pc::set_dta(dta);
    const auto dta_at = [&](uint16_t offset) { return pc::FarPointer{uint16_t(dta.offset + offset), dta.segment}; };
    const auto dta_byte = [&](uint16_t offset) { return pc::read_far_byte(dta_at(offset)); };
    // The name starts at 0x1E, which is 30, and takes up to 13 bytes: eight, a dot, three and the
    // terminator. That makes 43.
    constexpr uint16_t find_result_bytes = 43;
    for (const auto& c : cases) {
        // The fill removes the previous case's result, so an unchanged byte at 0x1E proves that a
        // failed search left no name.
        for (uint16_t i = 0; i < find_result_bytes; ++i) pc::write_far_byte(dta_at(i), 0xEE);
        EXPECT_EQ(pc::find_first(c.pattern, c.attributes), c.found != nullptr) << c.pattern;
        if (!c.found) {
            EXPECT_EQ(dta_byte(0x1E), 0xEE) << c.pattern;
            continue;
        }
        std::string name;
        for (uint16_t i = 0x1E; i < find_result_bytes && dta_byte(i) != 0; ++i) name += char(dta_byte(i));
        EXPECT_EQ(name, c.found) << c.pattern;
        EXPECT_EQ(dta_byte(0x15), c.attribute) << c.pattern;
    }
    ASSERT_TRUE(pc::find_first("C:\\REPORT.CMP", 0));
    // The size is stored in four bytes from 0x1A, and the low word is enough for a file of three.
    EXPECT_EQ(pc::read_far_word(dta_at(0x1A)), 3);  // the file's size
    EXPECT_FALSE(pc::find_first("C:\\NOTHING.???", 0));
    // Error 18 is DOS's no more files.
    EXPECT_EQ(sim::devices().extended_error.ax, 18);
}

TEST_F(SimulatedDisk, EachFaultFailsExactlyTheCallItNames) {
    put("SNAP00.CMP", "");
    const struct {
        const char* fault;
        // A pointer to the flag itself lets one loop arm a different fault for each row of the
        // table.
        bool sim::DiskFaults::*flag;
        const char* first_round;  // the calls that fail, once armed
        const char* second_round;
    } cases[] = {
        {"next create", &sim::DiskFaults::fail_next_create, "create", ""},
        {"next open", &sim::DiskFaults::fail_next_open, "open", ""},
        {"every find", &sim::DiskFaults::fail_every_find, "find", "find"},
    };
    // Tries one open, one create and one find, and returns the names of those that failed, joined
    // in that order. It closes what it opens, so the handle count at the end stays 0.
    const auto failing_calls = [] {
        std::string failed;
        const pc::DosResult opened = pc::open_file("SNAP00.CMP", pc::open_read_only);
        if (opened.failed) failed += "open";
        else pc::close_file(opened.value);
        const pc::DosResult made = pc::create_file("SNAP01.CMP");
        if (made.failed) failed += "create";
        else pc::close_file(made.value);
        if (!pc::find_first("SNAP00.???", 0)) failed += "find";
        return failed;
    };
    for (const auto& c : cases) {
        // Clears the fault of the case before. The find fault needs this, because it stays armed
        // after use.
        sim::disk_faults() = {};
        sim::disk_faults().*c.flag = true;
        EXPECT_EQ(failing_calls(), c.first_round) << c.fault;
        // The second round, with nothing armed again, separates the faults that are used up by one
        // call from the one that lasts.
        EXPECT_EQ(failing_calls(), c.second_round) << c.fault;
    }
    EXPECT_EQ(sim::open_handles(), 0u);
}

TEST_F(SimulatedDisk, ResetLeavesNoDriveHandleMarkOrFault) {
    fs::create_directory(root / "C" / "SNAPS");
    put("SNAP00.CMP", "");
    sim::set_current_directory("\\SNAPS");
    sim::set_read_only("C:\\SNAP00.CMP");
    // The handle is left open on purpose, so that the reset has one to drop.
    created("C:\\OPEN.CMP");
    sim::disk_faults().fail_next_create = true;
    sim::disk_faults().write_room = 0;

    sim::reset();
    EXPECT_EQ(sim::open_handles(), 0u);
    // Error 3 cannot be read as a handle, so the value alone shows that the create failed.
    EXPECT_EQ(pc::create_file("C:\\X").value, 3);  // drive C is no longer attached
    EXPECT_FALSE(sim::disk_faults().fail_next_create);
    // After a reset the room is -1, which sets no limit; 0 would mean a full disk.
    EXPECT_EQ(sim::disk_faults().write_room, -1);

    sim::attach_drive('C', (root / "C").string());
    // A plain name goes to the root again, so the current directory SNAPS was forgotten with the
    // drive.
    EXPECT_EQ(fs::path(sim::host_path("X")), root / "C" / "X");
    // The helper expects success, so this create shows that the read-only mark is gone although
    // the host file stayed.
    pc::close_file(created("C:\\SNAP00.CMP"));
}

}  // namespace
