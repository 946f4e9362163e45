// The DOS file calls of the simulated PC, over host directories attached as drives.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

#include "console/platform.h"
#include "console/simulated_disk.h"
#include "console/simulated_pc.h"

namespace fs = std::filesystem;

namespace sim {
namespace {

// DOS error codes.
constexpr uint16_t file_not_found = 2;
constexpr uint16_t path_not_found = 3;
constexpr uint16_t too_many_open_files = 4;
constexpr uint16_t access_denied = 5;
constexpr uint16_t invalid_handle = 6;
constexpr uint16_t invalid_access_code = 12;
constexpr uint16_t no_more_files = 18;
constexpr uint16_t read_fault = 30;

constexpr uint8_t open_write_only = 0x01;
// The low bits of an open mode give the access; the bits above them, sharing, mean nothing here.
constexpr uint8_t access_bits = 0x07;

constexpr uint8_t attribute_read_only = 0x01;
constexpr uint8_t attribute_directory = 0x10;
constexpr uint8_t attribute_archive = 0x20;
// Hidden, system and directory entries are found only when the search asks for them.
constexpr uint8_t attributes_on_request = 0x16;

constexpr size_t name_length = 8;
constexpr size_t extension_length = 3;

// Where find first leaves its result in the disk transfer area.
constexpr uint16_t dta_attribute = 0x15;
constexpr uint16_t dta_size = 0x1A;
constexpr uint16_t dta_name = 0x1E;

// DOS gives a program 20 handles, of which 0 to 4 are the standard devices.
constexpr size_t handle_table_size = 20;
constexpr size_t first_file_handle = 5;
constexpr unsigned drive_count = 26;

struct Drive {
    fs::path host;  // empty while not attached
    std::vector<std::string> current_directory;
};

struct OpenFile {
    int descriptor = -1;
    uint8_t access = 0;
    uint32_t position = 0;
};

struct Disk {
    std::array<Drive, drive_count> drives;
    char current_drive = 'C';
    std::array<OpenFile, handle_table_size> handles;
    std::set<fs::path> read_only;
    DiskFaults faults;
};

Disk disk;

// DOS upper-cases only the ASCII letters.
char upper(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

int drive_index(char letter) {
    const char u = upper(letter);
    return u >= 'A' && u <= 'Z' ? u - 'A' : -1;
}

Drive& drive_named(char letter) {
    const int index = drive_index(letter);
    if (index < 0) throw std::invalid_argument(std::string("no drive letter: ") + letter);
    return disk.drives[size_t(index)];
}

bool attached(char letter) {
    const int index = drive_index(letter);
    return index >= 0 && !disk.drives[size_t(index)].host.empty();
}

// A path component as DOS stores it: upper case, the name cut to 8 and the extension
// to 3 characters. Empty when DOS would refuse it. DOS takes an empty name before
// an extension (".CMP"), and a create takes wildcards as plain characters.
std::string dos_name(const std::string& component, bool wildcards) {
    static const std::string refused = "\"+,/:;<=>[\\]|";
    std::string name, extension;
    bool in_extension = false;
    for (char c : component) {
        if (c == '.') {
            if (in_extension) return "";
            in_extension = true;
            continue;
        }
        const bool wildcard = c == '*' || c == '?';
        if (uint8_t(c) < 0x20 || refused.find(c) != std::string::npos || (wildcard && !wildcards)) return "";
        std::string& part = in_extension ? extension : name;
        if (part.size() < (in_extension ? extension_length : name_length)) part += upper(c);
    }
    if (name.empty() && extension.empty()) return "";
    return extension.empty() ? name : name + "." + extension;
}

// A host path through a file is simply not there, as for DOS.
bool host_exists(const fs::path& host) {
    std::error_code ignored;
    return fs::exists(host, ignored);
}

bool host_directory(const fs::path& host) {
    std::error_code ignored;
    return fs::is_directory(host, ignored);
}

// The directory a path's last component lies in, and that component as given.
struct DosPath {
    uint16_t error = 0;
    char drive = 0;
    std::vector<std::string> directories;  // from the root, "." and ".." resolved
    std::string last;                      // empty when the path ends in a separator
};

bool is_separator(char c) { return c == '\\' || c == '/'; }

// Steps into `component` from `directories`, as DOS walks a path.
bool enter(std::vector<std::string>& directories, const std::string& component, bool wildcards = false) {
    if (component == ".") return true;
    if (component == "..") {
        if (directories.empty()) return false;
        directories.pop_back();
        return true;
    }
    const std::string name = dos_name(component, wildcards);
    if (name.empty()) return false;
    directories.push_back(name);
    return true;
}

DosPath parse(const std::string& text) {
    DosPath path;
    size_t at = 0;
    path.drive = disk.current_drive;
    if (text.size() >= 2 && text[1] == ':') {
        path.drive = upper(text[0]);
        at = 2;
    }
    // An unknown drive inside a path is a path DOS cannot find.
    if (!attached(path.drive)) {
        path.error = path_not_found;
        return path;
    }
    if (at < text.size() && is_separator(text[at])) {
        ++at;
    } else {
        path.directories = drive_named(path.drive).current_directory;
    }
    std::string component;
    for (; at < text.size(); ++at) {
        if (!is_separator(text[at])) {
            component += text[at];
        } else if (!enter(path.directories, component)) {
            path.error = path_not_found;
            return path;
        } else {
            component.clear();
        }
    }
    path.last = component;
    return path;
}

fs::path host_of(const DosPath& path) {
    fs::path host = drive_named(path.drive).host;
    for (const std::string& directory : path.directories) host /= directory;
    return host;
}

// The DOS path with its last component entered too: the file or directory it names.
DosPath named(const std::string& text) {
    DosPath path = parse(text);
    if (!path.error && !path.last.empty() && !enter(path.directories, path.last)) path.error = path_not_found;
    return path;
}

// The host file a DOS file call names, or the DOS error for its path.
struct Target {
    uint16_t error;
    fs::path host;
};

Target file_target(const char* text, bool wildcards = false) {
    DosPath path = parse(text);
    if (!path.error && !host_directory(host_of(path))) path.error = path_not_found;
    if (!path.error && !enter(path.directories, path.last, wildcards)) path.error = path_not_found;
    return {path.error, path.error ? fs::path() : host_of(path)};
}

bool is_read_only(const fs::path& host) { return disk.read_only.count(host) != 0; }

// DOS leaves the error of the last failing call for function 59h.
pc::DosResult failure(uint16_t error) {
    devices().extended_error = {};
    devices().extended_error.ax = error;
    return {true, error};
}

bool find_failure(uint16_t error) {
    failure(error);
    return false;
}

OpenFile* open_file_of(uint16_t handle) {
    if (handle < first_file_handle || handle >= handle_table_size) return nullptr;
    OpenFile& file = disk.handles[handle];
    return file.descriptor >= 0 ? &file : nullptr;
}

pc::DosResult open_handle(const fs::path& host, int flags, uint8_t access) {
    const auto free = std::find_if(disk.handles.begin() + first_file_handle, disk.handles.end(),
                                   [](const OpenFile& file) { return file.descriptor < 0; });
    if (free == disk.handles.end()) return failure(too_many_open_files);
    const int descriptor = ::open(host.c_str(), flags | O_CLOEXEC, 0644);
    if (descriptor < 0) return failure(access_denied);
    *free = {descriptor, access, 0};
    return {false, uint16_t(free - disk.handles.begin())};
}

uint32_t size_of(int descriptor) {
    struct stat status;
    return ::fstat(descriptor, &status) == 0 ? uint32_t(status.st_size) : 0;
}

struct Entry {
    std::string name;
    std::string blank_padded;  // 8 + 3 characters, the form wildcards are matched in
    uint8_t attribute;
    uint32_t size;
};

// A name as its 8 + 3 characters, blank-padded; a "*" fills the rest of its part with "?".
std::string blank_padded(const std::string& name) {
    const auto part = [](std::string text, size_t width) {
        const size_t star = text.find('*');
        if (star != std::string::npos) text = text.substr(0, star) + std::string(width - star, '?');
        text.resize(width, ' ');
        return text;
    };
    const size_t dot = name.find('.');
    return part(name.substr(0, dot), name_length) +
           part(dot == std::string::npos ? "" : name.substr(dot + 1), extension_length);
}

// A directory's entries in a fixed order: "." and ".." first, as every subdirectory
// holds them, then the host names DOS could have written, sorted.
std::vector<Entry> entries_of(const DosPath& directory) {
    std::vector<Entry> entries;
    if (!directory.directories.empty()) {
        for (const std::string dots : {".", ".."}) {
            std::string padded = dots;
            padded.resize(name_length + extension_length, ' ');
            entries.push_back({dots, padded, attribute_directory, 0});
        }
    }
    std::vector<fs::directory_entry> found;
    std::error_code ignored;
    for (const fs::directory_entry& entry : fs::directory_iterator(host_of(directory), ignored)) {
        const std::string name = entry.path().filename().string();
        if (dos_name(name, true) == name && (entry.is_directory() || entry.is_regular_file())) found.push_back(entry);
    }
    std::sort(found.begin(), found.end());
    for (const fs::directory_entry& entry : found) {
        const std::string name = entry.path().filename().string();
        if (entry.is_directory()) {
            entries.push_back({name, blank_padded(name), attribute_directory, 0});
        } else {
            const uint8_t read_only = is_read_only(entry.path()) ? attribute_read_only : 0;
            entries.push_back({name, blank_padded(name), uint8_t(attribute_archive | read_only),
                               uint32_t(entry.file_size())});
        }
    }
    return entries;
}

bool matches(const std::string& pattern, const std::string& name) {
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '?' && pattern[i] != name[i]) return false;
    }
    return true;
}

void write_find_result(const Entry& entry) {
    const pc::FarPointer dta = devices().dta;
    const auto at = [&](size_t offset) { return pc::FarPointer{uint16_t(dta.offset + offset), dta.segment}; };
    pc::write_far_byte(at(dta_attribute), entry.attribute);
    pc::write_far_word(at(dta_size), uint16_t(entry.size));
    pc::write_far_word(at(dta_size + 2), uint16_t(entry.size >> 16));
    for (size_t i = 0; i < entry.name.size(); ++i) pc::write_far_byte(at(dta_name + i), uint8_t(entry.name[i]));
    pc::write_far_byte(at(dta_name + entry.name.size()), 0);
}

}  // namespace

