// Where the bytes of an OUT go: a descriptor the tool was given, or the file its name ends at.
#pragma once
#include <string>

// The descriptor that `path` names, or -1 for a file's name: "-" is standard output,
// and /dev/stdin, /dev/stdout, /dev/stderr, /dev/fd/N and /proc/self/fd/N are the
// descriptors the tool was started with, which opening the name would not keep.
int named_descriptor(const std::string& path);

// Sets `end` to the name that `path`'s chain of symbolic links ends at (`path` itself
// when it is no link): the file to replace, or to make when nothing is there yet, as a
// shell redirect makes it. False, with errno set, when the links cannot be followed.
bool end_of_links(const std::string& path, std::string& end);

// "dir/" of "dir/name", "" of "name".
std::string folder_of(const std::string& path);

// A pattern for mkstemp in the folder of `target`, under a short name that stays within
// NAME_MAX whatever the target's name.
std::string temporary_beside(const std::string& target);
