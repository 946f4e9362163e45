// The temporaries beside OUTs are removed when a signal ends the tool before they are
// renamed or removed: a closed pipe, an interrupt, a hang-up or a termination.
#pragma once
#include <string>

// While one is held the ending signals wait, so that making, renaming or removing a
// temporary and telling it here are one step that no signal falls between. Holds nest.
class EndingSignalsHeld {
public:
    EndingSignalsHeld();
    ~EndingSignalsHeld();
    EndingSignalsHeld(const EndingSignalsHeld&) = delete;
    EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;
};

// `path` is removed if an ending signal comes, until it is forgotten. Call both holding
// the signals.
void remove_at_ending_signal(const std::string& path);
void forget_at_ending_signal(const std::string& path);
