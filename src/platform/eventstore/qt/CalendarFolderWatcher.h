#pragma once

#include <QFileSystemWatcher>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

namespace platform {

// Watches the calendar folders and files with QFileSystemWatcher, and runs work on a worker thread whose
// result is handed back to the main thread. Its Qt objects belong to the application and go with it;
// without an application it watches nothing, and the calendars are checked at every fetch instead.
// A QFileSystemWatcher looks each added path up in the list of all its paths, so that adding n paths to one
// costs n² string comparisons (a third of a second for 10,000 calendar files, on the main thread): the
// paths are spread over watchers of a bounded size instead.
class CalendarFolderWatcher {
public:
    using ChangeHandler = std::function<void(const std::string& path, bool isFile)>;
    using Job = std::function<std::function<void()>()>;

    explicit CalendarFolderWatcher(ChangeHandler handler);
    ~CalendarFolderWatcher();
    CalendarFolderWatcher(const CalendarFolderWatcher&) = delete;
    CalendarFolderWatcher& operator=(const CalendarFolderWatcher&) = delete;

    bool isActive() const { return !quietSpell_.isNull(); }

    struct Watched {
        // Every path is watched: no change can go unseen.
        bool complete = false;
        // Some paths are watched that were not before; changes made to them before now were not seen.
        bool added = false;
    };
    // Watches exactly these folders and files from now on.
    Watched watch(const std::vector<std::string>& folders, const std::vector<std::string>& files);

    // Runs the job on the worker thread; the function it returns then runs on the main thread.
    void runInBackground(Job job);
    // Runs the action on the main thread after a short quiet spell; calls within the spell make one run.
    void afterQuietSpell(std::function<void()> action);
    bool isWaitingForQuiet() const { return quietSpell_ && quietSpell_->isActive(); }

private:
    // Adds paths to the watchers with room, and to new ones; returns how many could not be watched.
    qsizetype add(QStringList paths);
    QFileSystemWatcher* makeWatcher();

    ChangeHandler handler_;
    // The pool is made first, so that it is destroyed (and waits for its job) before the objects the job
    // reports to.
    QPointer<QThreadPool> worker_;
    QPointer<QTimer> quietSpell_;
    std::vector<QPointer<QFileSystemWatcher>> watchers_;
    std::function<void()> quietAction_;
};

} // namespace platform
