/*
 * Loads a batch of scanned files into parsed event sources. The public load sets up libical once,
 * then lets the calling thread and its helpers take files from a shared counter, each running the
 * private load on one file. Results keep the order of the input, and a failed file leaves a null
 * source in its place instead of ending the batch.
 */
#include "CalendarFileLoader.h"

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
    // Below this many files a thread reads them all.
    constexpr std::size_t filesPerThread = 16;

    std::once_flag errorsMadeHarmless;

    // Runs work(i) for every i below count on up to one thread per core, the calling one included.
    template <typename Work> void inParallel(std::size_t count, const Work& work)
    {
        // Rounded up: 16 files give one thread, 40 give up to three. The core count may be
        // reported as 0, hence the floor of one.
        const std::size_t threads = std::min<std::size_t>(
            std::max(1u, std::thread::hardware_concurrency()), (count + filesPerThread - 1) / filesPerThread);
        // Each index is handed out once, so two threads do not work on the same item, and a slow
        // file does not hold up the others.
        std::atomic<std::size_t> next { 0 };
        auto run = [&] {
            for (std::size_t i = next++; i < count; i = next++)
                work(i);
        };
        std::vector<std::thread> helpers;
        for (std::size_t t = 1; t < threads; ++t)
            helpers.emplace_back(run);
        // The helpers use this frame's variables by reference, so they must all be joined before
        // it returns.
        run();
        for (std::thread& helper : helpers)
            helper.join();
    }

} // namespace

std::atomic<std::size_t> CalendarFileLoader::parseCount_ { 0 };

CalendarFileLoader::Loaded CalendarFileLoader::load(const CalendarFolderScanner::File& scanned)
{
    ++parseCount_;
    const std::string& path = scanned.path;
    FileSystem::Contents file = FileSystem::readFile(path, calendarSizeLimit);
    // The file may have been rewritten since the scan, so the stamp taken with the read goes
    // first.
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
    // A file without iCalendar data comes here too, with a null source; one that is merely damaged
    // keeps what could be parsed.
    return { stamp, std::move(source) };
}

std::vector<CalendarFileLoader::Loaded> CalendarFileLoader::load(
    const std::vector<const CalendarFolderScanner::File*>& files)
{
    // Damaged input must never abort the process.
    std::call_once(errorsMadeHarmless, [] { icalerror_set_errors_are_fatal(0); });
    // Sized before the threads start: each writes its own element, and no reallocation moves them.
    std::vector<Loaded> loaded(files.size());
    inParallel(files.size(), [&](std::size_t i) { loaded[i] = load(*files[i]); });
    return loaded;
}

} // namespace platform
