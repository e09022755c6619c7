/*
 * Passes calendar text or already parsed components on to IcsEventParser, and works out the time
 * bounds over a source's single and recurring events.
 */
#include "IcsEventSource.h"

#include "IcsEventParser.h"

#include <algorithm>
#include <limits>

namespace platform {

IcsEventSource::IcsEventSource()
    : zones_(std::make_shared<IcsTimeZones>())
{
}
IcsEventSource::~IcsEventSource() = default;

std::shared_ptr<const IcsEventSource> IcsEventSource::parse(std::string_view text, IcsParseProblems& problems)
{
    return IcsEventParser::parse(text, problems);
}

std::shared_ptr<const IcsEventSource> IcsEventSource::read(
    const std::vector<icalcomponent*>& zones, const std::vector<icalcomponent*>& events, IcsParseProblems& problems)
{
    return IcsEventParser::read(zones, events, problems);
}

void IcsEventSource::seal()
{
    // Both bounds start at the opposite extreme so that the first event replaces them; with no
    // events earliest_ stays above latest_, an empty range.
    earliest_ = std::numeric_limits<std::int64_t>::max();
    latest_ = std::numeric_limits<std::int64_t>::min();
    for (const SingleEvent& event : singles_) {
        earliest_ = std::min(earliest_, event.start.earliestInstant());
        // The start counts here too: a floating start can reach zoneSlack past its reading, beyond
        // an end given as an instant.
        latest_ = std::max(latest_, std::max(event.start.latestInstant(), event.end.latestInstant()));
    }
    for (const auto& event : recurring_) {
        earliest_ = std::min(earliest_, event->earliestInstant());
        latest_ = std::max(latest_, event->latestInstant());
    }
}

} // namespace platform
