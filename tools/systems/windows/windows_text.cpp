// Through the system's own converters; a byte that is no UTF-8 becomes U+FFFD.
#include "tools/systems/windows/windows_text.h"

#include <windows.h>

std::wstring wide_of_utf8(const std::string& text) {
    // The converter refuses a length of zero, so empty text never reaches it.
    if (text.empty()) return {};
    // This call only measures. The length is passed explicitly, so no terminating NUL is counted
    // or written.
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0);
    std::wstring wide(size_t(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), wide.data(), length);
    return wide;
}

std::string utf8_of_wide(const std::wstring& text) {
    if (text.empty()) return {};
    // For UTF-8 the last two arguments must be null, or the call fails.
    const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(size_t(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), utf8.data(), length, nullptr, nullptr);
    return utf8;
}
