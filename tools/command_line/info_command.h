// panoclip info: what a file is and, for a CMP file, where each of its images stands.
#pragma once
#include <string>
#include <vector>

extern const char info_usage[];

int info(const std::vector<std::string>& args);
