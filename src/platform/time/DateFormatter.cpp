/*
 * Turns dates into text with ICU patterns that are given outright or derived from a style or a
 * template. Most setters record their input and set the generation to 0; the next formatting call
 * finds it stale, derives the pattern again and fetches a compiled formatter. Two maps shared by
 * all formatters stand behind this: one from a style or template to its pattern, the other from a
 * pattern with its locale, zone and lenience to the compiled object. A new settings generation has
 * the same effect as a setter.
 */
#include "DateFormatter.h"

#include "TimeZone.h"
#include <platform/core/Locale.h>
#include <platform/time/icu/IcuBridge.h>

#include <unicode/dtptngen.h>
#include <unicode/fpositer.h>
#include <unicode/smpdtfmt.h>

#include <utility>

#include <unordered_map>

namespace platform {

namespace {
    // Compiling a pattern costs far more than formatting with it, and the program makes a fresh "d" formatter
    // every second, so compiled formatters are shared by (locale, zone, lenience, pattern). A null entry
    // remembers a pattern that ICU rejected.
    using CompiledFormat = std::shared_ptr<const icu::SimpleDateFormat>;
    std::unordered_map<std::string, CompiledFormat> compiledFormats;
    // Patterns typed by the user each add an entry; past this many, the entries nobody holds are dropped.
    constexpr std::size_t compiledFormatLimit = 64;

    CompiledFormat compile(
        const std::string& pattern, bool lenient, const std::string& localeIdentifier, const std::string& zoneName)
    {
        UErrorCode status = U_ZERO_ERROR;
        auto format = std::make_shared<icu::SimpleDateFormat>(
            icu::UnicodeString::fromUTF8(pattern), IcuBridge::locale(localeIdentifier), status);
        if (U_FAILURE(status))
            return nullptr;
        // The format takes ownership of the zone and deletes it, hence release(): a zone still
        // held by its smart pointer would be freed twice.
        format->adoptTimeZone(IcuBridge::timeZone(zoneName).release());
        format->setLenient(lenient);
        return format;
    }

    // A count of 1 means the map is the sole holder. Null entries count 0, so rejected patterns
    // are forgotten here too and get compiled again if asked for.
    void dropUnusedFormats()
    {
        std::erase_if(compiledFormats, [](const auto& entry) { return entry.second.use_count() <= 1; });
    }

    // ICU numbers its styles the other way round, from kFull = 0 to kShort = 3 with kNone = -1, so
    // the values are mapped by name and can't be cast.
    icu::DateFormat::EStyle icuStyle(DateFormatterStyle style)
    {
        switch (style) {
        case DateFormatterStyle::None:
            return icu::DateFormat::kNone;
        case DateFormatterStyle::Short:
            return icu::DateFormat::kShort;
        case DateFormatterStyle::Medium:
            return icu::DateFormat::kMedium;
        case DateFormatterStyle::Long:
            return icu::DateFormat::kLong;
        case DateFormatterStyle::Full:
            return icu::DateFormat::kFull;
        }
        return icu::DateFormat::kNone;
    }

    // The patterns that a style or a template names in a locale, worked out once per locale and settings:
    // each takes ICU far longer than the formatting (every row of the events list asks for one).
    std::unordered_map<std::string, std::optional<std::string>> localePatterns;
    constexpr std::size_t localePatternLimit = 64;

    // Runs `work` on a miss and keeps its result, even one of no value, so a failure isn't
    // repeated. The generation is part of the key: patterns worked out under earlier settings are
    // no longer found and stay until the map is emptied.
    template <typename Work> std::optional<std::string> localePattern(const std::string& what, const Work& work)
    {
        std::string key = std::to_string(Locale::settingsGeneration());
        key.append(1, '\0').append(Locale::currentLocaleIdentifier()).append(1, '\0').append(what);
        if (auto found = localePatterns.find(key); found != localePatterns.end())
            return found->second;
        if (localePatterns.size() >= localePatternLimit)
            localePatterns.clear();
        return localePatterns.emplace(std::move(key), work()).first->second;
    }

