// The hooks' cells, all zero in the image.
#include "resident/hooks.h"

// Zero differs from capture_armed, so keys are tested as hotkeys until the dialog arms the cell;
// volatile because capture_key spins on it while an interrupt stores the code.
constinit volatile uint16_t capture_word = 0;
constinit volatile uint8_t keys_held_back = 0;
constinit volatile uint8_t disk_busy_count = 0;
constinit volatile uint8_t video_busy_count = 0;
constinit volatile uint8_t print_screen_busy_count = 0;
constinit uint8_t timer_reentry_count = 0;
constinit uint8_t idle_reentry_count = 0;
constinit pc::FarPointer indos_address = {};
constinit pc::FarPointer previous_vectors[hooked_interrupt_count] = {};
constinit uint16_t dos_segment = 0;
