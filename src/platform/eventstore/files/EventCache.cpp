#include "EventCache.h"

#include <platform/core/FaultLine.h>
#include <platform/core/FileSystem.h>
#include <platform/eventstore/ics/IcsEventSource.h>

#include <QtConcurrent/QtConcurrentMap>

#include <libical/ical.h>

namespace platform {

namespace {
    // Far above any real calendar.
    constexpr std::int64_t calendarSizeLimit = 64 * 1024 * 1024;
}

std::once_flag EventCache::sharedOnce_;
std::shared_ptr<EventCache> EventCache::shared_;

std::shared_ptr<EventCache> EventCache::shared()
{
    std::call_once(sharedOnce_, [] {
        // Damaged input must never abort the process.
        icalerror_set_errors_are_fatal(0);
        shared_ = std::make_shared<EventCache>();
    });
    return shared_;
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

std::shared_ptr<const IcsEventSource> EventCache::sourceFor(const CalendarFolderScanner::File& file)
{
    std::unique_lock lock(mutex_);
    for (;;) {
        auto found = entries_.find(file.path);
        if (found != entries_.end() && found->second.stamp == file.stamp)
            return found->second.source;
        if (!loading_.contains(file.path))
            break;
        loaded_.wait(lock);
    }
    loading_.insert(file.path);
    lock.unlock();
    Entry entry = load(file);
    lock.lock();
    loading_.erase(file.path);
    std::shared_ptr<const IcsEventSource> source = entry.source;
    entries_[file.path] = std::move(entry);
    loaded_.notify_all();
    return source;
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
    if (changed.size() == 1)
        sources[changed.front()] = sourceFor(files[changed.front()]);
    else if (!changed.empty())
        QtConcurrent::blockingMap(changed, [&](std::size_t i) { sources[i] = sourceFor(files[i]); });
    return sources;
}

void EventCache::invalidate(const std::string& path)
{
    std::lock_guard lock(mutex_);
    entries_.erase(path);
}

void EventCache::retainOnly(const std::unordered_set<std::string>& paths)
{
    std::lock_guard lock(mutex_);
    std::erase_if(entries_, [&](const auto& entry) { return !paths.contains(entry.first); });
}

} // namespace platform