    // The current locale's pattern for a date style and a time style.
    std::optional<std::string> createdStylePattern(DateFormatterStyle dateStyle, DateFormatterStyle timeStyle)
    {
        if (dateStyle == DateFormatterStyle::None && timeStyle == DateFormatterStyle::None)
            return std::nullopt;
        std::unique_ptr<icu::DateFormat> format(icu::DateFormat::createDateTimeInstance(
            icuStyle(dateStyle), icuStyle(timeStyle), IcuBridge::locale(Locale::currentLocaleIdentifier())));
        // The cast also yields null when ICU returned nothing, so one test covers both cases.
        auto* simple = dynamic_cast<icu::SimpleDateFormat*>(format.get());
        if (!simple)
            return std::nullopt;
        icu::UnicodeString pattern;
        simple->toPattern(pattern);
        return IcuBridge::utf8(pattern);
    }

    // The zone falls back to the current one before the key is built, so a formatter without a
    // zone shares its entry with one that names the same zone. A strict "d" in Berlin is keyed by
    // the locale, a NUL, "Europe/Berlin", a NUL and "Sd".
    CompiledFormat compiledFormat(const std::string& pattern, bool lenient, const std::optional<std::string>& zone)
    {
        std::string localeIdentifier = Locale::currentLocaleIdentifier();
        std::string zoneName = zone.value_or(TimeZone::currentTimeZoneName());
        std::string key;
        key.reserve(localeIdentifier.size() + zoneName.size() + pattern.size() + 4);
        key.append(localeIdentifier).append(1, '\0').append(zoneName).append(1, '\0');
        key.append(1, lenient ? 'L' : 'S').append(pattern);
        if (auto found = compiledFormats.find(key); found != compiledFormats.end())
            return found->second;
        // The limit is soft: entries still held by formatters survive the sweep, and the new one
        // is added regardless.
        if (compiledFormats.size() >= compiledFormatLimit)
            dropUnusedFormats();
        auto format = compile(pattern, lenient, localeIdentifier, zoneName);
        compiledFormats.emplace(std::move(key), format);
        return format;
    }

    // Style pairs are keyed by 'S' and two digits: a short date without a time is "S10". The 'T'
    // that bestPattern puts before a template keeps the two kinds apart in their common map.
    std::optional<std::string> stylePattern(DateFormatterStyle dateStyle, DateFormatterStyle timeStyle)
    {
        const std::string what = { 'S', static_cast<char>('0' + static_cast<int>(dateStyle)),
            static_cast<char>('0' + static_cast<int>(timeStyle)) };
        return localePattern(what, [&] { return createdStylePattern(dateStyle, timeStyle); });
    }

    std::optional<std::string> createdBestPattern(const std::string& dateTemplate)
    {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::DateTimePatternGenerator> generator(icu::DateTimePatternGenerator::createInstance(
            IcuBridge::locale(Locale::currentLocaleIdentifier()), status));
        if (U_FAILURE(status))
            return std::nullopt;
        icu::UnicodeString pattern = generator->getBestPattern(icu::UnicodeString::fromUTF8(dateTemplate), status);
        if (U_FAILURE(status))
            return std::nullopt;
        return IcuBridge::utf8(pattern);
    }

    // Standalone months and the several ways of writing a year or era fold into two fields. Other
    // fields, such as a day or an hour, give no value, and stringFromDate skips them.
    std::optional<DateField> fieldOf(int32_t icuField)
    {
        switch (icuField) {
        case UDAT_MONTH_FIELD:
        case UDAT_STANDALONE_MONTH_FIELD:
            return DateField::Month;
        case UDAT_ERA_FIELD:
        case UDAT_YEAR_FIELD:
        case UDAT_EXTENDED_YEAR_FIELD:
        case UDAT_YEAR_NAME_FIELD:
        case UDAT_RELATED_YEAR_FIELD:
        case UDAT_YEAR_WOY_FIELD:
            return DateField::Year;
        default:
            return std::nullopt;
        }
    }

    std::optional<std::string> bestPattern(const std::string& dateTemplate)
    {
        return localePattern("T" + dateTemplate, [&] { return createdBestPattern(dateTemplate); });
    }
}

// Styles take precedence as the source of the pattern, then the template, else the pattern stands
// as it was set. A setter that picks a source has to clear those ranked above it, or the next
// refresh would overwrite its choice.
struct DateFormatter::Impl {
    void refresh()
    {
        if (styles)
            pattern = stylePattern(styles->first, styles->second);
        else if (dateTemplate)
            pattern = bestPattern(*dateTemplate);
        format = pattern ? compiledFormat(*pattern, lenient, zone) : nullptr;
        // Recorded even when no format came out, so a rejected pattern isn't tried again at each
        // call, just after a setter or a change of settings.
        generation = Locale::settingsGeneration();
    }

