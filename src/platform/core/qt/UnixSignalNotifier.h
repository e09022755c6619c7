#pragma once

#include <QObject>
#include <QSocketNotifier>

#include <functional>
#include <memory>

namespace platform {

// Turns SIGTERM and SIGINT into a call on the main thread (through a pipe the handler writes to), so
// that the session's logout or a Ctrl+C ends the application as its own quit does. The previous
// handlers come back when the notifier goes.
class UnixSignalNotifier final : public QObject {
    Q_OBJECT
public:
    explicit UnixSignalNotifier(std::function<void()> onSignal);
    ~UnixSignalNotifier() override;

private:
    std::function<void()> onSignal_;
    std::unique_ptr<QSocketNotifier> notifier_;
};

} // namespace platform
