#include "SwayWorkArea.h"

#include "XwaylandSession.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSocketNotifier>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace platform {

namespace {

    constexpr char magic[] = "i3-ipc";
    constexpr qsizetype magicSize = sizeof(magic) - 1;
    constexpr qsizetype headerSize = magicSize + 2 * static_cast<qsizetype>(sizeof(std::uint32_t));
    // sway's list of workspaces is a few kilobytes; anything far larger is no answer of sway's.
    constexpr std::uint32_t largestMessage = 16 * 1024 * 1024;
    constexpr std::uint32_t getWorkspaces = 1;
    constexpr std::uint32_t subscribe = 2;
    constexpr std::uint32_t eventBit = 0x80000000u;

    SwayWorkArea* running = nullptr;

    QRect rectOf(const QJsonObject& rect)
    {
        return QRect(rect.value("x").toInt(), rect.value("y").toInt(), rect.value("width").toInt(),
            rect.value("height").toInt());
    }

} // namespace

QString SwayWorkArea::sessionSocket()
{
    return XwaylandSession::active() ? qEnvironmentVariable("SWAYSOCK") : QString();
}

SwayWorkArea::SwayWorkArea(const QString& socket)
{
    if (socket.isEmpty())
        return;
    running = this;
    if (!connectTo(socket.toLocal8Bit()))
        return;
    readable_ = new QSocketNotifier(socket_, QSocketNotifier::Read, this);
    QObject::connect(readable_, &QSocketNotifier::activated, this, &SwayWorkArea::read);
    writable_ = new QSocketNotifier(socket_, QSocketNotifier::Write, this);
    writable_->setEnabled(false);
    QObject::connect(writable_, &QSocketNotifier::activated, this, &SwayWorkArea::flush);
    // Each on its own, so that a sway that knows no output events still tells the workspaces'.
    send(subscribe, R"(["workspace"])");
    send(subscribe, R"(["output"])");
    ask();
}

SwayWorkArea::~SwayWorkArea()
{
    closeConnection();
    if (running == this)
        running = nullptr;
}

// A local socket that takes the connection at once, or none: nothing waits for sway.
bool SwayWorkArea::connectTo(const QByteArray& path)
{
    sockaddr_un address {};
    if (path.size() >= static_cast<qsizetype>(sizeof(address.sun_path)))
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    socket_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (socket_ >= 0 && ::connect(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        ::close(socket_);
        socket_ = -1;
    }
    return socket_ >= 0;
}

// What sway said is forgotten with the connection; a later opening finds no work area of sway's.
void SwayWorkArea::closeConnection()
{
    // Gone once their signals are over: this may run within one.
    for (QSocketNotifier* notifier : { readable_, writable_ }) {
        if (notifier) {
            notifier->setEnabled(false);
            notifier->deleteLater();
        }
    }
    readable_ = writable_ = nullptr;
    if (socket_ >= 0)
        ::close(socket_);
    socket_ = -1;
    unsent_.clear();
    focused_ = QRect();
    received_.clear();
    asking_ = false;
    askAgain_ = false;
}

QRect SwayWorkArea::focused()
{
    if (!running)
        return {};
    running->ask();
    return running->focused_;
}

void SwayWorkArea::send(std::uint32_t type, const QByteArray& payload)
{
    QByteArray message(magic, magicSize);
    const std::uint32_t fields[2] = { static_cast<std::uint32_t>(payload.size()), type };
    message.append(reinterpret_cast<const char*>(fields), sizeof(fields));
    message.append(payload);
    unsent_.append(message);
    flush();
}

// As much as the socket takes now; the rest once it takes more.
void SwayWorkArea::flush()
{
    while (socket_ >= 0 && !unsent_.isEmpty()) {
        const ssize_t sent
            = ::send(socket_, unsent_.constData(), static_cast<std::size_t>(unsent_.size()), MSG_NOSIGNAL);
        if (sent > 0) {
            unsent_.remove(0, sent);
        } else if (sent < 0 && errno == EINTR) {
            continue;
        } else if (sent < 0 && errno == EAGAIN) {
            writable_->setEnabled(true);
            return;
        } else {
            closeConnection();
            return;
        }
    }
    if (writable_)
        writable_->setEnabled(false);
}

// One question at a time: what changes while it is out is asked once more when its answer is in.
void SwayWorkArea::ask()
{
    if (asking_) {
        askAgain_ = true;
        return;
    }
    if (socket_ < 0)
        return;
    asking_ = true;
    send(getWorkspaces);
}

void SwayWorkArea::read()
{
    char chunk[4096];
    for (;;) {
        const ssize_t got = ::recv(socket_, chunk, sizeof chunk, 0);
        if (got > 0) {
            received_.append(chunk, got);
        } else if (got < 0 && errno == EINTR) {
            continue;
        } else if (got < 0 && errno == EAGAIN) {
            break;
        } else {
            closeConnection();
            return;
        }
    }
    while (received_.size() >= headerSize) {
        std::uint32_t fields[2];
        std::memcpy(fields, received_.constData() + magicSize, sizeof(fields));
        if (!received_.startsWith(QByteArray(magic, magicSize)) || fields[0] > largestMessage) {
            closeConnection();
            return;
        }
        if (received_.size() < headerSize + static_cast<qsizetype>(fields[0]))
            return;
        const QByteArray payload = received_.mid(headerSize, fields[0]);
        received_.remove(0, headerSize + fields[0]);
        take(fields[1], payload);
    }
}

void SwayWorkArea::take(std::uint32_t type, const QByteArray& payload)
{
    if (type & eventBit) {
        ask();
        return;
    }
    if (type != getWorkspaces)
        return;
    asking_ = false;
    focused_ = QRect();
    for (const QJsonValue& workspace : QJsonDocument::fromJson(payload).array()) {
        if (workspace.toObject().value("focused").toBool())
            focused_ = rectOf(workspace.toObject().value("rect").toObject());
    }
    if (askAgain_) {
        askAgain_ = false;
        ask();
    }
}

} // namespace platform
