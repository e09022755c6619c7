#pragma once

#include <platform/ui/View.h>

#include <QAccessible>
#include <QPointF>
#include <QPointer>
#include <QWidget>

#include <optional>
#include <string>

namespace platform {

enum class WidgetOwnership {
    // The view deletes its widget with itself.
    View,
    // The widget belongs to a widget tree of its own (an interface file's window).
    WidgetTree,
};

// A view's widget and its place in the view tree.
//
// Qt clips a child widget to its parent, but a subview may reach beyond its superview. So the widgets
// of a view tree are not nested like the views: every widget of a tree is a direct child of the widget
// of the tree's root (its host), placed at the view's position in root coordinates and stacked in the
// tree's order, parents below their subviews. Adopted widgets of an interface file keep their own
// parents and layouts and host the widgets of the subviews added to them.
struct View::Impl {
    explicit Impl(QWidget* widget, WidgetOwnership ownership = WidgetOwnership::View);

    // The property that names a widget's view, for the widget's accessibility.
    static constexpr const char* viewProperty = "platform.view";
    ~Impl();

    View* view = nullptr;
    QPointer<QWidget> widget;
    WidgetOwnership ownership;
    // From an interface file: its geometry comes from its layout, and it hosts its subviews' widgets.
    bool adopted = false;
    Rect frame;
    // How far the widget reaches below the frame, for what a view draws under itself (a label's mark).
    double bottomOverhang = 0;
    bool hidden = false;
    // It has the keyboard (its menu item's host gave it).
    bool firstResponder = false;
    AccessibilityRole accessibilityRole = AccessibilityRole::Automatic;
    std::optional<std::string> accessibilityLabel;
    std::size_t accessibilityColumns = 1;
    View* superview = nullptr;
    std::vector<std::shared_ptr<View>> subviews;

    bool isHost() const { return !superview || adopted; }
    // The view whose widget is the parent of this view's widget.
    View& host() const;
    // Top left of this view's rectangle in the widget that holds its widget, in Qt's coordinates
    // (y down). Only for a view with a superview.
    QPointF topLeftInHolder() const;
    // Where the rectangles of this view's subviews are measured from in their holder: the top left of
    // this view, or (0, 0) for a host.
    QPointF subviewOrigin() const;
    // Takes an interface file's widget in place of the view's own (which must have no subviews).
    void adopt(QWidget* adoptedWidget, WidgetOwnership widgetOwnership);
    // Puts another widget of the view's own making in place of its widget (a label that becomes a line
    // edit, a button that becomes a checkbox), in the same place.
    void replaceWidget(QWidget* replacement);
    // The widget is the view's own: its accessibility comes from the view (an interface file's widget keeps
    // Qt's own).
    void markWidget();
    // Tells a screen reader that something of the view changed.
    void announce(QAccessible::Event event) const;

    // Sets the widget's geometry from the frame, and its subviews' after it.
    void place();
    // Shows or hides the widgets of this view and its subviews for their own and their ancestors' flags.
    void applyVisibility();
    // Moves the widgets of this view's subtree under the host's widget, in tree order.
    void moveWidgetsToHost();

private:
    bool hiddenInHost() const;
    void collectHostedWidgets(std::vector<QWidget*>& widgets);
    QWidget* widgetAfterSubtree() const;
};

} // namespace platform
