// The images of an input decoded once, in file order, and kept in a spool: for the
// commands that need every image before they write (the names of --all take their width
// from the number of images, a page's head styles the attributes of all its screens),
// so that they read their input once, as a FIFO or standard input can be read.
#pragma once
#include <functional>
#include <string>

#include "tools/command_line/input_argument.h"
#include "tools/systems/spool.h"

// The damaged images of an input, each told on standard error with the input's name and
// the image's number as it is met.
class DamagedImages {
public:
    explicit DamagedImages(const InputArgument& input);
    void tell(unsigned number, const std::string& damage);
    unsigned count() const { return count_; }

    // The command's end: an input error, which is exit code 1, after what was written,
    // when an image is damaged; `shown` images were not.
    void end(unsigned shown) const;

private:
    std::string input_name_;
    unsigned count_ = 0;
};

class DecodedImages {
public:
    // Decodes every image of `input`, telling `damaged` of those that do not decode.
    DecodedImages(const InputArgument& input, DamagedImages& damaged);

    unsigned shown_count() const { return shown_; }
    // The images of the file, damaged ones included: the number of the last.
    unsigned count() const { return shown_ + damaged_; }

    // Gives each image in file order: its number, and either the image or what is wrong
    // with it (`image` null).
    void each(const std::function<void(unsigned number, const ShownImage* image, const std::string& damage)>& take);

    // Each image that decodes, with its number.
    void each_shown(const std::function<void(unsigned number, const ShownImage& image)>& take);

private:
    Spool spool_;
    unsigned shown_ = 0;
    unsigned damaged_ = 0;
};
