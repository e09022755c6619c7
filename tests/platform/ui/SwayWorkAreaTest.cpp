// sway's work area as an opening reads it: what sway answered last, kept current from sway's events and asked
// for again after every use, never waited for.
#include <platform/ui/qt/SwayWorkArea.h>
#include <support/Wait.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>

using platform::SwayWorkArea;
using testing_support::waitUntil;

namespace {

// sway's IPC socket, with two workspaces: it answers the list of workspaces and subscriptions, and sends a
// workspace event, to a client that subscribed to them, when the test says.
class StandInSway {
public:
    StandInSway()
    {
        server_.listen(folder_.filePath("sway-ipc.sock"));
        QObject::connect(&server_, &QLocalServer::newConnection, [this] {
            client_ = server_.nextPendingConnection();
            QObject::connect(client_, &QLocalSocket::readyRead, [this] { answer(); });
        });
    }

    QString path() const { return server_.fullServerName(); }
    void focus(QRect workspace) { focused_ = workspace; }
    // To a client that asked for workspace events.
    void sayWorkspaceChanged()
    {
        if (subscribed_.contains("workspace"))
            send(0x80000000u, R"({"change": "focus"})");
    }
    void quit()
    {
        server_.close();
        if (client_)
            client_->abort();
    }
    int questions() const { return questions_; }

private:
    void answer()
    {
        received_.append(client_->readAll());
        while (received_.size() >= 14) {
            std::uint32_t fields[2];
            std::memcpy(fields, received_.constData() + 6, sizeof(fields));
            if (received_.size() < 14 + static_cast<qsizetype>(fields[0]))
                return;
            const QByteArray payload = received_.mid(14, fields[0]);
            received_.remove(0, 14 + fields[0]);
            if (fields[1] == 2) {
                for (const QJsonValue& event : QJsonDocument::fromJson(payload).array())
                    subscribed_.insert(event.toString());
                send(2, R"({"success": true})");
            } else if (fields[1] == 1) {
                ++questions_;
                QJsonArray workspaces;
                for (const QRect& rect : { QRect(0, 0, 1024, 768), focused_ })
                    workspaces.append(QJsonObject { { "focused", rect == focused_ },
                        { "rect",
                            QJsonObject { { "x", rect.x() }, { "y", rect.y() }, { "width", rect.width() },
                                { "height", rect.height() } } } });
                send(1, QJsonDocument(workspaces).toJson());
            }
        }
    }

    void send(std::uint32_t type, const QByteArray& payload)
    {
        QByteArray message("i3-ipc");
        const std::uint32_t fields[2] = { static_cast<std::uint32_t>(payload.size()), type };
        message.append(reinterpret_cast<const char*>(fields), sizeof(fields));
        client_->write(message + payload);
    }

    QTemporaryDir folder_;
    QLocalServer server_;
    QLocalSocket* client_ = nullptr;
    QByteArray received_;
    QSet<QString> subscribed_;
    QRect focused_ { 0, 30, 1024, 738 };
    int questions_ = 0;
};

TEST(SwayWorkAreaTest, GivesWhatSwaySaidLastAndAsksAgainForTheNextUse)
{
    StandInSway sway;
    SwayWorkArea area(sway.path());
    EXPECT_TRUE(SwayWorkArea::focused().isEmpty()) << "nothing is known before sway's answer";
    ASSERT_TRUE(waitUntil([] { return SwayWorkArea::focused() == QRect(0, 30, 1024, 738); }));

    // A bar that came without a word: the use gives what was known and asks, for the next one.
    sway.focus(QRect(0, 40, 1024, 700));
    EXPECT_EQ(SwayWorkArea::focused(), QRect(0, 30, 1024, 738));
    EXPECT_TRUE(waitUntil([] { return SwayWorkArea::focused() == QRect(0, 40, 1024, 700); }));

    // sway gone: nothing it said holds.
    sway.quit();
    EXPECT_TRUE(waitUntil([] { return SwayWorkArea::focused().isEmpty(); }));
}

TEST(SwayWorkAreaTest, AsksAgainWhenSwaySaysAWorkspaceChanged)
{
    StandInSway sway;
    SwayWorkArea area(sway.path());
    // The first question, after the subscriptions.
    ASSERT_TRUE(waitUntil([&] { return sway.questions() == 1; }));

    sway.focus(QRect(1024, 0, 1024, 740));
    sway.sayWorkspaceChanged();
    EXPECT_TRUE(waitUntil([&] { return sway.questions() == 2; })) << "asked at sway's word, before any use";
    EXPECT_TRUE(waitUntil([] { return SwayWorkArea::focused() == QRect(1024, 0, 1024, 740); }));
}

TEST(SwayWorkAreaTest, OffSwayThereIsNone)
{
    SwayWorkArea area(QString {});
    EXPECT_TRUE(SwayWorkArea::focused().isEmpty());
}

} // namespace
