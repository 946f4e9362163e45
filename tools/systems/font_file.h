// Font files, gzipped or not, as the core's source of a font.
#pragma once
#include <zlib.h>

#include <string>

#include "tools/core/byte_source.h"

// The file at `path` (standard input for -) unpacked as it is read; a file that is not
// gzipped is read as it stands. One that cannot be read is a usage error, a damaged
// gzipped one an input error.
class FontFile : public ByteSource {
public:
    explicit FontFile(const std::string& path);
    ~FontFile() override;
    FontFile(const FontFile&) = delete;
    FontFile& operator=(const FontFile&) = delete;

    size_t read(uint8_t* into, size_t count) override;
    const std::string& name() const override { return name_; }

private:
    std::string name_;
    gzFile file_ = nullptr;
};
