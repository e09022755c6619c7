// The world clocks against Python's zoneinfo (WorldClocks.inc, made at build time) and ICU's place names.
#include <calendar/WorldClock.h>
#include <calendar/WorldClocksItem.h>
#include <settings/PreferenceKeys.h>
#include <settings/WorldClockList.h>

#include <platform/core/Locale.h>
#include <platform/time/TimeZone.h>
#include <platform/time/TimeZoneNames.h>

#include <support/StderrWatch.h>
#include <support/StoreFixture.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;
using testing_support::StoreFixture;

namespace {

struct ExpectedClock {
    const char* zone;
    const char* local;
    long long utcSeconds;
    const char* time;
    int dayOffset;
    const char* weekday;
    const char* difference;
};

#include <WorldClocks.inc>

class WorldClockTest : public StoreFixture { };

} // namespace

// Both hemispheres' summer times, half-hour and 45-minute offsets, a leap day and the date line.
TEST_F(WorldClockTest, ReadingsAgreeWithZoneinfo)
{
    for (const ExpectedClock& expected : expectedClocks) {
        TimeZone::overrideCurrentTimeZone(std::string(expected.local));
        WorldClock clock(expected.zone);
        const Date instant = Date::dateWithTimeIntervalSince1970(static_cast<double>(expected.utcSeconds));
        WorldClock::Reading reading = clock.readingAt(instant);
        const std::string where = std::string(expected.zone) + " from " + expected.local;
        EXPECT_EQ(reading.zone, expected.zone);
        EXPECT_EQ(reading.time, expected.time) << where;
        EXPECT_EQ(reading.dayOffset, expected.dayOffset) << where;
        EXPECT_EQ(reading.difference, expected.difference) << where;
        const char* dayText = expected.dayOffset == 1 ? "Tomorrow"
            : expected.dayOffset == -1                ? "Yesterday"
            : expected.dayOffset == 0                 ? ""
                                                      : expected.weekday;
        EXPECT_EQ(reading.dayText, dayText) << where;
    }
}

// The place names are ICU's exemplar cities in the interface's language.
TEST_F(WorldClockTest, CitiesAreIcusExemplarLocationsInTheInterfacesLanguage)
{
    const struct {
        const char* locale;
        const char* zone;
        const char* city;
    } cases[] = {
        { "en_US", "Asia/Tokyo", "Tokyo" },
        { "en_US", "Asia/Saigon", "Ho Chi Minh City" },
        { "en_US", "America/Argentina/Buenos_Aires", "Buenos Aires" },
        { "de_DE", "Europe/Vienna", "Wien" },
        { "ja_JP", "Asia/Tokyo", "\u6771\u4eac" },
        { "fr_FR", "America/Sao_Paulo", "S\u00e3o Paulo" },
    };
    for (const auto& c : cases) {
        Locale::overrideCurrentLocale(std::string(c.locale));
        EXPECT_EQ(WorldClock(c.zone).readingAt(Date::now()).city, c.city) << c.locale << " " << c.zone;
    }
}

// The preference's zones in their order, each once; an unknown one is left out with one line.
TEST_F(WorldClockTest, TheStoredZonesAreKnownOnesInTheirOrder)
{
    store()->setObject(std::vector<std::string> { "Asia/Tokyo", "Nowhere/Atlantis", "Europe/Paris", "Asia/Tokyo" },
        settings::worldClocks);
    testing_support::StderrWatch errors;
    EXPECT_EQ(WorldClock::storedZones(*store()), (std::vector<std::string> { "Asia/Tokyo", "Europe/Paris" }));
    EXPECT_EQ(errors.text(), "velmora: unknown time zone in worldClocks of settings.json: Nowhere/Atlantis\n");
    store()->setObject(std::string("Asia/Tokyo"), settings::worldClocks);
    EXPECT_TRUE(WorldClock::storedZones(*store()).empty()) << "a text where a list belongs";
}

// The places to add: every zone of a place, found by part of its name in the interface's language or in
// English, or of its zone, whatever the case and accents.
TEST_F(WorldClockTest, ThePlacesToAddAreFoundByPartOfTheirNames)
{
    Locale::overrideCurrentLocale(std::string("de_DE"));
    std::vector<SearchChoice> choices = WorldClockList::choices();
    EXPECT_GT(choices.size(), 300u);
    auto found = [&](const std::string& text) {
        std::vector<std::string> zones;
        for (std::size_t index : SearchPanel::matching(choices, text))
            zones.push_back(choices[index].value);
        return zones;
    };
    EXPECT_EQ(found("tok"), std::vector<std::string> { "Asia/Tokyo" });
    EXPECT_EQ(found("Wien"), std::vector<std::string> { "Europe/Vienna" }) << "the German name";
    EXPECT_EQ(found("vienna"), std::vector<std::string> { "Europe/Vienna" }) << "the English name";
    EXPECT_EQ(found("sao paulo"), std::vector<std::string> { "America/Sao_Paulo" }) << "without the accent";
    EXPECT_EQ(found("Kathmandu").size(), 1u);
    EXPECT_EQ(found("").size(), choices.size());
    EXPECT_TRUE(found("no such place").empty());
}
