#pragma once

#include <QByteArray>
#include <QNetworkReply>

// A network reply that gives what a server sent, parsed as the network would hand it over: the status line's
// code, the header lines, and the body (within its Content-Length, or chunk by chunk) in pieces, one readyRead
// each, then the end. A redirect ends as the network ends one it will not follow; an answer without a status
// line, or cut short, as a closed connection; damaged chunks as a protocol failure.
class StandInReply final : public QNetworkReply {
public:
    StandInReply(const QByteArray& answer, const QNetworkRequest& request, QObject* parent);

    void abort() override;
    qint64 bytesAvailable() const override { return buffer_.size() + QNetworkReply::bytesAvailable(); }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;

private:
    void parse(const QByteArray& answer);
    void cutIntoPieces(const QByteArray& body);
    void unchunk(const QByteArray& body);
    void next();
    void end(NetworkError error);

    QList<QByteArray> pieces_;
    qsizetype piece_ = 0;
    // How the body ends once its pieces are given.
    NetworkError ending_ = NoError;
    QByteArray buffer_;
    int status_ = 0;
};