void attach_drive(char letter, const std::string& host_directory) {
    drive_named(letter) = {host_directory, {}};
}

void set_current_drive(char letter) {
    drive_named(letter);  // refuses a character that is no drive letter
    disk.current_drive = upper(letter);
}

void set_current_directory(const std::string& dos_path) {
    const DosPath path = named(dos_path);
    if (path.error || !host_directory(host_of(path))) throw std::invalid_argument("no such directory: " + dos_path);
    drive_named(path.drive).current_directory = path.directories;
}

std::string host_path(const std::string& dos_path) {
    const DosPath path = named(dos_path);
    if (path.error) throw std::invalid_argument("not a path on an attached drive: " + dos_path);
    return host_of(path).string();
}

void set_read_only(const std::string& dos_path, bool read_only) {
    const fs::path host = host_path(dos_path);
    if (read_only) {
        disk.read_only.insert(host);
    } else {
        disk.read_only.erase(host);
    }
}

unsigned open_handles() {
    return unsigned(std::count_if(disk.handles.begin(), disk.handles.end(),
                                  [](const OpenFile& file) { return file.descriptor >= 0; }));
}

DiskFaults& disk_faults() { return disk.faults; }

void reset_disk() {
    for (OpenFile& file : disk.handles) {
        if (file.descriptor >= 0) ::close(file.descriptor);
    }
    disk = Disk{};
}

}  // namespace sim

