// The activation cells, both set in the image so that nothing starts before installation ends.
#include "console/activation.h"

constinit volatile uint8_t popup_request = 1;
constinit volatile uint8_t busy_flag = 1;
