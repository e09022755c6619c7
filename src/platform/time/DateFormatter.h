#pragma once

#include <platform/core/Date.h>
#include <platform/core/Geometry.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The locale's own ways of writing a date or a time, shortest first (the toolkit's style values).
enum class DateFormatterStyle { None = 0, Short = 1, Medium = 2, Long = 3, Full = 4 };

// What a stretch of a formatted date writes, for styling it: the month's name or number, or the year
// (with its era, cycle or the Gregorian year beside a lunar one).
enum class DateField { Month, Year };

struct DateFieldRange {
    DateField field;
    // In UTF-16 code units of the formatted text, as AttributedString counts.
    Range range;
};

// Formats dates with Unicode TR35 patterns exactly as ICU does, in the current locale and time zone
// (followed when they change). A formatter with no pattern formats to the empty text.
class DateFormatter {
public:
    DateFormatter();
    ~DateFormatter();
    DateFormatter(const DateFormatter&) = delete;
    DateFormatter& operator=(const DateFormatter&) = delete;

    void setDateFormat(const std::optional<std::string>& pattern);
    const std::optional<std::string>& dateFormat() const;
    // The current locale's pattern for the fields a TR35 skeleton names ("yMMMMEEEEd", "jmm"), chosen anew
    // when the locale changes; it replaces the pattern.
    void setLocalizedDateFormatFromTemplate(const std::string& dateTemplate);
    // The zone of an IANA name in place of the current zone; nullopt: the current zone again.
    void setTimeZone(const std::optional<std::string>& zoneName);
    // The pattern becomes the locale's for the style of the date and of the time ("dd.MM.yy" for a short date
    // in German), worked out again when the locale changes; both None leaves no pattern.
    void setDateStyle(DateFormatterStyle style);
    void setTimeStyle(DateFormatterStyle style);
    void setLenient(bool lenient);
    bool isLenient() const;
    std::string stringFromDate(Date date) const;
    // The same text, and where in it the month and the year stand.
    std::string stringFromDate(Date date, std::vector<DateFieldRange>& fields) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace platform
