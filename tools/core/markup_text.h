// What the web page and SVG pictures write alike: text escaped for markup, and the
// VGA's colours as CSS takes them.
#pragma once
#include <stdint.h>

#include <string>

// `text` with &, < and > written as entities, for an element's text.
std::string escaped(const std::string& text);

// Colour `colour` of the VGA's 16 in the short form #rgb, which is exact: each channel
// is 00h, 55h, AAh or FFh, one hex digit twice.
std::string css_colour(uint8_t colour);
