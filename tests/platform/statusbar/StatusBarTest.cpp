// The status bar's items and hosts, its by-name operations and the invocations that call them, and the
// application's action routing.
#include <platform/core/Application.h>
#include <platform/statusbar/StatusBar.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

// Mirrors what a bar tells its host: an item is appended when added and erased by pointer when
// removed, so shown holds the current items in the order they arrived.
class RecordingHost final : public StatusBar::Host {
public:
    void itemAdded(const std::shared_ptr<StatusItem>& item) override { shown.push_back(item); }
    void itemRemoved(const std::shared_ptr<StatusItem>& item) override { std::erase(shown, item); }
    std::vector<std::shared_ptr<StatusItem>> shown;
};

class CountingListener final : public StatusBarButton::Listener {
public:
    void buttonChanged() override { ++changes; }
    int changes = 0;
};

TEST(StatusBar, HostSeesItemsAddedBeforeAndAfterItIsInstalled)
{
    StatusBar bar;
    auto early = bar.statusItemWithLength(StatusItemVariableLength);
    RecordingHost host;
    // Installing a host hands it the items the bar already has. Without that, early would be
    // missing from shown and late would stand alone.
    bar.setHost(&host);
    auto late = bar.statusItemWithLength(20);
    EXPECT_EQ(host.shown, (std::vector { early, late }));
    EXPECT_EQ(late->length(), 20);
    ASSERT_TRUE(late->button());

    bar.removeStatusItem(early);
    // Removing an item a second time changes nothing: late stays both in the bar and with the
    // host.
    bar.removeStatusItem(early);
    EXPECT_EQ(host.shown, (std::vector { late }));
    EXPECT_EQ(bar.statusItems(), (std::vector { late }));

    RecordingHost next;
    // A change of host takes the items away from the old one and gives them to the new one, so an
    // item is not shown by both.
    bar.setHost(&next);
    EXPECT_TRUE(host.shown.empty());
    EXPECT_EQ(next.shown, (std::vector { late }));
    // With no host the items leave next as well. This also detaches the bar from a local object
    // that is destroyed before the bar is.
    bar.setHost(nullptr);
    EXPECT_TRUE(next.shown.empty());
}

TEST(StatusBar, SystemStatusBarCanBeReplacedAndRestored)
{
    auto original = StatusBar::systemStatusBar();
    EXPECT_EQ(StatusBar::systemStatusBar(), original);
    auto replacement = std::make_shared<StatusBar>();
    StatusBar::setSystemStatusBar(replacement);
    EXPECT_EQ(StatusBar::systemStatusBar(), replacement);
    // Null asks for a standard bar again. The checks require a bar that exists and is not the
    // replacement, but not that it is the original one.
    StatusBar::setSystemStatusBar(nullptr);
    EXPECT_NE(StatusBar::systemStatusBar(), replacement);
    EXPECT_NE(StatusBar::systemStatusBar(), nullptr);
}

TEST(StatusBarButton, EverySetterTellsTheListener)
{
    StatusBarButton button;
    CountingListener listener;
    button.setListener(&listener);
    button.setTitle("Fri 2:05 PM");
    button.setAlternateTitle("Fri 2:05 PM");
    // Counts as a change although no image was set before. The count runs: title, alternate title,
    // this call, position and origin make 5, the real image 6, and its first setTemplate(true) 7.
    // The repeated setTemplate(true) alters nothing and adds nothing.
    button.setImage(nullptr);
    button.setImagePosition(ImagePosition::ImageLeft);
    button.setFrameOrigin({ 0, 1 });
    auto image = std::make_shared<Image>(Size { 16, 16 });
    button.setImage(image);
    image->setTemplate(true);
    image->setTemplate(true);
    EXPECT_EQ(listener.changes, 7) << "marking the shown image tells the listener once";
    // Taking the image away is change 8. The button must also stop following the image here, or
    // the next setTemplate would make it 9.
    button.setImage(nullptr);
    image->setTemplate(false);
    EXPECT_EQ(listener.changes, 8) << "an image no longer shown tells nobody";
    EXPECT_EQ(button.title(), "Fri 2:05 PM");
    EXPECT_EQ(button.imagePosition(), ImagePosition::ImageLeft);
    EXPECT_EQ(button.frameOrigin(), (Point { 0, 1 }));
    // After the listener is detached, setters still work but the count stays at 8.
    button.setListener(nullptr);
    button.setTitle("Fri 2:06 PM");
    EXPECT_EQ(listener.changes, 8);
}

// Serves as target and as delegate. It answers true for the action names given to it, and writes
// down each action before answering, so refused ones are recorded too.
class RecordingResponder : public ApplicationDelegate {
public:
    explicit RecordingResponder(std::vector<std::string> performs)
        : performs_(std::move(performs))
    {
    }
    bool tryToPerform(const Selector& action, Object*) override
    {
        tried.emplace_back(action.name());
        return std::find(performs_.begin(), performs_.end(), tried.back()) != performs_.end();
    }
    void applicationDidFinishLaunching(const Notification&) override { }
    void applicationWillTerminate(const Notification& notification) override
    {
        terminations.push_back(notification.name);
    }
    std::vector<std::string> tried;
    std::vector<std::string> terminations;

private:
    std::vector<std::string> performs_;
};

TEST(Application, ActionsGoToTheTargetThenToTheDelegate)
{
    Application& application = Application::sharedApplication();
    auto delegate = std::make_shared<RecordingResponder>(std::vector<std::string> { "quit" });
    auto target = std::make_shared<RecordingResponder>(std::vector<std::string> { "todayAction:" });
    application.setDelegate(delegate);

    // The target performs todayAction: and the delegate is not asked. It refuses quit, which then
    // goes to the delegate. With an empty target quit goes straight there, and unknown is refused
    // by both. That leaves three names tried at the target and three at the delegate.
    EXPECT_TRUE(application.sendAction(Selector("todayAction:"), target, nullptr));
    EXPECT_TRUE(application.sendAction(Selector("quit"), target, nullptr));
    EXPECT_TRUE(application.sendAction(Selector("quit"), {}, nullptr));
    EXPECT_FALSE(application.sendAction(Selector("unknown"), target, nullptr));
    EXPECT_EQ(target->tried, (std::vector<std::string> { "todayAction:", "quit", "unknown" }));
    EXPECT_EQ(delegate->tried, (std::vector<std::string> { "quit", "quit", "unknown" }));

    // The application is shared by the tests, so the delegate is taken off again. With neither
    // target nor delegate an action reports false.
    application.setDelegate(nullptr);
    EXPECT_FALSE(application.sendAction(Selector("quit"), {}, nullptr));
}

TEST(Application, TerminateTellsTheDelegateOnce)
{
    Application& application = Application::sharedApplication();
    auto delegate = std::make_shared<RecordingResponder>(std::vector<std::string> {});
    application.setDelegate(delegate);
    application.terminate(nullptr);
    // The second call must not send the notification again, so the delegate holds one entry and
    // not two.
    application.terminate(nullptr);
    EXPECT_EQ(delegate->terminations, (std::vector<std::string> { "NSApplicationWillTerminateNotification" }));
    application.setDelegate(nullptr);
}

} // namespace
