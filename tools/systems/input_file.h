// Reading the tool's input files a bounded piece at a time.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include <string>

#include "tools/core/byte_source.h"

// The name of standard input as an input file.
inline constexpr char standard_input_name[] = "-";

// How messages name an input: "standard input" for -, else its path.
std::string input_name(const std::string& path);

// An input file read from its start, the core's source of a file. A file that cannot be
// opened or read (a directory, a read error) is an error with `exit_code`. Standard input
// is kept as it is read, so that a command may read it from its start again, as it reads
// a file twice.
class InputFile : public ByteSource {
public:
    InputFile(const std::string& path, int exit_code);
    ~InputFile() override;
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    size_t read(uint8_t* into, size_t count) override;
    const std::string& name() const override { return name_; }

private:
    [[noreturn]] void fail() const;
    size_t read_descriptor(uint8_t* into, size_t count);

    std::string name_;  // input_name of the path
    int exit_code_;
    int fd_;
    bool standard_input_;
    size_t replayed_ = 0;  // of standard input's bytes kept
};

// All the bytes of the file at `path`, as InputFile reads them.
Bytes read_whole_file(const std::string& path, int exit_code);
