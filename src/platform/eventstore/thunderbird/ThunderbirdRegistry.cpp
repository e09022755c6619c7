/*
 * Turns the text of prefs.js into a list of calendars. Each line is parsed on its own into a name
 * and a value; registry entries are gathered by calendar id, as the properties of one calendar are
 * spread over several lines, while the sort order is kept aside. Only after the last line are the
 * calendars put in order, so the lines may come in any sequence.
 */
#include "ThunderbirdRegistry.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <map>
#include <optional>
#include <sstream>

namespace platform {

namespace {

    constexpr std::string_view registryPrefix = "calendar.registry.";

    // The literal at the start of text (after its opening quote), unescaped; text is left after its closing
    // quote. None when it does not end on the line. Thunderbird writes its strings as JSON escapes them.
    std::optional<std::string> stringLiteral(std::string_view& text)
    {
        std::size_t end = 0;
        // A backslash takes the next character with it, so an escaped quote does not end the
        // literal: in a\"b" the scan goes 0, 1, 3, 4 and stops at the last quote. A backslash at
        // the very end steps past the text, which counts as unclosed.
        while (end < text.size() && text[end] != '"')
            end += text[end] == '\\' ? 2 : 1;
        if (end >= text.size())
            return std::nullopt;
        // The literal is wrapped in an array because a JSON document has an array or object at its
        // top.
        const QByteArray json = "[\"" + QByteArray(text.data(), static_cast<qsizetype>(end)) + "\"]";
        text.remove_prefix(end + 1);
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(json, &error);
        if (error.error != QJsonParseError::NoError)
            return std::nullopt;
        return document.array().at(0).toString().toStdString();
    }

    void skipSpace(std::string_view& text)
    {
        while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
            text.remove_prefix(1);
    }

    // user_pref("name", value); at the start of a line, with the value unescaped (a string) or as written
    // (true, false, a number).
    std::optional<std::pair<std::string, std::string>> prefOf(std::string_view line)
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
        // An unquoted value ends at the bracket or a blank, so true); gives "true".
        if (!line.starts_with('"'))
            return std::make_pair(std::move(*name), std::string(line.substr(0, line.find_first_of(") \t"))));
        line.remove_prefix(1);
        std::optional<std::string> value = stringLiteral(line);
        if (!value)
            return std::nullopt;
        return std::make_pair(std::move(*name), std::move(*value));
    }

} // namespace

std::string ThunderbirdRegistry::Calendar::databaseName() const
{
    // The type is tested first, so a local calendar's cached flag has no effect.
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
        std::optional<std::pair<std::string, std::string>> pref = prefOf(line);
        if (!pref)
            continue;
        const auto& [name, value] = *pref;
        if (name == "calendar.list.sortOrder") {
            std::istringstream ids(value);
            for (std::string id; ids >> id;)
                order.push_back(id);
            continue;
        }
        if (!name.starts_with(registryPrefix))
            continue;
        const std::string rest = name.substr(registryPrefix.size());
        // The id ends at the first dot and the key keeps any later ones: abc.cache.enabled gives
        // the id abc and the key cache.enabled.
        const auto dot = rest.find('.');
        if (dot == std::string::npos || dot == 0)
            continue;
        Calendar& calendar = byId[rest.substr(0, dot)];
        calendar.id = rest.substr(0, dot);
        const std::string key = rest.substr(dot + 1);
        if (key == "name")
            calendar.name = value;
        else if (key == "color")
            calendar.color = value;
        else if (key == "type")
            calendar.type = value;
        else if (key == "disabled")
            calendar.disabled = value == "true";
        else if (key == "cache.enabled")
            calendar.cached = value == "true";
    }
    std::vector<Calendar> calendars;
    for (const std::string& id : order) {
        if (auto found = byId.find(id); found != byId.end()) {
            calendars.push_back(std::move(found->second));
            // Erasing the entry keeps an id that is listed twice from giving two calendars, and
            // leaves in the map just those that the sort order does not name.
            byId.erase(found);
        }
    }
    std::vector<Calendar> rest;
    for (auto& [id, calendar] : byId)
        rest.push_back(std::move(calendar));
    // The map hands these over by id, and the stable sort keeps that order among equal names, so
    // the result is the same on each read.
    std::stable_sort(rest.begin(), rest.end(), [](const Calendar& a, const Calendar& b) { return a.name < b.name; });
    calendars.insert(calendars.end(), rest.begin(), rest.end());
    return calendars;
}

} // namespace platform
