#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QTimer>

#include <chrono>

// Started at login: it starts Velmora unless Velmora runs already, then waits a short while for Velmora's
// request to quit, so that Velmora sees it running and it never stays behind.
class LoginHelper final : public QObject {
    Q_OBJECT

public:
    enum class Start { Running, AlreadyRunning, Failed };

    LoginHelper(QDBusConnection bus, std::chrono::milliseconds lifetime);
    Start start();

private slots:
    void posted(const QString& name, const QString& object, bool hasObject);

private:
    QDBusConnection bus_;
    std::chrono::milliseconds lifetime_;
    QTimer quitTimer_;
};
