// Which profile's calendars are read, and which calendars of it, from the files Thunderbird keeps.
#include <platform/eventstore/thunderbird/ThunderbirdProfile.h>
#include <platform/eventstore/thunderbird/ThunderbirdRegistry.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using platform::ThunderbirdProfile;
using platform::ThunderbirdRegistry;
using testing::ElementsAre;

namespace {

// Holds an ini text and the profile path expected from it. An empty profile means that no profile
// is chosen, and what is printed when a case fails.
struct ProfilesCase {
    const char* what;
    const char* ini;
    std::optional<std::string> profile;
};

TEST(ThunderbirdProfileTest, TheDefaultProfileOfProfilesIni)
{
    // The order of the cases is the order of precedence. In the first, Profile0 carries Default=1
    // and still loses to the Default of the Install section. The second mixes line endings, so a
    // carriage return left on a value would give a wrong path.
    const ProfilesCase cases[] = {
        { "an installation's default comes first",
            "[Profile0]\nName=a\nIsRelative=1\nPath=a.default\nDefault=1\n\n"
            "[Install1234]\nDefault=b.default-esr\nLocked=1\n",
            "/r/b.default-esr" },
        { "else the profile marked default", "[Profile0]\nPath=a\n[Profile1]\r\nPath=b\r\nDefault=1\r\n", "/r/b" },
        { "else the first", "; a comment\n[General]\nVersion=2\n[Profile0]\nPath=first\n[Profile1]\nPath=second\n",
            "/r/first" },
        { "an absolute path", "[Profile0]\nIsRelative=0\nPath=/elsewhere/p\nDefault=1\n", "/elsewhere/p" },
        { "no profile", "[General]\nStartWithLastProfile=1\n", std::nullopt },
        { "not an ini file at all", "\x01\x02garbage", std::nullopt },
    };
    // Relative paths are joined to the root "/r", so Path=first gives /r/first, while /elsewhere/p
    // comes back without the root.
    for (const ProfilesCase& c : cases)
        EXPECT_EQ(ThunderbirdProfile::defaultOf("/r", c.ini), c.profile) << c.what;
}

TEST(ThunderbirdProfileTest, ThePackagesFlatpaksAndSnapsRootsInThatOrder)
{
    EXPECT_THAT(ThunderbirdProfile::roots("/home/u"),
        ElementsAre("/home/u/.thunderbird", "/home/u/.var/app/org.mozilla.Thunderbird/.thunderbird",
            "/home/u/snap/thunderbird/common/.thunderbird"));
}

TEST(ThunderbirdProfileTest, TheRegistryOfPrefsJs)
{
    const char* prefs = R"(// Mozilla User Preferences
user_pref("calendar.list.sortOrder", "b a");
user_pref("calendar.registry.a.name", "Caf\u00e9 \"Team\" \\ \ud83d\ude00");
user_pref("calendar.registry.a.color", "#a8c2e1");
user_pref("calendar.registry.a.type", "storage");
user_pref("calendar.registry.b.name", "Remote");
user_pref("calendar.registry.b.type", "caldav");
user_pref("calendar.registry.b.cache.enabled", true);
user_pref("calendar.registry.b.disabled", true);
user_pref("calendar.registry.c.name", "Uncached");
user_pref("calendar.registry.c.type", "ics");
user_pref("calendar.registry.d.name", "Unterminated);
user_pref("mail.server.server1.name", "Mail");
)";
    std::vector<std::string> seen;
    // Empty parts still leave their spaces, so "c Uncached" ends in two: it has neither a color
    // nor a database. The storage calendar gives local.sqlite and the one with its cache enabled
    // cache.sqlite.
    for (const ThunderbirdRegistry::Calendar& calendar : ThunderbirdRegistry::calendars(prefs))
        seen.push_back(calendar.id + " " + calendar.name + " " + calendar.color + " " + calendar.databaseName()
            + (calendar.disabled ? " disabled" : ""));
    // The sort order "b a" puts b before a, and c, which it does not list, follows them.
    EXPECT_THAT(seen,
        ElementsAre("b Remote  cache.sqlite disabled", "a Café \"Team\" \\ 😀 #a8c2e1 local.sqlite", "c Uncached  "))
        << "Thunderbird's order first; a name that does not end on its line is passed over";
}

} // namespace
