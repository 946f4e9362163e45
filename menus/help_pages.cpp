// The help pages. Each page but A opens with its title in scheme entry 2 over a
// row of CDh; A, C, D, H and K have an empty line above it.
#include "menus/help_pages.h"

#include "console/text_codes.h"

namespace {
// The index of topics.
const char page_a[] =
    " \0"
    "       " SCHEME_2 "HELP topics:\0"
    "  " SCHEME_2 "B" SCHEME_1 "  - Installing/Dismissing/Uninstalling\0"
    "  " SCHEME_2 "C" SCHEME_1 "  - Selecting the snap area\0"
    "  " SCHEME_2 "D" SCHEME_1 "  - Re-display location\0"
    "  " SCHEME_2 "E" SCHEME_1 "  - The file formats\0"
    "  " SCHEME_2 "F" SCHEME_1 "  - Compressed screen dump\0"
    "  " SCHEME_2 "G" SCHEME_1 "  - Self-display COM file\0"
    "  " SCHEME_2 "H" SCHEME_1 "  - ASCII file\0"
    "  " SCHEME_2 "I" SCHEME_1 "  - ANSI file\0"
    "  " SCHEME_2 "J" SCHEME_1 "  - Sending to printer\0"
    "  " SCHEME_2 "K" SCHEME_1 "  - Selecting the directory\0"
    "  " SCHEME_2 "L" SCHEME_1 "  - Selecting filenames\0"
    "  " SCHEME_2 "M" SCHEME_1 "  - PANOCLIP setup\0"
    "  " SCHEME_2 "N" SCHEME_1 "  - Credits\0"
    ;

// Loading, calling, dismissing and uninstalling.
const char page_b[] =
    SCHEME_2 "LOADING" SCHEME_1 "/" SCHEME_2 "CALLING" SCHEME_1 "/" SCHEME_2 "DISMISSING" SCHEME_1 "/" SCHEME_2 "UNINSTALLING\0"
    "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\0"
    "Load PANOCLIP by typing its name at the DOS\0"
    "prompt: it stays resident in memory. Started\0"
    "with /I it shows a load message that names the\0"
    "hotkey.\0"
    "Press the hotkey to call PANOCLIP up over the\0"
    "program that is running. Press Esc, or the\0"
    "hotkey again, to dismiss it.\0"
    "Press " SCHEME_2 "U" SCHEME_1 " at the main menu to remove PANOCLIP\0"
    "from memory. This is refused while resident\0"
    "programs loaded after PANOCLIP sit above it:\0"
    "remove those first, then try again.\0"
    ;

// Block selection.
const char page_c[] =
    " \0"
    SCHEME_2 "SELECTING THE SNAP AREA\0"
    "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\0"
    "The whole screen or any part of it can be saved.\0"
    "Press " SCHEME_2 "B" SCHEME_1 " at the main menu to select the block to\0"
    "be saved or printed, by placing its top left and\0"
    "its bottom right corner: the arrows and Home,\0"
    "End, PgUp and PgDn move a corner, the Space bar\0"
    "changes corner, W selects the whole screen and\0"
    "RETURN accepts the block.\0"
    "The instructions come back whenever you pause\0"
    "for more than a second.\0"
    ;

// The display location.
const char page_d[] =
    " \0"
    SCHEME_2 "RE-DISPLAY LOCATION\0"
    "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\0"
    "A saved block is redisplayed where it was taken\0"
    "unless you choose another place: press " SCHEME_2 "L" SCHEME_1 " at the\0"
    "main menu, move the cursor to where the block's\0"
    "top left corner is to go and press Return (Esc\0"
    "keeps the old place).\0"
    "The re-display utility UNVEIL and self-display\0"
    "files also let you choose the place when the\0"
    "block is redisplayed.\0"
    "ANSI files can be edited to move the block.\0"
    ;

// The five outputs.
const char page_e[] =
    SCHEME_2 "FILE FORMATS\0"
    "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\0"
    "PANOCLIP saves or sends the block in five ways:\0"
    SCHEME_2 "1" SCHEME_1 " compressed screen dump, redisplayed by UNVEIL\0"
    SCHEME_2 "2" SCHEME_1 " self-display COM file, which displays itself\0"
    SCHEME_2 "3" SCHEME_1 " ASCII text, without colours\0"
    SCHEME_2 "4" SCHEME_1 " ANSI text, with its colour instructions\0"
    SCHEME_2 "5" SCHEME_1 " sent to the printer\0"
    ;

// Compressed files.
const char page_f[] =
    SCHEME_2 "COMPRESSED (CMP) IMAGES\0"
    "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\0"
    "The compressed file saves disc space. Its data\0"
    "begin with an 8-byte header that gives the\0"
    "format, the data length, the row and column, and\0"
    "the block width and depth.\0"
    "Further images may be appended to an existing\0"
    "CMP file.\0"
    "The re-display utility UNVEIL shows them again;\0"
    "it lets you override the image number, the row,\0"
    "the column and the video page.\0"
    ;

// Self-display files.
const char page_g[] =
    SCHEME_2 "SELF-DISPLAY (COM) FILES\0"
    "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\0"
    "A self-display file is a COM program holding the\0"
    "compressed image and the routine that shows it,\0"
    "so it is fast and small and needs no other\0"
    "program: run it from the DOS prompt.\0"
    "A location or video page can be chosen when it\0"
    "is run, with R (row), C (column) and P (page) on\0"
    "its command line.\0"
    ;

// ASCII files.
const char page_h[] =
    " \0"
    SCHEME_2 "ASCII (ASC) file\0"
    "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\0"
    "The characters of the block go into a plain text\0"
    "file, each line ended by CR LF, ready to be\0"
    "inserted with an editor or word processor.\0"
    ;

// ANSI files.
const char page_i[] =
    SCHEME_2 "ANSI (ANS) file\0"
    "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\0"
    "A plain text file with ANSI instructions that\0"
    "tell ANSI.SYS where and in which colours to\0"
    "print. Redisplay it with the DOS command\0"
    "        " SCHEME_2 "TYPE filename\0"
    "Its block layout makes the colours, the position\0"
    "and the text easy to edit.\0"
    ;

// Printing.
const char page_j[] =
    SCHEME_2 "Sending to Printer\0"
    "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\0"
    "A partial print-screen: only the selected block\0"
    "is printed, as text, when you press " SCHEME_2 "5" SCHEME_1 ".\0"
    "Press " SCHEME_2 "P" SCHEME_1 " at the main menu to choose one of four\0"
    "printer ports: parallel LPT1 or LPT2, or serial\0"
    "COM1 or COM2.\0"
    "Keep (" SCHEME_2 "K" SCHEME_1 ") stores the port.\0"
    ;

// The output directory.
const char page_k[] =
    " \0"
    SCHEME_2 "DIRECTORY\0"
    "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\0"
    "Files are saved by default into the directory\0"
    "from which PANOCLIP was loaded.\0"
    "Press " SCHEME_2 "D" SCHEME_1 " at the main menu to choose another\0"
    "drive or directory.\0"
    ;

// Forenames.
const char page_l[] =
    SCHEME_2 "FILENAMES\0"
    "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\0"
    "Press " SCHEME_2 "F" SCHEME_1 " at the main menu to choose the forename.\0"
    "PANOCLIP adds the extension CMP, COM, ASC or ANS\0"
    "by the kind of data.\0"
    SCHEME_2 "F2" SCHEME_1 " makes an unused forename from the current\0"
    "one.\0"
    "Keep stores the forename as the default.\0"
    ;

// Settings.
const char page_m[] =
    SCHEME_2 "SETUPS\0"
    "\xCD\xCD\xCD\xCD\xCD\xCD\0"
    SCHEME_2 "C" SCHEME_1 " at the main menu cycles through the four\0"
    "colour schemes.\0"
    SCHEME_2 "H" SCHEME_1 " sets the hotkey: one shift key (LShift,\0"
    "RShift, Ctrl or Alt) or none, together with one\0"
    "other key.\0"
    SCHEME_2 "K" SCHEME_1 "eep writes the current colours, hotkey,\0"
    "filename, printer port and menu position to the\0"
    "settings file.\0"
    ;

// Credits.
const char page_n[] =
    SCHEME_2 "CREDITS\0"
    "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\0"
    "PANOCLIP, the screen snapshot utility for DOS.\0"
    " \0"
    "Designed and written by the PANOCLIP project,\0"
    "in C++ with its display program in assembly\0"
    "language, from one source for DOS and for a\0"
    "simulated PC on which it is tested.\0"
    " \0"
    "Thanks to everyone who tries it out and tells\0"
    "us what they find.\0"
    ;

}  // namespace

// The order here is the order of the packed stream: the help packer joins the pages one after
// another, with A at index 0 and N at index 13. Each literal's last written \0 ends its last text,
// and the NUL the compiler adds forms the empty text at which page_bytes stops. An empty line
// inside a page must therefore be " \0", since a bare \0 would cut the page short there. The
// packer also refuses a page longer than help_page_bytes or one holding a byte from CEh up; the
// CDh of the title rows is the highest value allowed.
constinit const char* const help_pages[help_page_count] = {
    page_a, page_b, page_c, page_d, page_e, page_f, page_g, page_h, page_i, page_j, page_k, page_l, page_m, page_n,
};
