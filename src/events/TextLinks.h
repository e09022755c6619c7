#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The web links written in a text: http and https addresses as people write them in descriptions and
// locations, without the punctuation that ends a sentence or closes a bracket around them.
class TextLinks {
public:
    struct Link {
        // In bytes of the text.
        std::size_t offset;
        std::size_t length;
        std::string address;
    };
    enum class Schemes { WebLinks, HttpsOnly };

    static std::vector<Link> linksIn(std::string_view text, Schemes schemes = Schemes::WebLinks);
    // The host of an address, lower case, without user or port; empty when there is none.
    static std::string hostOf(std::string_view address);
    // The part after the host, from its "/" on.
    static std::string_view pathOf(std::string_view address);
    // Where a byte offset of UTF-8 text lies in UTF-16 code units, the units of AttributedString's ranges.
    static std::size_t utf16Offset(std::string_view text, std::size_t byteOffset);
};
