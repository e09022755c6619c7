// The interface's language: which translation is loaded for the user's languages, and that it reaches
// localizedString. The expected words are the .ts files' own.
#include <platform/core/Locale.h>
#include <platform/core/LocalizedString.h>
#include <platform/core/qt/Translations.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

using platform::Locale;
using platform::Translations;

namespace {

class TranslationsTest : public testing::Test {
protected:
    void TearDown() override
    {
        for (const auto& [name, value] : saved) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
        Locale::overrideCurrentLocale(std::string("en_US"));
        Translations::install();
        Locale::overrideCurrentLocale(std::nullopt);
    }
    // The message variables as given; the rest unset. No locale overrides them.
    void setEnvironment(const std::map<std::string, std::string>& variables)
    {
        for (const char* name : { "LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG" }) {
            if (!saved.count(name)) {
                const char* value = std::getenv(name);
                saved[name] = value ? std::optional<std::string>(value) : std::nullopt;
            }
            auto found = variables.find(name);
            if (found != variables.end())
                setenv(name, found->second.c_str(), 1);
            else
                unsetenv(name);
        }
        Locale::overrideCurrentLocale(std::nullopt);
    }
    static std::string today()
    {
        Translations::install();
        return platform::localizedString("Today");
    }
    std::map<std::string, std::optional<std::string>> saved;
};

} // namespace

TEST_F(TranslationsTest, TheLocalesLanguageIsLoadedWhereThereIsATranslation)
{
    struct Case {
        const char* locale;
        const char* today;
    } cases[] = {
        { "de_DE", "Heute" },
        { "de_AT", "Heute" },
        { "fr_CA", "Aujourd\u2019hui" },
        { "es_MX", "Hoy" },
        { "it_IT", "Oggi" },
        { "pt_BR", "Hoje" },
        { "nl_BE", "Vandaag" },
        { "pl_PL", "Dzisiaj" },
        { "ru_RU", "\u0421\u0435\u0433\u043e\u0434\u043d\u044f" },
        { "ja_JP@calendar=japanese", "\u4eca\u65e5" },
        { "zh_CN", "\u4eca\u5929" },
        { "ar_EG", "\u202b\u0627\u0644\u064a\u0648\u0645\u202c" },
        // English is the source; the rest have no translation of their own and stay English.
        { "en_US", "Today" },
        { "en_GB", "Today" },
        { "pt_PT", "Today" },
        { "zh_TW", "Today" },
        { "fi_FI", "Today" },
    };
    for (const auto& c : cases) {
        Locale::overrideCurrentLocale(std::string(c.locale));
        EXPECT_EQ(today(), c.today) << c.locale;
    }
}

TEST_F(TranslationsTest, TheEnvironmentsLanguagesComeInTheOrderOfTheCLibrary)
{
    struct Case {
        std::map<std::string, std::string> variables;
        std::vector<std::string> languages;
        const char* today;
    } cases[] = {
        { { { "LANG", "de_DE.UTF-8" } }, { "de_DE" }, "Heute" },
        { { { "LC_MESSAGES", "ja_JP.UTF-8" }, { "LANG", "de_DE.UTF-8" } }, { "ja_JP" }, "\u4eca\u65e5" },
        { { { "LC_ALL", "pt_BR.UTF-8" }, { "LC_MESSAGES", "ja_JP.UTF-8" } }, { "pt_BR" }, "Hoje" },
        // LANGUAGE comes first; a language without a translation gives way to the next.
        { { { "LANGUAGE", "fi:de" }, { "LANG", "fi_FI.UTF-8" } }, { "fi", "de", "fi_FI" }, "Heute" },
        // English, wherever it stands, is the answer.
        { { { "LANGUAGE", "en_GB:de" }, { "LANG", "de_DE.UTF-8" } }, { "en_GB", "de", "de_DE" }, "Today" },
        // C and POSIX mean English, and LANGUAGE does not count then.
        { { { "LANGUAGE", "de" }, { "LANG", "C.UTF-8" } }, { "en_US_POSIX" }, "Today" },
        { {}, { "en_US_POSIX" }, "Today" },
    };
    for (const auto& c : cases) {
        setEnvironment(c.variables);
        EXPECT_EQ(Locale::preferredLanguages(), c.languages);
        EXPECT_EQ(today(), c.today);
    }
}
