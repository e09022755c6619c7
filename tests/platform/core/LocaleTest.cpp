/*
 * Checks how the current locale identifier is derived from LC_ALL, LC_TIME and LANG, and when that
 * result is kept or worked out again. The identifier is remembered between calls, so a test that
 * changes the environment has to lift the override or note a settings change before it reads. The
 * fixture saves and restores the three variables, which belong to the whole process.
 */
#include <platform/core/Locale.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

using platform::Locale;

// Sets LC_ALL, LC_TIME and LANG for one test and puts back what the process had.
class LocaleEnvironmentTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A variable that is not set leaves its slot empty, and TearDown then unsets it again
        // instead of setting it to an empty text.
        for (const char* name : variables)
            if (const char* value = std::getenv(name))
                saved[index(name)] = value;
    }
    void TearDown() override
    {
        for (const char* name : variables)
            set(name, saved[index(name)]);
        // Last, so that the next identifier is worked out from the restored variables and no
        // override or remembered locale of this test outlives it.
        Locale::overrideCurrentLocale(std::nullopt);
    }
    static void set(const char* name, const std::optional<std::string>& value)
    {
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    // Gives the slot in saved; any name other than the first two lands in the slot of LANG.
    static std::size_t index(const std::string& name) { return name == "LC_ALL" ? 0 : name == "LC_TIME" ? 1 : 2; }

    static constexpr const char* variables[] = { "LC_ALL", "LC_TIME", "LANG" };
    std::optional<std::string> saved[3];
};

struct ResolutionCase {
    std::optional<std::string> lcAll, lcTime, lang;
    std::string expected;
};

TEST_F(LocaleEnvironmentTest, ResolvesTheFirstSetVariableToAnIcuIdentifier)
{
    const ResolutionCase cases[] = {
        { "de_DE.UTF-8", "fr_FR.UTF-8", "es_ES.UTF-8", "de_DE" },
        { std::nullopt, "fr_FR.UTF-8", "es_ES.UTF-8", "fr_FR" },
        { std::nullopt, std::nullopt, "es_ES.UTF-8", "es_ES" },
        // An empty variable counts as unset.
        { "", "", "sv_SE.ISO-8859-1", "sv_SE" },
        { "C", "de_DE.UTF-8", std::nullopt, "en_US_POSIX" },
        { "POSIX", std::nullopt, std::nullopt, "en_US_POSIX" },
        { std::nullopt, std::nullopt, "C.UTF-8", "en_US_POSIX" },
        { std::nullopt, std::nullopt, std::nullopt, "en_US_POSIX" },
        { "de_DE.UTF-8@euro", std::nullopt, std::nullopt, "de_DE" },
        { "de_DE@euro", std::nullopt, std::nullopt, "de_DE" },
        { "th_TH@calendar=buddhist", std::nullopt, std::nullopt, "th_TH@calendar=buddhist" },
        { "ar_EG", std::nullopt, std::nullopt, "ar_EG" },
    };
    for (const auto& c : cases) {
        set("LC_ALL", c.lcAll);
        set("LC_TIME", c.lcTime);
        set("LANG", c.lang);
        // Makes the next read look at the variables just set. Without it each case after the first
        // would still see the locale of the one before.
        Locale::overrideCurrentLocale(std::nullopt);
        EXPECT_EQ(Locale::currentLocaleIdentifier(), c.expected)
            << "LC_ALL=" << c.lcAll.value_or("(unset)") << " LC_TIME=" << c.lcTime.value_or("(unset)")
            << " LANG=" << c.lang.value_or("(unset)");
    }
}

TEST_F(LocaleEnvironmentTest, AnOverrideWinsUntilItIsLifted)
{
    set("LC_ALL", "de_DE.UTF-8");
    Locale::overrideCurrentLocale("th_TH@calendar=buddhist");
    EXPECT_EQ(Locale::currentLocaleIdentifier(), "th_TH@calendar=buddhist");
    Locale::overrideCurrentLocale(std::nullopt);
    // The override only hid the environment: LC_ALL was set before it and counts again once it is
    // gone.
    EXPECT_EQ(Locale::currentLocaleIdentifier(), "de_DE");
}

TEST_F(LocaleEnvironmentTest, TheEnvironmentIsReadAgainOnlyAtASettingsChange)
{
    set("LC_ALL", "de_DE.UTF-8");
    Locale::overrideCurrentLocale(std::nullopt);
    EXPECT_EQ(Locale::currentLocaleIdentifier(), "de_DE");
    set("LC_ALL", "fr_FR.UTF-8");
    // Still German although LC_ALL now says French, because setting a variable alone does not
    // discard the remembered identifier.
    EXPECT_EQ(Locale::currentLocaleIdentifier(), "de_DE");
    // The generation has to grow with the note, so that code which keeps a value derived from the
    // locale can tell that it is stale.
    auto before = Locale::settingsGeneration();
    Locale::noteSettingsChanged();
    EXPECT_GT(Locale::settingsGeneration(), before);
    EXPECT_EQ(Locale::currentLocaleIdentifier(), "fr_FR");
}

} // namespace
