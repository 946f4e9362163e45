// The tool's commands, after the system's entry point has made its arguments UTF-8.
#pragma once
#include <string>
#include <vector>

// Runs the command line (without the program's name) and gives the exit code.
int panoclip(const std::vector<std::string>& arguments);
