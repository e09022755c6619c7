/*
 * Finds web addresses in plain text and takes them apart. linksIn looks for a scheme, runs on to
 * the first character that cannot belong to an address, trims the punctuation of the sentence and
 * keeps the result if hostOf finds a host in it. Offsets and lengths count bytes; utf16Offset
 * converts them for users of UTF-16 positions.
 */
#include "TextLinks.h"

#include <algorithm>
#include <cctype>

namespace {

// Only the text is lowered, so the prefix must be given in lower case.
bool startsWithNoCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
        return a == std::tolower(static_cast<unsigned char>(b));
    });
}

// Characters that never belong to an address written in text.
bool endsAddress(unsigned char c)
{
    return c <= ' ' || c == 0x7F || c == '<' || c == '>' || c == '"' || c == '`' || c == '{' || c == '}' || c == '|'
        || c == '\\' || c == '^';
}

// A closing bracket belongs to the address only when the address opened it, as Wikipedia's do.
bool isUnbalancedClose(std::string_view address)
{
    // The address must not be empty here; the loop in trimmed makes sure of that.
    const char close = address.back();
    const char open = close == ')' ? '(' : close == ']' ? '[' : 0;
    return open && std::count(address.begin(), address.end(), open) < std::count(address.begin(), address.end(), close);
}

std::string_view trimmed(std::string_view address)
{
    while (!address.empty()) {
        const char last = address.back();
        if (std::string_view(".,;:!?'*").find(last) != std::string_view::npos || isUnbalancedClose(address))
            address.remove_suffix(1);
        else
            break;
    }
    return address;
}

} // namespace

std::vector<TextLinks::Link> TextLinks::linksIn(std::string_view text, Schemes schemes)
{
    std::vector<Link> links;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::string_view rest = text.substr(i);
        const bool https = startsWithNoCase(rest, "https://");
        const bool http = !https && schemes == Schemes::WebLinks && startsWithNoCase(rest, "http://");
        if ((!https && !http) || (i > 0 && std::isalnum(static_cast<unsigned char>(text[i - 1]))))
            continue;
        std::size_t end = i;
        while (end < text.size() && !endsAddress(static_cast<unsigned char>(text[end])))
            ++end;
        const std::string_view address = trimmed(text.substr(i, end - i));
        if (!hostOf(address).empty())
            links.push_back({ i, address.size(), std::string(address) });
        // Jumps past the address, so that a link inside its query is not found a second time. The
        // scheme's slashes are never trimmed, so the address is not empty.
        i = std::max(i, i + address.size());
    }
    return links;
}

std::string TextLinks::hostOf(std::string_view address)
{
    const std::size_t scheme = address.find("://");
    if (scheme == std::string_view::npos)
        return {};
    std::string_view authority = address.substr(scheme + 3);
    authority = authority.substr(0, authority.find_first_of("/?#"));
    if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos)
        authority.remove_prefix(at + 1);
    authority = authority.substr(0, authority.find(':'));
    std::string host(authority);
    std::transform(host.begin(), host.end(), host.begin(), [](unsigned char c) { return std::tolower(c); });
    while (!host.empty() && host.back() == '.')
        host.pop_back();
    return host;
}

std::string_view TextLinks::pathOf(std::string_view address)
{
    const std::size_t scheme = address.find("://");
    if (scheme == std::string_view::npos)
        return {};
    const std::size_t path = address.find_first_of("/?#", scheme + 3);
    return path == std::string_view::npos ? std::string_view() : address.substr(path);
}

std::size_t TextLinks::utf16Offset(std::string_view text, std::size_t byteOffset)
{
    std::size_t units = 0;
    for (std::size_t i = 0; i < std::min(byteOffset, text.size()); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Continuation bytes of UTF-8 add nothing, and a four-byte character adds two units, its
        // surrogate pair. A two-byte letter followed by a four-byte emoji turns byte offset 6 into
        // 3.
        if ((c & 0xC0) != 0x80)
            units += c >= 0xF0 ? 2 : 1;
    }
    return units;
}
