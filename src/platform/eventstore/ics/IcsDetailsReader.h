#pragma once

#include <platform/eventstore/EventDetails.h>

#include <libical/ical.h>

#include <memory>
#include <string>
#include <unordered_map>

namespace platform {

// Reads what one VEVENT says about itself (texts, links, people, alarms, its zone's name) in one pass over
// its properties. One reader serves all the events of a file, so each zone's name is worked out once.
class IcsDetailsReader {
public:
    // start: DTSTART with its zone resolved.
    std::shared_ptr<EventDetails> read(icalcomponent* event, const icaltimetype& start, bool emptyLocation);

private:
    void readProperty(icalproperty* property, EventDetails& details) const;
    static void readAlarm(icalcomponent* alarm, const icaltimetype& start, EventDetails& details);
    const std::string& zoneNameOf(const icaltimetype& start);

    std::unordered_map<const icaltimezone*, std::string> zoneNames_;
};

} // namespace platform
