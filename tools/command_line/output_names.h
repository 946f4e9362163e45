// The names of outputs made after an input's, beside it: what a command writes when it
// is given no OUT.
#pragma once
#include <string>

// The input's name without its folder and its extension ("stdin" for standard input).
std::string stem_of(const std::string& input);

// FILE's folder, as FILE names it, ending in a separator ("./" for a FILE without one).
std::string folder_of_input(const std::string& input);

// FILE's name with `extension` (".png") for its own, in FILE's folder: the OUT of a
// `command` given none. For standard input, and for a FILE whose name that already is
// in any case, it is a usage error that asks for -o: an output never replaces its input.
std::string name_beside(const std::string& input, const std::string& extension, const std::string& command);

// The folder beside FILE that its pictures go in: FILE's name without its extension,
// or with "-pictures" after it when it has none.
std::string folder_beside(const std::string& input);
