/*
 * Uses a marker file as a fence: an inotify watch of its own is set, the file is made, and the
 * watch is polled until the marker's creation comes through. The marker stays in the folder
 * afterwards.
 */
#include "FolderChanges.h"

#include "TestEnvironment.h"
#include "Wait.h"

#include <QElapsedTimer>

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace testing_support {

namespace {

    // Whether the events read from the watch include the creation of the named file.
    bool toldOfCreation(int watch, const std::string& name)
    {
        alignas(inotify_event) char buffer[4096];
        // The watch is non-blocking, so read() gives -1 once it is drained and the loop ends.
        for (ssize_t got; (got = read(watch, buffer, sizeof buffer)) > 0;) {
            for (char* at = buffer; at < buffer + got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                if ((event->mask & IN_CREATE) && event->len > 0 && name == event->name)
                    return true;
                // Records vary in size: a header, then len bytes of padded name.
                at += sizeof(inotify_event) + event->len;
            }
        }
        return false;
    }

} // namespace

bool folderChangesTold(const std::string& folder)
{
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (watch < 0)
        return false;
    bool told = false;
    if (inotify_add_watch(watch, folder.c_str(), IN_CREATE) >= 0) {
        static int marks = 0;
        // The name must be new each time, since rewriting an existing file raises no IN_CREATE.
        const std::string name = ".changes-told-" + std::to_string(getpid()) + "-" + std::to_string(++marks);
        writeFile(folder + "/" + name, "");
        QElapsedTimer waited;
        waited.start();
        while (!told && waited.elapsed() < hangDeadlineMs) {
            pollfd ready { watch, POLLIN, 0 };
            if (poll(&ready, 1, static_cast<int>(hangDeadlineMs - waited.elapsed())) > 0)
                told = toldOfCreation(watch, name);
        }
    }
    close(watch);
    return told;
}

} // namespace testing_support
