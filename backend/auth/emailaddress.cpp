#include "emailaddress.h"

#include "core/text.h"

#include <locale.h>
#include <wctype.h>

namespace backend {

namespace {

/** The code point starting at `at` and its length in bytes; length 0 for a byte that starts none. */
std::pair<char32_t, std::size_t> decode(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    const std::size_t length = lead < 0x80           ? 1
                               : (lead >> 5) == 0x6  ? 2
                               : (lead >> 4) == 0xE  ? 3
                               : (lead >> 3) == 0x1E ? 4
                                                     : 0;
    if (length == 0 || at + length > text.size())
        return {0, 0};
    char32_t point = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return {0, 0};
        point = (point << 6) | (byte(at + i) & 0x3F);
    }
    return {point, length};
}

void encode(char32_t point, std::string& out) {
    if (point < 0x80) {
        out += static_cast<char>(point);
    } else if (point < 0x800) {
        out += static_cast<char>(0xC0 | (point >> 6));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        out += static_cast<char>(0xE0 | (point >> 12));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (point >> 18));
        out += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    }
}

// The C library's Unicode case table, whatever locale the process runs in.
locale_t unicodeCase() {
    static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    return locale;
}

} // namespace

std::string foldedEmail(std::string_view text) {
    const std::string trimmed = core::trim(text);
    const locale_t locale = unicodeCase();
    if (!locale)
        return core::asciiLower(trimmed);
    std::string out;
    out.reserve(trimmed.size());
    for (std::size_t at = 0; at < trimmed.size();) {
        const auto [point, length] = decode(trimmed, at);
        if (length == 0) {
            out += trimmed[at++];
            continue;
        }
        encode(static_cast<char32_t>(towlower_l(static_cast<wint_t>(point), locale)), out);
        at += length;
    }
    return out;
}

} // namespace backend
