/*
 * Tells sources, through inotify, which paths changed in the folders they asked to have watched.
 * Three maps under one lock tie this together: source to folders, folder to watch number, and
 * watch number to folder names with their sources. Asking for a set of folders updates the maps
 * and the kernel's watches; the socket notifier triggers the reading of events, which uses the
 * maps to find whom to tell. Several sources can share a folder, and several paths can lead to the
 * same one, so a watch is released only when its last user lets go.
 */
#include "CalendarFolderWatcher.h"

#include <QCoreApplication>
#include <QThread>

#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

namespace platform {

namespace {

    // What a calendar folder's watch reports: its entries coming, going, being written or touched, and
    // the folder itself going away.
    constexpr std::uint32_t folderEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_MODIFY
        | IN_CLOSE_WRITE | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

} // namespace

CalendarFolderWatcher::CalendarFolderWatcher(ChangeHandler handler)
    : handler_(std::move(handler))
{
    // The notifier needs an event loop, so without an application nothing is opened.
    if (!QCoreApplication::instance())
        return;
    // Non-blocking, because readChanges() reads until nothing is left and would otherwise hang on
    // the last read. Close-on-exec keeps the descriptor out of programs started from here.
    descriptor_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (descriptor_ < 0) {
        problem_ = std::string("cannot watch the calendar folders (") + std::strerror(errno) + ")";
        return;
    }
    notifier_ = new QSocketNotifier(descriptor_, QSocketNotifier::Read, QCoreApplication::instance());
    // With the notifier as context, the handler runs on the notifier's thread and the connection
    // ends with it.
    QObject::connect(notifier_, &QSocketNotifier::activated, notifier_, [this] { readChanges(); });
}

// The notifier goes before its descriptor, on its own thread: a reader may hold the watcher last.
CalendarFolderWatcher::~CalendarFolderWatcher()
{
    if (!notifier_) {
        if (descriptor_ >= 0)
            ::close(descriptor_);
        return;
    }
    // Holds copies of the two values and not the watcher, because a queued call runs after the
    // destructor has returned.
    auto close = [notifier = notifier_.data(), descriptor = descriptor_] {
        delete notifier;
        ::close(descriptor);
    };
    if (QThread::currentThread() == notifier_->thread())
        close();
    else
        QMetaObject::invokeMethod(notifier_, close, Qt::QueuedConnection);
}

// Makes the source's watched folders equal to the given ones. With A and B watched and B and C
// given, A is forgotten, B is left alone and C is added. The second value of the result says that
// there were folders to add, even if adding them failed.
CalendarFolderWatcher::Watched CalendarFolderWatcher::watch(
    const std::string& source, const std::vector<std::string>& folders)
{
    if (descriptor_ < 0)
        return {};
    const std::set<std::string> wanted(folders.begin(), folders.end());
    std::set<std::string> missing;
    {
        std::lock_guard lock(mutex_);
        // This creates an entry for a source not seen before; the test at the end of the block
        // removes it again if it stays empty.
        std::set<std::string>& current = foldersOfSource_[source];
        for (auto folder = current.begin(); folder != current.end();) {
            if (wanted.contains(*folder)) {
                ++folder;
                continue;
            }
            // Must come before the erase, since it is passed a reference to the element being
            // erased.
            forget(source, *folder);
            folder = current.erase(folder);
        }
        for (const std::string& folder : wanted) {
            if (!current.contains(folder))
                missing.insert(folder);
        }
        if (current.empty() && missing.empty())
            foldersOfSource_.erase(source);
    }
    Watched watched { true, !missing.empty(), {} };
    for (const std::string& folder : missing) {
        // The lookup of the path may take long on a slow file system: no lock is held meanwhile.
        const int watch = ::inotify_add_watch(descriptor_, folder.c_str(), folderEvents);
        // Saved at once, because later calls may overwrite errno.
        const int error = errno;
        std::lock_guard lock(mutex_);
        if (watch < 0) {
            // A folder that went away since the scan is no fault: the look that the addition brings sees it.
            if (error != ENOENT && error != ENOTDIR) {
                watched.complete = false;
                if (watched.problem.empty())
                    watched.problem = "cannot watch calendar folder " + folder + " (" + std::strerror(error) + ")";
            }
            continue;
        }
        // inotify returns the same number for a directory it already watches, whether under the
        // same path or another. So this may add a name or a source to an existing entry: S1 and S2
        // on folder F share one watch.
        watches_[watch].folders[folder].insert(source);
        descriptorOfFolder_[folder] = watch;
        foldersOfSource_[source].insert(folder);
    }
    return watched;
}

// With the lock held.
void CalendarFolderWatcher::forget(const std::string& source, const std::string& folder)
{
    // Releases step by step: the source from the folder, the folder once it has no source, the
    // kernel's watch once it has no folder. If S1 and S2 share F, forgetting S1 changes nothing
    // for S2. The source's own folder list is left to the caller, which is walking it.
    auto descriptor = descriptorOfFolder_.find(folder);
    if (descriptor == descriptorOfFolder_.end())
        return;
    auto watch = watches_.find(descriptor->second);
    if (watch == watches_.end())
        return;
    auto name = watch->second.folders.find(folder);
    if (name == watch->second.folders.end())
        return;
    name->second.erase(source);
    if (!name->second.empty())
        return;
    watch->second.folders.erase(name);
    descriptorOfFolder_.erase(descriptor);
    // The kernel's watch is removed while the entry still exists, as its key is the watch number.
    if (watch->second.folders.empty()) {
        ::inotify_rm_watch(descriptor_, watch->first);
        watches_.erase(watch);
    }
}

void CalendarFolderWatcher::readChanges()
{
    // Events are read in place through a cast, so the buffer needs their alignment.
    alignas(inotify_event) char buffer[64 * 1024];
    // Changes are collected under the lock and handed out after it is released, since a handler
    // may call watch(), which takes the lock itself.
    std::vector<std::pair<std::string, std::string>> changes;
    for (;;) {
        const ssize_t count = ::read(descriptor_, buffer, sizeof buffer);
        if (count <= 0)
            break;
        std::lock_guard lock(mutex_);
        for (ssize_t offset = 0; offset < count;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + offset);
            // Advanced before any of the continues below, or the loop would stay on the same
            // event. The length varies with the padded name: a 16-byte header and a 16-byte name
            // field make 32.
            offset += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            // An overflow event belongs to no watch, so it is handled before the lookup. The empty
            // path says that the place of the change is unknown.
            if (event->mask & IN_Q_OVERFLOW) {
                // Changes were lost: every source looks again.
                for (const auto& [source, folders] : foldersOfSource_)
                    changes.emplace_back(source, std::string());
                continue;
            }
            auto watch = watches_.find(event->wd);
            // Events can still be queued for a watch that forget() has removed, and the removal
            // itself raises one more.
            if (watch == watches_.end())
                continue;
            // An event about the folder itself carries no name, and the folder's path is reported.
            // For "a.ics" in "/cal" it is "/cal/a.ics".
            const std::string name = event->len > 0 ? std::string(event->name) : std::string();
            for (const auto& [folder, sources] : watch->second.folders) {
                for (const std::string& source : sources)
                    changes.emplace_back(source, name.empty() ? folder : folder + "/" + name);
            }
            // The sources were already noted above, so they still hear of this event. Taking the
            // folder off their lists makes the next watch() count it as missing and try to add it
            // again.
            if (event->mask & IN_IGNORED) {
                // The folder is gone, and its watch with it; the sources' next look watches what is there.
                for (const auto& [folder, sources] : watch->second.folders) {
                    descriptorOfFolder_.erase(folder);
                    for (const std::string& source : sources)
                        foldersOfSource_[source].erase(folder);
                }
                // Erased only after the loop, which walks this entry's folders.
                watches_.erase(watch);
            }
        }
    }
    for (const auto& [source, path] : changes) {
        if (handler_)
            handler_(source, path);
    }
}

} // namespace platform
