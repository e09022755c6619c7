/*
 * Keeps a tree of views over Qt widgets that are nested differently: a host view's widget is the
 * Qt parent of the widgets of the views below it, however deep, except what lies under an adopted
 * view. Position, stacking and hiding among these sibling widgets are therefore worked out here.
 * Frames count upward from the superview's bottom edge, Qt geometry downward from the top. A
 * change to the tree updates the links first, then moves the widgets to their host, places them
 * and applies visibility, in that order.
 */
#include "View.h"

#include <platform/ui/qt/ViewHost.h>
#include <platform/ui/qt/ViewImpl.h>

#include <QGuiApplication>

#include <algorithm>

namespace platform {

namespace {
    void forEachWidget(const View& view, void (QWidget::*operation)())
    {
        if (QWidget* widget = view.impl().widget)
            (widget->*operation)();
        for (const auto& subview : view.subviews())
            forEachWidget(*subview, operation);
    }
}

View::Impl::Impl(QWidget* widget, WidgetOwnership ownership)
    : widget(widget)
    , ownership(ownership)
{
}

View::Impl::~Impl()
{
    if (ownership == WidgetOwnership::View)
        delete widget.data();
}

View& View::Impl::host() const
{
    View* current = view;
    while (!current->impl().isHost())
        current = current->impl().superview;
    return *current;
}

// A host's widget is itself the Qt parent, so counting starts there at zero; below it each level
// adds its own offset through topLeftInHolder, which needs a superview.
QPointF View::Impl::subviewOrigin() const { return isHost() ? QPointF() : topLeftInHolder(); }

// Right to left, a frame's x counts from the superview's right edge: the first column of a grid, the leading
// inset of a row and the title of a calendar are at the right, as the text they hold runs.
QPointF View::Impl::topLeftInHolder() const
{
    // In a superview 100 high, a frame at y 10 and 20 high gets the top 100 - 10 - 20 = 70. Right
    // to left, x 10 and width 50 in a width of 200 give 140.
    const Size parent = superview->frame().size;
    const double x
        = QGuiApplication::isRightToLeft() ? parent.width - frame.origin.x - frame.size.width : frame.origin.x;
    return superview->impl().subviewOrigin() + QPointF(x, parent.height - frame.origin.y - frame.size.height);
}

void View::Impl::adopt(QWidget* adoptedWidget, WidgetOwnership widgetOwnership)
{
    if (ownership == WidgetOwnership::View)
        delete widget.data();
    widget = adoptedWidget;
    ownership = widgetOwnership;
    adopted = true;
}

void View::Impl::markWidget()
{
    if (widget)
        widget->setProperty(viewProperty, QVariant::fromValue(reinterpret_cast<quintptr>(view)));
}

void View::Impl::announce(QAccessible::Event event) const
{
    if (!widget || !QAccessible::isActive())
        return;
    QAccessibleEvent announcement(widget.data(), event);
    QAccessible::updateAccessibility(&announcement);
}

void View::Impl::replaceWidget(QWidget* replacement)
{
    QWidget* old = widget;
    if (old) {
        replacement->setParent(old->parentWidget());
        replacement->setGeometry(old->geometry());
        replacement->stackUnder(old);
    }
    widget = replacement;
    markWidget();
    // Hosted widgets are Qt children of the old widget and would be deleted with it, so they move
    // before the delete below. Raising them in order keeps their stacking.
    if (isHost()) {
        std::vector<QWidget*> hosted;
        collectHostedWidgets(hosted);
        for (QWidget* child : hosted) {
            child->setParent(replacement);
            child->raise();
        }
    }
    if (ownership == WidgetOwnership::View)
        delete old;
    place();
    applyVisibility();
}

// Lists a view before its subviews, so that raising or stacking in this order keeps subviews above
// their superview. An adopted subview's widget is listed, but what lies below it stays inside that
// widget.
void View::Impl::collectHostedWidgets(std::vector<QWidget*>& widgets)
{
    for (const auto& subview : subviews) {
        Impl& child = subview->impl();
        if (child.widget)
            widgets.push_back(child.widget);
        if (!child.adopted)
            child.collectHostedWidgets(widgets);
    }
}

// Finds the widget the subtree must lie under. If host A holds B and C, and B, not a host, holds
// only D, then D gets C's widget; C itself gets nullptr, which means on top.
QWidget* View::Impl::widgetAfterSubtree() const
{
    const View* current = view;
    while (View* parent = current->impl().superview) {
        const auto& siblings = parent->impl().subviews;
        auto found
            = std::find_if(siblings.begin(), siblings.end(), [current](const auto& v) { return v.get() == current; });
        if (found != siblings.end() && ++found != siblings.end())
            return (*found)->impl().widget;
        if (parent->impl().isHost())
            return nullptr;
        current = parent;
    }
    return nullptr;
}

void View::Impl::moveWidgetsToHost()
{
    // A widget of an interface file's window stays where its layout put it.
    if (adopted && ownership == WidgetOwnership::WidgetTree)
        return;
    std::vector<QWidget*> widgets;
    QWidget* hostWidget = nullptr;
    if (superview) {
        // Joined a tree: this view and what it hosted go under the tree's host, after what comes before.
        hostWidget = superview->impl().host().impl().widget;
        if (widget)
            widgets.push_back(widget);
        if (!adopted)
            collectHostedWidgets(widgets);
        // The links between views must be up to date by now. Each widget goes directly under next,
        // so moving P and then C gives the order P, C, next from the bottom.
        QWidget* next = widgetAfterSubtree();
        for (QWidget* moved : widgets) {
            moved->setParent(hostWidget);
            if (next)
                moved->stackUnder(next);
            else
                moved->raise();
        }
        return;
    }
    // Left its tree: this view becomes a host of its own, and owns its widget, which no tree holds now.
    if (widget)
        widget->setParent(nullptr);
    ownership = WidgetOwnership::View;
    if (adopted || !widget)
        return;
    collectHostedWidgets(widgets);
    for (QWidget* moved : widgets) {
        moved->setParent(widget);
        moved->raise();
    }
}

void View::Impl::place()
{
    if (adopted && ownership == WidgetOwnership::WidgetTree)
        return;
    if (widget) {
        if (superview) {
            QPointF topLeft = topLeftInHolder();
            // Edges are rounded, not sizes, so neighbours meet without a gap: x 0.4 and width 10.3
            // end at 10.7, rounded to 11, where a view starting at 10.7 begins too.
            int left = qRound(topLeft.x());
            int top = qRound(topLeft.y());
            int right = qRound(topLeft.x() + frame.size.width);
            int bottom = qRound(topLeft.y() + frame.size.height + bottomOverhang);
            widget->setGeometry(left, top, std::max(0, right - left), std::max(0, bottom - top));
        } else if (adopted) {
            if (QWidget* parent = widget->parentWidget()) {
                widget->setGeometry(qRound(frame.origin.x),
                    qRound(parent->height() - frame.origin.y - frame.size.height), qRound(frame.size.width),
                    qRound(frame.size.height));
            }
        } else {
            widget->resize(std::max(0, qRound(frame.size.width)), std::max(0, qRound(frame.size.height)));
        }
    }
    for (const auto& subview : subviews)
        subview->impl().place();
}

bool View::Impl::hiddenInHost() const
{
    if (hidden)
        return true;
    // Qt does not hide a sibling widget along with its superview's, so hidden ancestors are looked
    // for here. The walk stops at the host, whose widget hides its Qt children itself.
    for (const View* ancestor = superview; ancestor && !ancestor->impl().isHost();
         ancestor = ancestor->impl().superview) {
        if (ancestor->impl().hidden)
            return true;
    }
    return false;
}

void View::Impl::applyVisibility()
{
    // A widget without a parent would be a window of its own: only the one holding the root shows it.
    if (widget && widget->parentWidget())
        widget->setVisible(!hiddenInHost());
    for (const auto& subview : subviews)
        subview->impl().applyVisibility();
}

View::View(Rect frame)
    : View(frame, std::make_unique<Impl>(new QWidget))
{
}

View::View(Rect frame, std::unique_ptr<Impl> impl)
    : impl_(std::move(impl))
{
    // The back pointer must be set before markWidget stores it, and the frame before place() reads
    // it.
    impl_->view = this;
    impl_->markWidget();
    impl_->frame = frame;
    impl_->place();
}

View::~View()
{
    if (impl_->widget && !impl_->adopted)
        impl_->widget->setProperty(View::Impl::viewProperty, QVariant());
    for (const auto& subview : impl_->subviews) {
        subview->impl_->superview = nullptr;
        // A subview that lives on elsewhere takes its widgets with it before this view's widget goes.
        if (subview.use_count() > 1) {
            subview->impl_->moveWidgetsToHost();
            subview->impl_->place();
        }
    }
    // Subviews held only here die now, before Impl's destructor can delete this view's widget
    // together with its Qt children.
    impl_->subviews.clear();
}

Rect View::frame() const
{
    // A layout can move the widget without changing the stored frame, so the widget's geometry is
    // read. In a parent 300 high, a top of 230 and a height of 50 give y 20.
    if (impl_->adopted && !impl_->superview && impl_->widget) {
        QRect geometry = impl_->widget->geometry();
        QWidget* parent = impl_->widget->parentWidget();
        if (!parent)
            return makeRect(0, 0, geometry.width(), geometry.height());
        return makeRect(
            geometry.x(), parent->height() - geometry.y() - geometry.height(), geometry.width(), geometry.height());
    }
    return impl_->frame;
}

void View::setFrame(Rect frame)
{
    impl_->frame = frame;
    impl_->place();
}

void View::setFrameSize(Size size)
{
    Rect rect = frame();
    rect.size = size;
    setFrame(rect);
}

void View::setFrameOrigin(Point origin)
{
    Rect rect = frame();
    rect.origin = origin;
    setFrame(rect);
}

Rect View::bounds() const { return { {}, frame().size }; }

void View::addSubview(const std::shared_ptr<View>& view)
{
    if (!view)
        return;
    // A view cannot hold itself or one of its ancestors.
    for (const View* ancestor = this; ancestor; ancestor = ancestor->impl_->superview) {
        if (ancestor == view.get())
            return;
    }
    // A copy, because the reference may be to the entry in the old superview's list, which the
    // removal erases. Adding a view to the same superview again puts it last, on top.
    std::shared_ptr<View> keep = view;
    keep->removeFromSuperview();
    impl_->subviews.push_back(keep);
    keep->impl_->superview = this;
    keep->impl_->frame = keep->frame();
    // setParent moves a widget to its new parent's corner and hides it, so placing and showing
    // must follow.
    keep->impl_->moveWidgetsToHost();
    keep->impl_->place();
    keep->impl_->applyVisibility();
}

void View::removeFromSuperview()
{
    View* parent = impl_->superview;
    if (!parent)
        return;
    auto& siblings = parent->impl_->subviews;
    auto found = std::find_if(siblings.begin(), siblings.end(), [this](const auto& v) { return v.get() == this; });
    // Erasing the entry may drop the last other reference, and the view must live until this
    // method ends.
    std::shared_ptr<View> keep = *found;
    siblings.erase(found);
    // Cut before the widgets move, since moveWidgetsToHost picks its branch by this link.
    impl_->superview = nullptr;
    impl_->moveWidgetsToHost();
    impl_->place();
    impl_->applyVisibility();
}

const std::vector<std::shared_ptr<View>>& View::subviews() const { return impl_->subviews; }
View* View::superview() const { return impl_->superview; }

void View::setNeedsDisplay(bool needsDisplay)
{
    // False does nothing; an update already asked for is not taken back. Subviews are visited
    // because their widgets may lie beside this one, not inside it.
    if (needsDisplay)
        forEachWidget(*this, qOverload<>(&QWidget::update));
}

void View::display() { forEachWidget(*this, qOverload<>(&QWidget::repaint)); }

void View::setHidden(bool hidden)
{
    impl_->hidden = hidden;
    impl_->applyVisibility();
}

bool View::isHidden() const { return impl_->hidden; }

bool View::isFirstResponder() const { return impl_->firstResponder; }

bool View::makeFirstResponder(const std::shared_ptr<View>& view)
{
    // Climbs the Qt parents to the nearest ViewHost and leaves the decision to it; outside one the
    // answer is false.
    for (QWidget* widget = impl_->widget; widget; widget = widget->parentWidget()) {
        if (auto* host = qobject_cast<ViewHost*>(widget))
            return host->handFirstResponder(view);
    }
    return false;
}

void View::setAccessibilityRole(AccessibilityRole role) { impl_->accessibilityRole = role; }

AccessibilityRole View::accessibilityRole() const { return impl_->accessibilityRole; }

void View::setAccessibilityLabel(const std::string& label)
{
    if (impl_->accessibilityLabel == label)
        return;
    impl_->accessibilityLabel = label;
    impl_->announce(QAccessible::NameChanged);
}

const std::optional<std::string>& View::accessibilityLabel() const { return impl_->accessibilityLabel; }

void View::setAccessibilityColumnCount(std::size_t columns)
{
    // A count of 0 is stored as 1, so there is at least one column.
    impl_->accessibilityColumns = std::max<std::size_t>(1, columns);
}

std::size_t View::accessibilityColumnCount() const { return impl_->accessibilityColumns; }

} // namespace platform
