// The help reader over the simulated disk: pages read from the program file, the
// program file found beside the settings file, and every file or call that gives no
// page of this build.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "console/simulated_disk.h"
#include "files/program_file.h"
#include "help_record_fixture.h"
#include "menus/help_reader.h"
#include "session_fixture.h"

namespace {

// Page F has five whole records before it, so a cut or a damaged record can hit it while the
// earlier pages stay readable.
constexpr uint8_t page_f = 5;

// Page `page`'s record as a read gives it: its text, then 00h where its check was.
std::vector<char> record_read(uint8_t page) {
    const uint8_t* record = help_page_store + page * help_record_bytes;
    std::vector<char> bytes(record, record + help_page_bytes);
    bytes.resize(help_record_bytes, '\0');
    return bytes;
}

class HelpReader : public fixture::SessionTest {
protected:
    std::vector<char> bytes = std::vector<char>(help_record_bytes);

    bool read(uint8_t page) {
        // The filler keeps an earlier read's bytes from passing for this one's: a call that
        // returned true without filling the whole record would leave 5Ah bytes behind and fail the
        // comparison with record_of.
        std::fill(bytes.begin(), bytes.end(), '\x5A');
        return read_help_page(page, bytes.data());
    }

    // The program file as the simulated PC writes it, with `change` made to it.
    void write_program_file_changed(const std::function<void(std::vector<uint8_t>&)>& change) {
        // The file is written anew each time, so one case's change is never made on top of
        // another's.
        sim::write_program_file("C:\\PANOCLIP.COM");
        std::vector<uint8_t> file = read_host_file("PANOCLIP.COM");
        change(file);
        write_host_file("PANOCLIP.COM", file);
    }
};

TEST_F(HelpReader, ReadsEachPageInAnyOrder) {
    sim::write_program_file("C:\\PANOCLIP.COM");
    for (uint8_t page : {13, 1, 1, 7, 0}) {
        ASSERT_TRUE(read(page)) << "page " << char('A' + page);
        EXPECT_EQ(bytes, record_read(page)) << "page " << char('A' + page);
    }
    EXPECT_EQ(sim::open_handles(), 0u);
}

TEST_F(HelpReader, NoPageFromAFileOrCallThatDoesNotGiveThisBuildsRecord) {
    const uint32_t records = sim::program_image_bytes;
    const uint32_t page_f_record = records + page_f * help_record_bytes;
    const struct {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> change;  // of the program file; none: no file
        void (*arrange)();  // a fault on the disk
    } cases[] = {
        {"no program file", nullptr, nullptr},
        {"another file, as long", [](std::vector<uint8_t>& file) { std::fill(file.begin(), file.end(), 0x90); }, nullptr},
        {"another version, its pages 16 bytes further on",
         [records](std::vector<uint8_t>& file) { file.insert(file.begin() + records, 16, 0); }, nullptr},
        {"another build's pages, with another tag",
         [records](std::vector<uint8_t>& file) {
             for (uint8_t page = 0; page < help_page_count; ++page) file[records + page * help_record_bytes + help_page_bytes] ^= 1;
         },
         nullptr},
        {"its first byte changed, its check kept",
         [page_f_record](std::vector<uint8_t>& file) { file[page_f_record] ^= 0x20; }, nullptr},
        {"its last byte changed, its check kept",
         [page_f_record](std::vector<uint8_t>& file) { file[page_f_record + help_page_bytes - 1] = 0x41; }, nullptr},
        {"its text all 41h, without an end, its check kept",
         [page_f_record](std::vector<uint8_t>& file) { std::fill_n(file.begin() + page_f_record, help_page_bytes, 0x41); },
         nullptr},
        {"another page's record in its place",
         [page_f_record](std::vector<uint8_t>& file) {
             std::copy_n(help_page_store, help_record_bytes, file.begin() + page_f_record);
         },
         nullptr},
        {"a file that ends inside the page's check",
         [page_f_record](std::vector<uint8_t>& file) { file.resize(page_f_record + help_record_bytes - 1); }, nullptr},
        {"a file that ends before the page", [records](std::vector<uint8_t>& file) { file.resize(records); }, nullptr},
        {"a failed open", [](std::vector<uint8_t>&) {},
         [] { sim::disk_faults().fail_next_open = true; }},
        {"a failed read", [](std::vector<uint8_t>&) {},
         [] { sim::disk_faults().fail_next_read = true; }},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(host("PANOCLIP.COM"));
        if (c.change) write_program_file_changed(c.change);
        if (c.arrange) c.arrange();
        EXPECT_FALSE(read(page_f)) << c.what;
        EXPECT_FALSE(sim::disk_faults().fail_next_open || sim::disk_faults().fail_next_read) << c.what << ": the fault met no call";
        EXPECT_EQ(sim::open_handles(), 0u) << c.what;
    }
}

// A record whose check agrees with a text that has no end of its own: the text read
// is ended within the record, where its check was.
TEST_F(HelpReader, ATextWithoutAnEndEndsWithItsRecord) {
    write_program_file_changed([](std::vector<uint8_t>& file) { fixture::store_help_record(file, page_f, std::string(help_page_bytes, 'A')); });
    ASSERT_TRUE(read(page_f));
    EXPECT_EQ(std::string(bytes.data(), help_page_bytes), std::string(help_page_bytes, 'A'));
    EXPECT_EQ(std::vector<char>(bytes.begin() + help_page_bytes, bytes.end()), std::vector<char>(help_check_bytes, '\0'));
}

// A file cut short still gives the pages before the cut, and the reader goes on
// reading pages once a failed read is past.
TEST_F(HelpReader, PagesBeforeACutAndAfterAFailureStillRead) {
    write_program_file_changed([](std::vector<uint8_t>& file) {
        file.resize(sim::program_image_bytes + page_f * help_record_bytes + help_record_bytes / 2);
    });
    EXPECT_TRUE(read(page_f - 1));
    EXPECT_EQ(bytes, record_read(page_f - 1));
    EXPECT_FALSE(read(page_f));
    sim::write_program_file("C:\\PANOCLIP.COM");
    sim::disk_faults().fail_next_read = true;
    EXPECT_FALSE(read(page_f));
    EXPECT_TRUE(read(page_f));
    EXPECT_EQ(bytes, record_read(page_f));
}

// The program file is the settings file's path with the program's own extension,
// wherever the current directory is.
TEST_F(HelpReader, TheProgramFileLiesBesideTheSettingsFile) {
    std::filesystem::create_directories(host("TOOLS"));
    std::filesystem::create_directories(host("WORK"));
    const struct {
        const char* what;
        const char* settings_path;
        const char* extension;
        const char* program_file;  // where the pages are
        bool read;
    } cases[] = {
        {"in its directory", "C:\\TOOLS\\PANOCLIP.DEF", "COM", "C:\\TOOLS\\PANOCLIP.COM", true},
        {"renamed, with another extension", "C:\\TOOLS\\SNAP.DEF", "EXE", "C:\\TOOLS\\SNAP.EXE", true},
        {"an extension of one letter", "C:\\TOOLS\\SNAP.DEF", "C", "C:\\TOOLS\\SNAP.C", true},
        {"not in the current directory", "C:\\TOOLS\\PANOCLIP.DEF", "COM", "C:\\WORK\\PANOCLIP.COM", false},
        {"no path from the environment: the current directory", "PANOCLIP.DEF", "COM", "C:\\WORK\\PANOCLIP.COM", true},
        {"no path from the environment, none in the current directory", "PANOCLIP.DEF", "COM",
         "C:\\TOOLS\\PANOCLIP.COM", false},
    };
    sim::set_current_directory("C:\\WORK");
    for (const auto& c : cases) {
        for (const char* folder : {"TOOLS", "WORK"}) {
            for (const auto& entry : std::filesystem::directory_iterator(host(folder))) std::filesystem::remove(entry);
        }
        copy_text(settings_file_path, c.settings_path);
        copy_text(program_extension, c.extension);
        sim::write_program_file(c.program_file);
        EXPECT_EQ(read(page_f), c.read) << c.what;
        if (c.read) {
            EXPECT_EQ(bytes, record_read(page_f)) << c.what;
        }
    }
}

// The longest settings path still leaves room for the program's own extension.
TEST_F(HelpReader, TheLongestPathIsFormedWithinItsRoom) {
    const std::string directory = "C:\\" + std::string(48, 'D');
    // 3 characters for the drive and root, 48 for the directory and 13 for the backslash and name
    // make 64, the longest text that fits with its closing 00h.
    copy_text(settings_file_path, (directory + "\\ABCDEFGH.DEF").c_str());
    ASSERT_EQ(std::string(settings_file_path).size(), settings_path_bytes - 1u);
    // One byte more than the path's room: it must still hold the filler afterwards, or the path
    // was written past its end.
    std::vector<char> path(program_file_path_bytes + 1, '\x5A');
    form_program_path(path.data());
    EXPECT_STREQ(path.data(), (directory + "\\ABCDEFGH.COM").c_str());
    EXPECT_EQ(path[program_file_path_bytes], '\x5A');
}

}  // namespace
