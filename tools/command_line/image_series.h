// The files of --all, one per image: every one made ready before any is put in place,
// and all of them put in place or none.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "tools/systems/output_file.h"

// Whether OUT names a folder for a series: it ends in a separator or is an existing folder.
bool names_a_folder(const std::string& out);

// The names of a series. OUT's last part is a pattern that holds one %d, with a width as
// printf takes it (snap-%03d.png), and %% for a "%"; or OUT is a folder (a name ending
// in a separator, or an existing folder), which takes NAME-001`extension`,
// NAME-002`extension`... after the input's name without its extension, in as many digits
// as the number of images needs, at least 3. A folder's name and the input's are taken
// as they stand. Anything else is a usage error.
class SeriesNames {
public:
    SeriesNames(const std::string& out, const std::string& input, const std::string& extension);
    std::string name(unsigned number) const;

    // The folder that OUT names when nothing is there yet, which the series makes; else empty.
    const std::string& missing_folder() const { return missing_folder_; }

    // A folder's names take their width from the number of images in the series.
    bool takes_width_from_image_count() const { return in_folder_; }
    void set_image_count(unsigned count);

private:
    std::string missing_folder_;
    std::string before_, after_;
    bool in_folder_ = false;
    bool zero_padded_ = false;
    unsigned width_ = 0;
};

// The series as it is made: each file is made ready as it is added, and `commit` puts
// them all in place once every one is ready; dropped uncommitted, it leaves none, and
// removes the folder it made for them. A commit that fails on one file puts back those
// it put in place before: the files that they replaced, or none.
class PendingSeries {
public:
    explicit PendingSeries(SeriesNames names) : names_(std::move(names)) {}
    ~PendingSeries();
    PendingSeries(const PendingSeries&) = delete;
    PendingSeries& operator=(const PendingSeries&) = delete;

    void add(unsigned number, const Bytes& bytes);
    void commit();

private:
    SeriesNames names_;
    bool made_folder_ = false;  // the missing folder, made at the first file and not yet kept
    std::vector<std::unique_ptr<PendingOutput>> files_;
};
