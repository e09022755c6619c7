#pragma once

#include <glib.h>

#include <atomic>
#include <functional>
#include <thread>

namespace platform {

// A GLib main loop on a thread of its own. Every call into Evolution Data Server is made there, so that
// its synchronous calls (a server that is slow to start, a calendar that is slow to open) never hold up
// the program's main thread. libical's list of zones is made before any EDS call (EDS itself parses and
// prints components with libical, which is safe once that list exists); the store's own parsing here
// takes libical's lock as everywhere.
class EdsMainLoop {
public:
    EdsMainLoop();
    // Runs what is queued, then stops the thread.
    ~EdsMainLoop();
    EdsMainLoop(const EdsMainLoop&) = delete;
    EdsMainLoop& operator=(const EdsMainLoop&) = delete;

    // Runs work on the loop's thread, after what is queued before it. Safe from any thread.
    void invoke(std::function<void()> work);
    // Runs work on the loop's thread after the given number of seconds; returns the GLib source id.
    unsigned after(unsigned seconds, std::function<void()> work);
    void cancel(unsigned source);

private:
    void run();

    GMainContext* context_;
    std::atomic<bool> running_ { true };
    std::thread thread_;
};

} // namespace platform
