// POSIX arguments are bytes, taken as they stand (UTF-8 on the systems the tool runs on).
#include "tools/command_line/tool_main.h"

int main(int argc, char** argv) { return panoclip(std::vector<std::string>(argv + 1, argv + argc)); }
