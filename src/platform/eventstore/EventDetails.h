#pragma once

#include "EventAlarm.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// What an event says about itself, kept once per event and shared by all its occurrences. Texts are kept
// as the file gives them, never interpreted (they may hold markup).
struct EventDetails {
    std::string title;
    // No value when the event has no location; an empty text when it has an empty one.
    std::optional<std::string> location;
    // UID; empty when the event has none.
    std::string uid;
    // A digest of the event's start and title, which identifies an event without UID.
    std::uint64_t contentDigest = 0;
    // DESCRIPTION.
    std::string notes;
    // URL.
    std::string url;
    // X-GOOGLE-CONFERENCE, then each CONFERENCE, in the order written.
    std::vector<std::string> conferenceURLs;
    // The organiser's common name, else the address without "mailto:".
    std::string organizer;
    int attendeeCount = 0;
    std::vector<EventAlarm> alarms;
    // The IANA name of the event's own zone; empty for floating, UTC and all-day events.
    std::string timeZoneName;

    // FNV-1a: the same digest on every machine and in every run, unlike std::hash.
    static constexpr std::uint64_t digestBasis = 14695981039346656037ULL;
    static constexpr std::uint64_t digestOf(std::string_view text, std::uint64_t digest = digestBasis)
    {
        for (const char c : text)
            digest = (digest ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
        // A separator, so that texts in a row never run into each other.
        return (digest ^ 0xffU) * 1099511628211ULL;
    }
};

} // namespace platform
