/*
 * Keeps a menu's items in step with the actions of a QMenu, shows that QMenu as a popup and passes
 * the chosen command to the application. The vectors items and actions run in parallel, so one
 * index serves both, and a change to the items reaches both before the observers are told. The
 * tracking flag marks a showing: willOpen and didClose are reached from QMenu's signals and by
 * direct calls, and the flag lets each do its work once per showing. A popup runs willOpen before
 * it is measured, so the aboutToShow that follows finds the work done.
 */
#include "Menu.h"

#include "MenuDelegate.h"
#include <platform/core/Application.h>
#include <platform/core/DistributedNotificationCenter.h>
#include <platform/core/RunLoop.h>
#include <platform/defaults/qt/Appearance.h>
#include <platform/graphics/qt/QtConversions.h>
#include <platform/ui/qt/MenuImpl.h>
#include <platform/ui/qt/MenuPalette.h>
#include <platform/ui/qt/PanelClick.h>
#include <platform/ui/qt/PopupGrab.h>
#include <platform/ui/qt/PopupPlacement.h>
#include <platform/ui/qt/ScreenWorkArea.h>
#include <platform/ui/qt/SettledPaintFilter.h>
#include <platform/ui/qt/ViewAction.h>
#include <platform/ui/qt/XwaylandPopup.h>
#include <platform/ui/qt/XwaylandSession.h>

#include <QActionEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <QScreen>

#include <algorithm>

