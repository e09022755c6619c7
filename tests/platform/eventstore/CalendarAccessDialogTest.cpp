// The calendar-access question: asked once in a small non-modal dialog, the answer kept and delivered.
#include <support/TestEnvironment.h>

#include <platform/eventstore/EventStore.h>
#include <platform/eventstore/qt/CalendarAccessDialog.h>
#include <platform/eventstore/qt/CalendarAccessRecord.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

using platform::AuthorizationStatus;
using platform::CalendarAccessDialog;
using platform::CalendarAccessRecord;

namespace {

// Follows the calendar-access question from request to stored answer: a store asks, the dialog
// appears, a click or a close answers, and the tests compare what the callback received with what
// the record holds. The record file is removed before each test, because a stored answer would
// keep the dialog from appearing. Callbacks write into answers owned by the fixture, so teardown
// closes an open dialog while those answers still exist.
struct Answer {
    int calls = 0;
    bool granted = false;
    std::optional<platform::EventError> error;
    bool onMainThread = false;
};

class CalendarAccessDialogTest : public testing::Test {
protected:
    void SetUp() override { QFile::remove(QString::fromStdString(CalendarAccessRecord::path())); }
    void TearDown() override
    {
        // Closing runs the callbacks still waiting, which write into answers_; the fixture's
        // members are destroyed only after TearDown.
        if (CalendarAccessDialog::shown())
            CalendarAccessDialog::shown()->close();
        QCoreApplication::processEvents();
    }

    // Asks through a store that is gone before the answer comes, as the program's is. The answers live
    // as long as the test, so that a dialog closed at its end still has somewhere to answer.
    Answer& ask()
    {
        // Each answer has its own heap block, so the reference held by a callback stays valid when
        // a second ask() makes the vector grow.
        answers_.push_back(std::make_unique<Answer>());
        request(*answers_.back());
        return *answers_.back();
    }

    static void request(Answer& answer)
    {
        // Taken before the request, so the callback can compare the thread it runs on with the one
        // that asked.
        const std::thread::id main = std::this_thread::get_id();
        platform::EventStore().requestAccessToEntityType(platform::EntityType::Event,
            [&answer, main](bool granted, const std::optional<platform::EventError>& error) {
                // Counted rather than flagged, so that an answer delivered twice fails the tests.
                ++answer.calls;
                answer.granted = granted;
                answer.error = error;
                answer.onMainThread = std::this_thread::get_id() == main;
            });
    }

    std::vector<std::unique_ptr<Answer>> answers_;
};

TEST_F(CalendarAccessDialogTest, AsksInASmallNonModalDialog)
{
    Answer& answer = ask();
    CalendarAccessDialog* dialog = CalendarAccessDialog::shown();
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->isModal());
    EXPECT_EQ(dialog->windowModality(), Qt::NonModal);
    const QLabel* message = dialog->findChild<QLabel*>();
    ASSERT_TRUE(message);
    EXPECT_EQ(message->text(), "Velmora would like to read your calendars to show your upcoming events.");
    EXPECT_EQ(message->textFormat(), Qt::PlainText);
    EXPECT_EQ(dialog->denyButton()->text(), "Don't Allow");
    EXPECT_EQ(dialog->allowButton()->text(), "Allow");
    EXPECT_EQ(answer.calls, 0);
}

TEST_F(CalendarAccessDialogTest, AllowIsKeptAndDelivered)
{
    Answer& answer = ask();
    // The click is handled before mouseClick returns, so the checks below need no turn of the
    // event loop.
    QTest::mouseClick(CalendarAccessDialog::shown()->allowButton(), Qt::LeftButton);
    EXPECT_EQ(answer.calls, 1);
    EXPECT_TRUE(answer.granted);
    EXPECT_FALSE(answer.error);
    EXPECT_TRUE(answer.onMainThread);
    EXPECT_EQ(CalendarAccessRecord::status(), AuthorizationStatus::Authorized);
    EXPECT_FALSE(CalendarAccessDialog::shown());
}

TEST_F(CalendarAccessDialogTest, DontAllowIsKeptAndDelivered)
{
    Answer& answer = ask();
    QTest::mouseClick(CalendarAccessDialog::shown()->denyButton(), Qt::LeftButton);
    EXPECT_EQ(answer.calls, 1);
    EXPECT_FALSE(answer.granted);
    EXPECT_EQ(CalendarAccessRecord::status(), AuthorizationStatus::Denied);
}

TEST_F(CalendarAccessDialogTest, ClosingTheWindowAnswersNothing)
{
    Answer& answer = ask();
    CalendarAccessDialog::shown()->close();
    // Closing still calls back once, with a refusal, but nothing is stored: the status stays
    // NotDetermined instead of turning into Denied.
    EXPECT_EQ(answer.calls, 1);
    EXPECT_FALSE(answer.granted);
    EXPECT_EQ(CalendarAccessRecord::status(), AuthorizationStatus::NotDetermined);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(CalendarAccessRecord::path())));
}

TEST_F(CalendarAccessDialogTest, RequestsWhileItIsShownShareIt)
{
    Answer& first = ask();
    CalendarAccessDialog* dialog = CalendarAccessDialog::shown();
    Answer& second = ask();
    EXPECT_EQ(CalendarAccessDialog::shown(), dialog);
    int dialogs = 0;
    // Qt lists hidden top-level widgets too, so only visible dialogs are counted.
    for (QWidget* widget : QApplication::topLevelWidgets())
        dialogs += dynamic_cast<CalendarAccessDialog*>(widget) && widget->isVisible() ? 1 : 0;
    EXPECT_EQ(dialogs, 1);
    // One click must reach both waiting callbacks, each exactly once.
    QTest::mouseClick(dialog->allowButton(), Qt::LeftButton);
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 1);
    EXPECT_TRUE(first.granted && second.granted);
}

TEST_F(CalendarAccessDialogTest, AnsweredBeforeIsAnsweredFromTheRecordLater)
{
    // The second round overwrites the first answer, so a status remembered from the first round
    // would fail it.
    for (bool granted : { true, false }) {
        ASSERT_FALSE(CalendarAccessRecord::record(granted));
        Answer& answer = ask();
        EXPECT_FALSE(CalendarAccessDialog::shown());
        // Even an answer already on record waits for the event loop, so the caller's request
        // returns before its callback runs.
        EXPECT_EQ(answer.calls, 0) << "answered inside the request";
        QCoreApplication::processEvents();
        EXPECT_EQ(answer.calls, 1);
        EXPECT_EQ(answer.granted, granted);
    }
}

} // namespace
