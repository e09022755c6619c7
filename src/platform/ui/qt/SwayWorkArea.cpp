#include "SwayWorkArea.h"

#include "XwaylandSession.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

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
    connect(&socket_, &QLocalSocket::connected, this, [this] {
        // Each on its own, so that a sway that knows no output events still tells the workspaces'.
        send(subscribe, R"(["workspace"])");
        send(subscribe, R"(["output"])");
        ask();
    });
    connect(&socket_, &QLocalSocket::readyRead, this, &SwayWorkArea::read);
    connect(&socket_, &QLocalSocket::disconnected, this, [this] {
        focused_ = QRect();
        received_.clear();
        asking_ = false;
        askAgain_ = false;
    });
    socket_.connectToServer(socket);
}

SwayWorkArea::~SwayWorkArea()
{
    if (running == this)
        running = nullptr;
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
    socket_.write(message);
}

// One question at a time: what changes while it is out is asked once more when its answer is in.
void SwayWorkArea::ask()
{
    if (asking_) {
        askAgain_ = true;
        return;
    }
    if (socket_.state() != QLocalSocket::ConnectedState)
        return;
    asking_ = true;
    send(getWorkspaces);
}

void SwayWorkArea::read()
{
    received_.append(socket_.readAll());
    while (received_.size() >= headerSize) {
        std::uint32_t fields[2];
        std::memcpy(fields, received_.constData() + magicSize, sizeof(fields));
        if (!received_.startsWith(QByteArray(magic, magicSize)) || fields[0] > largestMessage) {
            socket_.abort();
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