namespace platform {

namespace {
    QString actionTitle(const std::string& title)
    {
        // A tab would start a shortcut column.
        return withoutMnemonics(title).replace('\t', ' ');
    }
}

// Only stores the reference to the menu: Menu's constructor passes itself before it is complete,
// so nothing may be called on it here.
Menu::Impl::Impl(Menu& menu)
    : menu(menu)
    , qmenu(std::make_unique<QMenu>())
{
    qmenu->setToolTipsVisible(false);
    // Two separators in a row both show: the status menu sets two together where its events item goes.
    qmenu->setSeparatorsCollapsible(false);
    // A popup shows no icon. Without one of its own its window takes the application's, which Qt renders at four
    // sizes and sends to the display at every showing, as it makes a popup's window anew each time.
    QPixmap noIcon(1, 1);
    noIcon.fill(Qt::transparent);
    qmenu->setWindowIcon(QIcon(noIcon));
    qmenu->installEventFilter(&settledPaint);
    // These cover what Qt starts by itself, such as closing on Escape or on a click outside the
    // menu.
    QObject::connect(qmenu.get(), &QMenu::aboutToShow, &signalContext, [this] { willOpen(); });
    QObject::connect(qmenu.get(), &QMenu::aboutToHide, &signalContext, [this] { didClose(); });
    // The views in an open menu follow an appearance change at once; the menu behind them follows with them.
    DistributedNotificationCenter::defaultCenter().addObserver(this, InterfaceThemeChangedNotification, std::nullopt,
        [this](const Notification&) { qmenu->setPalette(menuPalette(currentAppearanceIsDark())); });
}

Menu::Impl::~Impl()
{
    DistributedNotificationCenter::defaultCenter().removeObserver(this);
    // Cut before qmenu goes: a hide during its destruction would otherwise run didClose and hand
    // the delegate a menu that is being destroyed. For the same reason a showing still in progress
    // only has its tracking mode ended below, without word to the delegate.
    QObject::disconnect(qmenu.get(), nullptr, &signalContext, nullptr);
    if (tracking)
        RunLoop::mainRunLoop().exitTrackingMode();
}

// The view is looked at first, so an item with a view gets a ViewAction whatever else it is. The
// QMenu is the parent of each action and owns it.
QAction* Menu::Impl::makeAction(const std::shared_ptr<MenuItem>& item)
{
    if (item->view()) {
        auto action = new ViewAction(qmenu.get());
        action->setView(item->view());
        return action;
    }
    auto action = new QAction(qmenu.get());
    if (item->isSeparatorItem()) {
        action->setSeparator(true);
        return action;
    }
    action->setText(actionTitle(item->title()));
    // An item without an action cannot be chosen, so it shows disabled.
    action->setEnabled(item->action().has_value());
    // The action may outlive its item until deleteLater takes effect, so it holds the item weakly.
    // The lock keeps the item alive through dispatch, even if the command removes it from the
    // menu.
    std::weak_ptr<MenuItem> weakItem = item;
    QObject::connect(action, &QAction::triggered, &signalContext, [this, weakItem] {
        if (auto chosen = weakItem.lock())
            dispatch(chosen);
    });
    return action;
}

// Expects the item to stand in items at this index already, with actions still one shorter. With
// three actions, index 1 puts the new one before the old second; index 3 leaves before null, which
// QMenu takes as the end.
void Menu::Impl::insertAction(const std::shared_ptr<MenuItem>& item, std::size_t index)
{
    QAction* action = makeAction(item);
    QAction* before = index < actions.size() ? actions[index] : nullptr;
    qmenu->insertAction(before, action);
    actions.insert(actions.begin() + static_cast<std::ptrdiff_t>(index), action);
}

// The index is not checked, so it must be one of actions.
void Menu::Impl::removeAction(std::size_t index)
{
    QAction* action = actions[index];
    actions.erase(actions.begin() + static_cast<std::ptrdiff_t>(index));
    qmenu->removeAction(action);
    // It may be the action whose signal is running now.
    action->deleteLater();
}

void Menu::Impl::itemViewChanged(const MenuItem& item)
{
    auto found = std::find_if(items.begin(), items.end(), [&item](const auto& i) { return i.get() == &item; });
    if (found == items.end())
        return;
    auto index = static_cast<std::size_t>(found - items.begin());
    if (auto action = qobject_cast<ViewAction*>(actions[index]); action && item.view()) {
        action->setView(item.view());
        // The action stays the same object, so QMenu has to be told to measure it again. sendEvent
        // does this before it returns, ahead of the observers' call below.
        QActionEvent changed(QEvent::ActionChanged, action);
        QCoreApplication::sendEvent(qmenu.get(), &changed);
    } else {
        // A command became a view item or the other way round.
        std::shared_ptr<MenuItem> keep = *found;
        // The item keeps its place in items; only its action is replaced, at the same index, so
        // the two vectors match again.
        removeAction(index);
        insertAction(keep, index);
    }
    itemsChanged();
}

void Menu::Impl::itemsChanged()
{
    // An observer may add or remove observers; one removed meanwhile is not told.
    auto told = observers;
    // Going through the copy also keeps a function alive while it runs, should its observer remove
    // itself there. An observer added meanwhile is first told at the next change.
    for (const auto& [observer, changed] : told) {
        bool present = std::any_of(observers.begin(), observers.end(),
            [wanted = observer](const auto& entry) { return entry.first == wanted; });
        if (present)
            changed();
    }
}

void Menu::Impl::willOpen()
{
    if (tracking)
        return;
    // Set before the delegate is called, so that a call back into willOpen from there returns at
    // once.
    tracking = true;
    RunLoop::mainRunLoop().enterTrackingMode();
    if (auto observer = delegate.lock())
        observer->menuWillOpen(menu);
    // After the delegate, which may have changed items or views in menuWillOpen.
    fitItemViews();
    qmenu->setPalette(menuPalette(currentAppearanceIsDark()));
}

void Menu::Impl::didClose()
{
    if (!tracking)
        return;
    // Reset before the delegate is told, so that isTracking() is already false in menuDidClose and
    // the menu can be opened again from there.
    tracking = false;
    RunLoop::mainRunLoop().exitTrackingMode();
    if (auto observer = delegate.lock())
        observer->menuDidClose(menu);
}

// Also used for snapshots. QMenu is made to measure an item again only where fitToView returns
// true.
void Menu::Impl::fitItemViews()
{
    for (QAction* action : actions) {
        auto viewAction = qobject_cast<ViewAction*>(action);
        if (viewAction && viewAction->fitToView()) {
            QActionEvent changed(QEvent::ActionChanged, viewAction);
            QCoreApplication::sendEvent(qmenu.get(), &changed);
        }
    }
}

// The action gets a raw pointer to the item, so the caller must own a reference for the whole
// call. A reference to the entry in items would not do, as the command may remove the item.
void Menu::Impl::dispatch(const std::shared_ptr<MenuItem>& item)
{
    if (item->action())
        Application::sharedApplication().sendAction(*item->action(), {}, item.get());
}

Menu::Menu()
    : impl_(std::make_unique<Impl>(*this))
{
}

// Items can be held elsewhere and outlive the menu. Their raw menu_ would then dangle, and
// insertItem on another menu would call removeItem through it.
Menu::~Menu()
{
    for (const auto& item : impl_->items)
        item->menu_ = nullptr;
}

// minimumWidth() gives back the width as it was set, while the widget gets a whole number not
// below 0: 249.6 becomes 250, and -3 becomes 0.
void Menu::setMinimumWidth(double width)
{
    impl_->minimumWidth = width;
    impl_->qmenu->setMinimumWidth(std::max(0, qRound(width)));
}

double Menu::minimumWidth() const { return impl_->minimumWidth; }

std::shared_ptr<MenuItem> Menu::addItemWithTitle(
    const std::string& title, const std::optional<Selector>& action, const std::string& keyEquivalent)
{
    auto item = std::make_shared<MenuItem>(title, action, keyEquivalent);
    addItem(item);
    return item;
}

void Menu::addItem(const std::shared_ptr<MenuItem>& item) { insertItem(item, impl_->items.size()); }

void Menu::insertItem(const std::shared_ptr<MenuItem>& item, std::size_t index)
{
    if (!item)
        return;
    // An item stands in one menu at a time.
    if (Menu* previous = item->menu_)
        previous->removeItem(item);
    // Limited only now, as the removal may have shortened this very list. Moving A within A, B, C
    // to index 2 first leaves B, C, then puts A at the end. Observers hear of such a move twice.
    index = std::min(index, impl_->items.size());
    impl_->items.insert(impl_->items.begin() + static_cast<std::ptrdiff_t>(index), item);
    item->menu_ = this;
    impl_->insertAction(item, index);
    impl_->itemsChanged();
}

void Menu::removeItem(const std::shared_ptr<MenuItem>& item)
{
    auto index = indexOfItem(item);
    if (!index)
        return;
    // The caller may have passed a reference to the entry in items itself, which the erase below
    // overwrites or destroys.
    std::shared_ptr<MenuItem> keep = item;
    impl_->items.erase(impl_->items.begin() + static_cast<std::ptrdiff_t>(*index));
    impl_->removeAction(*index);
    keep->menu_ = nullptr;
    impl_->itemsChanged();
}

std::optional<std::size_t> Menu::indexOfItem(const std::shared_ptr<MenuItem>& item) const
{
    auto found = std::find(impl_->items.begin(), impl_->items.end(), item);
    if (!item || found == impl_->items.end())
        return std::nullopt;
    return static_cast<std::size_t>(found - impl_->items.begin());
}

const std::vector<std::shared_ptr<MenuItem>>& Menu::items() const { return impl_->items; }

void Menu::setDelegate(const std::weak_ptr<MenuDelegate>& delegate) { impl_->delegate = delegate; }

// One entry per address: adding an observer again replaces its function and moves it to the end of
// the order.
void Menu::addObserver(const void* observer, std::function<void()> itemsChanged)
{
    removeObserver(observer);
    impl_->observers.emplace_back(observer, std::move(itemsChanged));
}

void Menu::removeObserver(const void* observer)
{
    std::erase_if(impl_->observers, [observer](const auto& entry) { return entry.first == observer; });
}

void Menu::popUpAtScreenPoint(int x, int y)
{
    // A menu still open is closed first, so the delegate gets menuDidClose and willOpen below does
    // its full work again.
    cancelTracking();
    // Click positions come in the desktop's pixels; Qt places windows in device-independent pixels.
    QScreen* screen = ScreenWorkArea::atPixel(QPoint(x, y));
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // Set before willOpen, because availableHeightForItem reads it and the delegate may ask for
    // that height in menuWillOpen.
    impl_->screen = screen;
    // menuWillOpen first, so that the menu is measured with the views it opens with.
    impl_->willOpen();
    // With no screen there is no scale to convert by and no work area to fit into, so the point is
    // used as it came.
    if (!screen) {
        impl_->qmenu->popup(QPoint(x, y));
        return;
    }
    QPoint point = ScreenWorkArea::fromPixels(*screen, QPoint(x, y));
    QRect frame
        = PopupPlacement::frameFor(impl_->qmenu->sizeHint(), point, screen->geometry(), ScreenWorkArea::of(*screen));
    // The helper for this session, like the grab below, is made at its first use and kept for
    // later showings of the same QMenu.
    if (XwaylandSession::active()) {
        if (!impl_->xwaylandPopup)
            impl_->xwaylandPopup = std::make_unique<XwaylandPopup>(*impl_->qmenu);
        impl_->xwaylandPopup->popUp(frame);
        return;
    }
    impl_->qmenu->popup(frame.topLeft());
    // "xcb" is Qt's name for its X11 platform. The grab comes after popup(), which puts the window
    // on the display.
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        if (!impl_->grab)
            impl_->grab = std::make_unique<PopupGrab>(*impl_->qmenu);
        impl_->grab->take();
    }
}

