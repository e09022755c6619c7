/*
 * Runs one HTTP GET and hands its outcome to a callback. The constructor sends the request and
 * wires Qt's signals to a Reply, which gathers the body as it arrives and, at the end, sorts
 * status and error into fetched, not modified or failed. Destroying the fetch before then cancels
 * the request, and the callback does not run.
 */
#include "SubscriptionFetch.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace platform {

namespace {

    // A server that stops sending for this long has failed; the fetch does not hang on it.
    constexpr int stallMilliseconds = 60000;

    // A missing header and an empty one both count as absent, so no empty condition is sent with a
    // later request.
    std::optional<std::string> header(QNetworkReply& reply, const char* name)
    {
        const QByteArray value = reply.rawHeader(name);
        return value.isEmpty() ? std::nullopt : std::optional<std::string>(value.toStdString());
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

} // namespace

// The state the signal handlers work on. It owns the network reply until finish() gives it up and
// sets the pointer to null.
struct SubscriptionFetch::Reply {
    QNetworkReply* reply = nullptr;
    QByteArray body;
    bool tooLarge = false;
    std::function<void(Result)> done;

    ~Reply()
    {
        if (reply) {
            // Disconnecting comes first because abort() emits finished, which would otherwise call
            // finish() and the callback during destruction.
            reply->disconnect();
            reply->abort();
            reply->deleteLater();
        }
    }

    void read()
    {
        body += reply->readAll();
        // A body of exactly sizeLimit bytes still passes. During a transfer abort() emits finished
        // at once, so finish() runs inside this call and its callback may destroy this object:
        // nothing may touch members after the abort.
        if (body.size() > sizeLimit) {
            tooLarge = true;
            reply->abort();
        }
    }

    void finish()
    {
        Result result;
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QNetworkReply::NetworkError error = reply->error();
        // Bytes may still be waiting when the reply finishes. This last read can itself pass the
        // limit, so tooLarge is tested after it.
        if (status == 200 && error == QNetworkReply::NoError && !tooLarge)
            read();
        // The order of the tests matters. An oversized body was aborted and also carries a network
        // error, a refused redirect has its own 3xx status, and a 404 sets both a status and an
        // error. The specific reasons therefore come first, then the status, and the bare network
        // error only when no status arrived. The limit of 67108864 bytes is printed as 64 MiB.
        if (tooLarge) {
            result.problem = "larger than " + std::to_string(sizeLimit / (1024 * 1024)) + " MiB";
        } else if (status == 304) {
            result.outcome = Result::Outcome::NotModified;
        } else if (status == 200 && error == QNetworkReply::NoError) {
            result.outcome = Result::Outcome::Fetched;
            result.body = body.toStdString();
            result.validators = { header(*reply, "ETag"), header(*reply, "Last-Modified") };
        } else if (error == QNetworkReply::TooManyRedirectsError) {
            result.problem = "redirected more than 5 times";
        } else if (error == QNetworkReply::InsecureRedirectError) {
            result.problem = "redirected from https to http";
        } else if (status != 0) {
            result.problem = "HTTP " + std::to_string(status);
        } else {
            result.problem = problemOf(error);
        }
        // Deletion waits for the event loop because this runs inside a signal of the reply.
        reply->deleteLater();
        reply = nullptr;
        // The callback may destroy this fetch: it is the last thing done here.
        auto callback = std::move(done);
        callback(std::move(result));
    }
};

SubscriptionFetch::SubscriptionFetch(QNetworkAccessManager& network, const std::string& url,
    const Validators& validators, std::function<void(Result)> done)
    : reply_(std::make_unique<Reply>())
{
    QNetworkRequest request { QUrl(QString::fromStdString(url)) };
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(5);
    request.setTransferTimeout(stallMilliseconds);
    request.setRawHeader("Accept", "text/calendar, */*;q=0.5");
    // With neither validator present the request is unconditional.
    if (validators.etag)
        request.setRawHeader("If-None-Match", QByteArray::fromStdString(*validators.etag));
    if (validators.lastModified)
        request.setRawHeader("If-Modified-Since", QByteArray::fromStdString(*validators.lastModified));
    reply_->done = std::move(done);
    reply_->reply = network.get(request);
    // The handlers hold this plain pointer; ~Reply() disconnects them before the state goes.
    Reply* state = reply_.get();
    QObject::connect(state->reply, &QNetworkReply::readyRead, [state] {
        // Only a successful answer's body is kept.
        if (state->reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200)
            state->read();
    });
    QObject::connect(state->reply, &QNetworkReply::finished, [state] { state->finish(); });
}

// Defined here because unique_ptr needs the complete Reply to delete it.
SubscriptionFetch::~SubscriptionFetch() = default;

} // namespace platform
