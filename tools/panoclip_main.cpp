// panoclip: the tool for DOS text screens (encode, sizes, decode, render, html).
#include <algorithm>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "encoders/block_geometry.h"
#include "encoders/output_sizes.h"
#include "encoders/size_preview.h"
#include "panoclip_version.h"
#include "tools/encoded_output.h"
#include "tools/html_page.h"
#include "tools/input_kinds.h"
#include "tools/native_files.h"
#include "tools/output_file.h"
#include "tools/png_writer.h"
#include "tools/psf_font.h"
#include "tools/screen_file.h"
#include "tools/screen_raster.h"
#include "tools/screen_text.h"
#include "tools/tool_error.h"
#include "tools/tool_main.h"

namespace {

// Printed by run when --help, -h or help stands in place of a command. The texts below belong to
// single commands through run's table. An option is named both in its usage text and in the
// command's call of parse, so a change to one needs the other.
const char general_usage[] =
    "usage: panoclip COMMAND [OPTIONS]\n"
    "\n"
    "Snap blocks of DOS text screens: files of 4000 bytes, 25 rows of 80 cells of\n"
    "character and attribute (text-page dumps, 80-column BIN art).\n"
    "\n"
    "commands:\n"
    "  encode   save a block of a screen as a CMP, COM, ASC or ANS file\n"
    "  sizes    show the size of a block in each of the four forms\n"
    "  decode   show the screen that a CMP, self-display COM, ANS or screen file gives\n"
    "  render   draw the screen that a file shows as a PNG picture\n"
    "  html     show the screens of a file on one web page\n"
    "\n"
    "Rows and columns count from 0; an OUT of - is standard output.\n"
    "'panoclip COMMAND --help' describes a command; 'panoclip --version' prints the version.\n";

const char encode_usage[] =
    "usage: panoclip encode --screen FILE --format cmp|com|asc|ans\n"
    "                       [--block TOP,LEFT,BOTTOM,RIGHT] [--at ROW,COL] [--append] -o OUT\n"
    "\n"
    "  --block   the snap block, inclusive corners (default 0,0,24,79)\n"
    "  --at      where the block is to be shown again (default its top-left corner)\n"
    "  --append  add to an existing OUT (cmp, asc and ans); otherwise OUT is replaced\n";

const char sizes_usage[] =
    "usage: panoclip sizes --screen FILE [--block TOP,LEFT,BOTTOM,RIGHT]\n"
    "\n"
    "Prints the block's size in bytes in each form: cmp, com, asc, ans (or\n"
    "'ans too complex').\n";

const char decode_usage[] =
    "usage: panoclip decode FILE [--image N] [--format ans] [-o SCREEN] [--text [--colour]]\n"
    "\n"
    "FILE is a CMP file, a self-display COM file, an ANS file or a 4000-byte screen file.\n"
    "  --image N     the image of a CMP file, counted from 1 (default 1)\n"
    "  --format ans  read FILE as ANSI text, as ANSI.SYS shows it (also when its\n"
    "                name ends in .ANS)\n"
    "  -o SCREEN     write the 4000-byte screen that showing the image on a blank\n"
    "                screen gives\n"
    "  --text        print that screen's 25 rows as UTF-8 text\n"
    "  --colour      (also --color) each cell in its VGA colours, through 24-bit SGR\n"
    "                sequences; attribute bit 7 blinks\n";

const char render_usage[] =
    "usage: panoclip render FILE [--image N] [--format ans] [--font PSF] [--columns 8|9] [--blink|--ice]\n"
    "                       -o OUT.png\n"
    "\n"
    "Draws the screen that showing FILE (as decode reads it) on a blank screen gives, in\n"
    "the VGA's 16 colours: 640 x 400 pixels, or 720 x 400 with 9-pixel columns.\n"
    "  --image N    the image of a CMP file, counted from 1 (default 1)\n"
    "  --format ans read FILE as ANSI text (also when its name ends in .ANS)\n"
    "  --font PSF   a PSF1 font of 8 x 16 glyphs, gzipped or not (default the\n"
    "               built-in CP437 font, default8x16 of Debian's console-data)\n"
    "  --columns 9  the VGA's ninth pixel column, which C0h-DFh extend into (default 8)\n"
    "  --blink      attribute bit 7 blinks: the background takes bits 4-6 (the default)\n"
    "  --ice        attribute bit 7 brightens the background (iCE colours)\n";

const char html_usage[] =
    "usage: panoclip html FILE [--image N] [--format ans] [--ice] [--title TEXT] -o OUT.html\n"
    "\n"
    "Writes one self-contained web page of the screens that FILE (as decode reads it)\n"
    "shows, each as a numbered figure of text in the VGA's colours: every image of a\n"
    "CMP file, or the one screen of any other file.\n"
    "  --image N    that image alone, counted from 1\n"
    "  --format ans read FILE as ANSI text (also when its name ends in .ANS)\n"
    "  --ice        attribute bit 7 brightens the background (default: it blinks)\n"
    "  --title TEXT the page's title (default FILE's name)\n";

// The options of one command: flags, valued options and plain arguments.
struct Arguments {
    // Keyed by the option as typed, dashes included. A missing key means that the option was not
    // given, which is how the commands choose their defaults.
    std::map<std::string, std::string> values;
    // Only true is ever stored, so the commands test for presence with count.
    std::map<std::string, bool> flags;
    // In the order given. The commands that take a FILE check that there is exactly one before
    // they use plain[0].
    std::vector<std::string> plain;
};

// Sorts the arguments by the two lists of names that the command accepts. Values are not judged
// here, only stored; each command checks its own.
Arguments parse(const std::vector<std::string>& args, const std::vector<std::string>& valued,
                const std::vector<std::string>& flags) {
    Arguments parsed;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool is_valued = std::find(valued.begin(), valued.end(), a) != valued.end();
        const bool is_flag = std::find(flags.begin(), flags.end(), a) != flags.end();
        // Tested before storing, since a second value would silently replace the first.
        if ((is_valued || is_flag) && (parsed.values.count(a) || parsed.flags.count(a))) {
            usage_error("option " + a + " is given twice");
        }
        if (is_valued) {
            if (i + 1 == args.size()) usage_error("option " + a + " needs a value");
            // The next argument is taken whatever it looks like, so "-o -" stores "-" and "--title
            // --ice" stores "--ice" as the title. The increment keeps the loop from reading it
            // again as an option.
            parsed.values[a] = args[++i];
        } else if (is_flag) {
            parsed.flags[a] = true;
        } else if (a.size() > 1 && a[0] == '-') {
            // The size test above lets a lone "-" through as a plain argument.
            usage_error("unknown option " + a);
        } else {
            parsed.plain.push_back(a);
        }
    }
    return parsed;
}

