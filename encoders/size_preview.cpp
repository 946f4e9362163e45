// Size preview over the encoders.
#include "encoders/size_preview.h"

#include "encoders/ansi_form.h"
#include "encoders/ascii_form.h"
#include "encoders/compressed_file.h"
#include "encoders/output_sizes.h"

// Holds the shared sizes and refreshes them by running the encoders one after another.
constinit OutputSizes output_sizes = {0, 0, 0, 0};

void preview_sizes() {
    encode_ansi();
    encode_ascii();
    count_compressed();
}
