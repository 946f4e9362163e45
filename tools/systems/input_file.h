// Reading the tool's input files a bounded piece at a time.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include <string>

#include "tools/output_file.h"

// The name of standard input as an input file.
inline constexpr char standard_input_name[] = "-";

// How messages name an input: "standard input" for -, else its path.
std::string input_name(const std::string& path);

// An input file read from its start. A file that cannot be opened or read (a
// directory, a read error) is an error with `exit_code`. Standard input is kept as it
// is read, so that a command may read it from its start again, as it reads a file twice.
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
    size_t read_descriptor(uint8_t* into, size_t count);

    std::string path_;
    int exit_code_;
    int fd_;
    bool standard_input_;
    size_t replayed_ = 0;  // of standard input's bytes kept
};