// Turns "0,0,24,79" with a count of 4 into those four numbers. Only the form is checked here;
// callers must check ranges before they narrow the numbers to uint8_t.
std::vector<unsigned> parse_numbers(const std::string& option, const std::string& text, size_t count) {
    const std::string malformed = option + " takes " + std::to_string(count) + " numbers separated by commas, not " + text;
    std::vector<unsigned> numbers;
    // Every comma begins a number, so a trailing comma leaves an empty last one.
    for (size_t start = 0;;) {
        // Without a further comma, find gives npos, which min turns into the end of the text. In
        // "3,10" the parts are 0 to 1 and 2 to 4, and the second ends the loop.
        const size_t comma = std::min(text.find(',', start), text.size());
        const std::string part = text.substr(start, comma - start);
        // std::stoul would accept a sign or leading spaces and throw on an empty text, so only
        // digits may reach it. Three digits at most keep the number below 1000.
        if (part.empty() || part.size() > 3 || part.find_first_not_of("0123456789") != std::string::npos) {
            usage_error(malformed);
        }
        numbers.push_back(unsigned(std::stoul(part)));
        if (comma == text.size()) break;
        // May equal text.size() after a trailing comma; substr accepts that position and gives an
        // empty part.
        start = comma + 1;
    }
    if (numbers.size() != count) usage_error(malformed);
    return numbers;
}

