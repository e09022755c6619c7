#pragma once

#include <compare>

namespace platform {

// An absolute instant: seconds since 2001-01-01 00:00:00 UTC (the reference date).
class Date {
public:
    constexpr Date() = default;
    constexpr explicit Date(double secondsSinceReferenceDate)
        : seconds_(secondsSinceReferenceDate)
    {
    }

    // The current instant from the installed clock (see Clock).
    static Date now();
    static Date dateWithTimeIntervalSince1970(double secondsSince1970);

    constexpr double timeIntervalSinceReferenceDate() const { return seconds_; }
    double timeIntervalSince1970() const;
    constexpr Date dateByAddingTimeInterval(double seconds) const { return Date(seconds_ + seconds); }

    auto operator<=>(const Date&) const = default;

    static constexpr double referenceDateSince1970 = 978307200.0;

private:
    double seconds_ = 0;
};

} // namespace platform
