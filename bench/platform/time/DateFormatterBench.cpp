// The clock's work once a second: the title in its pattern, and the day number from a fresh "d" formatter.
#include <platform/core/Date.h>
#include <platform/core/Locale.h>
#include <platform/time/Calendar.h>
#include <platform/time/DateFormatter.h>
#include <platform/time/TimeZone.h>

#include <benchmark/benchmark.h>

namespace {

using platform::Date;
using platform::DateFormatter;

// Every benchmark here calls this before it makes a formatter or calendar, so that the locale and
// time zone of the machine don't change the text produced or the work measured.
void useFixedSettings()
{
    platform::Locale::overrideCurrentLocale("en_US");
    platform::TimeZone::overrideCurrentTimeZone("America/New_York");
}

std::string dayNumberText(Date date)
{
    // The formatter lives for one call only, so its construction, the setting of the pattern and
    // the formatting all count, just as in AppDelegate::getDay.
    DateFormatter formatter;
    formatter.setDateFormat("d");
    return formatter.stringFromDate(date);
}

void FreshDayFormatter(benchmark::State& state)
{
    useFixedSettings();
    // Read once ahead of the loop, so the time measured holds no clock reads.
    Date date = Date::now();
    for (auto _ : state)
        benchmark::DoNotOptimize(dayNumberText(date));
}
BENCHMARK(FreshDayFormatter);

void TitleFormat(benchmark::State& state)
{
    useFixedSettings();
    DateFormatter title;
    title.setDateFormat("EEE h:mm aa");
    Date date = Date::now();
    for (auto _ : state)
        benchmark::DoNotOptimize(title.stringFromDate(date));
}
BENCHMARK(TitleFormat);

void ClockTick(benchmark::State& state)
{
    useFixedSettings();
    DateFormatter title;
    title.setDateFormat("EEE h:mm aa");
    for (auto _ : state) {
        // A real tick reads the clock too, so here the read stays inside the loop, and both texts
        // come from the same moment.
        Date now = Date::now();
        benchmark::DoNotOptimize(title.stringFromDate(now));
        benchmark::DoNotOptimize(dayNumberText(now));
    }
}
BENCHMARK(ClockTick);

// For comparison: a pattern not seen before is compiled, which is what every fresh formatter would cost
// without the shared compiled formats.
void FreshFormatterWithANewPattern(benchmark::State& state)
{
    useFixedSettings();
    Date date = Date::now();
    long index = 0;
    for (auto _ : state) {
        // Quoted text in a date pattern is literal, so the counter makes each pattern of a run new
        // without adding a field: the first is '1' d, the second '2' d.
        std::string pattern = "'";
        pattern.append(std::to_string(++index)).append("' d");
        DateFormatter formatter;
        formatter.setDateFormat(pattern);
        benchmark::DoNotOptimize(formatter.stringFromDate(date));
    }
}
BENCHMARK(FreshFormatterWithANewPattern);

void CalendarComponents(benchmark::State& state)
{
    useFixedSettings();
    auto calendar = platform::Calendar::autoupdatingCurrentCalendar();
    Date date = Date::now();
    using platform::CalendarUnit;
    // The calendar is fetched before the loop; what is timed is splitting one date into four
    // fields.
    for (auto _ : state)
        benchmark::DoNotOptimize(calendar->components(
            CalendarUnit::Year | CalendarUnit::Month | CalendarUnit::Day | CalendarUnit::Weekday, date));
}
BENCHMARK(CalendarComponents);

} // namespace

BENCHMARK_MAIN();
