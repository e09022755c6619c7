#include "FaultLine.h"

#include <cstdio>

namespace platform {

std::string maskedControlCharacters(std::string_view text)
{
    std::string masked;
    masked.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // U+0080..U+009F in UTF-8; a terminal may take U+009B as the start of an escape sequence.
        const bool c1 = c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80
            && static_cast<unsigned char>(text[i + 1]) <= 0x9F;
        if (c1)
            ++i;
        masked += (c < 0x20 || c == 0x7F || c1) ? '?' : static_cast<char>(c);
    }
    return masked;
}

void reportFault(std::string_view message, std::string_view program)
{
    std::string line;
    line.reserve(program.size() + message.size() + 3);
    line.append(program).append(": ").append(maskedControlCharacters(message)).append("\n");
    // One write of the whole line, so that lines from two threads never interleave.
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

} // namespace platform
