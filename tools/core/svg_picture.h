// Pages as SVG pictures: vector shapes that stay sharp at any size, with the screen's
// characters as text that can be selected and searched.
#pragma once
#include <string>

#include "tools/core/cell_page.h"
#include "tools/core/code_page_text.h"
#include "tools/core/psf_font.h"
#include "tools/core/raster_scaling.h"
#include "tools/core/screen_raster.h"

// The cells of `area` of the page as render's PNG draws them, pixel for pixel: each
// run of cells of one background a rectangle, each glyph the squares of its pixels in
// its foreground colour, the ninth column as in 9-pixel cells; `enlargement` gives the
// picture's size. Over them each row's characters, in the code page's `glyphs`, stand
// as transparent text, one character over each cell.
std::string svg_of(const CellPage& page, const Font& font, const RasterOptions& options, const PageArea& area,
                   const Enlargement& enlargement, const CodePageText& glyphs);
