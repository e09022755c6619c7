#pragma once

#include <QByteArray>
#include <QObject>
#include <QRect>
#include <QString>

#include <cstdint>

class QSocketNotifier;

namespace platform {

// sway's work area: the focused workspace's rectangle, which is its output without the room the bars keep
// for themselves (their layer surfaces' exclusive zones), in the layout's pixels, which are Xwayland's.
// sway publishes no work area to X11 clients; its IPC socket (SWAYSOCK) tells. An opening never waits for
// it: the answer is kept, asked for again whenever sway says a workspace or an output changed, and after
// every use, for the bars that come and go without a word. The socket is a plain one with notifiers of the
// event loop's, so that the program needs no network library for it.
class SwayWorkArea final : public QObject {
public:
    // sway's socket where the program runs on Xwayland under sway; none elsewhere.
    static QString sessionSocket();

    // Keeps the work area that sway on this socket says, from now on; none for no socket.
    explicit SwayWorkArea(const QString& socket);
    ~SwayWorkArea() override;
    SwayWorkArea(const SwayWorkArea&) = delete;
    SwayWorkArea& operator=(const SwayWorkArea&) = delete;

    // What sway said last; an empty rectangle off sway, or before its first answer.
    static QRect focused();

private:
    bool connectTo(const QByteArray& path);
    void send(std::uint32_t type, const QByteArray& payload = {});
    void flush();
    void ask();
    void read();
    void take(std::uint32_t type, const QByteArray& payload);
    void closeConnection();

    int socket_ = -1;
    // Children of this object's.
    QSocketNotifier* readable_ = nullptr;
    QSocketNotifier* writable_ = nullptr;
    QByteArray unsent_;
    QByteArray received_;
    QRect focused_;
    bool asking_ = false;
    bool askAgain_ = false;
};

} // namespace platform
