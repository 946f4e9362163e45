// The Windows entry point: arguments read from the command line as Windows programs
// take them (/? for help, wildcards of unquoted arguments expanded), turned into
// UTF-8; the standard descriptors in binary, so that a screen or a PNG sent to - is not
// changed on its way; a console shown UTF-8 and given ANSI sequences (decode --text
// --colour) for the tool's run, then set back as it was. Started from Explorer with
// nothing to do, it says how it is used, and with files dropped on it, it leaves the
// lines that say where their pictures went (or why not) standing: in either case it
// waits for a key before its window closes.
#include <conio.h>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>

#include "tools/command_line/tool_main.h"
#include "tools/systems/native_files.h"
#include "tools/systems/windows/windows_command_line.h"
#include "tools/systems/windows/windows_text.h"

namespace {

const wchar_t started_from_explorer_text[] =
    L"panoclip turns the files that PANOCLIP.COM saves in DOS (CMP, COM, ASC and ANS)\n"
    L"and DOS screen files into PNG pictures, web pages and text, and back.\n"
    L"\n"
    L"Drop such files on panoclip.exe: the pictures of each go into a folder beside\n"
    L"it, named after it (those of SNAP00.CMP into the folder SNAP00).\n"
    L"\n"
    L"For all else it is a command-line program. Open a Command Prompt in this folder\n"
    L"(type cmd in Explorer's address bar and press Enter), then type, for example,\n"
    L"\n"
    L"  panoclip.exe render SNAP00.CMP -o SNAP00.png\n"
    L"  panoclip.exe /?\n"
    L"\n"
    L"README.TXT, beside panoclip.exe in its zip, tells more.\n";

const wchar_t press_a_key_text[] = L"\nPress any key to close this window.\n";

// The window that Windows opened for the tool alone when Explorer started it, which
// closes when the tool ends: no other program shares the console, and standard output
// is shown in it (not sent down a pipe from a terminal).
bool window_is_its_own() {
    DWORD processes[2];
    DWORD mode;
    return GetConsoleProcessList(processes, 2) == 1 && GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode);
}

template <size_t size>
void show(const wchar_t (&text)[size]) {
    WriteConsoleW(GetStdHandle(STD_OUTPUT_HANDLE), text, DWORD(size - 1), nullptr, nullptr);
}

void wait_for_a_key_to_close() {
    show(press_a_key_text);
    _getwch();
}

// Explorer starts a program with the files dropped on it as its arguments, whole paths.
bool started_with_files(const std::vector<std::string>& arguments) {
    return !arguments.empty() && names_something(arguments[0]);
}

bool has_wildcard(const std::wstring& text) { return text.find_first_of(L"*?") != std::wstring::npos; }

// The names that `pattern` matches in its folder, with its folder's part before them,
// in order of their names; the pattern itself when none does, so that it is reported.
std::vector<std::wstring> expanded(const std::wstring& pattern) {
    const size_t name_start = pattern.find_last_of(L"\\/:") + 1;  // 0 when it has no folder part
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = found.cFileName;
            if (name != L"." && name != L"..") names.push_back(pattern.substr(0, name_start) + name);
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    if (names.empty()) return {pattern};
    std::sort(names.begin(), names.end(), [](const std::wstring& a, const std::wstring& b) {
        return CompareStringOrdinal(a.c_str(), -1, b.c_str(), -1, TRUE) == CSTR_LESS_THAN;
    });
    return names;
}

// The tool's arguments in UTF-8: /? is --help; an unquoted argument with * or ? is the
// names it matches.
std::vector<std::string> tool_arguments() {
    std::vector<std::string> arguments;
    for (const CommandLineArgument& argument : arguments_of_command_line(GetCommandLineW())) {
        if (argument.text == L"/?") {
            arguments.push_back("--help");
        } else if (!argument.quoted && has_wildcard(argument.text)) {
            for (const std::wstring& name : expanded(argument.text)) arguments.push_back(utf8_of_wide(name));
        } else {
            arguments.push_back(utf8_of_wide(argument.text));
        }
    }
    return arguments;
}

// The console's output code page and its screen's modes, kept for the end of the run.
class ConsoleForTheRun {
public:
    ConsoleForTheRun() : code_page_(GetConsoleOutputCP()) {
        if (code_page_ != 0) SetConsoleOutputCP(CP_UTF8);
        for (const DWORD which : {STD_OUTPUT_HANDLE, STD_ERROR_HANDLE}) {
            Screen& screen = screens_[which == STD_OUTPUT_HANDLE ? 0 : 1];
            screen.handle = GetStdHandle(which);
            screen.is_console = GetConsoleMode(screen.handle, &screen.mode) != 0;
            if (screen.is_console) SetConsoleMode(screen.handle, screen.mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
        }
    }
    ~ConsoleForTheRun() {
        for (const Screen& screen : screens_) {
            if (screen.is_console) SetConsoleMode(screen.handle, screen.mode);
        }
        if (code_page_ != 0) SetConsoleOutputCP(code_page_);
    }
    ConsoleForTheRun(const ConsoleForTheRun&) = delete;
    ConsoleForTheRun& operator=(const ConsoleForTheRun&) = delete;

private:
    struct Screen {
        HANDLE handle;
        DWORD mode;
        bool is_console;
    };
    UINT code_page_;  // 0: no console
    Screen screens_[2];
};

}  // namespace

int wmain() {
    for (const int fd : {0, 1, 2}) _setmode(fd, _O_BINARY);
    const std::vector<std::string> arguments = tool_arguments();
    const bool window_of_its_own = window_is_its_own();
    const bool dropped_files = window_of_its_own && started_with_files(arguments);
    if (arguments.empty() && window_of_its_own) {
        show(started_from_explorer_text);
        wait_for_a_key_to_close();
        return 0;
    }
    const ConsoleForTheRun console;
    const int code = panoclip(arguments);
    std::fflush(nullptr);
    if (dropped_files) wait_for_a_key_to_close();
    return code;
}
