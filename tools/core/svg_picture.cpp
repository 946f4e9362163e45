// Each glyph that the picture shows is one path, defined once and placed in every cell
// that shows it; its pixels are joined into rectangles, the runs of a pixel row and the
// rows below that repeat a run. The picture's most common background is one rectangle
// under everything, the runs of other backgrounds rectangles over it. Edges are crisp,
// so that the shapes meet without seams at any size.
#include "tools/core/svg_picture.h"

#include <array>
#include <string>
#include <vector>

#include "tools/core/markup_text.h"

namespace {

// Where the text's baseline lies in a cell, for a 16-pixel font: the glyphs' own.
constexpr unsigned text_baseline = 12;

std::string number(unsigned value) { return std::to_string(value); }

bool pixel_is_drawn(const Font& font, uint8_t code, unsigned line, unsigned x) {
    const uint8_t bits = font[code][line];
    if (x < glyph_width) return bits & (0x80 >> x);
    return extends_into_ninth_column(code) && (bits & 1);
}

// The path of the glyph's pixels in a cell `cell_width` wide, from the cell's top-left;
// empty for a glyph that draws nothing.
std::string glyph_path(const Font& font, uint8_t code, unsigned cell_width) {
    struct Run {
        unsigned x, length;
        bool drawn = false;  // as part of a rectangle that began higher up
    };
    std::array<std::vector<Run>, glyph_rows> runs;
    for (unsigned line = 0; line < glyph_rows; ++line) {
        for (unsigned x = 0; x < cell_width; ++x) {
            if (!pixel_is_drawn(font, code, line, x)) continue;
            if (x > 0 && pixel_is_drawn(font, code, line, x - 1)) {
                ++runs[line].back().length;
            } else {
                runs[line].push_back({x, 1});
            }
        }
    }
    std::string path;
    for (unsigned line = 0; line < glyph_rows; ++line) {
        for (Run& run : runs[line]) {
            if (run.drawn) continue;
            unsigned height = 1;
            for (bool repeated = true; repeated && line + height < glyph_rows; height += repeated) {
                repeated = false;
                for (Run& below : runs[line + height]) {
                    if (below.x == run.x && below.length == run.length) below.drawn = repeated = true;
                }
            }
            // Appended piece by piece: mingw-w64's g++ 12 sees an overlap in "M" + string (-Wrestrict).
            path.append("M").append(number(run.x)).append(" ").append(number(line));
            path.append("h").append(number(run.length)).append("v").append(number(height));
            path.append("h-").append(number(run.length)).append("z");
        }
    }
    return path;
}

std::string rectangle(unsigned x, unsigned y, unsigned width, unsigned height, uint8_t colour) {
    return "<rect x=\"" + number(x) + "\" y=\"" + number(y) + "\" width=\"" + number(width) + "\" height=\"" +
           number(height) + "\" fill=\"" + css_colour(colour) + "\"/>\n";
}

// A list of numbers for an attribute, separated by blanks.
std::string number_list(const std::vector<unsigned>& values) {
    std::string list;
    for (const unsigned value : values) {
        if (!list.empty()) list += ' ';
        list += number(value);
    }
    return list;
}

}  // namespace

