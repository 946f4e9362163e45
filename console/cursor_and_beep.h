// Cursor shapes and the beep, through the BIOS video service.
#pragma once

void hide_cursor();
void block_cursor();
void edit_cursor();
void beep();
