// The program file's path, formed from the settings file's.
#include "files/program_file.h"

#include "console/text_writing.h"

constinit char program_extension[program_extension_bytes] = "COM";

void form_program_path(char* path) {
    char* extension = put_text(path, settings_file_path) - settings_extension_chars;
    *put_text(extension, program_extension) = 0;
}
