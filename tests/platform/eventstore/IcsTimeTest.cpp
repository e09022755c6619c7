// Instants and wall-clock readings in a zone, as the event source converts them, against libical itself.
#include <platform/eventstore/ics/IcsTime.h>

#include <gtest/gtest.h>

#include <initializer_list>

using platform::IcsTime;

namespace {

int libicalOffset(std::int64_t instant, icaltimezone* zone)
{
    icaltimetype utc = IcsTime::wallTime(instant, false);
    utc.zone = icaltimezone_get_utc_timezone();
    int isDaylight = 0;
    return icaltimezone_get_utc_offset_of_utc_time(zone, &utc, &isDaylight);
}

} // namespace

// Far years are answered from what libical worked out once (it would start over for each question past
// 2582), with libical's own answers.
TEST(IcsTime, FarYearsGetLibicalsOffsets)
{
    for (const char* name : { "America/New_York", "Europe/Berlin", "Australia/Sydney", "Asia/Tokyo" }) {
        icaltimezone* zone = icaltimezone_get_builtin_timezone(name);
        ASSERT_TRUE(zone) << name;
        for (int year : { 2099, 2100, 2101, 2400, 2582, 2583, 3000, 9999 }) {
            for (int month : { 1, 7, 12 }) {
                const std::int64_t instant
                    = IcsTime::daysFromCivil(year, month, month == 12 ? 31 : 1) * IcsTime::secondsPerDay + 43200;
                EXPECT_EQ(IcsTime::wallSecondsOfInstant(instant, zone) - instant, libicalOffset(instant, zone))
                    << name << " " << year << "-" << month;
            }
        }
    }
    // Daylight saving goes on in the years libical works out.
    icaltimezone* newYork = icaltimezone_get_builtin_timezone("America/New_York");
    EXPECT_EQ(IcsTime::wallSecondsOfInstant(IcsTime::daysFromCivil(2400, 7, 1) * IcsTime::secondsPerDay, newYork)
            - IcsTime::daysFromCivil(2400, 7, 1) * IcsTime::secondsPerDay,
        -4 * 3600);
}
