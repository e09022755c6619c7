#pragma once

#include <platform/eventstore/Event.h>

#include <optional>
#include <string>

// The video-meeting link of an event, if it has one: looked for in its conference properties, then its
// URL, its location and its description. The services whose links count are listed in one table.
class MeetingLinks {
public:
    static std::optional<std::string> meetingLinkOf(const platform::Event& event);
    // The name of the known meeting service an https link leads to.
    static std::optional<std::string> meetingServiceOf(const std::string& address);
};
