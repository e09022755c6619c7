/*
 * Turns the problem counts of one calendar read into a line of text. describe() collects a phrase
 * for each nonzero count in a fixed order, with counted() choosing singular or plural, and joins
 * them; the result is empty exactly when any() is false. Both list the counters by hand, so a new
 * one has to be added to each.
 */
#include "IcsParseProblems.h"

#include "IcsRecurrenceRule.h"

#include <vector>

namespace platform {

namespace {

    std::string counted(int count, const std::string& one, const std::string& many)
    {
        // The singular phrase brings its own article, the plural gets the number in front: 1 gives
        // "a damaged part skipped", 3 gives "3 damaged parts skipped". Zero would come out as a
        // plural, so callers test for it first.
        return count == 1 ? one : std::to_string(count) + " " + many;
    }

} // namespace

bool IcsParseProblems::any() const
{
    return damagedParts || overlongParts || overlongLinks || unreadableLines || eventsWithoutStart || incompleteZones
        || unknownZones || refusedRules || cutRules || olderCopies;
}

std::string IcsParseProblems::describe() const
{
    std::vector<std::string> parts;
    if (damagedParts)
        parts.push_back(counted(damagedParts, "a damaged part skipped", "damaged parts skipped"));
    if (overlongParts)
        parts.push_back(
            counted(overlongParts, "a part with a line over 1 MiB skipped", "parts with a line over 1 MiB skipped"));
    if (overlongLinks)
        parts.push_back(counted(overlongLinks, "a link over 32 KiB left out", "links over 32 KiB left out"));
    if (unreadableLines)
        parts.push_back(counted(unreadableLines, "an unreadable line skipped", "unreadable lines skipped"));
    if (eventsWithoutStart)
        parts.push_back(counted(
            eventsWithoutStart, "an event without a usable start skipped", "events without a usable start skipped"));
    if (incompleteZones)
        parts.push_back(counted(
            incompleteZones, "an incomplete time-zone definition refused", "incomplete time-zone definitions refused"));
    if (unknownZones)
        parts.push_back(counted(unknownZones, "a time in an unknown time zone read as local time",
            "times in unknown time zones read as local time"));
    if (refusedRules)
        parts.push_back(counted(refusedRules, "a repeat rule that cannot be expanded left out",
            "repeat rules that cannot be expanded left out"));
    // The number is taken from the cap that IcsRecurrenceRule::make puts on COUNT, so the text
    // follows when that changes.
    if (cutRules)
        parts.push_back(counted(cutRules,
            "a repeat rule ended after " + std::to_string(IcsRecurrenceRule::countLimit) + " occurrences",
            "repeat rules ended after " + std::to_string(IcsRecurrenceRule::countLimit) + " occurrences"));
    if (olderCopies)
        parts.push_back(counted(olderCopies, "an older copy of an event left out", "older copies of events left out"));
    std::string text;
    // No part is empty, so text is empty only before the first one, which gets no separator.
    for (const std::string& part : parts)
        text += (text.empty() ? "" : ", ") + part;
    return text;
}

} // namespace platform
