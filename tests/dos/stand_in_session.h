// A pop-up session started the way the resident core will start one: the settings
// file loaded, the hotkey named, the main menu run until the session exit.
#pragma once

// Runs the session over the text page at the video base; returns after the session exit.
void run_stand_in_session();
