// The arguments of a Windows program, read from the line it was started with
// (GetCommandLineW) as the C runtime reads them, but knowing which were quoted, and
// taking the mistake that cmd users meet when a quoted folder ends in a backslash.
#pragma once
#include <string>
#include <vector>

struct CommandLineArgument {
    std::wstring text;
    bool quoted;  // a quote delimited some of it: no wildcard in it is expanded
};

// The arguments after the program's name, by the C runtime's rules: space and tab
// part them; a quote starts or ends a quoted stretch, "" inside one is a quote;
// 2N backslashes before a quote are N and the quote delimits, 2N+1 are N and a
// literal quote; other backslashes stand. Where those rules leave a quote open at the
// end of the line, the first \" in the open stretch that is followed by a space, a
// tab or the end is taken as the user meant it, a backslash closing a folder's name
// and the quote closing the stretch ("Meine Bilder\" is Meine Bilder\), and the line
// is read again from there.
std::vector<CommandLineArgument> arguments_of_command_line(const std::wstring& line);
