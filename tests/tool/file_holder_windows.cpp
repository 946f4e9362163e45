// For the tests of the Windows build: holds FILE open as a program that shares it with
// no other (a viewer, a virus scanner), says "held" once it does, and lets it go at the
// first line or the end of its input.
// usage: file_holder FILE
#include <windows.h>

#include <cstdio>

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) return 2;
    HANDLE file = CreateFileW(argv[1], GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 1;
    std::puts("held");
    std::fflush(stdout);
    char line[8];
    (void)std::fgets(line, sizeof line, stdin);
    CloseHandle(file);
    return 0;
}
