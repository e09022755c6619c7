/*
 * Points file descriptor 2 at a pipe, so writes that bypass stdio are caught too.
 */
#include "StderrWatch.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace testing_support {

StderrWatch::StderrWatch()
{
    // Text buffered earlier still goes to the real standard error.
    std::fflush(stderr);
    if (::pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    saved_ = ::dup(STDERR_FILENO);
    ::dup2(pipe_[1], STDERR_FILENO);
}

StderrWatch::~StderrWatch()
{
    // Flushes buffered text into the pipe before the descriptor is put back.
    text();
    if (saved_ >= 0) {
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    for (int end : pipe_) {
        if (end >= 0)
            ::close(end);
    }
}

const std::string& StderrWatch::text()
{
    std::fflush(stderr);
    char buffer[4096];
    // The pipe does not block, so an empty one makes read() fail and ends the loop.
    for (ssize_t count; pipe_[0] >= 0 && (count = ::read(pipe_[0], buffer, sizeof buffer)) > 0;)
        text_.append(buffer, static_cast<std::size_t>(count));
    return text_;
}

} // namespace testing_support
