// Writing the tool's output files whole or not at all, and its standard output.
#pragma once
#include <stdint.h>

#include <memory>
#include <optional>
#include <string>

#include "tools/core/bytes.h"

class Spool;

// An OUT made ready before anything is written and put in place by `commit`, once
// the rest of the command has succeeded; dropped uncommitted, it leaves nothing behind.
//
// `bytes` replace OUT, or follow its old content when appending. A name of one of the
// tool's descriptors (`named_descriptor`) is written to that descriptor as it stands.
// A regular file, or a link's file (made when the link names nothing yet), is written
// beside it and renamed over it with its mode, so a failure leaves the old file as it
// was. A device, a FIFO, a file with other hard links, and a file in a folder where no
// file can be made beside it or that refuses the rename (a sticky folder) are written
// in place, so they stay what they are. An OUT that may not be written, or that cannot
// be read to append to it, is refused untouched.
class PendingOutput {
public:
    PendingOutput(const std::string& path, const Bytes& bytes, bool append);
    ~PendingOutput();
    PendingOutput(const PendingOutput&) = delete;
    PendingOutput& operator=(const PendingOutput&) = delete;

    // Adds `more` to the bytes of an OUT that is replaced, written as it is made: a file
    // that is renamed into place takes them at once, and for any other OUT they wait in
    // an unnamed temporary file, so they need not be held in memory.
    void add(const Bytes& more);

    // Says that no bytes follow: a temporary file is put on the disk and closed at once,
    // and the bytes it holds are let go, so that many OUTs can be ready together. With
    // `Sync::by_caller`, the caller puts the temporary on the disk before the commit.
    enum class Sync { now, by_caller };
    void complete(Sync sync = Sync::now);

    // The file that the commit renames over OUT's, or "" when OUT is written otherwise.
    const std::string& temporary() const { return temporary_; }
    // OUT as given, for messages.
    const std::string& name() const { return name_; }

    void commit();

    // For a series, which is put in place whole or not at all: from here on `commit`
    // keeps what OUT replaces (the old file, moved aside beside it, or the old bytes of
    // an OUT written in place) until `undo` puts it back or `forget_replaced` lets it go.
    // An OUT that could not be put back (a descriptor, a device, a FIFO) is refused here,
    // before anything is written or opened.
    void keep_replaced();
    // Puts back what OUT was before the commit began to change it: the old file, or none.
    void undo();
    void forget_replaced();

private:
    enum class Way { descriptor, rename, in_place };

    [[noreturn]] void fail() const;
    // What the temporary is to hold: an existing OUT's bytes first when appending.
    Bytes new_content(bool exists) const;
    bool write_temporary(const Bytes& content, unsigned mode);
    void drop_temporary();
    void write_in_place();
    // Moves the old OUT aside to a new name beside it, kept_. False, with errno set, when
    // that is refused.
    bool move_aside();

    std::string name_;       // OUT as given, for messages
    Bytes bytes_;
    bool append_;
    Way way_;
    int descriptor_;
    std::string target_;     // the file at the end of OUT's links
    std::string temporary_;  // beside target_, the whole new file, until renamed over it;
                             // removed too when a signal ends the tool
    int temporary_fd_ = -1;  // open on temporary_ until the rename
    bool streamed_ = false;  // temporary_ holds bytes that bytes_ does not
    std::unique_ptr<Spool> spool_;  // bytes added after bytes_ for an OUT written at the commit
    bool existed_ = false;   // OUT's file was there before
    bool regular_ = true;    // OUT is, or is to be, a regular file
    bool keeping_ = false;   // keep_replaced was called
    bool changed_ = false;   // the commit has begun to change OUT's file
    std::string kept_;       // the old file, moved aside
    std::optional<Bytes> kept_bytes_;  // the old bytes of an OUT written in place
};

// Writes OUT at once: for a command that has nothing else to do.
void write_output_file(const std::string& path, const Bytes& bytes, bool append);

// Writes `text` to standard output; a failure (a full disk) is an error.
void write_standard_output(const std::string& text);
