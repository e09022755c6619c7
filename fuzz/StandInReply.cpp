/*
 * Turns a server's raw bytes into a reply that plays out over the event loop. The constructor
 * parses everything at once into the status, the headers, the body's pieces and the error to end
 * with. Zero timers then run next(), which moves one piece at a time into the buffer that
 * readData() drains. Each way to finish goes through end(), which acts only once.
 */
#include "StandInReply.h"

#include <QTimer>
#include <QUrl>

#include <cstring>

namespace {

bool isRedirect(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 305 || status == 307 || status == 308;
}

// Qt 6.4 reads a few bytes past the end of a date header's value in some malformed dates ("HTTP/1.0 HTT
// SatP,"), wherever the value comes from: given room after it, the fuzzer goes on finding what is ours.
QByteArray padded(const QByteArray& value)
{
    // truncate() shortens the size but keeps the allocation, so the 16 zero bytes stay readable
    // behind the value.
    QByteArray copy(value.size() + 16, '\0');
    std::memcpy(copy.data(), value.constData(), static_cast<std::size_t>(value.size()));
    copy.truncate(value.size());
    return copy;
}

} // namespace

StandInReply::StandInReply(const QByteArray& answer, const QNetworkRequest& request, QObject* parent)
    : QNetworkReply(parent)
{
    setRequest(request);
    setUrl(request.url());
    setOperation(QNetworkAccessManager::GetOperation);
    open(QIODevice::ReadOnly);
    parse(answer);
    // Deferred to the event loop, so the caller can connect to the signals before the first one is
    // sent.
    QTimer::singleShot(0, this, [this] { next(); });
}

// "HTTP/1.1 200 OK", header lines, an empty line, the body; lines end in CRLF or LF.
void StandInReply::parse(const QByteArray& answer)
{
    qsizetype at = 0;
    // A last line without LF leaves the position one past the end: 12 bytes "HTTP/1.1 200" give
    // 13, which the clamp before the body brings back to 12.
    auto line = [&] {
        qsizetype end = answer.indexOf('\n', at);
        if (end < 0)
            end = answer.size();
        QByteArray text = answer.mid(at, end - at);
        at = end + 1;
        return text.endsWith('\r') ? text.chopped(1) : text;
    };
    const QList<QByteArray> statusLine = line().split(' ');
    // The status stays 0, which next() reports as a closed connection.
    if (statusLine.size() < 2 || !statusLine[0].startsWith("HTTP/"))
        return;
    bool number = false;
    status_ = statusLine[1].toInt(&number);
    if (!number || status_ < 100 || status_ > 999) {
        status_ = 0;
        return;
    }
    while (at < answer.size()) {
        const QByteArray header = line();
        if (header.isEmpty())
            break;
        const qsizetype colon = header.indexOf(':');
        // Lines without a colon or with nothing before it are skipped; a repeated name replaces
        // the earlier value.
        if (colon > 0)
            setRawHeader(header.left(colon).trimmed(), padded(header.mid(colon + 1).trimmed()));
    }
    const QByteArray body = answer.mid(std::min(at, answer.size()));
    if (rawHeader("Transfer-Encoding").trimmed().toLower() == "chunked")
        unchunk(body);
    else
        cutIntoPieces(body);
}

void StandInReply::cutIntoPieces(const QByteArray& sent)
{
    QByteArray body = sent;
    bool number = false;
    const qsizetype length = rawHeader("Content-Length").trimmed().toLongLong(&number);
    // With 8 bytes sent, a length of 5 drops the last 3, while a length of 20 delivers all 8 and
    // then ends as a closed connection. A negative or unreadable length is ignored.
    if (number && length >= 0 && length < body.size())
        body.truncate(length);
    else if (number && length > body.size())
        ending_ = RemoteHostClosedError;
    // Pieces of 1, 7, 61 and 4093 bytes by turns: the network's are whatever the socket had.
    static constexpr qsizetype sizes[] = { 1, 7, 61, 4093 };
    // A body of 100 bytes gives pieces of 1, 7, 61 and 31.
    for (qsizetype at = 0, turn = 0; at < body.size(); at += sizes[turn++ % 4])
        pieces_.append(body.mid(at, sizes[turn % 4]));
}

// "SIZE[;extension]\r\nDATA\r\n" each, to a chunk of size 0.
void StandInReply::unchunk(const QByteArray& body)
{
    qsizetype at = 0;
    for (;;) {
        const qsizetype end = body.indexOf("\r\n", at);
        bool number = false;
        const qsizetype size
            = end < 0 ? 0 : body.mid(at, end - at).split(';').value(0).trimmed().toLongLong(&number, 16);
        // The size is compared with what is left, since adding a huge size to the position could
        // overflow. Chunks already taken are still delivered before the error.
        if (end < 0 || !number || size < 0 || size > body.size() - end - 2) {
            ending_ = end < 0 || number ? RemoteHostClosedError : ProtocolFailure;
            return;
        }
        if (size == 0)
            return;
        pieces_.append(body.mid(end + 2, size));
        // For "5\r\nhello\r\n0\r\n", the size line ends at 1, the data starts at 3, and the
        // position moves to 8, then 10 after the CRLF.
        at = end + 2 + size;
        if (body.mid(at, 2) != "\r\n") {
            ending_ = ProtocolFailure;
            return;
        }
        at += 2;
    }
}

void StandInReply::next()
{
    if (isFinished())
        return;
    if (status_ == 0)
        return end(RemoteHostClosedError);
    // The unset attribute marks the first step, so the headers are announced once, before any
    // data.
    if (!attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid()) {
        setAttribute(QNetworkRequest::HttpStatusCodeAttribute, status_);
        emit metaDataChanged();
    }
    if (isRedirect(status_)) {
        // A relative Location takes the scheme of the request's address, so "/other" counts as one
        // the network could have followed.
        const QString scheme = url().resolved(QUrl(QString::fromLatin1(rawHeader("Location")))).scheme().toLower();
        return end(scheme == "http" || scheme == "https" ? TooManyRedirectsError : ProtocolUnknownError);
    }
    // A status of 400 or more still delivers its body first, and an error found in the body takes
    // precedence over the status's own.
    if (piece_ >= pieces_.size() || status_ == 304)
        return end(ending_ == NoError && status_ >= 400 ? ProtocolInvalidOperationError : ending_);
    buffer_ += pieces_[piece_++];
    emit readyRead();
    QTimer::singleShot(0, this, [this] { next(); });
}

void StandInReply::end(NetworkError error)
{
    if (isFinished())
        return;
    if (error != NoError)
        setError(error, QStringLiteral("stand-in"));
    // Error and finished state are set before the signal, so its receivers see both.
    setFinished(true);
    emit finished();
}

void StandInReply::abort() { end(OperationCanceledError); }

qint64 StandInReply::readData(char* data, qint64 maxSize)
{
    const qint64 count = std::min<qint64>(maxSize, buffer_.size());
    // 0 means nothing yet, -1 that no more will come.
    if (count == 0)
        return isFinished() ? -1 : 0;
    std::memcpy(data, buffer_.constData(), static_cast<std::size_t>(count));
    buffer_.remove(0, count);
    return count;
}
