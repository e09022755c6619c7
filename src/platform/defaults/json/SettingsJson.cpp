/*
 * Splits a JSON object into keys and the raw text of their values, and converts single values on
 * demand. parseObject moves a Cursor over the whole text, checks each value's grammar by skipping
 * it, and cuts out the slice it passed. decodeValue turns such a slice into a DefaultsValue, while
 * encodeValue makes a slice that serializeObject puts back as it stands. Values a DefaultsValue
 * cannot hold, such as null or a nested object, thus survive being read and written. The helpers
 * signal malformed input by false or an empty optional, after which the cursor may stand anywhere.
 */
#include "SettingsJson.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <unordered_map>

namespace platform {

namespace {
    // Deeper nesting than any settings file needs; the limit keeps a hostile file from exhausting the stack.
    constexpr int maximumDepth = 256;

    // Refers to text it does not own, so a copy is a cheap way to look ahead. peek gives '\0' at
    // the end, which lets callers switch on it without a bounds check; consume tests atEnd as
    // well, because a NUL byte in the text looks the same.
    struct Cursor {
        std::string_view text;
        std::size_t position = 0;

        bool atEnd() const { return position >= text.size(); }
        char peek() const { return atEnd() ? '\0' : text[position]; }
        void skipWhitespace()
        {
            while (!atEnd() && (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r'))
                ++position;
        }
        bool consume(char expected)
        {
            if (atEnd() || peek() != expected)
                return false;
            ++position;
            return true;
        }
        bool consumeLiteral(std::string_view literal)
        {
            // substr stops at the end of the text, so a literal longer than what is left just
            // fails to match, and the position stays.
            if (text.substr(position, literal.size()) != literal)
                return false;
            position += literal.size();
            return true;
        }
    };

    // Puts six bits into each continuation byte and the rest into the lead byte: U+20AC becomes E2
    // 82 AC. The ranges are tested in rising order, so each code gets its shortest form.
    void appendUtf8(std::string& out, char32_t code)
    {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    constexpr char32_t replacementCharacter = 0xFFFD;
    constexpr std::string_view hexDigits = "0123456789abcdef";

    std::optional<char32_t> readHexQuad(Cursor& cursor)
    {
        if (cursor.position + 4 > cursor.text.size())
            return std::nullopt;
        unsigned value = 0;
        auto begin = cursor.text.data() + cursor.position;
        auto [end, error] = std::from_chars(begin, begin + 4, value, 16);
        // from_chars stops quietly at the first character that is not a hex digit, so the end must
        // be checked too: "12G4" would otherwise pass as 0x12.
        if (error != std::errc() || end != begin + 4)
            return std::nullopt;
        cursor.position += 4;
        return value;
    }

    // After "\u" and a high surrogate: the low half, or the replacement character for a lone half.
    std::optional<char32_t> readSurrogatePair(Cursor& cursor, char32_t high)
    {
        if (cursor.text.substr(cursor.position, 2) != "\\u")
            return replacementCharacter;
        Cursor lookahead = cursor;
        lookahead.position += 2;
        auto low = readHexQuad(lookahead);
        if (!low)
            return std::nullopt;
        if (*low < 0xDC00 || *low > 0xDFFF)
            return replacementCharacter;
        cursor = lookahead;
        // Each half carries ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200 = U+1F600.
        return 0x10000 + ((high - 0xD800) << 10) + (*low - 0xDC00);
    }

    // Expects the cursor just behind the backslash. An unknown letter or a cut-off escape is an
    // error, whereas a lone surrogate half is well-formed JSON and becomes U+FFFD.
    std::optional<char32_t> readEscape(Cursor& cursor)
    {
        char escape = cursor.peek();
        if (cursor.atEnd())
            return std::nullopt;
        ++cursor.position;
        switch (escape) {
        case '"':
        case '\\':
        case '/':
            return static_cast<char32_t>(escape);
        case 'b':
            return U'\b';
        case 'f':
            return U'\f';
        case 'n':
            return U'\n';
        case 'r':
            return U'\r';
        case 't':
            return U'\t';
        case 'u': {
            auto code = readHexQuad(cursor);
            if (!code)
                return std::nullopt;
            if (*code >= 0xD800 && *code <= 0xDBFF)
                return readSurrogatePair(cursor, *code);
            if (*code >= 0xDC00 && *code <= 0xDFFF)
                return replacementCharacter;
            return code;
        }
        default:
            return std::nullopt;
        }
    }

    // Decodes from the opening quote and leaves the cursor behind the closing one. Bytes above
    // 0x7F are copied unchecked here; appendQuoted replaces invalid UTF-8 when the text is
    // written.
    std::optional<std::string> readString(Cursor& cursor)
    {
        if (!cursor.consume('"'))
            return std::nullopt;
        std::string result;
        while (!cursor.atEnd()) {
            char c = cursor.text[cursor.position++];
            if (c == '"')
                return result;
            // The cast matters where char is signed: bytes from 0x80 would be negative there and
            // be refused as control characters.
            if (static_cast<unsigned char>(c) < 0x20)
                return std::nullopt;
            if (c != '\\') {
                result += c;
                continue;
            }
            auto code = readEscape(cursor);
            if (!code)
                return std::nullopt;
            appendUtf8(result, *code);
        }
        return std::nullopt;
    }

    bool skipDigits(Cursor& cursor)
    {
        std::size_t start = cursor.position;
        while (cursor.peek() >= '0' && cursor.peek() <= '9')
            ++cursor.position;
        return cursor.position > start;
    }

    // Follows JSON's number grammar, which is stricter than from_chars: a digit must stand before
    // and after the point. A leading zero ends the whole part, so for "007" this returns true
    // after the first "0", and the caller then fails on the "07" left over.
    bool skipNumber(Cursor& cursor)
    {
        cursor.consume('-');
        if (!cursor.consume('0') && !(cursor.peek() >= '1' && cursor.peek() <= '9' && skipDigits(cursor)))
            return false;
        if (cursor.consume('.') && !skipDigits(cursor))
            return false;
        if (cursor.consume('e') || cursor.consume('E')) {
            if (!cursor.consume('+'))
                cursor.consume('-');
            return skipDigits(cursor);
        }
        return true;
    }

    bool skipValue(Cursor& cursor, int depth);

    // Handles objects and arrays alike; withKeys adds the key and colon before each value. It and
    // skipValue call each other, with depth rising by one per level. parseObject starts a member's
    // value at 1, so 256 nested containers pass and the 257th is refused.
    bool skipContainer(Cursor& cursor, int depth, char close, bool withKeys)
    {
        if (depth > maximumDepth)
            return false;
        ++cursor.position;
        cursor.skipWhitespace();
        // An empty container is accepted only here. Behind a comma the loop demands another key or
        // value, so "[1,]" fails.
        if (cursor.consume(close))
            return true;
        while (true) {
            cursor.skipWhitespace();
            if (withKeys) {
                // The decoded key is dropped; reading it just checks its quotes and escapes.
                if (!readString(cursor))
                    return false;
                cursor.skipWhitespace();
                if (!cursor.consume(':'))
                    return false;
                cursor.skipWhitespace();
            }
            if (!skipValue(cursor, depth + 1))
                return false;
            cursor.skipWhitespace();
            if (cursor.consume(close))
                return true;
            if (!cursor.consume(','))
                return false;
        }
    }

    bool skipValue(Cursor& cursor, int depth)
    {
        switch (cursor.peek()) {
        case '{':
            return skipContainer(cursor, depth, '}', true);
        case '[':
            return skipContainer(cursor, depth, ']', false);
        case '"':
            return readString(cursor).has_value();
        case 't':
            return cursor.consumeLiteral("true");
        case 'f':
            return cursor.consumeLiteral("false");
        case 'n':
            return cursor.consumeLiteral("null");
        default:
            // Also takes the end of the text and any stray character, which skipNumber refuses for
            // want of a digit.
            return skipNumber(cursor);
        }
    }

    std::optional<DefaultsValue> decodeNumber(std::string_view text)
    {
        double value = 0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // A number can be valid JSON and still not fit a double: "1e999" is out of range and gives
        // no value.
        if (error != std::errc() || end != text.data() + text.size())
            return std::nullopt;
        return value;
    }

    // Expects the cursor at the opening bracket. One element that is not a string makes the whole
    // array undecodable, so ["a", 1] gives no value rather than a shortened list.
    std::optional<DefaultsValue> decodeStringArray(Cursor& cursor)
    {
        std::vector<std::string> strings;
        cursor.consume('[');
        cursor.skipWhitespace();
        if (cursor.consume(']'))
            return strings;
        while (true) {
            cursor.skipWhitespace();
            auto string = readString(cursor);
            if (!string)
                return std::nullopt;
            strings.push_back(std::move(*string));
            cursor.skipWhitespace();
            if (cursor.consume(']'))
                return strings;
            if (!cursor.consume(','))
                return std::nullopt;
        }
    }

    // Valid UTF-8 stays as it is; every byte that does not begin a valid sequence becomes U+FFFD, so the file
    // stays readable by every JSON reader.
    std::size_t validSequenceLength(std::string_view text, std::size_t position)
    {
        // Past the end this yields 0, which lies in no continuation range, so a sequence cut off
        // by the end of the text counts as invalid.
        auto byte = [&](std::size_t offset) {
            return position + offset < text.size() ? static_cast<unsigned char>(text[position + offset]) : 0u;
        };
        auto inRange = [](unsigned value, unsigned low, unsigned high) { return value >= low && value <= high; };
        unsigned lead = byte(0);
        if (lead < 0x80)
            return 1;
        // C0 and C1 are left out as lead bytes because they could only encode ASCII in two bytes.
        if (inRange(lead, 0xC2, 0xDF))
            return inRange(byte(1), 0x80, 0xBF) ? 2 : 0;
        if (inRange(lead, 0xE0, 0xEF)) {
            // The second byte's range is narrowed for two leads: after E0 it starts at A0, to
            // refuse overlong forms, and after ED it ends at 9F, to refuse the surrogates.
            unsigned low = lead == 0xE0 ? 0xA0 : 0x80;
            unsigned high = lead == 0xED ? 0x9F : 0xBF;
            return inRange(byte(1), low, high) && inRange(byte(2), 0x80, 0xBF) ? 3 : 0;
        }
        if (inRange(lead, 0xF0, 0xF4)) {
            // After F0 the lower bound refuses overlong forms; after F4 the upper bound stops at
            // U+10FFFF, the last code point.
            unsigned low = lead == 0xF0 ? 0x90 : 0x80;
            unsigned high = lead == 0xF4 ? 0x8F : 0xBF;
            return inRange(byte(1), low, high) && inRange(byte(2), 0x80, 0xBF) && inRange(byte(3), 0x80, 0xBF) ? 4 : 0;
        }
        return 0;
    }

    void appendQuoted(std::string& out, std::string_view text)
    {
        out += '"';
        std::size_t position = 0;
        while (position < text.size()) {
            std::size_t length = validSequenceLength(text, position);
            if (length == 0) {
                appendUtf8(out, replacementCharacter);
                // Steps over one byte only, so the next is judged afresh: C3 followed by "("
                // becomes U+FFFD and "(", and the bracket is not lost.
                ++position;
                continue;
            }
            // The first byte is enough to choose the branch: a longer sequence begins at C2 or
            // above, matches no escape and is copied whole.
            unsigned char c = static_cast<unsigned char>(text[position]);
            if (c == '"' || c == '\\') {
                out += '\\';
                out += static_cast<char>(c);
            } else if (c == '\n') {
                out += "\\n";
            } else if (c == '\t') {
                out += "\\t";
            } else if (c == '\r') {
                out += "\\r";
            } else if (c < 0x20) {
                out += "\\u00";
                out += hexDigits[c >> 4];
                out += hexDigits[c & 0xF];
            } else {
                out.append(text.substr(position, length));
            }
            position += length;
        }
        out += '"';
    }

    std::optional<std::string> encodeNumber(double value)
    {
        // JSON has no notation for infinity or NaN, so the caller gets no text to store.
        if (!std::isfinite(value))
            return std::nullopt;
        char buffer[32];
        std::to_chars_result result;
        // Whole numbers read back as whole numbers by every reader: "3", not "3.0" or "3e0".
        if (value == std::trunc(value) && std::fabs(value) < 1e15)
            result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<long long>(value));
        else
            result = std::to_chars(buffer, buffer + sizeof buffer, value);
        // to_chars writes no terminating NUL, so the string is bounded by result.ptr. Fractions
        // get the shortest text that reads back as the same double, which fits the buffer.
        return std::string(buffer, result.ptr);
    }
}

// Accepts a single object and nothing but whitespace behind it; one error anywhere rejects the
// whole text, so a caller is not handed part of the members.
std::optional<std::vector<SettingsJson::Member>> SettingsJson::parseObject(std::string_view text)
{
    Cursor cursor { text };
    // A byte-order mark is allowed before the object, as some editors write one.
    cursor.consumeLiteral("\xEF\xBB\xBF");
    cursor.skipWhitespace();
    if (cursor.peek() != '{')
        return std::nullopt;
    ++cursor.position;
    std::vector<Member> members;
    // Where each key stands, so that a repeated key is found at once: a store of many keys is read in time
    // linear in its size.
    std::unordered_map<std::string, std::size_t> places;
    cursor.skipWhitespace();
    bool closed = cursor.consume('}');
    while (!closed) {
        cursor.skipWhitespace();
        auto key = readString(cursor);
        cursor.skipWhitespace();
        if (!key || !cursor.consume(':'))
            return std::nullopt;
        cursor.skipWhitespace();
        // Taken after the whitespace, so the slice begins at the value itself; it ends where
        // skipValue stopped.
        std::size_t start = cursor.position;
        if (!skipValue(cursor, 1))
            return std::nullopt;
        std::string rawValue(text.substr(start, cursor.position - start));
        auto [place, added] = places.try_emplace(*key, members.size());
        if (added)
            members.push_back({ std::move(*key), std::move(rawValue) });
        else
            members[place->second].rawValue = std::move(rawValue);
        cursor.skipWhitespace();
        closed = cursor.consume('}');
        if (!closed && !cursor.consume(','))
            return std::nullopt;
    }
    cursor.skipWhitespace();
    if (!cursor.atEnd())
        return std::nullopt;
    return members;
}

// Writes the members in the order given, one to a line. Keys are quoted and escaped here, but raw
// values go in unchecked, so each must already be valid JSON, as those from parseObject and
// encodeValue are.
std::string SettingsJson::serializeObject(const std::vector<Member>& members)
{
    if (members.empty())
        return "{}\n";
    std::string text = "{\n";
    for (std::size_t index = 0; index < members.size(); ++index) {
        text += "    ";
        appendQuoted(text, members[index].key);
        text += ": ";
        text += members[index].rawValue;
        text += index + 1 < members.size() ? ",\n" : "\n";
    }
    text += "}\n";
    return text;
}

// Null, an object and malformed text all give an empty result, so a caller cannot tell them apart.
std::optional<DefaultsValue> SettingsJson::decodeValue(std::string_view rawValue)
{
    Cursor cursor { rawValue };
    cursor.skipWhitespace();
    std::size_t start = cursor.position;
    std::optional<DefaultsValue> value;
    switch (cursor.peek()) {
    case 't':
    case 'f':
        if (cursor.consumeLiteral("true"))
            value = true;
        else if (cursor.consumeLiteral("false"))
            value = false;
        break;
    case '"':
        if (auto string = readString(cursor))
            value = std::move(*string);
        break;
    case '[':
        value = decodeStringArray(cursor);
        break;
    default:
        // The number is measured by the strict grammar first, so forms that from_chars alone would
        // take, such as "inf", do not get through.
        if (skipNumber(cursor))
            value = decodeNumber(rawValue.substr(start, cursor.position - start));
        break;
    }
    cursor.skipWhitespace();
    // The value must fill the whole text: "true false" gives nothing, although its first word was
    // decoded.
    if (!cursor.atEnd())
        return std::nullopt;
    return value;
}

// The result is a raw value ready for serializeObject. It is empty only for a number that is not
// finite.
std::optional<std::string> SettingsJson::encodeValue(const DefaultsValue& value)
{
    if (auto boolean = std::get_if<bool>(&value))
        return *boolean ? "true" : "false";
    if (auto number = std::get_if<double>(&value))
        return encodeNumber(*number);
    std::string text;
    if (auto string = std::get_if<std::string>(&value)) {
        appendQuoted(text, *string);
        return text;
    }
    text += '[';
    for (const auto& string : std::get<std::vector<std::string>>(value)) {
        // More than the opening bracket means an element came before. This holds for empty strings
        // too, as each adds its two quotes.
        if (text.size() > 1)
            text += ", ";
        appendQuoted(text, string);
    }
    text += ']';
    return text;
}

} // namespace platform
