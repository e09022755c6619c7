#include "SwayWorkArea.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>

namespace platform {

namespace {

    constexpr int answerWait = 250;
    constexpr char magic[] = "i3-ipc";
    constexpr std::size_t headerSize = sizeof(magic) - 1 + 2 * sizeof(std::uint32_t);
    constexpr std::uint32_t getWorkspaces = 1;
    // Far above any desktop's list of workspaces.
    constexpr std::uint32_t longestAnswer = 16 << 20;

    // Until the socket is ready for `events`, a quarter of a second at most.
    bool ready(int socket, short events)
    {
        pollfd watched { socket, events, 0 };
        int result;
        while ((result = poll(&watched, 1, answerWait)) < 0 && errno == EINTR) { }
        return result == 1 && (watched.revents & events);
    }

    // A connection to the socket at path (without blocking: -1 when it cannot be had at once), closed with it.
    struct Connection {
        int socket = -1;

        explicit Connection(const QByteArray& path)
        {
            sockaddr_un address {};
            if (path.size() >= static_cast<qsizetype>(sizeof(address.sun_path)))
                return;
            address.sun_family = AF_UNIX;
            std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
            socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
            if (socket >= 0 && ::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0
                && !(errno == EAGAIN && ready(socket, POLLOUT))) {
                ::close(socket);
                socket = -1;
            }
        }
        ~Connection()
        {
            if (socket >= 0)
                ::close(socket);
        }
        Connection(const Connection&) = delete;
        Connection& operator=(const Connection&) = delete;

        bool write(const QByteArray& bytes)
        {
            for (qsizetype sent = 0; sent < bytes.size();) {
                const ssize_t now = ::send(
                    socket, bytes.constData() + sent, static_cast<std::size_t>(bytes.size() - sent), MSG_NOSIGNAL);
                if (now > 0)
                    sent += now;
                else if (!(now < 0 && (errno == EAGAIN || errno == EINTR) && ready(socket, POLLOUT)))
                    return false;
            }
            return true;
        }

        // Exactly size bytes, each wait for more a quarter of a second at most.
        std::optional<QByteArray> read(std::size_t size)
        {
            QByteArray bytes(static_cast<qsizetype>(size), Qt::Uninitialized);
            for (std::size_t got = 0; got < size;) {
                const ssize_t now = ::recv(socket, bytes.data() + got, size - got, 0);
                if (now > 0)
                    got += static_cast<std::size_t>(now);
                else if (!(now < 0 && (errno == EAGAIN || errno == EINTR) && ready(socket, POLLIN)))
                    return std::nullopt;
            }
            return bytes;
        }
    };

    QRect rectOf(const QJsonObject& rect)
    {
        return QRect(rect.value("x").toInt(), rect.value("y").toInt(), rect.value("width").toInt(),
            rect.value("height").toInt());
    }

} // namespace

QRect SwayWorkArea::focused()
{
    const QByteArray path = qgetenv("SWAYSOCK");
    if (path.isEmpty())
        return {};
    Connection connection(path);
    if (connection.socket < 0)
        return {};
    QByteArray request(magic, sizeof(magic) - 1);
    std::uint32_t fields[2] = { 0, getWorkspaces };
    request.append(reinterpret_cast<const char*>(fields), sizeof(fields));
    std::optional<QByteArray> header;
    if (!connection.write(request) || !(header = connection.read(headerSize)))
        return {};
    std::uint32_t length = 0;
    std::memcpy(&length, header->constData() + sizeof(magic) - 1, sizeof(length));
    const std::optional<QByteArray> answer
        = length <= longestAnswer ? connection.read(length) : std::optional<QByteArray>();
    if (!answer)
        return {};
    const QJsonArray workspaces = QJsonDocument::fromJson(*answer).array();
    for (const QJsonValue& workspace : workspaces) {
        if (workspace.toObject().value("focused").toBool())
            return rectOf(workspace.toObject().value("rect").toObject());
    }
    return {};
}

} // namespace platform
