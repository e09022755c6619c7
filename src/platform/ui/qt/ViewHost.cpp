#include "ViewHost.h"

#include "WidgetAdoption.h"

#include <algorithm>

#include "ViewImpl.h"
#include <platform/ui/View.h>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

namespace platform {

namespace {

    Key keyOf(const QKeyEvent& event)
    {
        switch (event.key()) {
        case Qt::Key_Left:
            return Key::Left;
        case Qt::Key_Right:
            return Key::Right;
        case Qt::Key_Up:
            return Key::Up;
        case Qt::Key_Down:
            return Key::Down;
        case Qt::Key_PageUp:
            return Key::PageUp;
        case Qt::Key_PageDown:
            return Key::PageDown;
        case Qt::Key_Home:
            return Key::Home;
        case Qt::Key_End:
            return Key::End;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return Key::Return;
        case Qt::Key_Space:
            return Key::Space;
        case Qt::Key_Tab:
            return Key::Tab;
        case Qt::Key_Backtab:
            return Key::Backtab;
        default:
            return Key::Other;
        }
    }

    void collectResponders(const std::shared_ptr<View>& view, std::vector<std::shared_ptr<View>>& responders)
    {
        if (view->isHidden())
            return;
        if (view->acceptsFirstResponder())
            responders.push_back(view);
        for (const auto& subview : view->subviews())
            collectResponders(subview, responders);
    }

    // Qt counts a wheel's notch as 120 eighths of a degree.
    constexpr int notch = 120;

    View* findWidget(View& view, const QWidget* widget)
    {
        if (view.isHidden())
            return nullptr;
        if (widgetOf(view) == widget)
            return &view;
        for (const auto& subview : view.subviews()) {
            if (View* found = findWidget(*subview, widget))
                return found;
        }
        return nullptr;
    }

    // Whole notches out of what has built up, keeping the rest; a turn the other way starts afresh.
    int takeNotches(int& remainder, int delta)
    {
        if ((remainder < 0 && delta > 0) || (remainder > 0 && delta < 0))
            remainder = 0;
        remainder += delta;
        int notches = remainder / notch;
        remainder -= notches * notch;
        return notches;
    }

} // namespace

ViewHost::ViewHost(QWidget* parent)
    : QWidget(parent)
    , ring_(new FocusRing(this))
{
}

ViewHost::~ViewHost()
{
    makeFirstResponder(nullptr);
    releaseViewWidget();
}

void ViewHost::releaseViewWidget()
{
    if (viewWidget_ && viewWidget_->parentWidget() == this)
        viewWidget_->setParent(nullptr);
    viewWidget_ = nullptr;
}

void ViewHost::setView(const std::shared_ptr<View>& view)
{
    makeFirstResponder(nullptr);
    releaseViewWidget();
    view_ = view;
    // Only a root view brings a widget of its own; a subview's widget belongs to its tree.
    if (view && !view->superview()) {
        viewWidget_ = widgetOf(*view);
        if (viewWidget_) {
            viewWidget_->setParent(this);
            viewWidget_->move(0, 0);
        }
    }
    // The menu gives the keyboard to an item's widget only when the widget takes focus.
    setFocusPolicy(responders().empty() ? Qt::NoFocus : Qt::StrongFocus);
    fitToView();
}

bool ViewHost::fitToView()
{
    auto view = view_.lock();
    Size frameSize = view ? view->frame().size : Size {};
    QSize size(std::max(0, qRound(frameSize.width)), std::max(0, qRound(frameSize.height)));
    if (viewWidget_)
        viewWidget_->setVisible(view && !view->isHidden());
    if (size == minimumSize() && size == maximumSize())
        return false;
    setFixedSize(size);
    return true;
}

void ViewHost::mousePressEvent(QMouseEvent* event) { event->accept(); }
void ViewHost::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }
void ViewHost::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    if (keyboardInUse_) {
        keyboardInUse_ = false;
        placeRing();
    }
}

std::vector<std::shared_ptr<View>> ViewHost::responders() const
{
    std::vector<std::shared_ptr<View>> found;
    if (auto view = view_.lock())
        collectResponders(view, found);
    return found;
}

void ViewHost::makeFirstResponder(const std::shared_ptr<View>& view)
{
    if (auto previous = firstResponder_.lock())
        previous->impl().firstResponder = false;
    firstResponder_ = view;
    if (view) {
        view->impl().firstResponder = true;
        // A screen reader reads what has the keyboard.
        view->impl().announce(QAccessible::Focus);
    }
    placeRing();
}

// The ring marks the keyboard's place while the keyboard is used: the menu gives the item focus also when
// the pointer passes over it.
void ViewHost::placeRing()
{
    auto view = keyboardInUse_ ? firstResponder_.lock() : nullptr;
    QWidget* widget = view ? widgetOf(*view) : nullptr;
    ring_->surround(widget && widget->parentWidget()
            ? QRect(widget->parentWidget()->mapTo(this, widget->geometry().topLeft()), widget->size())
            : QRect());
}

