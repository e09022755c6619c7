#pragma once

#include <libical/ical.h>

#include <map>
#include <shared_mutex>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// The time zones that one calendar file can name: its own VTIMEZONE definitions first, then the IANA
// zones of the system's time-zone data under the same name.
class IcsTimeZones {
public:
    IcsTimeZones() = default;
    ~IcsTimeZones();
    IcsTimeZones(const IcsTimeZones&) = delete;
    IcsTimeZones& operator=(const IcsTimeZones&) = delete;

    enum class Definition { Added, Incomplete, Unusable };
    // Takes over a VTIMEZONE component that belongs to no parent. A definition that is not added leaves its
    // name to the system's zone of that name, if any.
    Definition addDefinition(icalcomponent* vtimezone);
    // nullptr when neither the file nor the system knows the name.
    icaltimezone* zoneNamed(const std::string& tzid) const;
    bool hasOwnDefinitions() const { return !own_.empty(); }

    // The system's zone of that IANA name, or nullptr. Safe from any thread.
    static icaltimezone* builtinZoneNamed(const std::string& name);

private:
    static bool isExpandable(icalcomponent* vtimezone);

    std::vector<std::pair<std::string, icaltimezone*>> own_;

    // The answers, learnt under libical's lock; every zone handed out has its rules read already, so that
    // using it touches libical's table no more (libical guards each zone's own rules itself).
    static std::map<std::string, icaltimezone*> builtinZones_;
    static std::shared_mutex builtinZonesMutex_;
};

} // namespace platform