    // The compiled pattern for the settings of now.
    const icu::SimpleDateFormat* current()
    {
        if (generation != Locale::settingsGeneration())
            refresh();
        return format.get();
    }

    std::optional<std::string> pattern;
    std::optional<std::string> dateTemplate;
    std::optional<std::string> zone;
    // The date and time styles the pattern comes from, when it was set by style.
    std::optional<std::pair<DateFormatterStyle, DateFormatterStyle>> styles;
    bool lenient = false;
    // The compiled form of the pattern for the settings of `generation`; 0 means not looked up yet.
    CompiledFormat format;
    unsigned long generation = 0;
};

DateFormatter::DateFormatter()
    : impl_(std::make_unique<Impl>())
{
}

DateFormatter::~DateFormatter() = default;

void DateFormatter::setDateFormat(const std::optional<std::string>& pattern)
{
    impl_->pattern = pattern;
    impl_->dateTemplate.reset();
    impl_->styles.reset();
    impl_->generation = 0;
}

void DateFormatter::setLocalizedDateFormatFromTemplate(const std::string& dateTemplate)
{
    impl_->dateTemplate = dateTemplate;
    impl_->styles.reset();
    impl_->generation = 0;
}

void DateFormatter::setTimeZone(const std::optional<std::string>& zoneName)
{
    impl_->zone = zoneName;
    impl_->generation = 0;
}

// Keeps the time style set earlier, or None. It refreshes at once, so dateFormat() shows the new
// pattern straight away: Short here after a Short time style looks up "S11".
void DateFormatter::setDateStyle(DateFormatterStyle style)
{
    auto timeStyle = impl_->styles ? impl_->styles->second : DateFormatterStyle::None;
    impl_->styles = std::make_pair(style, timeStyle);
    impl_->dateTemplate.reset();
    impl_->refresh();
}

void DateFormatter::setTimeStyle(DateFormatterStyle style)
{
    auto dateStyle = impl_->styles ? impl_->styles->first : DateFormatterStyle::None;
    impl_->styles = std::make_pair(dateStyle, style);
    impl_->dateTemplate.reset();
    impl_->refresh();
}

const std::optional<std::string>& DateFormatter::dateFormat() const { return impl_->pattern; }

void DateFormatter::setLenient(bool lenient)
{
    impl_->lenient = lenient;
    impl_->generation = 0;
}

bool DateFormatter::isLenient() const { return impl_->lenient; }

// Const to the caller, yet current() may refresh the state behind impl_, so even formatting can
// change the pattern and the shared maps.
std::string DateFormatter::stringFromDate(Date date) const
{
    const icu::SimpleDateFormat* format = impl_->current();
    if (!format)
        return {};
    icu::UnicodeString text;
    format->format(IcuBridge::udate(date), text);
    return IcuBridge::utf8(text);
}

// The fields are cleared first, so a formatter without a format reports none rather than those of
// an earlier call. If ICU fails, the loop doesn't run and they stay empty.
std::string DateFormatter::stringFromDate(Date date, std::vector<DateFieldRange>& fields) const
{
    fields.clear();
    const icu::SimpleDateFormat* format = impl_->current();
    if (!format)
        return {};
    icu::UnicodeString text;
    icu::FieldPositionIterator positions;
    UErrorCode status = U_ZERO_ERROR;
    format->format(IcuBridge::udate(date), text, &positions, status);
    icu::FieldPosition position;
    while (U_SUCCESS(status) && positions.next(position)) {
        if (auto field = fieldOf(position.getField())) {
            auto start = static_cast<std::size_t>(position.getBeginIndex());
            auto end = static_cast<std::size_t>(position.getEndIndex());
            // ICU gives begin and end offsets, Range takes a start and a length. In "3 May 2024"
            // the month runs from 2 to 5 and becomes {2, 3}, the year from 6 to 10 and becomes {6,
            // 4}.
            fields.push_back({ *field, Range { start, end - start } });
        }
    }
    return IcuBridge::utf8(text);
}

} // namespace platform
