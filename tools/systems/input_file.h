// Reading the tool's input files a bounded piece at a time.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include <optional>
#include <string>

#include "tools/core/byte_source.h"
#include "tools/systems/native_files.h"

// The name of standard input as an input file.
inline constexpr char standard_input_name[] = "-";

// How messages name an input: "standard input" for -, else its path.
std::string input_name(const std::string& path);

// An input file read from its start, the core's source of a file. A file that cannot be
// opened or read (a directory, a read error) is an error with `exit_code`. Unless it is
// an OUT's own file read back, it is remembered as an input once opened.
class InputFile : public ByteSource {
public:
    InputFile(const std::string& path, int exit_code, bool is_input = true);
    ~InputFile() override;
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    size_t read(uint8_t* into, size_t count) override;
    const std::string& name() const override { return name_; }

private:
    [[noreturn]] void fail() const;

    std::string name_;  // input_name of the path
    int exit_code_;
    int fd_;
    bool standard_input_;
};

// The inputs that the command has opened are remembered by their files' identities, so
// that an OUT that is one of them is refused (a usage error) before anything is written:
// writing it would lose the input. `name` is how messages name the input.
void remember_input(int fd, const std::string& name);
void refuse_an_input(const std::string& out, const std::optional<FileIdentity>& identity);

// All the bytes of the file at `path`, an OUT's (no input), as InputFile reads them.
Bytes read_whole_file(const std::string& path, int exit_code);