void Menu::popUpFromPanelClick(int x, int y)
{
    QPoint anchor = PanelClick::anchorFor(QPoint(x, y));
    popUpAtScreenPoint(anchor.x(), anchor.y());
}

void Menu::popUpAtPointer()
{
    QPoint pointer = PanelClick::pointer();
    popUpAtScreenPoint(pointer.x(), pointer.y());
}

double Menu::availableHeightForItem(const std::shared_ptr<MenuItem>& item) const
{
    QScreen* screen = impl_->screen ? impl_->screen.data() : QGuiApplication::primaryScreen();
    if (!screen)
        return 0;
    // Starts as the whole menu and loses the item's own height. With a work area 1000 high and a
    // menu of 400, 250 of it the item's, 150 remain for the others and the answer is 850. For an
    // item not in this menu all 400 count, which gives 600.
    int others = impl_->qmenu->sizeHint().height();
    if (auto index = indexOfItem(item))
        others -= impl_->qmenu->actionGeometry(impl_->actions[*index]).height();
    return std::max(0, ScreenWorkArea::of(*screen).height() - others);
}

// No window means no aboutToHide later, so cancelTracking has to end this showing.
void Menu::openOffscreen()
{
    if (!impl_->tracking)
        impl_->willOpen();
}

void Menu::cancelTracking()
{
    if (impl_->qmenu->isVisible())
        impl_->qmenu->hide();
    // Needed for an offscreen opening, which has nothing to hide. After a real hide, aboutToHide
    // has already run didClose and this call returns at once.
    impl_->didClose();
}

bool Menu::isTracking() const { return impl_->tracking; }

void Menu::performActionForItemAtIndex(std::size_t index)
{
    if (index >= impl_->items.size())
        return;
    // A copy, since the delegate may change the items while cancelTracking closes the menu.
    std::shared_ptr<MenuItem> item = impl_->items[index];
    if (item->isSeparatorItem() || !item->action())
        return;
    // As a click: the menu closes, then the action goes out.
    cancelTracking();
    impl_->dispatch(item);
}

} // namespace platform
