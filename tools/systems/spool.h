// Bytes put aside until a command has made all of them, so that they need not be held
// in memory: in an unnamed temporary file, or in memory where none can be made.
#pragma once
#include <cstdio>
#include <string>

#include "tools/core/byte_source.h"

class Spool : public ByteSource {
public:
    Spool();
    ~Spool() override;
    Spool(const Spool&) = delete;
    Spool& operator=(const Spool&) = delete;

    // Adds `more` after what the spool holds; a failed write is an output error.
    void add(const Bytes& more);

    // Reading starts again from the first byte added.
    void rewind();

    // Reads what was added; a failed read is an output error.
    size_t read(uint8_t* into, size_t count) override;
    const std::string& name() const override { return name_; }

private:
    std::string name_ = "a temporary file";
    std::FILE* file_;
    Bytes held_;  // where no file could be made
    size_t read_from_held_ = 0;
};
