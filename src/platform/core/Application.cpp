#include "Application.h"

#include "FaultLine.h"

#include <QApplication>
#include <QThread>
#include <QWidget>

#include <string>

namespace platform {

namespace {
    Application sharedInstance;
    bool terminating = false;
}

Application& Application::sharedApplication() { return sharedInstance; }

void Application::setDelegate(const std::shared_ptr<ApplicationDelegate>& delegate)
{
    delegate_ = delegate;
    terminating = false;
}

// A quit from the menu and a SIGTERM arriving together must not end the observation twice.
void Application::terminate(Object* sender)
{
    (void)sender;
    if (terminating)
        return;
    terminating = true;
    if (delegate_)
        delegate_->applicationWillTerminate(Notification::of(ApplicationWillTerminateNotification));
    // Ending a loop that does not run would only make the next one return at once.
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(0);
}

// The application has no main window; the window to bring forward is the one just shown (the
// preferences), or else the last visible top-level window.
void Application::activateIgnoringOtherApps(bool flag)
{
    (void)flag;
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    QWidget* window = QApplication::activeWindow();
    if (!window) {
        const auto windows = QApplication::topLevelWidgets();
        for (QWidget* candidate : windows) {
            if (candidate->isVisible() && candidate->isWindow() && !(candidate->windowType() == Qt::Popup))
                window = candidate;
        }
    }
    if (!window)
        return;
    window->raise();
    window->activateWindow();
}

bool Application::sendAction(const Selector& action, const std::weak_ptr<Responder>& target, Object* sender)
{
    if (auto responder = target.lock(); responder && responder->tryToPerform(action, sender))
        return true;
    if (delegate_ && delegate_->tryToPerform(action, sender))
        return true;
    reportFault("no handler for the action " + std::string(action.name()));
    return false;
}

Responder* Application::targetForAction(const Selector& action, const std::weak_ptr<Responder>& target) const
{
    if (auto responder = target.lock(); responder && responder->respondsToSelector(action))
        return responder.get();
    return delegate_ && delegate_->respondsToSelector(action) ? delegate_.get() : nullptr;
}

UserInterfaceLayoutDirection Application::userInterfaceLayoutDirection() const
{
    return QGuiApplication::isRightToLeft() ? UserInterfaceLayoutDirection::RightToLeft
                                            : UserInterfaceLayoutDirection::LeftToRight;
}

} // namespace platform
