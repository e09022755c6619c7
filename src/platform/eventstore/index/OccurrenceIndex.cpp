#include "OccurrenceIndex.h"

#include <bit>

namespace platform {

namespace {

    // Lengths up to about an hour share a class; each longer class holds lengths up to twice the last.
    constexpr int shortestClassBits = 12;

    int classOf(const OccurrenceIndex::Entry& entry)
    {
        const auto length = static_cast<std::uint64_t>(std::max<std::int64_t>(entry.end - entry.start, 0));
        return std::max(0, static_cast<int>(std::bit_width(length)) - shortestClassBits);
    }

} // namespace

OccurrenceIndex::OccurrenceIndex(std::vector<Entry> entries)
    : entries_(std::move(entries))
{
    // By class, then start; equal starts keep the order they came in.
    std::stable_sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
        const int classA = classOf(a);
        const int classB = classOf(b);
        return classA != classB ? classA < classB : a.start < b.start;
    });
    for (std::size_t i = 0; i < entries_.size();) {
        const int lengths = classOf(entries_[i]);
        Class current { static_cast<std::uint32_t>(i), 0, 0 };
        for (; i < entries_.size() && classOf(entries_[i]) == lengths; ++i)
            current.longest = std::max(current.longest, entries_[i].end - entries_[i].start);
        current.end = static_cast<std::uint32_t>(i);
        classes_.push_back(current);
    }
    entries_.shrink_to_fit();
}

} // namespace platform
