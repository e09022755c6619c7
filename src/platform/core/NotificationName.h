#pragma once

#include <string_view>

namespace platform {

// A notice's name, as posted and observed ("NSCurrentLocaleDidChangeNotification"). Each notice is declared
// once, as a constant beside what posts it; posters and observers name the constant, so that a misspelt
// notice does not build.
class NotificationName {
public:
    consteval explicit NotificationName(const char* name)
        : name_(name)
    {
    }

    std::string_view name() const { return name_; }
    friend bool operator==(NotificationName a, NotificationName b) { return a.name_ == b.name_; }

private:
    std::string_view name_;
};

} // namespace platform
