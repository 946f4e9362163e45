// Reading the tool's input files a bounded piece at a time.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include <string>

#include "tools/output_file.h"

// An input file read from its start. A file that cannot be opened or read (a
// directory, a read error) is an error with `exit_code`.
class InputFile {
public:
    InputFile(const std::string& path, int exit_code);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // Reads up to `count` bytes into `into`; fewer only at the end of the file.
    size_t read(uint8_t* into, size_t count);
    // Reads up to `limit` bytes: the rest of the file when it holds no more.
    Bytes read_at_most(size_t limit);

private:
    [[noreturn]] void fail() const;

    std::string path_;
    int exit_code_;
    int fd_;
};