// The numbers are top, left, bottom and right, both corners inside the block. Equal corners are
// therefore a block of one cell, and "2,10,5,49" is 4 rows of 40 cells.
SnapBlock parse_block(const Arguments& a) {
    const auto it = a.values.find("--block");
    if (it == a.values.end()) return whole_screen;
    const std::vector<unsigned> n = parse_numbers("--block", it->second, 4);
    // The row and column limits also make the uint8_t casts below exact.
    if (n[0] > n[2] || n[1] > n[3] || n[2] >= screen_rows || n[3] >= screen_columns) {
        usage_error("the block " + it->second + " crosses its corners or leaves the screen");
    }
    return {uint8_t(n[0]), uint8_t(n[1]), uint8_t(n[2]), uint8_t(n[3])};
}

std::string required(const Arguments& a, const std::string& option) {
    const auto it = a.values.find(option);
    if (it == a.values.end()) usage_error("missing " + option);
    return it->second;
}

// Loads the screen and chooses the block and its display location.
void set_up_block(const Arguments& a) {
    // Both the screen and the block are read before any shared state changes, so an error in
    // either leaves that state alone.
    const Screen screen = read_screen_file(required(a, "--screen"));
    const SnapBlock block = parse_block(a);
    show_on_text_page(screen);
    // preview_sizes takes no arguments and encode_block only a format: the block reaches them
    // through this shared state, so set_up_block has to run before either.
    snap_block = block;
    display_location = {block.top, block.left};
}

int encode(const std::vector<std::string>& args) {
    const Arguments a = parse(args, {"--screen", "--format", "--block", "--at", "-o"}, {"--append"});
    if (!a.plain.empty()) usage_error("unexpected argument " + a.plain[0]);
    const Format format = parse_format(required(a, "--format"));
    const std::string out = required(a, "-o");
    const bool append = a.flags.count("--append") != 0;
    // Refused before the screen is read or OUT is touched.
    if (append && format == Format::com) usage_error("--append is refused for com: a program holds one block");
    set_up_block(a);
    // Must follow set_up_block, which sets the location to the block's own corner and would
    // overwrite this one.
    if (const auto at = a.values.find("--at"); at != a.values.end()) {
        const std::vector<unsigned> n = parse_numbers("--at", at->second, 2);
        if (n[0] >= screen_rows || n[1] >= screen_columns) usage_error("the location " + at->second + " is off the screen");
        display_location = {uint8_t(n[0]), uint8_t(n[1])};
    }
    // The block is encoded in full before write_output_file is entered, so an encoding error
    // leaves OUT as it was.
    write_output_file(out, encode_block(format), append);
    return 0;
}

int sizes(const std::vector<std::string>& args) {
    const Arguments a = parse(args, {"--screen", "--block"}, {});
    if (!a.plain.empty()) usage_error("unexpected argument " + a.plain[0]);
    set_up_block(a);
    // Fills output_sizes from the block just set up; the lines below only print it.
    preview_sizes();
    // The ANSI size can hold a marker instead of a count, so it is compared before it is printed
    // as a number.
    const std::string ansi =
        output_sizes.ansi == ansi_too_complex ? "too complex" : std::to_string(output_sizes.ansi);
    write_standard_output("cmp " + std::to_string(output_sizes.compressed) + "\n" +
                          "com " + std::to_string(output_sizes.self_display) + "\n" +
                          "asc " + std::to_string(output_sizes.ascii) + "\n" +
                          "ans " + ansi + "\n");
    return 0;
}