namespace pc {

DosResult create_file(const char* path) {
    if (std::exchange(sim::disk.faults.fail_next_create, false)) return sim::failure(sim::access_denied);
    const sim::Target target = sim::file_target(path, true);
    if (target.error) return sim::failure(target.error);
    if (sim::host_directory(target.host) || sim::is_read_only(target.host)) return sim::failure(sim::access_denied);
    return sim::open_handle(target.host, O_RDWR | O_CREAT | O_TRUNC, open_read_write);
}

DosResult open_file(const char* path, uint8_t access_mode) {
    if (std::exchange(sim::disk.faults.fail_next_open, false)) return sim::failure(sim::access_denied);
    const uint8_t access = access_mode & sim::access_bits;
    if (access > open_read_write) return sim::failure(sim::invalid_access_code);
    const sim::Target target = sim::file_target(path);
    if (target.error) return sim::failure(target.error);
    if (!sim::host_exists(target.host)) return sim::failure(sim::file_not_found);
    if (sim::host_directory(target.host) || (access != open_read_only && sim::is_read_only(target.host))) {
        return sim::failure(sim::access_denied);
    }
    static constexpr int host_flags[] = {O_RDONLY, O_WRONLY, O_RDWR};
    return sim::open_handle(target.host, host_flags[access], access);
}

void close_file(uint16_t handle) {
    sim::OpenFile* file = sim::open_file_of(handle);
    if (!file) return;
    ::close(file->descriptor);
    *file = {};
}

DosResult read_file(uint16_t handle, void* to, uint16_t count) {
    sim::OpenFile* file = sim::open_file_of(handle);
    if (!file) return sim::failure(sim::invalid_handle);
    if (file->access == sim::open_write_only) return sim::failure(sim::access_denied);
    if (std::exchange(sim::disk.faults.fail_next_read, false)) return sim::failure(sim::read_fault);
    const ssize_t got = ::pread(file->descriptor, to, count, file->position);
    if (got < 0) return sim::failure(sim::access_denied);
    file->position += uint32_t(got);
    return {false, uint16_t(got)};
}

DosResult write_file(uint16_t handle, const void* from, uint16_t count) {
    sim::OpenFile* file = sim::open_file_of(handle);
    if (!file) return sim::failure(sim::invalid_handle);
    if (file->access == open_read_only) return sim::failure(sim::access_denied);
    // DOS's way of cutting a file: a write of no bytes ends it at the file pointer.
    if (count == 0) {
        if (::ftruncate(file->descriptor, file->position) != 0) return sim::failure(sim::access_denied);
        return {false, 0};
    }
    const int64_t end = sim::size_of(file->descriptor);
    long& room = sim::disk.faults.write_room;
    // A full disk takes what fits and reports the shorter count without an error.
    uint16_t fits = count;
    if (room >= 0) fits = uint16_t(std::clamp<int64_t>(room + end - file->position, 0, count));
    const ssize_t written = fits ? ::pwrite(file->descriptor, from, fits, file->position) : 0;
    if (written < 0) return sim::failure(sim::access_denied);
    if (room >= 0) room -= long(std::max<int64_t>(0, file->position + written - end));
    file->position += uint32_t(written);
    return {false, uint16_t(written)};
}

DosResult seek_end(uint16_t handle, uint32_t& position) {
    sim::OpenFile* file = sim::open_file_of(handle);
    if (!file) return sim::failure(sim::invalid_handle);
    position = file->position = sim::size_of(file->descriptor);
    return {false, uint16_t(position)};
}

DosResult seek_to(uint16_t handle, uint32_t position) {
    sim::OpenFile* file = sim::open_file_of(handle);
    if (!file) return sim::failure(sim::invalid_handle);
    file->position = position;
    return {false, uint16_t(position)};
}

DosResult delete_file(const char* path) {
    const sim::Target target = sim::file_target(path);
    if (target.error) return sim::failure(target.error);
    if (!sim::host_exists(target.host)) return sim::failure(sim::file_not_found);
    if (sim::host_directory(target.host) || sim::is_read_only(target.host)) return sim::failure(sim::access_denied);
    fs::remove(target.host);
    return {false, 0};
}

bool find_first(const char* pattern, uint16_t attributes) {
    if (sim::disk.faults.fail_every_find) return sim::find_failure(sim::path_not_found);
    const sim::DosPath path = sim::parse(pattern);
    uint16_t error = path.error;
    if (!error && !sim::host_directory(sim::host_of(path))) error = sim::path_not_found;
    const std::string name = sim::dos_name(path.last, true);
    if (!error && name.empty()) error = sim::path_not_found;
    if (error) return sim::find_failure(error);
    const std::string wanted = sim::blank_padded(name);
    for (const sim::Entry& entry : sim::entries_of(path)) {
        const bool asked_for = (entry.attribute & sim::attributes_on_request & ~attributes) == 0;
        if (asked_for && sim::matches(wanted, entry.blank_padded)) {
            sim::write_find_result(entry);
            return true;
        }
    }
    return sim::find_failure(sim::no_more_files);
}

}  // namespace pc
