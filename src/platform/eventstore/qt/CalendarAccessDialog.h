#pragma once

#include <platform/eventstore/EventStore.h>

#include <QDialog>
#include <QPointer>

#include <functional>
#include <optional>
#include <vector>

class QPushButton;

namespace platform {

// Asks once whether Velmora may read the user's calendars: a small non-modal dialog whose answer is
// recorded (CalendarAccessRecord) and delivered. Closing the window answers nothing: the record stays, and
// false is delivered. Requests while the dialog is up share it; a request after the user has answered is
// answered from the record without a dialog, unless it asks again after a refusal. Answers are delivered
// on the main thread, later than the request.
class CalendarAccessDialog final : public QDialog {
public:
    using Completion = std::function<void(bool granted, const std::optional<EventError>& error)>;
    enum class Asking { Once, AgainAfterRefusal };

    static void ask(Completion completion, Asking asking = Asking::Once);

    // The dialog on screen, if any (tests).
    static CalendarAccessDialog* shown() { return shown_; }
    QPushButton* allowButton() const { return allow_; }
    QPushButton* denyButton() const { return deny_; }

private:
    enum Answer { Closed = QDialog::Rejected, Allowed = 2, Denied = 3 };

    CalendarAccessDialog();
    void deliver(int answer);

    QPushButton* allow_ = nullptr;
    QPushButton* deny_ = nullptr;
    std::vector<Completion> completions_;

    static QPointer<CalendarAccessDialog> shown_;
};

} // namespace platform