// Gives 1 without --image. "007" is 7, while "0" and the six digits of "100000" are refused.
unsigned parse_image_number(const Arguments& a) {
    const auto it = a.values.find("--image");
    if (it == a.values.end()) return 1;
    // The order matters: std::stoul runs only once the text is known to be one to five digits, so
    // it can neither throw nor overflow.
    if (it->second.empty() || it->second.size() > 5 || it->second.find_first_not_of("0123456789") != std::string::npos ||
        std::stoul(it->second) == 0) {
        usage_error("--image takes a number from 1, not " + it->second);
    }
    return unsigned(std::stoul(it->second));
}

// An empty result stands for no --format, and leaves decode_input_file to go by the file's name.
std::string format_argument(const Arguments& a) {
    const auto format = a.values.find("--format");
    return format == a.values.end() ? "" : format->second;
}

// The screen that the command's FILE shows, read by its --image and --format.
Screen decode_file_argument(const Arguments& a) {
    // Parsed before the file is opened, so a bad number is reported as a usage error even when
    // FILE cannot be read.
    const unsigned image = parse_image_number(a);
    return decode_input_file(a.plain[0], format_argument(a), image);
}

int decode(const std::vector<std::string>& args) {
    const Arguments a = parse(args, {"--image", "--format", "-o"}, {"--text", "--colour", "--color"});
    if (a.plain.size() != 1) usage_error("decode takes one FILE");
    const bool text = a.flags.count("--text") != 0;
    const bool colour = a.flags.count("--colour") || a.flags.count("--color");
    // The two spellings are separate keys, so parse does not see them as a repeat.
    if (a.flags.count("--colour") && a.flags.count("--color")) usage_error("--colour and --color are one option, given twice");
    if (colour && !text) usage_error("--colour needs --text");
    const auto out = a.values.find("-o");
    // At least one result must be asked for; with both, the screen is decoded once and serves the
    // two.
    if (!text && out == a.values.end()) usage_error("decode needs -o SCREEN or --text");
    const Screen screen = decode_file_argument(a);
    // SCREEN is put in place only once the text is out.
    std::optional<PendingOutput> screen_file;
    // Built before the text is printed, so an error raised while preparing SCREEN comes before any
    // output. If printing then throws, commit is not reached.
    if (out != a.values.end()) screen_file.emplace(out->second, Bytes(screen.begin(), screen.end()), false);
    if (text) write_standard_output(screen_as_text(screen, colour ? TextColours::sgr : TextColours::none));
    if (screen_file) screen_file->commit();
    return 0;
}

RasterOptions parse_raster_options(const Arguments& a) {
    // The defaults are 8-pixel columns and blinking, so --blink changes nothing and is looked at
    // only for its conflict with --ice.
    RasterOptions options{8, AttributeBit7::blink};
    if (const auto it = a.values.find("--columns"); it != a.values.end()) {
        // Compared as text, so "09" is refused as well.
        if (it->second != "8" && it->second != "9") usage_error("--columns takes 8 or 9, not " + it->second);
        options.cell_width = it->second == "9" ? 9 : 8;
    }
    if (a.flags.count("--blink") && a.flags.count("--ice")) usage_error("--blink and --ice exclude each other");
    if (a.flags.count("--ice")) options.bit7 = AttributeBit7::bright_background;
    return options;
}

int render(const std::vector<std::string>& args) {
    const Arguments a = parse(args, {"--image", "--format", "--font", "--columns", "-o"}, {"--blink", "--ice"});
    if (a.plain.size() != 1) usage_error("render takes one FILE");
    const RasterOptions options = parse_raster_options(a);
    const std::string out = required(a, "-o");
    const Screen screen = decode_file_argument(a);
    const auto font_path = a.values.find("--font");
    // A font file is read only when one is named, and after FILE has been decoded, so an error in
    // FILE is reported first.
    const Font font = font_path == a.values.end() ? default_font : read_psf_font(font_path->second);
    // The whole picture is made in memory first; a failure while drawing or packing it leaves OUT
    // untouched.
    write_output_file(out, png_of(draw_screen(screen, font, options)), false);
    return 0;
}

