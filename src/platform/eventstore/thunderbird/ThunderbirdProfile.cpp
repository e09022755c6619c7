/*
 * Finds the folder of the default Thunderbird profile by reading the profiles.ini of each root in
 * turn. The text is split into sections of keys and values, a default is picked from them and its
 * path is joined to the root where needed. The search then checks that the folder exists and goes
 * on to the next root when it does not. Nothing is kept between calls, so each search reads the
 * files anew.
 */
#include "ThunderbirdProfile.h"

#include <platform/core/FileSystem.h>

#include <sys/stat.h>

#include <map>

namespace platform {

namespace {

    // profiles.ini is a few lines; anything larger is no profiles.ini.
    constexpr std::int64_t profilesIniLimit = 1 << 20;

    struct Section {
        std::string name;
        std::map<std::string, std::string> values;
    };

    std::string_view trimmed(std::string_view text)
    {
        // The carriage return counts as a blank, so that lines ending in CRLF give the same values
        // as others.
        const auto first = text.find_first_not_of(" \t\r");
        if (first == std::string_view::npos)
            return {};
        return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
    }

    std::vector<Section> sectionsOf(std::string_view text)
    {
        std::vector<Section> sections;
        while (!text.empty()) {
            const auto end = text.find('\n');
            const std::string_view line = trimmed(text.substr(0, end));
            text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
            if (line.empty() || line.front() == ';' || line.front() == '#')
                continue;
            if (line.front() == '[' && line.back() == ']') {
                sections.push_back({ std::string(line.substr(1, line.size() - 2)), {} });
                continue;
            }
            // Only the first equals sign divides the line: a=b=c gives the key a and the value
            // b=c. Keys before the first section header are dropped, as no section can hold them.
            const auto equals = line.find('=');
            if (equals != std::string_view::npos && !sections.empty())
                sections.back().values[std::string(trimmed(line.substr(0, equals)))]
                    = std::string(trimmed(line.substr(equals + 1)));
        }
        return sections;
    }

    // An absent key reads as empty, just like a key without a value.
    std::string valueOf(const Section& section, const std::string& key)
    {
        auto found = section.values.find(key);
        return found == section.values.end() ? std::string() : found->second;
    }

    // The path must not be empty, since front() is read; both callers check that first.
    std::string pathOf(const std::string& root, const std::string& path, bool relative)
    {
        return relative || path.front() != '/' ? root + "/" + path : path;
    }

    bool isFolder(const std::string& path)
    {
        struct stat status;
        return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
    }

} // namespace

std::vector<std::string> ThunderbirdProfile::roots(const std::string& home)
{
    return { home + "/.thunderbird", home + "/.var/app/org.mozilla.Thunderbird/.thunderbird",
        home + "/snap/thunderbird/common/.thunderbird" };
}

std::optional<std::string> ThunderbirdProfile::find(const std::vector<std::string>& roots)
{
    for (const std::string& root : roots) {
        const FileSystem::Contents ini = FileSystem::readFile(root + "/profiles.ini", profilesIniLimit);
        if (!ini.text)
            continue;
        std::optional<std::string> profile = defaultOf(root, *ini.text);
        if (profile && isFolder(*profile))
            return profile;
    }
    return std::nullopt;
}

std::optional<std::string> ThunderbirdProfile::defaultOf(const std::string& root, std::string_view profilesIni)
{
    const std::vector<Section> sections = sectionsOf(profilesIni);
    for (const Section& section : sections) {
        const std::string path = valueOf(section, "Default");
        // An installation's default is written as its profile's Path, relative to the root unless absolute.
        if (section.name.starts_with("Install") && !path.empty())
            return pathOf(root, path, false);
    }
    const Section* chosen = nullptr;
    for (const Section& section : sections) {
        if (!section.name.starts_with("Profile") || valueOf(section, "Path").empty())
            continue;
        // The first profile with a Path is held until one marked Default=1 replaces it and ends
        // the loop.
        if (!chosen || valueOf(section, "Default") == "1")
            chosen = &section;
        if (valueOf(section, "Default") == "1")
            break;
    }
    if (!chosen)
        return std::nullopt;
    // A missing IsRelative counts as relative; only "0" lets an absolute path through as written.
    return pathOf(root, valueOf(*chosen, "Path"), valueOf(*chosen, "IsRelative") != "0");
}

} // namespace platform
