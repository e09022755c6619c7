#include "IcsEventSource.h"

#include "IcsEventParser.h"

#include <algorithm>
#include <limits>

namespace platform {

IcsEventSource::IcsEventSource() = default;
IcsEventSource::~IcsEventSource() = default;

std::shared_ptr<const IcsEventSource> IcsEventSource::parse(std::string_view text, IcsParseProblems& problems)
{
    return IcsEventParser::parse(text, problems);
}

void IcsEventSource::seal()
{
    earliest_ = std::numeric_limits<std::int64_t>::max();
    latest_ = std::numeric_limits<std::int64_t>::min();
    for (const SingleEvent& event : singles_) {
        earliest_ = std::min(earliest_, event.start.earliestInstant());
        latest_ = std::max(latest_, std::max(event.start.latestInstant(), event.end.latestInstant()));
    }
    for (const auto& event : recurring_) {
        earliest_ = std::min(earliest_, event->earliestInstant());
        latest_ = std::max(latest_, event->latestInstant());
    }
}

void IcsEventSource::collect(const IcsWindow& window, const icaltimezone* userZone, const Sink& sink) const
{
    if (window.end <= earliest_ || window.start > latest_)
        return;
    std::vector<IcsRecurringEvent::Occurrence> occurrences;
    for (const Entry& entry : entries_) {
        if (!entry.recurring) {
            const SingleEvent& event = singles_[entry.index];
            const IcsEventDetails& details = details_[event.details];
            if (details.cancelled || event.start.earliestInstant() >= window.end
                || std::max(event.start.latestInstant(), event.end.latestInstant()) < window.start)
                continue;
            const std::int64_t start = event.start.instant(userZone);
            const std::int64_t end = event.end.instant(userZone);
            if (window.overlaps(start, end))
                sink({ details, event.start.kind == IcsMoment::Kind::Date, start, end });
            continue;
        }
        const IcsRecurringEvent& event = *recurring_[entry.index];
        occurrences.clear();
        event.collect(window, userZone, occurrences);
        for (const IcsRecurringEvent::Occurrence& occurrence : occurrences) {
            const IcsEventDetails& details = details_[occurrence.details];
            if (!details.cancelled)
                sink({ details, event.kind() == IcsMoment::Kind::Date, occurrence.start, occurrence.end });
        }
    }
}

} // namespace platform