// Needs a.plain[0], so html checks the number of plain arguments before calling this.
std::string page_title(const Arguments& a) {
    const auto title = a.values.find("--title");
    if (title == a.values.end()) {
        return base_name(a.plain[0]);
    }
    // Finding nothing but spaces, tabs and newlines covers the empty title too. A title with other
    // characters is kept as given, its outer spaces included.
    if (title->second.find_first_not_of(" \t\n") == std::string::npos) usage_error("--title takes a text that is not blank");
    return title->second;
}

int html(const std::vector<std::string>& args) {
    const Arguments a = parse(args, {"--image", "--format", "--title", "-o"}, {"--ice"});
    if (a.plain.size() != 1) usage_error("html takes one FILE");
    const std::string out = required(a, "-o");
    HtmlPage page(page_title(a), a.flags.count("--ice") ? AttributeBit7::bright_background : AttributeBit7::blink);
    if (a.values.count("--image")) {
        // The figure keeps the image's own number: --image 3 gives a figure numbered 3, not 1.
        page.add_screen(parse_image_number(a), decode_file_argument(a));
    } else {
        unsigned number = 0;
        // Raised before use, so the first screen is number 1. Screens arrive in file order, which
        // makes the numbers agree with those that --image takes.
        decode_every_input_screen(a.plain[0], format_argument(a), [&](const Screen& screen) { page.add_screen(++number, screen); });
    }
    // Reached only when every screen has been added: one image that fails to decode throws, and no
    // page is written.
    write_output_file(out, page.bytes(), false);
    return 0;
}

// Looks at each argument, even one that would be another option's value: "--title -h" asks for
// help.
bool wants_help(const std::vector<std::string>& args) {
    return std::find(args.begin(), args.end(), "--help") != args.end() ||
           std::find(args.begin(), args.end(), "-h") != args.end();
}

int run(const std::vector<std::string>& args) {
    if (args.empty()) usage_error("no command given; try panoclip --help");
    const std::string& command = args[0];
    // Without the command's name, so that a command's first plain argument is its FILE.
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    struct Command {
        const char* name;
        const char* usage;
        int (*run)(const std::vector<std::string>&);
    };
    // A new command needs a row here with its name, usage text and function; the general usage
    // lists commands separately.
    static const Command commands[] = {
        {"encode", encode_usage, encode},
        {"sizes", sizes_usage, sizes},
        {"decode", decode_usage, decode},
        {"render", render_usage, render},
        {"html", html_usage, html}};
    // These words are handled ahead of the table, so a command of the same name would never be
    // reached.
    if (command == "--help" || command == "-h" || command == "help") {
        write_standard_output(general_usage);
        return 0;
    }
    if (command == "--version") {
        write_standard_output("panoclip " PANOCLIP_VERSION "\n"
                              "Licence " PANOCLIP_LICENCE ": the GNU General Public License, version 2 or later.\n"
                              "This is free software: you may change it and pass it on. There is NO WARRANTY.\n");
        return 0;
    }
    for (const Command& c : commands) {
        if (command != c.name) continue;
        // Asked before the command runs, so "decode --help" works without a FILE and alongside
        // options that parse would refuse.
        if (wants_help(rest)) {
            write_standard_output(c.usage);
            return 0;
        }
        // The command's result becomes the exit status; errors do not come back this way but as a
        // ToolError.
        return c.run(rest);
    }
    // Reached when no name in the table matched. usage_error does not return, so no value follows.
    usage_error("unknown command " + command + "; try panoclip --help");
}

}  // namespace

// The one place where errors become output: a ToolError thrown at any depth of a command ends here
// as one line on standard error, and its exit_code becomes the result. Destructors have run by
// then, so open input files are closed. Exceptions of other types pass on to the caller.
int panoclip(const std::vector<std::string>& arguments) {
    try {
        return run(arguments);
    } catch (const ToolError& error) {
        std::cerr << "panoclip: " << error.message << "\n";
        return error.exit_code;
    }
}
