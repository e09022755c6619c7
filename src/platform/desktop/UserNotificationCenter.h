#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// A notification of the desktop: a title, a text of a few lines and buttons.
struct UserNotification {
    struct Action {
        std::string identifier;
        std::string title;
    };
    enum class Sound { None, Alarm };
    enum class Expiry { Desktop, UntilDismissed };

    // Plain text, both: nothing in them is read as markup.
    std::string title;
    std::string informativeText;
    std::vector<Action> actions;
    Sound sound = Sound::None;
    Expiry expiry = Expiry::Desktop;
};

// The desktop's notifications (org.freedesktop.Notifications on the session bus), shown with Velmora's name
// and icon. Nothing waits for the desktop: a notification is sent and its answer taken when it comes. Main
// thread only.
class UserNotificationCenter {
public:
    static UserNotificationCenter& defaultUserNotificationCenter();
    ~UserNotificationCenter();

    // The handler hears the identifier of the action the user chose, at most once, and nothing when the
    // notification goes otherwise. A notification the server does not take is sent once more; without a
    // notification server nothing shows, and one line says so until one is there again. The delivery, when
    // given, hears once whether the server took the notification (answered with its id).
    void deliverNotification(const UserNotification& notification,
        std::function<void(const std::string& action)> handler, std::function<void(bool shown)> delivery = {});

    struct Impl;

private:
    UserNotificationCenter();
    std::unique_ptr<Impl> impl_;
};

} // namespace platform
