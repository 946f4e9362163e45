// The size preview: the four output sizes of the current snap block, nothing written.
#pragma once

// Runs the ANSI, ASCII and compressed encoders in turn over the work buffer and
// leaves only their sizes. The work buffer must be free.
void preview_sizes();
