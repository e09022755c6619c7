/*
 * Checks a Window against the real Qt top-level widget that carries it: title, style flags, size,
 * visibility, lifetime, PNG output and accessibility role. makeController builds the content and a
 * controller that counts its callbacks, and frameOf goes from that controller to the Qt frame, so
 * a test can act on either side and look at the other. A shown window keeps itself and its
 * controller alive until it is closed. For that reason the tests close what they show and then
 * call settle, which runs the pending events that let the window go.
 */
#include <platform/ui/Window.h>
#include <platform/ui/WindowController.h>
#include <platform/ui/qt/ViewAccessible.h>
#include <platform/ui/qt/WidgetAdoption.h>

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <support/TestEnvironment.h>

using namespace platform;

namespace {

// Counts the callbacks instead of noting a flag, so that a second call for the same closing would
// be seen. The overrides do not pass the call on to the base class.
class CountingController final : public ViewController {
public:
    int appearances = 0;
    int disappearances = 0;
    void viewWillAppear() override { ++appearances; }
    void viewWillDisappear() override { ++disappearances; }
};

// A controller whose content would let itself be resized: a field that can grow.
std::shared_ptr<CountingController> makeController()
{
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    auto* field = new QLineEdit(content);
    // QLineEdit expands sideways by default, so when the frame refuses to grow, that is the
    // window's doing and not the content's.
    field->setMinimumWidth(240);
    layout->addWidget(field);
    auto controller = std::make_shared<CountingController>();
    controller->setView(adoptView(content, WidgetOwnership::View));
    return controller;
}

// QWidget::window() climbs to the topmost ancestor, so this gives the window's frame only once the
// view has been put into a Window. The pointer is good only while that window lives.
QWidget* frameOf(const ViewController& controller) { return widgetOf(*controller.view())->window(); }

// Lets the window go once the events of its closing have run.
void settle() { QApplication::processEvents(); }

} // namespace

