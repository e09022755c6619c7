/*
 * Works out the user's region and interface languages as ICU identifiers from an override, the
 * desktop's setting and the environment. The region is resolved once and cached, while the
 * language list is built anew at each call. Both setters end in noteSettingsChanged, which drops
 * the cached region and raises the generation that outside caches compare. The right-to-left test
 * draws on both results.
 */
#include "Locale.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string_view>

namespace platform {

namespace {
    // While set, it wins over the desktop and the environment, for the region and the languages
    // alike.
    std::optional<std::string> overriddenIdentifier;
    std::optional<std::string> desktopIdentifier;
    // Starts at 1 so that 0 can mean "never resolved" to the caches that follow it.
    unsigned long generation = 1;
    // The cached answer of currentLocaleIdentifier; empty means it has to be resolved again.
    std::optional<std::string> resolvedIdentifier;

    // An empty variable counts as unset, as it does for the C library.
    const char* variable(const char* name)
    {
        const char* value = std::getenv(name);
        return value && *value ? value : nullptr;
    }

    bool isPosixLocale(const std::string& base) { return base == "C" || base == "POSIX"; }

    // "de_DE.UTF-8" -> "de_DE", "de_DE.UTF-8@euro" -> "de_DE". A modifier written as ICU keywords
    // ("th_TH@calendar=buddhist") is kept, so an ICU identifier in the environment works as well.
    std::string icuIdentifierFromPosix(const std::string& value)
    {
        auto at = value.find('@');
        std::string base = value.substr(0, at);
        std::string modifier = at == std::string::npos ? std::string() : value.substr(at);
        base = base.substr(0, base.find('.'));
        // "C.UTF-8" arrives here as "C", and a value such as ".UTF-8" as an empty base; both mean
        // the POSIX locale.
        if (base.empty() || isPosixLocale(base))
            return "en_US_POSIX";
        if (modifier.find('=') == std::string::npos)
            modifier.clear();
        return base + modifier;
    }
}

namespace {
    // The languages whose usual script runs right to left, and the scripts that do (CLDR's likely scripts).
    constexpr std::array<std::string_view, 17> rightToLeftLanguages { "ar", "arc", "ckb", "dv", "fa", "he", "iw", "ks",
        "lrc", "mzn", "ps", "sd", "syr", "ug", "ur", "yi", "glk" };
    constexpr std::array<std::string_view, 7> rightToLeftScripts { "Arab", "Hebr", "Thaa", "Syrc", "Nkoo", "Adlm",
        "Rohg" };

    bool contains(const auto& list, std::string_view value)
    {
        return std::find(list.begin(), list.end(), value) != list.end();
    }
}

// A script in the identifier decides before the language does: "az_Arab_IR" is true through "Arab"
// although "az" is not listed, and "ur_Latn" is false although "ur" is. In "ar_EG" the second part
// has two letters, so the language decides.
bool Locale::writesRightToLeft(const std::string& identifier)
{
    // "az_Arab_IR@calendar=persian": the language, then a script of four letters if there is one.
    std::string_view rest(identifier);
    rest = rest.substr(0, rest.find('@'));
    std::string_view language = rest.substr(0, rest.find_first_of("_-"));
    // Equal sizes mean there is no separator, and so nothing after the language to look at.
    if (language.size() < rest.size()) {
        std::string_view after = rest.substr(language.size() + 1);
        std::string_view subtag = after.substr(0, after.find_first_of("_-"));
        if (subtag.size() == 4)
            return contains(rightToLeftScripts, subtag);
    }
    return contains(rightToLeftLanguages, language);
}

bool Locale::isRightToLeft()
{
    const std::vector<std::string> languages = preferredLanguages();
    // One of the two is enough: English texts with a region of "ar_EG" still count as right to
    // left.
    return (!languages.empty() && writesRightToLeft(languages.front())) || writesRightToLeft(currentLocaleIdentifier());
}

// With LANG "de_DE.UTF-8" and LANGUAGE "pt_BR::fr" the result is "pt_BR", "fr", "de_DE": empty
// entries are skipped and the locale itself comes last. The list is never empty.
std::vector<std::string> Locale::preferredLanguages()
{
    if (overriddenIdentifier)
        return { *overriddenIdentifier };
    const char* messages = nullptr;
    for (const char* name : { "LC_ALL", "LC_MESSAGES", "LANG" }) {
        if ((messages = variable(name)))
            break;
    }
    std::string locale = messages ? icuIdentifierFromPosix(messages) : "en_US_POSIX";
    // Returns before LANGUAGE is read, so that list has no effect in a C or POSIX locale.
    if (locale == "en_US_POSIX")
        return { locale };
    std::vector<std::string> languages;
    const char* list = std::getenv("LANGUAGE");
    std::string remaining = list ? list : "";
    while (!remaining.empty()) {
        auto colon = remaining.find(':');
        std::string entry = remaining.substr(0, colon);
        remaining = colon == std::string::npos ? std::string() : remaining.substr(colon + 1);
        if (!entry.empty())
            languages.push_back(icuIdentifierFromPosix(entry));
    }
    languages.push_back(locale);
    return languages;
}

std::string Locale::currentLocaleIdentifier()
{
    // A later change of the environment goes unnoticed until noteSettingsChanged clears the cached
    // value.
    if (!resolvedIdentifier) {
        const char* time = variable("LC_TIME");
        const char* language = variable("LANG");
        if (overriddenIdentifier)
            resolvedIdentifier = *overriddenIdentifier;
        else if (const char* all = variable("LC_ALL"))
            resolvedIdentifier = icuIdentifierFromPosix(all);
        else if (desktopIdentifier)
            resolvedIdentifier = *desktopIdentifier;
        else if (time || language)
            resolvedIdentifier = icuIdentifierFromPosix(time ? time : language);
        else
            resolvedIdentifier = "en_US_POSIX";
    }
    return *resolvedIdentifier;
}

void Locale::setDesktopLocale(const std::optional<std::string>& identifier)
{
    desktopIdentifier = identifier;
    noteSettingsChanged();
}

std::string Locale::localeIdentifierFromPosix(const std::string& name) { return icuIdentifierFromPosix(name); }

void Locale::overrideCurrentLocale(const std::optional<std::string>& identifier)
{
    overriddenIdentifier = identifier;
    noteSettingsChanged();
}

unsigned long Locale::settingsGeneration() { return generation; }

// Also called when the locale notification is delivered, before its observers run, so that they
// already resolve the new region.
void Locale::noteSettingsChanged()
{
    ++generation;
    resolvedIdentifier.reset();
}

} // namespace platform