void ViewHost::giveKeyboardTo(const std::shared_ptr<View>& view)
{
    makeFirstResponder(view);
    if (view)
        view->didBecomeFirstResponder();
}

bool ViewHost::handFirstResponder(const std::shared_ptr<View>& view)
{
    auto root = view_.lock();
    if (!view || !root || !firstResponder_.lock())
        return false;
    const View* ancestor = view.get();
    while (ancestor && ancestor != root.get())
        ancestor = ancestor->superview();
    if (!ancestor)
        return false;
    makeFirstResponder(view);
    return true;
}

// From the responder that holds the keyboard, or holds it through one of its subviews (a grid's cell).
bool ViewHost::moveFirstResponder(int step)
{
    auto all = responders();
    auto current = all.end();
    for (View* view = firstResponder_.lock().get(); view && current == all.end(); view = view->superview())
        current
            = std::find_if(all.begin(), all.end(), [view](const auto& responder) { return responder.get() == view; });
    if (current == all.end())
        return false;
    auto index = (current - all.begin()) + step;
    if (index < 0 || index >= static_cast<std::ptrdiff_t>(all.size()))
        return false;
    giveKeyboardTo(all[static_cast<std::size_t>(index)]);
    return true;
}

// Coming back with the keyboard from below (Up or Backtab), the last view takes it, else the first.
void ViewHost::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    auto all = responders();
    if (all.empty())
        return;
    giveKeyboardTo(event->reason() == Qt::BacktabFocusReason ? all.back() : all.front());
    // Qt tells a screen reader of the host's own focus (an unnamed widget) once this handler has returned:
    // the view that has the keyboard is told again after that, so that it is the focus heard last.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (auto view = firstResponder_.lock())
                view->impl().announce(QAccessible::Focus);
        },
        Qt::QueuedConnection);
}

void ViewHost::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    makeFirstResponder(nullptr);
}

bool ViewHost::event(QEvent* event)
{
    // The menu that holds the host tells it whether the keyboard or the pointer was used last.
    if (event->type() == QEvent::ParentAboutToChange && parentWidget())
        parentWidget()->removeEventFilter(this);
    if (event->type() == QEvent::ParentChange && parentWidget())
        parentWidget()->installEventFilter(this);
    // Right to left the views' frames count from the right (another region chosen while the program runs).
    if (event->type() == QEvent::LayoutDirectionChange) {
        if (auto view = view_.lock())
            view->impl().place();
    }
    return QWidget::event(event);
}

bool ViewHost::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress)
        keyboardInUse_ = true;
    else if (event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonPress)
        keyboardInUse_ = false;
    return QWidget::eventFilter(watched, event);
}

void ViewHost::keyPressEvent(QKeyEvent* event)
{
    keyboardInUse_ = true;
    auto responder = firstResponder_.lock();
    if (!responder) {
        event->ignore();
        return;
    }
    KeyEvent key { keyOf(*event) };
    for (View* view = responder.get(); view; view = view->superview()) {
        if (view->keyDown(key)) {
            placeRing();
            event->accept();
            return;
        }
    }
    switch (key.key) {
    case Key::Up:
    case Key::Backtab:
        if (moveFirstResponder(-1))
            return event->accept();
        break;
    case Key::Down:
    case Key::Tab:
        if (moveFirstResponder(1))
            return event->accept();
        break;
    // Choosing the item would close the menu: a view that does nothing with the key keeps it open.
    case Key::Return:
    case Key::Space:
        return event->accept();
    default:
        break;
    }
    event->ignore();
}

bool ViewHost::focusNextPrevChild(bool next)
{
    return moveFirstResponder(next ? 1 : -1) || QWidget::focusNextPrevChild(next);
}

View* ViewHost::viewAt(QPoint point) const
{
    auto root = view_.lock();
    if (!root)
        return nullptr;
    for (QWidget* widget = childAt(point); widget && widget != this; widget = widget->parentWidget()) {
        if (View* found = findWidget(*root, widget))
            return found;
    }
    return root.get();
}

void ViewHost::wheelEvent(QWheelEvent* event)
{
    if (event->phase() == Qt::ScrollBegin)
        wheelRemainder_ = {};
    QPoint angle = event->angleDelta();
    ScrollEvent scroll;
    // Qt's positive turn is up or left: towards what came before.
    scroll.stepsX = -takeNotches(wheelRemainder_.rx(), angle.x());
    scroll.stepsY = -takeNotches(wheelRemainder_.ry(), angle.y());
    if (scroll.stepsX == 0 && scroll.stepsY == 0)
        return event->accept();
    for (View* view = viewAt(event->position().toPoint()); view; view = view->superview()) {
        if (view->scrollWheel(scroll))
            return event->accept();
    }
    event->ignore();
}

} // namespace platform
