#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace winhost {

/** The UTF-8 form of UTF-16 text; "" when the text is not valid UTF-16 (a lone surrogate). */
[[nodiscard]] std::string utf8FromUtf16(std::wstring_view text);

/**
 * The arguments of a command line, split the way Windows programs split it, without the program
 * path that comes first, each in UTF-8 (utf8FromUtf16).
 */
[[nodiscard]] std::vector<std::string> entryArguments(const wchar_t* commandLine);

} // namespace winhost
