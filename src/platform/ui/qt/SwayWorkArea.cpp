#include "SwayWorkArea.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>

#include <cstdint>
#include <cstring>

namespace platform {

namespace {

    constexpr int answerWait = 250;
    constexpr char magic[] = "i3-ipc";
    constexpr std::size_t headerSize = sizeof(magic) - 1 + 2 * sizeof(std::uint32_t);
    constexpr std::uint32_t getWorkspaces = 1;

    // Reads what is there and what comes within the wait until the socket holds size bytes.
    bool readAtLeast(QLocalSocket& socket, qint64 size)
    {
        while (socket.bytesAvailable() < size) {
            if (!socket.waitForReadyRead(answerWait))
                return false;
        }
        return true;
    }

    QRect rectOf(const QJsonObject& rect)
    {
        return QRect(rect.value("x").toInt(), rect.value("y").toInt(), rect.value("width").toInt(),
            rect.value("height").toInt());
    }

} // namespace

QRect SwayWorkArea::focused()
{
    QString path = qEnvironmentVariable("SWAYSOCK");
    if (path.isEmpty())
        return {};
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(answerWait))
        return {};
    QByteArray request(magic, sizeof(magic) - 1);
    std::uint32_t fields[2] = { 0, getWorkspaces };
    request.append(reinterpret_cast<const char*>(fields), sizeof(fields));
    socket.write(request);
    if (!socket.waitForBytesWritten(answerWait) || !readAtLeast(socket, headerSize))
        return {};
    QByteArray header = socket.read(headerSize);
    std::uint32_t length = 0;
    std::memcpy(&length, header.constData() + sizeof(magic) - 1, sizeof(length));
    if (!readAtLeast(socket, length))
        return {};
    const QJsonArray workspaces = QJsonDocument::fromJson(socket.read(length)).array();
    for (const QJsonValue& workspace : workspaces) {
        if (workspace.toObject().value("focused").toBool())
            return rectOf(workspace.toObject().value("rect").toObject());
    }
    return {};
}

} // namespace platform
