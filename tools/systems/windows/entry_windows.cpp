// The Windows entry point: arguments as UTF-16, turned into UTF-8; the standard
// descriptors in binary, so that a screen or a PNG sent to - is not changed on its
// way; a console shown UTF-8 and given ANSI sequences (decode --text --colour) for the
// tool's run, then set back as it was.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>

#include "tools/command_line/tool_main.h"
#include "tools/systems/windows/windows_text.h"

namespace {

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

int wmain(int argc, wchar_t** argv) {
    for (const int fd : {0, 1, 2}) _setmode(fd, _O_BINARY);
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) arguments.push_back(utf8_of_wide(argv[i]));
    const ConsoleForTheRun console;
    const int code = panoclip(arguments);
    std::fflush(nullptr);
    return code;
}
