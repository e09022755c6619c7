#include "ThunderbirdRegistry.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <sstream>

namespace platform {

namespace {

    constexpr std::string_view registryPrefix = "calendar.registry.";

    // A pref's value as prefs.js writes it: a JavaScript string literal, true, false or a number.
    struct Value {
        std::string text;
        bool string = false;
    };

    void appendUtf8(std::string& out, unsigned code)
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

    // The four hex digits of a \u escape at text's start; none when they are not.
    std::optional<unsigned> hexQuad(std::string_view text)
    {
        if (text.size() < 4)
            return std::nullopt;
        unsigned code = 0;
        for (char c : text.substr(0, 4)) {
            const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                : std::isxdigit(static_cast<unsigned char>(c))            ? (c | 0x20) - 'a' + 10
                                                                          : -1;
            if (digit < 0)
                return std::nullopt;
            code = code * 16 + static_cast<unsigned>(digit);
        }
        return code;
    }

    // The literal at the start of text (after its opening quote), unescaped as JavaScript does, a UTF-16
    // pair of \u escapes included; text is left after its closing quote. None when it does not end on the line.
    std::optional<std::string> stringLiteral(std::string_view& text)
    {
        std::string value;
        for (std::size_t at = 0; at < text.size(); ++at) {
            const char c = text[at];
            if (c == '"') {
                text.remove_prefix(at + 1);
                return value;
            }
            if (c != '\\' || at + 1 == text.size()) {
                value += c;
                continue;
            }
            const char escaped = text[++at];
            if (escaped == 'n') {
                value += '\n';
            } else if (escaped == 't') {
                value += '\t';
            } else if (escaped != 'u') {
                value += escaped;
            } else if (std::optional<unsigned> code = hexQuad(text.substr(at + 1))) {
                at += 4;
                std::optional<unsigned> low = *code >= 0xD800 && *code < 0xDC00 && text.substr(at + 1, 2) == "\\u"
                    ? hexQuad(text.substr(at + 3))
                    : std::nullopt;
                if (low && *low >= 0xDC00 && *low < 0xE000) {
                    code = 0x10000 + ((*code - 0xD800) << 10) + (*low - 0xDC00);
                    at += 6;
                }
                appendUtf8(value, *code >= 0xD800 && *code < 0xE000 ? 0xFFFD : *code);
            }
        }
        return std::nullopt;
    }

    void skipSpace(std::string_view& text)
    {
        while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
            text.remove_prefix(1);
    }

    // user_pref("name", value); at the start of a line.
    std::optional<std::pair<std::string, Value>> prefOf(std::string_view line)
    {
        skipSpace(line);
        constexpr std::string_view call = "user_pref(\"";
        if (!line.starts_with(call))
            return std::nullopt;
        line.remove_prefix(call.size());
        std::optional<std::string> name = stringLiteral(line);
        skipSpace(line);
        if (!name || !line.starts_with(','))
            return std::nullopt;
        line.remove_prefix(1);
        skipSpace(line);
        Value value;
        if (line.starts_with('"')) {
            line.remove_prefix(1);
            std::optional<std::string> text = stringLiteral(line);
            if (!text)
                return std::nullopt;
            value = { std::move(*text), true };
        } else {
            value.text = std::string(line.substr(0, line.find_first_of(") \t")));
        }
        return std::make_pair(std::move(*name), std::move(value));
    }

} // namespace

std::string ThunderbirdRegistry::Calendar::databaseName() const
{
    if (type == "storage")
        return "local.sqlite";
    return cached ? "cache.sqlite" : std::string();
}

std::vector<ThunderbirdRegistry::Calendar> ThunderbirdRegistry::calendars(std::string_view prefsJs)
{
    std::map<std::string, Calendar> byId;
    std::vector<std::string> order;
    while (!prefsJs.empty()) {
        const auto end = prefsJs.find('\n');
        const std::string_view line = prefsJs.substr(0, end);
        prefsJs = end == std::string_view::npos ? std::string_view() : prefsJs.substr(end + 1);
        std::optional<std::pair<std::string, Value>> pref = prefOf(line);
        if (!pref)
            continue;
        const auto& [name, value] = *pref;
        if (name == "calendar.list.sortOrder") {
            std::istringstream ids(value.text);
            for (std::string id; ids >> id;)
                order.push_back(id);
            continue;
        }
        if (!name.starts_with(registryPrefix))
            continue;
        const std::string rest = name.substr(registryPrefix.size());
        const auto dot = rest.find('.');
        if (dot == std::string::npos || dot == 0)
            continue;
        Calendar& calendar = byId[rest.substr(0, dot)];
        calendar.id = rest.substr(0, dot);
        const std::string key = rest.substr(dot + 1);
        if (key == "name")
            calendar.name = value.text;
        else if (key == "color")
            calendar.color = value.text;
        else if (key == "type")
            calendar.type = value.text;
        else if (key == "uri")
            calendar.uri = value.text;
        else if (key == "disabled")
            calendar.disabled = value.text == "true";
        else if (key == "cache.enabled")
            calendar.cached = value.text == "true";
    }
    std::vector<Calendar> calendars;
    for (const std::string& id : order) {
        if (auto found = byId.find(id); found != byId.end()) {
            calendars.push_back(std::move(found->second));
            byId.erase(found);
        }
    }
    std::vector<Calendar> rest;
    for (auto& [id, calendar] : byId)
        rest.push_back(std::move(calendar));
    std::stable_sort(rest.begin(), rest.end(), [](const Calendar& a, const Calendar& b) { return a.name < b.name; });
    calendars.insert(calendars.end(), rest.begin(), rest.end());
    return calendars;
}

} // namespace platform
