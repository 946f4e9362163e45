// Windows ends a console program at Ctrl+C, Ctrl+Break or the console's closing by
// calling its control handlers on a thread of their own: this one removes the
// registered files and leaves the ending to the next handler, the system's. It keeps
// the lock, so that the tool's own thread makes no file after them.
#include "tools/systems/ending_signals.h"

#include <windows.h>

#include <algorithm>
#include <vector>

#include "tools/systems/windows/windows_text.h"

namespace {

struct Registry {
    Registry() { InitializeCriticalSection(&lock); }
    CRITICAL_SECTION lock;
    std::vector<std::wstring> paths;
};

Registry& registry() {
    static Registry the_registry;
    return the_registry;
}

BOOL WINAPI remove_registered(DWORD) {
    EnterCriticalSection(&registry().lock);
    for (const std::wstring& path : registry().paths) DeleteFileW(path.c_str());
    return FALSE;
}

}  // namespace

EndingSignalsHeld::EndingSignalsHeld() { EnterCriticalSection(&registry().lock); }

EndingSignalsHeld::~EndingSignalsHeld() { LeaveCriticalSection(&registry().lock); }

void remove_at_ending_signal(const std::string& path) {
    static const bool installed = SetConsoleCtrlHandler(remove_registered, TRUE);
    (void)installed;
    registry().paths.push_back(wide_of_utf8(path));
}

void forget_at_ending_signal(const std::string& path) {
    std::vector<std::wstring>& paths = registry().paths;
    paths.erase(std::find(paths.begin(), paths.end(), wide_of_utf8(path)));
}
