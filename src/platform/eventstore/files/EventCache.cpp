#include "EventCache.h"

#include <platform/core/FaultLine.h>
#include <platform/core/FileSystem.h>
#include <platform/eventstore/ics/IcsEventSource.h>

#include <libical/ical.h>

#include <algorithm>
#include <mutex>
#include <thread>

namespace platform {

namespace {

    // Far above any real calendar.
    constexpr std::int64_t calendarSizeLimit = 64 * 1024 * 1024;
    // Below this many changed files one thread reads them all.
    constexpr std::size_t filesPerThread = 16;

    std::once_flag errorsMadeHarmless;

    // Runs work(i) for every i below count on up to one thread per core, the calling one included.
    template <typename Work> void inParallel(std::size_t count, const Work& work)
    {
        const std::size_t threads = std::min<std::size_t>(
            std::max(1u, std::thread::hardware_concurrency()), (count + filesPerThread - 1) / filesPerThread);
        std::atomic<std::size_t> next { 0 };
        auto run = [&] {
            for (std::size_t i = next++; i < count; i = next++)
                work(i);
        };
        std::vector<std::thread> helpers;
        for (std::size_t t = 1; t < threads; ++t)
            helpers.emplace_back(run);
        run();
        for (std::thread& helper : helpers)
            helper.join();
    }

} // namespace

std::atomic<std::size_t> EventCache::parseCount_ { 0 };

EventCache::EventCache()
{
    // Damaged input must never abort the process.
    std::call_once(errorsMadeHarmless, [] { icalerror_set_errors_are_fatal(0); });
}

// Kept under the stamp of what was read, or of what the scan saw when nothing could be: a fault is read
// again (and reported again) only once the file changes.
EventCache::Entry EventCache::load(const CalendarFolderScanner::File& scanned)
{
    ++parseCount_;
    const std::string& path = scanned.path;
    FileSystem::Contents file = FileSystem::readFile(path, calendarSizeLimit);
    const FileStamp stamp = file.stamp.value_or(scanned.stamp);
    if (!file.text) {
        reportFault("cannot read calendar " + path + ": " + file.problem);
        return { stamp, nullptr };
    }
    IcsParseProblems problems;
    std::shared_ptr<const IcsEventSource> source = IcsEventSource::parse(*file.text, problems);
    if (!source)
        reportFault("cannot read calendar " + path + ": no iCalendar data");
    else if (problems.any())
        reportFault("calendar " + path + ": " + problems.describe());
    return { stamp, std::move(source) };
}

std::vector<std::shared_ptr<const IcsEventSource>> EventCache::sourcesFor(
    const std::vector<CalendarFolderScanner::File>& files)
{
    std::vector<std::shared_ptr<const IcsEventSource>> sources(files.size());
    std::vector<std::size_t> changed;
    {
        std::lock_guard lock(mutex_);
        for (std::size_t i = 0; i < files.size(); ++i) {
            auto found = entries_.find(files[i].path);
            if (found != entries_.end() && found->second.stamp == files[i].stamp)
                sources[i] = found->second.source;
            else
                changed.push_back(i);
        }
    }
    std::vector<Entry> loaded(changed.size());
    inParallel(changed.size(), [&](std::size_t i) { loaded[i] = load(files[changed[i]]); });
    std::lock_guard lock(mutex_);
    for (std::size_t i = 0; i < changed.size(); ++i) {
        sources[changed[i]] = loaded[i].source;
        entries_[files[changed[i]].path] = std::move(loaded[i]);
    }
    return sources;
}

void EventCache::invalidate(const std::string& path)
{
    std::lock_guard lock(mutex_);
    entries_.erase(path);
}

void EventCache::retainOnly(const std::vector<CalendarFolderScanner::File>& files)
{
    std::unordered_set<std::string_view> kept;
    for (const CalendarFolderScanner::File& file : files)
        kept.insert(file.path);
    std::lock_guard lock(mutex_);
    std::erase_if(entries_, [&](const auto& entry) { return !kept.contains(entry.first); });
}

} // namespace platform
