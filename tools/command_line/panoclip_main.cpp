// panoclip: the tool for DOS text screens (encode, sizes, decode, render, html, info).
#include <algorithm>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "encoders/block_geometry.h"
#include "encoders/output_sizes.h"
#include "encoders/size_preview.h"
#include "panoclip_version.h"
#include "tools/command_line/command_arguments.h"
#include "tools/command_line/decoded_images.h"
#include "tools/command_line/image_series.h"
#include "tools/command_line/info_command.h"
#include "tools/command_line/input_argument.h"
#include "tools/command_line/made_in_parallel.h"
#include "tools/command_line/output_names.h"
#include "tools/command_line/pictures.h"
#include "tools/command_line/shown_pages.h"
#include "tools/command_line/tool_main.h"
#include "tools/core/encoded_output.h"
#include "tools/core/html_page.h"
#include "tools/core/screen_file.h"
#include "tools/core/screen_text.h"
#include "tools/core/tool_error.h"
#include "tools/systems/input_file.h"
#include "tools/systems/native_files.h"
#include "tools/systems/output_file.h"

namespace {

// Images of --all made together: several for each core, and few enough that their
// screens and files take little memory.
constexpr size_t images_made_together = 64;

// Printed by run when help is asked for without a command; the texts after it belong to single
// commands and are reached through the table in run. Nothing ties these texts to the option lists
// that the commands give parse_arguments, so an option added or renamed must be changed in both.
const char general_usage[] =
    "usage: panoclip COMMAND [OPTIONS]\n"
    "       panoclip FILE...\n"
    "\n"
    "Snap blocks of DOS text screens: files of 4000 bytes, 25 rows of 80 cells of\n"
    "character and attribute (text-page dumps, 80-column BIN art).\n"
    "\n"
    "commands:\n"
    "  encode   save a block of a screen as a CMP, COM, ASC or ANS file\n"
    "  sizes    show the size of a block in each of the four forms\n"
    "  decode   give the screen that a CMP, COM, ANS, ASC or screen file shows\n"
    "  render   draw the screen that a file shows as a PNG or SVG picture\n"
    "  html     show the screens of a file on one web page\n"
    "  info     say what a file is and list its images\n"
    "\n"
    "With files alone, every image of each file is drawn as a PNG picture into a\n"
    "folder beside it named after it (SNAP00.CMP into SNAP00/).\n"
    "Rows and columns count from 0; a FILE of - is standard input, an OUT of -\n"
    "standard output.\n"
    "An option's value may follow it or be joined to it: --image 2 or --image=2.\n"
    "'panoclip help COMMAND' (or 'panoclip COMMAND --help') describes a command;\n"
    "'panoclip --version' prints the version.\n"
    "Exit codes: 0 done, 1 an input that cannot be decoded or encoded or an output\n"
    "that cannot be written, 2 a usage error or an input that cannot be read.\n"
    "\n"
    "examples:\n"
    "  panoclip info SNAP00.CMP                         what it is, and its images\n"
    "  panoclip render SNAP00.CMP -o snap.png           its first image as a picture\n"
    "  panoclip render SNAP00.CMP --all -o snap-%d.png  every image as a picture\n"
    "  panoclip SNAP00.CMP                              every image into SNAP00/\n"
    "  panoclip render SNAP00.CMP --crop -o snap.svg    its first block as an SVG\n"
    "  panoclip html SNAP00.CMP -o snaps.html           every image on one web page\n"
    "  panoclip decode SNAP00.CMP --text                the first screen as text\n"
    "  panoclip encode --screen page.bin --format com -o PAGE.COM\n"
    "                                                   a screen as a DOS program\n";

// The choice between --screen and --input, and the options that need --input, are enforced in
// set_up_block; the limits on --at and --append are enforced in encode.
const char encode_usage[] =
    "usage: panoclip encode (--screen FILE |\n"
    "                        --input FILE [--image N] [--input-format ans|asc])\n"
    "                       --format cmp|com|asc|ans [--block TOP,LEFT,BOTTOM,RIGHT]\n"
    "                       [--at ROW,COL] [--append] -o OUT\n"
    "\n"
    "  --screen FILE  a screen file of 4000 bytes\n"
    "  --input FILE   any file that decode reads (CMP, COM, ANS, ASC, screen), its\n"
    "                 image N (default 1) shown on a blank screen\n"
    "  --input-format ans|asc  read the --input FILE as an ANS or ASC file\n"
    "  --block        the snap block, inclusive corners (default the whole screen,\n"
    "                 or the block of the --input image)\n"
    "  --at           where the block is to be shown again (default its top-left)\n"
    "  --append       add to an existing OUT (cmp, asc and ans); else OUT is replaced\n";

const char sizes_usage[] =
    "usage: panoclip sizes --screen FILE [--block TOP,LEFT,BOTTOM,RIGHT]\n"
    "\n"
    "Prints the block's size in bytes in each form: cmp, com, asc, ans (or\n"
    "'ans too complex').\n";

const char decode_usage[] =
    "usage: panoclip decode FILE [--image N | --all] [--format ans|asc]\n"
    "                       [-o SCREEN] [--text [--colour] [--codepage N]]\n"
    "\n"
    "FILE is a CMP file, a self-display COM file, an ANS or ASC file or a 4000-byte\n"
    "screen file. An ANS or ASC file shows a page of every row it fills (25 at\n"
    "least), as wide as its SAUCE record says (80 columns by default).\n"
    "  --image N     the image of a CMP file, counted from 1 (default 1)\n"
    "  --all         every image, each to its own SCREEN: -o holds one %d\n"
    "                (snap-%03d.bin) or is a folder (NAME-001.bin, NAME-002.bin...),\n"
    "                which is made when it is not there\n"
    "  --format F    read FILE as an ANS file (as ANSI.SYS shows it) or an ASC file\n"
    "                (its lines from the top-left), also when its name ends so\n"
    "  -o SCREEN     write the 4000-byte screen that showing the image on a blank\n"
    "                screen gives (of a larger page, its first screen)\n"
    "  --text        print every row of the page as UTF-8 text\n"
    "  --colour      (also --color) each cell in its VGA colours, through 24-bit SGR\n"
    "                sequences; attribute bit 7 blinks (unless SAUCE says iCE)\n"
    "  --codepage N  the text in DOS code page N (default 437): 850, 852, 866...\n";

const char render_usage[] =
    "usage: panoclip render FILE [--image N | --all] [--format ans|asc] [--font PSF]\n"
    "                       [--codepage N] [--columns 8|9] [--blink|--ice]\n"
    "                       [--scale N] [--aspect] [--crop] [--output-format png|svg]\n"
    "                       [-o OUT]\n"
    "\n"
    "Draws the screen that showing FILE (as decode reads it) on a blank screen gives,\n"
    "in the VGA's 16 colours: 640 x 400 pixels, or 720 x 400 with 9-pixel columns;\n"
    "an ANS or ASC file's whole page, 16 pixels a row (50 rows: 640 x 800).\n"
    "  --image N    the image of a CMP file, counted from 1 (default 1)\n"
    "  --all        every image, each to its own picture: -o holds one %d\n"
    "               (snap-%03d.png) or is a folder (NAME-001.png, NAME-002.png...),\n"
    "               which is made when it is not there\n"
    "  --format F   read FILE as an ANS or ASC file (also when its name ends so)\n"
    "  --font PSF   a PSF1 font of 8 x 16 glyphs, gzipped or not (default the\n"
    "               built-in CP437 font, default8x16 of Debian's console-data)\n"
    "  --codepage N the built-in font of code page N: 437, 850, 857, 865 or 866;\n"
    "               an SVG's text in its characters (default 437)\n"
    "  --columns 9  the VGA's ninth pixel column, which C0h-DFh extend into\n"
    "  --blink      attribute bit 7 blinks: the background takes bits 4-6 (default,\n"
    "               unless the file's SAUCE record says iCE colours)\n"
    "  --ice        attribute bit 7 brightens the background (iCE colours)\n"
    "  --scale N    each pixel N x N pixels, N from 1 to 4 (default 1)\n"
    "  --aspect     stretched to 4:3 as a monitor showed it: 640 x 480 (720 x 540)\n"
    "  --crop       the image's block alone, not the whole screen (an ANS or ASC\n"
    "               file's block is its whole page)\n"
    "  --output-format png|svg  the picture's form; by default OUT's extension\n"
    "               (.png or .svg) tells it, and a name without one is a PNG. An SVG\n"
    "               is drawn as the PNG, with the characters as text to select\n"
    "  -o OUT       the picture (default FILE's name with .png, beside it; with\n"
    "               --all, NAME-001.png... beside it)\n";

const char html_usage[] =
    "usage: panoclip html FILE [--image N] [--format ans|asc] [--codepage N]\n"
    "                     [--blink|--ice] [--title TEXT] [-o OUT.html]\n"
    "\n"
    "Writes one self-contained web page of the screens that FILE (as decode reads it)\n"
    "shows, each as a figure of text in the VGA's colours captioned with its number,\n"
    "block and place: every image of a CMP file, or the one screen of any other file.\n"
    "  --image N    that image alone, counted from 1\n"
    "  --format F   read FILE as an ANS or ASC file (also when its name ends so)\n"
    "  --codepage N the text in DOS code page N (default 437)\n"
    "  --blink      attribute bit 7 blinks (default, unless SAUCE says iCE colours)\n"
    "  --ice        attribute bit 7 brightens the background\n"
    "  --title TEXT the page's title (default FILE's name)\n"
    "  -o OUT.html  the page (default FILE's name with .html, beside it)\n";

// The block of --block, or `otherwise`.
SnapBlock parse_block(const Arguments& a, const SnapBlock& otherwise) {
    // Without the option, `otherwise` is returned as it stands: the tests below are for typed
    // numbers.
    const auto it = a.values.find("--block");
    if (it == a.values.end()) return otherwise;
    const std::vector<unsigned> n = parse_numbers("--block", it->second, 4);
    // The corners are inclusive, so equal ones are allowed: 3,5,3,5 is a single cell, and
    // 0,0,24,79 is the whole screen. Testing the order of the corners and then only the bottom and
    // right against the screen bounds all four numbers, so the narrowing to uint8_t below loses
    // nothing.
    if (n[0] > n[2] || n[1] > n[3] || n[2] >= screen_rows || n[3] >= screen_columns) {
        usage_error("the block " + it->second + " crosses its corners or leaves the screen");
    }
    return {uint8_t(n[0]), uint8_t(n[1]), uint8_t(n[2]), uint8_t(n[3])};
}

// Loads the screen of --screen, or of --input's image, and chooses the block and its
// display location: by default the whole screen, or the image's own block.
void set_up_block(const Arguments& a) {
    // The two sides are equal when both options are given and when neither is, so one test refuses
    // both cases.
    if (a.has("--screen") == a.has("--input")) usage_error("give one of --screen FILE and --input FILE");
    if (a.has("--image") && !a.has("--input")) usage_error("--image needs --input");
    if (a.has("--input-format") && !a.has("--input")) usage_error("--input-format needs --input");
    Screen screen;
    SnapBlock block = whole_screen;
    if (a.has("--screen")) {
        InputFile file(required(a, "--screen"), exit_usage);
        screen = read_screen_file(file);
    } else {
        // The option's name goes along because this command calls it --input-format, where
        // InputArgument would otherwise carry its default, --format.
        const InputArgument input{required(a, "--input"), value_or_empty(a, "--input-format"), "--input-format"};
        const ShownImage image = decode_input_argument(input, parse_image_number(a));
        // A decoded page can be larger than the screen, so the page and its block are each brought
        // to the screen before they are loaded.
        screen = screen_of(image, input.path);
        block = on_the_screen(image.block);
    }
    // This fills state that the encoders share: encode_block and preview_sizes are called without
    // the screen or the block, so they must come after it. --block is read only here, once the
    // block it falls back on is known.
    load_snap_block(screen, parse_block(a, block));
}

// What the options alone can show to be wrong is refused before set_up_block opens the input. --at
// is the exception: loading the block also sets where it is shown, so a location stored in
// display_location earlier would be lost.
int encode(const std::vector<std::string>& args) {
    const Arguments a = parse_arguments(
        args, {"--screen", "--input", "--input-format", "--image", "--format", "--block", "--at", "-o"}, {"--append"});
    if (!a.plain.empty()) usage_error("unexpected argument " + a.plain[0]);
    const Format format = parse_format(required(a, "--format"));
    const std::string out = required(a, "-o");
    const bool append = a.has("--append");
    if (append && format == Format::com) usage_error("--append is refused for com: a program holds one block");
    set_up_block(a);
    if (const auto at = a.values.find("--at"); at != a.values.end()) {
        const std::vector<unsigned> n = parse_numbers("--at", at->second, 2);
        // Rows and columns count from 0, so 24,79 is the last location accepted.
        if (n[0] >= screen_rows || n[1] >= screen_columns) usage_error("the location " + at->second + " is off the screen");
        display_location = {uint8_t(n[0]), uint8_t(n[1])};
    }
    // encode_block runs to its end before write_output_file is entered, so a block that cannot be
    // encoded leaves OUT as it was, with --append or without.
    write_output_file(out, encode_block(format), append);
    return 0;
}

int sizes(const std::vector<std::string>& args) {
    const Arguments a = parse_arguments(args, {"--screen", "--block"}, {});
    if (!a.plain.empty()) usage_error("unexpected argument " + a.plain[0]);
    // set_up_block would refuse this too, but its message offers --input, which is not an option
    // of this command.
    if (!a.has("--screen")) usage_error("missing --screen");
    set_up_block(a);
    // The results are left in the shared output_sizes, which must therefore be read after this
    // call. Its ansi field holds ansi_too_complex in place of a size when there is none to give,
    // and that value must be turned into words before it is printed.
    preview_sizes();
    const std::string ansi =
        output_sizes.ansi == ansi_too_complex ? "too complex" : std::to_string(output_sizes.ansi);
    write_standard_output("cmp " + std::to_string(output_sizes.compressed) + "\n" +
                          "com " + std::to_string(output_sizes.self_display) + "\n" +
                          "asc " + std::to_string(output_sizes.ascii) + "\n" +
                          "ans " + ansi + "\n");
    return 0;
}

// one_file refuses any number of plain arguments but one, so code that runs after this call may
// use a.plain[0] without a test, as decode and page_title do.
InputArgument input_argument(const Arguments& a, const std::string& command) {
    return {one_file(a, command), value_or_empty(a, "--format")};
}

// The image of the command's FILE that its --image names.
ShownImage decode_file_argument(const Arguments& a, const std::string& command) {
    return decode_input_argument(input_argument(a, command), parse_image_number(a));
}

// Whether the command makes a file of every image: --all, which excludes --image.
bool wants_every_image(const Arguments& a) {
    if (a.has("--all") && a.has("--image")) usage_error("--all and --image exclude each other");
    return a.has("--all");
}

// How the files of --all are made: each as its image is read, or, where making takes
// long (drawing a picture), in batches on every core.
enum class Making { one_by_one, on_every_core };

// Makes a file of every image of the input that decodes through `make`, named after
// OUT, and puts them in place once all are made; tells `damaged` of the others, and
// gives how many were made. The first is made at once, so that a failure of making (a
// font that cannot be read) is told before a later image's.
unsigned write_every_image(const InputArgument& input, const std::string& out, const std::string& extension,
                           const std::function<Bytes(const ShownImage&)>& make, Making making,
                           DamagedImages& damaged) {
    SeriesNames names(out, input.path, extension);
    // PendingSeries keeps its own copy of the names, so a width set after it is built would not
    // reach it. The optional puts off building it until the width is settled.
    std::optional<PendingSeries> series;
    unsigned shown = 0;
    std::vector<ShownImage> waiting;
    std::vector<unsigned> waiting_numbers;
    // made_in_parallel keeps the order of its input, so made[i] belongs to waiting_numbers[i]; the
    // two vectors must be filled and cleared together. When one image of a batch fails, the
    // exception leaves before any file of that batch is added. An empty batch adds nothing.
    const auto make_waiting = [&] {
        const std::vector<Bytes> made = made_in_parallel(waiting, make);
        for (size_t i = 0; i < made.size(); ++i) series->add(waiting_numbers[i], made[i]);
        waiting.clear();
        waiting_numbers.clear();
    };
    const auto add = [&](unsigned number, const ShownImage& image) {
        // shown++ counts the image whichever way it is made. With 130 images on every core, the
        // first is made here alone, two batches of 64 follow as they fill, and the last image is
        // left for the call after the reading: 1 + 64 + 64 + 1.
        if (shown++ == 0 || making == Making::one_by_one) {
            series->add(number, make(image));
            return;
        }
        // The image is copied because the one that DecodedImages lends ends with the call.
        waiting.push_back(image);
        waiting_numbers.push_back(number);
        if (waiting.size() == images_made_together) make_waiting();
    };
    // A folder's names take their width from the number of images, known once all are read.
    if (names.takes_width_from_image_count()) {
        DecodedImages images(input, damaged);
        // The count takes in damaged images, since a file is named by its image's number in the
        // input: if image 2 of 1000 is damaged, the names still run from 0001 to 1000, in 4
        // digits.
        names.set_image_count(images.count());
        series.emplace(names);
        images.each_shown(add);
    } else {
        series.emplace(names);
        // A pattern brings its own width, so here the images are decoded and made in one pass,
        // without a spool.
        decode_every_image_of(input, add, [&](unsigned number, const std::string& damage) { damaged.tell(number, damage); });
    }
    // The last batch is made here if it never filled, and it must be added before the commit. When
    // no image decodes, nothing is added; as the series makes its missing folder at the first
    // file, no folder is made either, and the result is 0.
    make_waiting();
    series->commit();
    return shown;
}

int decode(const std::vector<std::string>& args) {
    const Arguments a =
        parse_arguments(args, {"--image", "--format", "--codepage", "-o"}, {"--all", "--text", "--colour", "--color"});
    const bool text = a.has("--text");
    const bool colour = a.has("--colour") || a.has("--color");
    // parse_arguments sees two different flags here, so its own test for an option given twice
    // does not catch the pair.
    if (a.has("--colour") && a.has("--color")) usage_error("--colour and --color are one option, given twice");
    if (colour && !text) usage_error("--colour needs --text");
    if (a.has("--codepage") && !text) usage_error("--codepage needs --text: a screen file keeps the codes");
    const auto out = a.values.find("-o");
    if (wants_every_image(a)) {
        if (text) usage_error("--all writes screen files: give -o and no --text");
        const InputArgument input = input_argument(a, "decode");
        DamagedImages damaged(input);
        // write_every_image is an argument, so it has finished and its files are in place before
        // `end` is entered and turns any damage into an error. The return below is reached only
        // when no image was damaged.
        damaged.end(write_every_image(
            input, required(a, "-o"), ".bin",
            [&](const ShownImage& image) {
                const Screen screen = screen_of(image, input.path);
                return Bytes(screen.begin(), screen.end());
            },
            Making::one_by_one, damaged));
        return 0;
    }
    if (!text && out == a.values.end()) usage_error("decode needs -o SCREEN or --text");
    // The code page is parsed even when no text is wanted, and before the input is opened, so that
    // a wrong one is told first.
    const CodePageText glyphs = code_page_text(parse_code_page(a));
    const ShownImage image = decode_file_argument(a, "decode");
    // SCREEN is put in place only once the text is out.
    std::optional<PendingOutput> screen_file;
    if (out != a.values.end()) {
        // a.plain[0] exists because decode_file_argument has already required exactly one FILE.
        const Screen screen = screen_of(image, a.plain[0]);
        screen_file.emplace(out->second, Bytes(screen.begin(), screen.end()), false);
    }
    if (text) {
        tell_notes(image);
        // decode has no --blink or --ice, so std::nullopt says that the user chose nothing and the
        // image's own ice_colours is left to settle what attribute bit 7 means.
        const TextOptions options{colour ? TextColours::sgr : TextColours::none,
                                  bit7_meaning(std::nullopt, image.ice_colours), glyphs};
        write_standard_output(page_as_text(image.page, options));
    }
    if (screen_file) screen_file->commit();
    return 0;
}

int render(const std::vector<std::string>& args) {
    const Arguments a = parse_arguments(
        args, {"--image", "--format", "--output-format", "--font", "--codepage", "--columns", "--scale", "-o"},
        {"--all", "--blink", "--ice", "--aspect", "--crop"});
    PictureOptions options = parse_picture_options(a);
    const unsigned code_page = parse_code_page(a);
    const bool every = wants_every_image(a);
    const InputArgument input = input_argument(a, "render");
    const auto out = a.values.find("-o");
    // The form is looked for in OUT only when OUT names a file: snap-%d.svg is passed to
    // picture_form, while snaps/ with --all, or a folder that exists, is passed as no name at all.
    // An existing folder counts even without a separator at its end.
    const bool given_out = out != a.values.end();
    // A folder of --all names no form.
    options.form = picture_form(a, given_out && !(every && names_a_folder(out->second))
                                       ? std::optional<std::string>(out->second) : std::nullopt);
    const auto font_path = a.values.find("--font");
    // Standard input can be read only once, so whichever of the two came second would find
    // nothing. The test stands before PictureMaker, which is given the font's path.
    if (font_path != a.values.end() && font_path->second == standard_input_name && input.path == standard_input_name) {
        usage_error("standard input can be FILE or the --font, not both");
    }
    // The font given is drawn whatever the code page; else the code page's must be built in.
    PictureMaker pictures(options, font_path == a.values.end() ? std::nullopt
                                                                : std::optional<std::string>(font_path->second),
                          code_page, input.path);
    // With Making::on_every_core this is called from several threads at a time on the one
    // `pictures`, so picture_of must bear concurrent calls.
    const auto picture = [&](const ShownImage& image) { return pictures.picture_of(image); };
    const std::string extension = extension_of(options.form);
    if (every) {
        DamagedImages damaged(input);
        // Without -o the pictures go beside FILE: art/SNAP00.CMP gives art/SNAP00-001.png and so
        // on. folder_of_input ends its result in a separator, which is what makes SeriesNames take
        // it for a folder and not for a pattern without a %d.
        damaged.end(write_every_image(input, given_out ? out->second : folder_of_input(input.path), extension, picture,
                                      Making::on_every_core, damaged));
    } else {
        // The name is settled before the image is decoded, so standard input without -o, or a FILE
        // that the picture would replace, is refused before anything is read.
        const std::string name = given_out ? out->second : name_beside(input.path, extension, "render");
        write_output_file(name, picture(decode_file_argument(a, "render")), false);
    }
    return 0;
}

// panoclip FILE...: every image of each FILE that decodes as a PNG picture in the folder
// beside it named after it, and a line that says where. Each file is made alone: a
// failure (a damaged image among them, after the others are written) is told and the
// next file made; the exit code is the worst.
int pictures_of_files(const std::vector<std::string>& files) {
    int exit_code = 0;
    for (const std::string& file : files) {
        // The try stands inside the loop so that a ToolError costs only its own file. An exception
        // of another type is not caught here and stops the remaining files.
        try {
            PictureMaker pictures(PictureOptions(), std::nullopt, default_code_page, file);
            const InputArgument input{file, ""};
            const std::string folder = folder_beside(file);
            DamagedImages damaged(input);
            // The "/" marks the name as a folder even when nothing is there yet, and the series
            // then makes it. Without it, a new name such as SNAP00 would be taken as a pattern and
            // refused for having no %d. The files are then SNAP00/SNAP00-001.png and on.
            const unsigned count = write_every_image(
                input, folder + "/", ".png", [&](const ShownImage& image) { return pictures.picture_of(image); },
                Making::on_every_core, damaged);
            if (count > 0) {
                write_standard_output(file + ": " + std::to_string(count) +
                                      (count == 1 ? " picture in " : " pictures in ") + folder + "\n");
            }
            // This leaves by an exception when an image was damaged, so it must follow the line
            // that says where the pictures went. A count of 0 changes its message to say that no
            // other image was written.
            damaged.end(count);
        } catch (const ToolError& error) {
            std::cerr << "panoclip: " << error.message << "\n";
            // The larger code is kept, so a 2 from an early file is not lowered by a 1 from a
            // later one.
            exit_code = std::max(exit_code, error.exit_code);
        }
    }
    return exit_code;
}

// Without --title, a path with a folder gives its last part, so art/SNAP00.CMP gives SNAP00.CMP; a
// path without one goes through input_name, as the error messages do. The command must have
// checked that there is one FILE before it calls this.
std::string page_title(const Arguments& a) {
    const auto title = a.values.find("--title");
    if (title == a.values.end()) {
        const std::string& path = a.plain[0];
        const std::string name = base_name(path);
        return name == path ? input_name(path) : name;
    }
    // An empty title fails this test as well, since nothing is found in it.
    if (title->second.find_first_not_of(" \t\n") == std::string::npos) usage_error("--title takes a text that is not blank");
    return title->second;
}

// Reads FILE once, its images into a spool, from which the attributes that the page's
// head styles are learnt and then the figures written, so that no more than a figure is
// held at a time. A damaged image is a note in the page; a page is written when an
// image decodes.
int html(const std::vector<std::string>& args) {
    const Arguments a = parse_arguments(args, {"--image", "--format", "--codepage", "--title", "-o"}, {"--blink", "--ice"});
    const InputArgument input = input_argument(a, "html");
    // Without -o, a FILE of standard input is refused here, before it is read.
    const std::string out = a.has("-o") ? required(a, "-o") : name_beside(input.path, ".html", "html");
    const CodePageText glyphs = code_page_text(parse_code_page(a));
    HtmlPage page(page_title(a), chosen_bit7(a), glyphs);
    const auto bytes = [](const std::string& text) { return Bytes(text.begin(), text.end()); };
    if (a.has("--image")) {
        const unsigned number = parse_image_number(a);
        const ShownImage image = decode_input_argument(input, number);
        tell_notes(image);
        // note_image must come before start, as the head can style only the attributes that the
        // page has been shown.
        page.note_image(image);
        PendingOutput file(out, bytes(page.start() + page.figure(number, image) + HtmlPage::end()), false);
        file.commit();
        return 0;
    }
    DamagedImages damaged(input);
    DecodedImages images(input, damaged);
    // When nothing decoded, damage ends the command here, before the output is begun, so OUT is
    // left alone.
    if (images.shown_count() == 0) damaged.end(0);
    // The first pass over the spool only gathers attributes. The notes are told in this pass and
    // not in the second, so each appears once.
    images.each_shown([&](unsigned, const ShownImage& image) {
        tell_notes(image);
        page.note_image(image);
    });
    // start is called when every decoded image has been noted. The second pass uses each and not
    // each_shown, so that a damaged image's note stands at its place among the figures: with image
    // 2 of 3 damaged, the page holds figure 1, the note, then figure 3.
    PendingOutput file(out, bytes(page.start()), false);
    images.each([&](unsigned number, const ShownImage* image, const std::string& damage) {
        file.add(bytes(image ? page.figure(number, *image) : page.damage_note(number, damage)));
    });
    file.add(bytes(HtmlPage::end()));
    file.commit();
    // The page is already in place, so damage changes only the exit code and the message.
    damaged.end(images.shown_count());
    return 0;
}

// The words are searched before any parsing, so help is given even when other options are wrong; a
// -h that stands where an option's value would be counts too.
bool wants_help(const std::vector<std::string>& args) {
    return std::find(args.begin(), args.end(), "--help") != args.end() ||
           std::find(args.begin(), args.end(), "-h") != args.end();
}

// Chooses what to do by the first word, and the order of the tests decides between readings: help
// and version, then the commands, then files. A command's name wins over a file of the same name,
// so a file called info is reached as ./info.
int run(const std::vector<std::string>& args) {
    if (args.empty()) usage_error("no command given; try panoclip --help");
    const std::string& command = args[0];
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    struct Command {
        const char* name;
        const char* usage;
        int (*run)(const std::vector<std::string>&);
    };
    // A new command needs its row here and its line in general_usage.
    static const Command commands[] = {
        {"encode", encode_usage, encode},
        {"sizes", sizes_usage, sizes},
        {"decode", decode_usage, decode},
        {"render", render_usage, render},
        {"html", html_usage, html},
        {"info", info_usage, info}};
    // help COMMAND is COMMAND --help.
    if (command == "help" && !rest.empty()) return run({rest[0], "--help"});
    if (command == "--help" || command == "-h" || command == "help") {
        write_standard_output(general_usage);
        return 0;
    }
    if (command == "--version") {
        // The version and licence macros are joined to the text around them by the compiler, so
        // they must be string literals.
        write_standard_output("panoclip " PANOCLIP_VERSION "\n"
                              "Licence " PANOCLIP_TOOL_LICENCE ": the GNU General Public License, version 2.\n"
                              "PANOCLIP's own code is " PANOCLIP_LICENCE "; the tool holds console-data's\n"
                              "font default8x16, which is " PANOCLIP_TOOL_LICENCE ".\n"
                              "This is free software: you may change it and pass it on. There is NO WARRANTY.\n");
        return 0;
    }
    for (const Command& c : commands) {
        if (command != c.name) continue;
        // Help is handled before the command runs because the commands' own option lists do not
        // hold --help and would refuse it as unknown.
        if (wants_help(rest)) {
            write_standard_output(c.usage);
            return 0;
        }
        return c.run(rest);
    }
    // Files alone, as Explorer hands a program the files dropped on it.
    if (command[0] != '-' && names_something(command)) {
        for (const std::string& file : args) {
            // Every word is checked before the first picture is made, so an option among the files
            // stops the run with nothing written.
            if (file[0] == '-') usage_error("panoclip FILE... takes files alone, not " + file);
        }
        return pictures_of_files(args);
    }
    // usage_error does not return, which is why the function can end here without a value.
    usage_error("unknown command " + command + ", and no file of that name; try panoclip --help");
}

}  // namespace

// A ToolError thrown anywhere below becomes a line on standard error and the exit code that it
// carries; pictures_of_files catches those of its single files earlier, to go on with the next.
// Exceptions of other types pass through to the caller.
int panoclip(const std::vector<std::string>& arguments) {
    try {
        return run(arguments);
    } catch (const ToolError& error) {
        std::cerr << "panoclip: " << error.message << "\n";
        return error.exit_code;
    }
}
