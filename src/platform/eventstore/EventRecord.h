#pragma once

#include "EventAlarm.h"
#include "EventDetails.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// What an event has besides its texts, which few events have: kept apart so that the others pay nothing.
struct EventExtras {
    std::vector<std::string> conferenceURLs;
    std::vector<EventAlarm> alarms;
};

// One event as the store keeps it, shared by all its occurrences: its texts side by side in a buffer of
// its calendar's, each at most textLimit characters (longer ones end in an ellipsis; links are kept whole, as
// cut they would lead elsewhere), its zone's name kept
// once for the process, and its links and alarms apart. Built into the buffers of its owner, then
// attached to them once they no longer grow.
class EventRecord {
public:
    static constexpr std::size_t textLimit = 4096;
    // The text, cut after textLimit characters (never within one, nor within a link, which cut would lead
    // elsewhere: a link the cut falls in goes whole) and ended in an ellipsis.
    static std::string cappedText(std::string_view text);

    // Appends the texts to `texts` and the links and alarms (if any) to `extras`.
    static EventRecord of(
        const EventDetails& details, bool cancelled, std::string& texts, std::vector<EventExtras>& extras);
    // The same record with its texts and extras appended to other buffers.
    EventRecord copiedInto(std::string& texts, std::vector<EventExtras>& extras) const;
    // Points the record at the buffers it was built into.
    void attach(const std::string& texts, const std::vector<EventExtras>& extras);

    std::string_view title() const { return text(0); }
    std::optional<std::string_view> location() const { return hasLocation_ ? std::optional(text(1)) : std::nullopt; }
    std::string_view uid() const { return text(2); }
    std::string_view notes() const { return text(3); }
    std::string_view url() const { return text(4); }
    std::string_view organizer() const { return text(5); }
    std::uint64_t contentDigest() const { return contentDigest_; }
    int attendeeCount() const { return attendeeCount_; }
    const std::string& timeZoneName() const { return *timeZoneName_; }
    const std::vector<std::string>& conferenceURLs() const;
    const std::vector<EventAlarm>& alarms() const;
    bool isCancelled() const { return cancelled_; }

private:
    static constexpr std::size_t textCount = 6;
    static constexpr std::uint32_t noExtras = 0xFFFFFFFF;

    std::string_view text(std::size_t index) const
    {
        const std::uint32_t begin = index == 0 ? 0 : ends_[index - 1];
        return std::string_view(texts_.at + begin, ends_[index] - begin);
    }

    // Until attach: where the texts begin in the owner's buffer, and the extras' place in its list; from then on,
    // where they lie. A store keeps one record for each of its events: each word it does not keep counts.
    union {
        std::uint32_t begin;
        const char* at;
    } texts_ { .begin = 0 };
    union {
        std::uint32_t index;
        const EventExtras* at;
    } extras_ { .index = noExtras };
    const std::string* timeZoneName_ = nullptr;
    std::uint64_t contentDigest_ = 0;
    // Where each text ends, counted from where the texts begin.
    std::uint32_t ends_[textCount] {};
    std::int32_t attendeeCount_ = 0;
    bool hasLocation_ = false;
    bool cancelled_ = false;
};

} // namespace platform
