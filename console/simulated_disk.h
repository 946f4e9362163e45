// The simulated PC's disks: DOS drives mapped onto host directories, for the DOS
// file calls of the native build. Tests attach drives, mark files read-only and
// make calls fail.
#pragma once
#include <string>

namespace sim {

// Failures that tests arrange. A "next" flag fails one call of its kind and clears itself.
struct DiskFaults {
    bool fail_next_create = false;  // with access denied
    bool fail_next_open = false;    // with access denied
    bool fail_next_read = false;    // with a read fault, as from a bad sector
    bool fail_every_find = false;   // as if the drive were missing
    // Bytes the disk still takes; -1 for no limit. Only bytes that lengthen a file use
    // room, and truncation gives none back.
    long write_room = -1;
};

// Maps a DOS drive letter onto a host directory; its current directory becomes the root.
void attach_drive(char letter, const std::string& host_directory);
void set_current_drive(char letter);
// Changes the current directory of the path's drive (the current drive unless the
// path names one). Throws std::invalid_argument unless the path is an existing directory.
void set_current_directory(const std::string& dos_path);
// Where a DOS path lands on the host, whether or not it exists there. Names come out
// in upper case and cut to 8.3, as DOS stores them. Throws std::invalid_argument for a
// path DOS would refuse or one on a drive that is not attached.
std::string host_path(const std::string& dos_path);
// DOS honours the read-only attribute where host permissions would not (tests run as root).
void set_read_only(const std::string& dos_path, bool read_only = true);
unsigned open_handles();
DiskFaults& disk_faults();
// The program file of the simulated PC, laid out as the DOS build's link lays out
// PANOCLIP.COM: an image (here of program_image_bytes), then the help pages, which
// the help viewer reads from the file. Writes it at `dos_path`, replacing any file there.
inline constexpr uint16_t program_image_bytes = 0x3000;
void write_program_file(const std::string& dos_path);
// No drives attached, no handles open, no read-only marks, no faults; drive C: current,
// with every drive's current directory at its root.
void reset_disk();

}  // namespace sim
