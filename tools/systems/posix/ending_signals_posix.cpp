// The ending signals' handler removes the registered files and then raises the signal
// again under its default action, so that the tool still ends as the signal ends it.
#include "tools/systems/ending_signals.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace {

constexpr int ending_signals[] = {SIGPIPE, SIGINT, SIGTERM, SIGHUP};

// Changed only while the signals are held, so the handler never sees it half changed.
std::vector<std::string>& registered() {
    static std::vector<std::string> paths;
    return paths;
}

void remove_registered(int signal_number) {
    for (const std::string& path : registered()) ::unlink(path.c_str());
    ::raise(signal_number);
}

sigset_t ending_set() {
    sigset_t set;
    sigemptyset(&set);
    for (const int s : ending_signals) sigaddset(&set, s);
    return set;
}

// Once, at the first registration; a signal that the tool was started ignoring (nohup's
// SIGHUP) stays ignored.
void install_handler() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    struct sigaction action {};
    action.sa_handler = remove_registered;
    action.sa_mask = ending_set();
    action.sa_flags = SA_RESETHAND;
    for (const int s : ending_signals) {
        struct sigaction old {};
        if (::sigaction(s, nullptr, &old) == 0 && old.sa_handler != SIG_IGN) ::sigaction(s, &action, nullptr);
    }
}

// Holds nest: the outermost one holds the signals and lets them go.
sigset_t held_before;
unsigned holds = 0;

}  // namespace

EndingSignalsHeld::EndingSignalsHeld() {
    if (holds++ > 0) return;
    const sigset_t set = ending_set();
    ::sigprocmask(SIG_BLOCK, &set, &held_before);
}

EndingSignalsHeld::~EndingSignalsHeld() {
    if (--holds == 0) ::sigprocmask(SIG_SETMASK, &held_before, nullptr);
}

void remove_at_ending_signal(const std::string& path) {
    install_handler();
    registered().push_back(path);
}

void forget_at_ending_signal(const std::string& path) {
    std::vector<std::string>& paths = registered();
    paths.erase(std::find(paths.begin(), paths.end(), path));
}