std::string svg_of(const CellPage& page, const Font& font, const RasterOptions& options, const PageArea& area,
                   const Enlargement& enlargement, const CodePageText& glyphs) {
    const unsigned cell_width = options.cell_width;
    const unsigned columns = area.columns(), rows = area.rows();
    const PictureSize drawn{columns * cell_width, rows * glyph_rows};
    const PictureSize shown = enlarged_size(drawn, cell_width, enlargement);
    const auto code_at = [&](unsigned row, unsigned column) {
        return page.cells[page.offset(area.top + row, area.left + column)];
    };
    const auto attribute_at = [&](unsigned row, unsigned column) {
        return page.cells[page.offset(area.top + row, area.left + column) + 1];
    };
    const auto background_at = [&](unsigned row, unsigned column) {
        return background_of(attribute_at(row, column), options.bit7);
    };

    std::array<unsigned, vga_colour_count> background_cells{};
    std::array<bool, glyph_count> shown_codes{};
    for (unsigned row = 0; row < rows; ++row) {
        for (unsigned column = 0; column < columns; ++column) {
            ++background_cells[background_at(row, column)];
            shown_codes[code_at(row, column)] = true;
        }
    }
    uint8_t common_background = 0;
    for (uint8_t colour = 1; colour < vga_colour_count; ++colour) {
        if (background_cells[colour] > background_cells[common_background]) common_background = colour;
    }

    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"" +
                      number(shown.width) + "\" height=\"" + number(shown.height) + "\" viewBox=\"0 0 " +
                      number(drawn.width) + " " + number(drawn.height) +
                      "\" preserveAspectRatio=\"none\" shape-rendering=\"crispEdges\">\n<defs>\n";
    std::array<bool, glyph_count> has_path{};
    for (unsigned code = 0; code < glyph_count; ++code) {
        if (!shown_codes[code]) continue;
        const std::string path = glyph_path(font, uint8_t(code), cell_width);
        has_path[code] = !path.empty();
        if (has_path[code]) svg += "<path id=\"g" + number(code) + "\" d=\"" + path + "\"/>\n";
    }
    svg += "</defs>\n" + rectangle(0, 0, drawn.width, drawn.height, common_background);
    for (unsigned row = 0; row < rows; ++row) {
        for (unsigned column = 0; column < columns;) {
            const uint8_t colour = background_at(row, column);
            unsigned end = column + 1;
            while (end < columns && background_at(row, end) == colour) ++end;
            if (colour != common_background) {
                svg += rectangle(column * cell_width, row * glyph_rows, (end - column) * cell_width, glyph_rows, colour);
            }
            column = end;
        }
    }
    // The glyphs grouped by their colour, each group in the order of the cells.
    std::array<std::string, vga_colour_count> glyphs_in;
    for (unsigned row = 0; row < rows; ++row) {
        for (unsigned column = 0; column < columns; ++column) {
            const uint8_t code = code_at(row, column);
            if (!has_path[code]) continue;
            glyphs_in[foreground_of(attribute_at(row, column))] += "<use xlink:href=\"#g" + number(code) + "\" x=\"" +
                                                                  number(column * cell_width) + "\" y=\"" +
                                                                  number(row * glyph_rows) + "\"/>\n";
        }
    }
    for (uint8_t colour = 0; colour < vga_colour_count; ++colour) {
        if (!glyphs_in[colour].empty()) svg += "<g fill=\"" + css_colour(colour) + "\">\n" + glyphs_in[colour] + "</g>\n";
    }
    // Each row's text up to its last character that is not blank, each character placed
    // over its cell. Blanks are kept, those that begin a row too: by xml:space in SVG 1.1,
    // and by white-space where a browser's own style would collapse them, as it does
    // where SVG stands in an HTML page.
    svg += "<style>text{white-space:pre}</style>\n<g font-family=\"monospace\" font-size=\"" + number(glyph_rows) +
           "\" fill-opacity=\"0\" xml:space=\"preserve\">\n";
    for (unsigned row = 0; row < rows; ++row) {
        unsigned length = columns;
        while (length > 0 && glyphs.glyph(code_at(row, length - 1)) == " ") --length;
        if (length == 0) continue;
        std::string text;
        std::vector<unsigned> places;
        for (unsigned column = 0; column < length; ++column) {
            text += glyphs.glyph(code_at(row, column));
            places.push_back(column * cell_width);
        }
        svg += "<text x=\"" + number_list(places) + "\" y=\"" + number(row * glyph_rows + text_baseline) + "\">" +
               escaped(text) + "</text>\n";
    }
    return svg + "</g>\n</svg>\n";
}
