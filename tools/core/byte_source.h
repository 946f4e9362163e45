// What the core reads: the bytes of an input from its start, a bounded piece at a time,
// from a file that a system layer opened or from memory. The core opens nothing itself.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include <string>

#include "tools/core/bytes.h"

class ByteSource {
public:
    virtual ~ByteSource() = default;

    // Reads up to `count` bytes into `into`; fewer only at the end. A source that cannot
    // be read throws its own error.
    virtual size_t read(uint8_t* into, size_t count) = 0;

    // How messages name the input ("standard input", a file's name); its extension may
    // tell the input's kind.
    virtual const std::string& name() const = 0;
};

// Reads up to `limit` bytes: the rest of the source when it holds no more.
Bytes read_at_most(ByteSource& source, size_t limit);

// Bytes in memory, read in place: they must outlive the source.
class MemorySource : public ByteSource {
public:
    MemorySource(const uint8_t* bytes, size_t size, std::string name)
        : bytes_(bytes), size_(size), name_(std::move(name)) {}

    size_t read(uint8_t* into, size_t count) override;
    const std::string& name() const override { return name_; }

private:
    const uint8_t* bytes_;
    size_t size_;
    size_t offset_ = 0;
    std::string name_;
};
