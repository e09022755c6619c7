#pragma once

#include <string>
#include <string_view>

namespace platform {

// An action's name, as the interface files and menus name it ("openFmtWindow", "checkboxPressed:"). The
// program declares each of its actions once, as a constant; senders and handlers use the constant by name,
// so that a misspelt action does not build.
class Selector {
public:
    consteval explicit Selector(const char* name)
        : name_(name)
    {
    }
    // An action an interface file names; the name is kept for the process's lifetime.
    static Selector named(std::string_view name);

    std::string_view name() const { return name_; }
    friend bool operator==(Selector a, Selector b) { return a.name_ == b.name_; }

private:
    struct Kept { };
    Selector(Kept, std::string_view name)
        : name_(name)
    {
    }

    std::string_view name_;
};

} // namespace platform
