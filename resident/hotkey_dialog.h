// The hotkey dialog (main-menu key H): a new hotkey captured straight from the keyboard interrupt.
#pragma once
#include "files/command_ending.h"

MenuEnding hotkey_dialog();
