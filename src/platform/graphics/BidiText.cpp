/*
 * Copies the text code point by code point without its direction controls and notes whether it
 * holds right-to-left characters. The result is wrapped in an isolate when either was found, so
 * text that only lost a control is wrapped too.
 */
#include "BidiText.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace platform {

namespace {
    constexpr std::string_view firstStrongIsolate = "\u2068";
    constexpr std::string_view popDirectionalIsolate = "\u2069";

    bool isDirectionControl(UChar32 c) { return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069); }

    bool isRightToLeft(UChar32 c)
    {
        const UCharDirection direction = u_charDirection(c);
        return direction == U_RIGHT_TO_LEFT || direction == U_RIGHT_TO_LEFT_ARABIC;
    }
}

std::string isolatedOutsideText(std::string_view text)
{
    std::string kept;
    kept.reserve(text.size());
    bool changed = false;
    bool rightToLeft = false;
    const auto length = static_cast<int32_t>(text.size());
    for (int32_t at = 0; at < length;) {
        const int32_t start = at;
        UChar32 c;
        U8_NEXT(text.data(), at, length, c);
        // Malformed UTF-8 gives a negative c; its bytes are kept as they are. Dropping isolate
        // marks also means the text cannot close the wrapping isolate early.
        if (c >= 0 && isDirectionControl(c)) {
            changed = true;
            continue;
        }
        rightToLeft = rightToLeft || (c >= 0 && isRightToLeft(c));
        kept.append(text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(at - start)));
    }
    if (!changed && !rightToLeft)
        return kept;
    return std::string(firstStrongIsolate) + kept + std::string(popDirectionalIsolate);
}

} // namespace platform
