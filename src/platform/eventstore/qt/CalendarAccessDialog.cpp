/*
 * Settles each request for access in one of three ways: from the recorded status, with an error
 * when no dialog can be shown, or by queueing its completion on the one dialog on screen. Either
 * button, or closing the window, ends the dialog, and its finished signal leads to deliver, which
 * records a real answer and gives every queued completion the same result.
 */
#include "CalendarAccessDialog.h"

#include "CalendarAccessRecord.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <platform/core/LocalizedString.h>

namespace platform {

QPointer<CalendarAccessDialog> CalendarAccessDialog::shown_;

namespace {

    // Answers after the request has returned, as an asynchronous request should.
    void answerLater(CalendarAccessDialog::Completion completion, bool granted, std::optional<EventError> error)
    {
        auto answer
            = [completion = std::move(completion), granted, error = std::move(error)] { completion(granted, error); };
        // A zero timer runs the answer from the application's event loop. Without an application
        // there is no such loop, so the completion runs before ask returns.
        if (QCoreApplication::instance())
            QTimer::singleShot(0, QCoreApplication::instance(), std::move(answer));
        else
            answer();
    }

} // namespace

void CalendarAccessDialog::ask(Completion completion, Asking asking)
{
    const AuthorizationStatus status = CalendarAccessRecord::status();
    // A refusal with AgainAfterRefusal falls through to the dialog; access already granted is
    // never asked for again.
    if (status == AuthorizationStatus::Authorized
        || (status == AuthorizationStatus::Denied && asking == Asking::Once)) {
        answerLater(std::move(completion), status == AuthorizationStatus::Authorized, std::nullopt);
        return;
    }
    // The cast gives null both without an application and with one that is not a QApplication,
    // which widgets need.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        answerLater(std::move(completion), false, EventError { "there is no display to ask the user on" });
        return;
    }
    if (!shown_) {
        shown_ = new CalendarAccessDialog;
        shown_->show();
        shown_->raise();
        shown_->activateWindow();
    }
    shown_->completions_.push_back(std::move(completion));
}

CalendarAccessDialog::CalendarAccessDialog()
{
    // Nothing else deletes the dialog; shown_ is a QPointer and does not own it.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowTitle("Velmora");

    auto* message = new QLabel(QString::fromStdString(
        platform::localizedString("Velmora would like to read your calendars to show your upcoming events.")));
    message->setTextFormat(Qt::PlainText);
    message->setWordWrap(true);
    auto* buttons = new QDialogButtonBox;
    deny_ = buttons->addButton(
        QString::fromStdString(platform::localizedString("Don't Allow")), QDialogButtonBox::RejectRole);
    allow_
        = buttons->addButton(QString::fromStdString(platform::localizedString("Allow")), QDialogButtonBox::AcceptRole);
    allow_->setDefault(true);
    // The buttons end the dialog with 3 or 2, while Escape or closing the window gives QDialog's
    // Rejected, 0, so deliver can tell a refusal from no answer.
    connect(deny_, &QPushButton::clicked, this, [this] { done(Denied); });
    connect(allow_, &QPushButton::clicked, this, [this] { done(Allowed); });
    connect(this, &QDialog::finished, this, [this](int answer) { deliver(answer); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(message);
    layout->addWidget(buttons);
    setFixedWidth(360);
}

void CalendarAccessDialog::deliver(int answer)
{
    // Cleared before the completions run, so that one which calls ask again gets a new dialog
    // instead of joining this one, whose queue has already been taken.
    if (shown_ == this)
        shown_ = nullptr;
    std::vector<Completion> completions = std::move(completions_);
    completions_.clear();
    bool granted = false;
    std::optional<EventError> error;
    if (answer == Allowed || answer == Denied) {
        // An answer that cannot be kept is not granted: the status would not say so.
        if (std::optional<std::string> failure = CalendarAccessRecord::record(answer == Allowed))
            error = EventError { "the answer could not be recorded: " + *failure };
        else
            granted = answer == Allowed;
    }
    for (Completion& completion : completions)
        completion(granted, error);
}

} // namespace platform
