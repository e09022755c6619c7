#pragma once

#include <QByteArray>
#include <QNetworkAccessManager>

// The network as the subscription code uses it, with every request answered by the same bytes, through a
// StandInReply, without a socket.
class StandInNetwork final : public QNetworkAccessManager {
public:
    void setAnswer(QByteArray answer) { answer_ = std::move(answer); }

protected:
    QNetworkReply* createRequest(Operation operation, const QNetworkRequest& request, QIODevice* data) override;

private:
    QByteArray answer_;
};
