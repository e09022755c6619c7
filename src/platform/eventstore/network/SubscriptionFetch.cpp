#include "SubscriptionFetch.h"

#include "BodyDecoder.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace platform {

namespace {

    // A server that stops sending for this long has failed; the fetch does not hang on it.
    constexpr int stallMilliseconds = 60000;
    // What the network's thread reads ahead of the main thread: past it, the server waits, so that a busy
    // main thread never lets an answer pile up in memory.
    constexpr qint64 readAhead = 1 << 20;

    // A missing header and an empty one both count as absent, so no empty condition is sent with a
    // later request.
    std::optional<std::string> header(QNetworkReply& reply, const char* name)
    {
        const QByteArray value = reply.rawHeader(name);
        return value.isEmpty() ? std::nullopt : std::optional<std::string>(value.toStdString());
    }

    // The redirects the network follows by itself (within its limits); their bodies are never read.
    bool isFollowedRedirect(int status)
    {
        return status == 301 || status == 302 || status == 303 || status == 305 || status == 307 || status == 308;
    }

    // Qt's own texts can hold the address, credentials and all: these never do.
    std::string problemOf(QNetworkReply::NetworkError error)
    {
        switch (error) {
        case QNetworkReply::ConnectionRefusedError:
            return "connection refused";
        case QNetworkReply::RemoteHostClosedError:
            return "connection closed by the server";
        case QNetworkReply::HostNotFoundError:
            return "host not found";
        // Qt aborts a transfer whose timeout runs out, which can show as a cancelled operation, so
        // both errors read the same.
        case QNetworkReply::TimeoutError:
        case QNetworkReply::OperationCanceledError:
            return "no answer";
        case QNetworkReply::SslHandshakeFailedError:
            return "TLS handshake failed";
        default:
            return "network error " + std::to_string(static_cast<int>(error));
        }
    }

    std::string redirectProblem(QNetworkReply& reply, QNetworkReply::NetworkError error)
    {
        if (error == QNetworkReply::TooManyRedirectsError)
            return "redirected more than 5 times";
        if (error == QNetworkReply::InsecureRedirectError)
            return "redirected from https to http";
        const QString scheme
            = reply.url().resolved(QUrl(QString::fromLatin1(reply.rawHeader("Location")))).scheme().toLower();
        return scheme.isEmpty() ? "redirect refused" : "redirect to " + scheme.toStdString() + ":// refused";
    }

} // namespace

struct SubscriptionFetch::Reply {
    QNetworkReply* reply = nullptr;
    // The reply's child, so that it goes with the reply, never while it fires.
    QTimer* deadline = nullptr;
    // Made once the answer's headers are in, for a successful answer only.
    std::unique_ptr<BodyDecoder> decoder;
    // Why the fetch was given up here rather than by the network.
    std::string refusal;
    std::function<void(Result)> done;

    ~Reply()
    {
        if (reply) {
            deadline->stop();
            reply->disconnect();
            reply->abort();
            reply->deleteLater();
        }
    }

    int status() const { return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(); }

    // Ends the fetch with the problem: nothing more is read, and the reply is aborted once the network is
    // done with the signal at hand (it goes on with it after an abort from within, and says so).
    void refuse(std::string problem)
    {
        refusal = std::move(problem);
        QMetaObject::invokeMethod(
            reply,
            [reply = reply] {
                if (!reply->isFinished())
                    reply->abort();
            },
            Qt::QueuedConnection);
    }

    // An error's body says nothing worth reading, and may never end; only a successful answer is read.
    void headersArrived()
    {
        const int code = status();
        if (code == 0 || decoder || isFollowedRedirect(code) || code == 304)
            return;
        if (code != 200)
            return refuse("HTTP " + std::to_string(code));
        // The network drops the header lines it cannot take, and would then wait for a body without a length.
        if (reply->rawHeaderList().isEmpty())
            return refuse("too many or too long header lines");
        std::string problem;
        decoder = BodyDecoder::forEncoding(reply->rawHeader("Content-Encoding").toStdString(), sizeLimit, problem);
        if (!decoder)
            refuse(problem);
    }

    // What has come of the body so far, onto the decoder; false once it is refused.
    bool take()
    {
        const QByteArray bytes = reply->readAll();
        return decoder->feed(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    }

    void read()
    {
        headersArrived();
        if (decoder && refusal.empty() && !take())
            refuse(decoder->problem());
    }

    Result result()
    {
        Result result;
        const int code = status();
        const QNetworkReply::NetworkError error = reply->error();
        if (!refusal.empty()) {
            result.problem = refusal;
        } else if (code == 304) {
            result.outcome = Result::Outcome::NotModified;
        } else if (code == 200 && error == QNetworkReply::NoError) {
            headersArrived();
            if (!refusal.empty() || !take() || !decoder->finish()) {
                result.problem = refusal.empty() ? decoder->problem() : refusal;
                return result;
            }
            result.outcome = Result::Outcome::Fetched;
            result.body = std::move(decoder->body());
            result.validators = { header(*reply, "ETag"), header(*reply, "Last-Modified") };
        } else if (isFollowedRedirect(code) && error != QNetworkReply::NoError) {
            result.problem = redirectProblem(*reply, error);
        } else if (code != 0 && code != 200) {
            result.problem = "HTTP " + std::to_string(code);
        } else {
            result.problem = problemOf(error);
        }
        return result;
    }

    void finish()
    {
        deadline->stop();
        Result outcome = result();
        reply->deleteLater();
        reply = nullptr;
        // The callback may destroy this fetch: it is the last thing done here.
        auto callback = std::move(done);
        callback(std::move(outcome));
    }
};

SubscriptionFetch::SubscriptionFetch(QNetworkAccessManager& network, const std::string& url,
    const Validators& validators, std::function<void(Result)> done, int deadline)
    : reply_(std::make_unique<Reply>())
{
    QNetworkRequest request { QUrl(QString::fromStdString(url)) };
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(5);
    request.setTransferTimeout(stallMilliseconds);
    request.setRawHeader("Accept", "text/calendar, */*;q=0.5");
    // Named here, the body comes to us as sent, and is decoded within the size limit.
    request.setRawHeader("Accept-Encoding", "gzip, deflate");
    if (validators.etag)
        request.setRawHeader("If-None-Match", QByteArray::fromStdString(*validators.etag));
    if (validators.lastModified)
        request.setRawHeader("If-Modified-Since", QByteArray::fromStdString(*validators.lastModified));
    reply_->done = std::move(done);
    reply_->reply = network.get(request);
    Reply* state = reply_.get();
    state->reply->setReadBufferSize(readAhead);
    QObject::connect(state->reply, &QNetworkReply::metaDataChanged, [state] { state->headersArrived(); });
    QObject::connect(state->reply, &QNetworkReply::readyRead, [state] { state->read(); });
    QObject::connect(state->reply, &QNetworkReply::finished, [state] { state->finish(); });
    state->deadline = new QTimer(state->reply);
    state->deadline->setSingleShot(true);
    QObject::connect(state->deadline, &QTimer::timeout,
        [state, deadline] { state->refuse("not complete within " + std::to_string(deadline) + " s"); });
    state->deadline->start(deadline * 1000);
}

// Defined here because unique_ptr needs the complete Reply to delete it.
SubscriptionFetch::~SubscriptionFetch() = default;

} // namespace platform
