// The Linux tool's failures: one message line and the exit code that goes with it.
#pragma once
#include <string>

inline constexpr int exit_undecodable = 1;
inline constexpr int exit_usage = 2;

struct ToolError {
    int exit_code;
    std::string message;
};

[[noreturn]] inline void usage_error(std::string message) { throw ToolError{exit_usage, std::move(message)}; }
[[noreturn]] inline void input_error(std::string message) { throw ToolError{exit_undecodable, std::move(message)}; }
