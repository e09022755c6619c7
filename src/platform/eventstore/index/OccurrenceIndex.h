#pragma once

#include <platform/eventstore/ics/IcsMoment.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace platform {

// Occurrences ordered by start, so that those of a window are found in O(log N + k). An occurrence that
// began before the window is found by looking back as far as the longest occurrence lasts; occurrences are
// kept in classes of similar length, so that one long event does not make every look reach back as far.
// Starts and ends are keys: instants, or wall seconds for floating and all-day events (looked up with the
// window widened by the slack of any zone). Never changes once built.
class OccurrenceIndex {
public:
    struct Entry {
        std::int64_t start;
        std::int64_t end;
        std::uint32_t record;
        IcsMoment::Kind kind;
    };

    OccurrenceIndex() = default;
    explicit OccurrenceIndex(std::vector<Entry> entries);

    bool empty() const { return entries_.empty(); }
    const std::vector<Entry>& entries() const { return entries_; }
    std::size_t size() const { return entries_.size(); }

    // Visits every entry that starts before `high` and may still last at `low`: a superset of those that
    // overlap [low, high), which the visitor tells apart.
    template <typename Visit> void forEachNear(std::int64_t low, std::int64_t high, const Visit& visit) const
    {
        for (const Class& lengths : classes_) {
            auto first = std::lower_bound(entries_.begin() + lengths.begin, entries_.begin() + lengths.end,
                low - lengths.longest, [](const Entry& entry, std::int64_t start) { return entry.start < start; });
            for (auto entry = first; entry != entries_.begin() + lengths.end && entry->start < high; ++entry)
                visit(*entry);
        }
    }

private:
    struct Class {
        std::uint32_t begin;
        std::uint32_t end;
        std::int64_t longest;
    };

    std::vector<Entry> entries_;
    std::vector<Class> classes_;
};

} // namespace platform