TEST(Window, ShowsItsControllersViewWithTitleAndStyle)
{
    auto controller = makeController();
    auto window = Window::windowWithContentViewController(controller);
    window->setTitle("Velmora Preferences");
    EXPECT_EQ(window->title(), "Velmora Preferences");
    EXPECT_EQ(frameOf(*controller)->windowTitle(), "Velmora Preferences");
    EXPECT_EQ(window->contentViewController(), controller);
    // 15 is four flags of one bit each: the next test takes away the resizable one and finds
    // titled, closable and miniaturizable left.
    EXPECT_EQ(window->styleMask(), 15u);
    // Making a window does not show it, and the controller hears of an appearance only when the
    // window is ordered front.
    EXPECT_FALSE(window->isVisible());

    window->makeKeyAndOrderFront(nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(frameOf(*controller)->isVisible());
    EXPECT_EQ(controller->appearances, 1);
    window->close();
    settle();
}

TEST(Window, WithoutTheResizableFlagItKeepsTheSizeOfItsContent)
{
    auto controller = makeController();
    auto window = Window::windowWithContentViewController(controller);
    window->makeKeyAndOrderFront(nullptr);
    // The flag is changed while the window is on screen, so the size has to be pinned at once and
    // not at the next showing.
    window->setStyleMask(window->styleMask() & ~StyleMaskResizable);
    EXPECT_EQ(window->styleMask(), unsigned(StyleMaskTitled | StyleMaskClosable | StyleMaskMiniaturizable));

    QWidget* frame = frameOf(*controller);
    const QSize fixed = frame->size();
    EXPECT_EQ(fixed, frame->sizeHint());
    // Equal minimum and maximum sizes are how Qt pins a widget, and resize() is clamped to them:
    // asking for 300 by 200 more leaves the size as it was.
    EXPECT_EQ(frame->minimumSize(), frame->maximumSize());
    frame->resize(fixed + QSize(300, 200));
    EXPECT_EQ(frame->size(), fixed);

    // Giving the flag back must also lift the pinned limits, or the same resize would still be
    // clamped.
    window->setStyleMask(window->styleMask() | StyleMaskResizable);
    frame->resize(fixed + QSize(300, 200));
    EXPECT_EQ(frame->size(), fixed + QSize(300, 200));
    window->close();
    settle();
}

TEST(Window, ClosingTellsTheControllerOnce)
{
    auto byCode = makeController();
    auto window = Window::windowWithContentViewController(byCode);
    window->makeKeyAndOrderFront(nullptr);
    window->close();
    // Looked at before settle(), so the callback has to come from within close() and not from a
    // later event.
    EXPECT_EQ(byCode->disappearances, 1);
    EXPECT_FALSE(window->isVisible());
    window->close();
    EXPECT_EQ(byCode->disappearances, 1);

    // As the desktop closes it, through the window itself.
    auto byUser = makeController();
    auto other = Window::windowWithContentViewController(byUser);
    other->makeKeyAndOrderFront(nullptr);
    frameOf(*byUser)->close();
    EXPECT_EQ(byUser->disappearances, 1);
    EXPECT_FALSE(other->isVisible());

    // A window that was never on screen has nothing to take away.
    auto never = makeController();
    // The window is a temporary that nothing else holds, closed without having been shown.
    Window::windowWithContentViewController(never)->close();
    EXPECT_EQ(never->disappearances, 0);
    settle();
}

TEST(Window, StaysOnScreenWithoutItsOpenerUntilClosed)
{
    auto controller = makeController();
    auto window = Window::windowWithContentViewController(controller);
    std::weak_ptr<Window> weakWindow = window;
    std::weak_ptr<CountingController> weakController = controller;
    window->makeKeyAndOrderFront(nullptr);
    // From here on the test holds only weak pointers, so what is still alive after settle() is
    // kept by the window being on screen.
    window.reset();
    controller.reset();
    settle();
    ASSERT_FALSE(weakWindow.expired());
    EXPECT_TRUE(weakWindow.lock()->isVisible());

    // lock() yields a shared pointer that lasts until the end of this statement, so the window
    // cannot vanish in the middle of its own close().
    weakWindow.lock()->close();
    settle();
    EXPECT_TRUE(weakWindow.expired());
    // The controller going too shows that window and controller do not keep each other alive in a
    // cycle.
    EXPECT_TRUE(weakController.expired());
}

TEST(Window, TwoWindowsKeepTheirOwnControllers)
{
    auto first = makeController();
    auto second = makeController();
    WindowController firstController(Window::windowWithContentViewController(first));
    WindowController secondController(Window::windowWithContentViewController(second));
    firstController.showWindow(nullptr);
    secondController.showWindow(nullptr);
    EXPECT_TRUE(firstController.window()->isVisible());
    EXPECT_TRUE(secondController.window()->isVisible());
    secondController.window()->close();
    EXPECT_EQ(first->disappearances, 0);
    EXPECT_EQ(second->disappearances, 1);
    firstController.window()->close();
    settle();
}

TEST(Window, WritesWhatItShowsAsPng)
{
    auto controller = makeController();
    auto window = Window::windowWithContentViewController(controller);
    window->setStyleMask(window->styleMask() & ~StyleMaskResizable);
    const std::string path = testing_support::makeTemporaryFolder("png") + "/window.png";
    // The window has not been shown, so its content must be laid out and painted for the file
    // alone. A scale of 2 doubles both sides of the image.
    ASSERT_TRUE(window->writePng(path, 2));
    QImage image(QString::fromStdString(path));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), frameOf(*controller)->size() * 2);
    // Something was painted: the window's background is opaque.
    EXPECT_EQ(qAlpha(image.pixel(1, 1)), 255);
    // A scale of zero would give an image without pixels, so it is refused with false.
    EXPECT_FALSE(window->writePng(path, 0));
}

// To a screen reader the window is a dialog named by its title, not a nameless filler; a popup is not a dialog.
TEST(Window, IsADialogNamedByItsTitleToAScreenReader)
{
    // Qt caches the interface it first makes for a widget, so the factory must be in place before
    // the first query.
    QAccessible::installFactory(ViewAccessible::factory);
    auto controller = makeController();
    auto window = Window::windowWithContentViewController(controller);
    window->setTitle("Velmora Preferences");
    window->makeKeyAndOrderFront(nullptr);
    QAccessibleInterface* frame = QAccessible::queryAccessibleInterface(frameOf(*controller));
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->role(), QAccessible::Dialog);
    EXPECT_EQ(frame->text(QAccessible::Name), "Velmora Preferences");
    auto besideController = makeController();
    auto beside = Window::windowWithContentViewController(besideController);
    // The popup is placed by another window's view, so that window is shown first and closed last.
    beside->popUpBesideView(*controller->view());
    QAccessibleInterface* popup = QAccessible::queryAccessibleInterface(frameOf(*besideController));
    ASSERT_TRUE(popup);
    EXPECT_NE(popup->role(), QAccessible::Dialog);
    beside->close();
    window->close();
    QAccessible::removeFactory(ViewAccessible::factory);
    settle();
}
