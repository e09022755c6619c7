/*
 * The handler only passes the signal's number into a non-blocking pipe, and a socket notifier on
 * its read end wakes the event loop, which runs the callback. The constructor opens the pipe
 * before it installs the handlers, and the destructor restores the old handlers before it closes
 * the pipe. A handler therefore has an open pipe to write to.
 */
#include "UnixSignalNotifier.h"

#include <platform/core/FaultLine.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

    // A signal handler can only reach static storage; only one notifier is active at a time.
    int signalPipe[2] = { -1, -1 };
    struct sigaction previousTerm;
    struct sigaction previousInt;

    void handleSignal(int number)
    {
        unsigned char byte = static_cast<unsigned char>(number);
        ssize_t written = write(signalPipe[1], &byte, 1);
        (void)written;
    }

} // namespace

UnixSignalNotifier::UnixSignalNotifier(std::function<void()> onSignal)
    : onSignal_(std::move(onSignal))
{
    if (pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        reportFault(std::string("cannot watch for SIGTERM: ") + std::strerror(errno));
        return;
    }
    notifier_ = std::make_unique<QSocketNotifier>(signalPipe[0], QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, [this] {
        unsigned char byte;
        // Empties the pipe, so signals that came in before the loop ran end in one call of the
        // callback.
        while (read(signalPipe[0], &byte, 1) == 1) { }
        onSignal_();
    });
    struct sigaction action = {};
    action.sa_handler = handleSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, &previousTerm);
    sigaction(SIGINT, &action, &previousInt);
}

UnixSignalNotifier::~UnixSignalNotifier()
{
    // Without a notifier the pipe was not made and no handler was replaced, so previousTerm and
    // previousInt hold nothing to restore.
    if (!notifier_)
        return;
    sigaction(SIGTERM, &previousTerm, nullptr);
    sigaction(SIGINT, &previousInt, nullptr);
    notifier_.reset();
    close(signalPipe[0]);
    close(signalPipe[1]);
    signalPipe[0] = signalPipe[1] = -1;
}

} // namespace platform
