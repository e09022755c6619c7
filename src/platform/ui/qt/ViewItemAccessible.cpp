/*
 * Presents a menu item and the view it shows to assistive technology as one branch: the menu is
 * the parent, the view's interface the single child. Only a guarded pointer to the action is kept;
 * menu() and viewInterface() look up the rest afresh at each query. Once the action is deleted,
 * the answers turn null, empty or invisible.
 */
#include "ViewItemAccessible.h"

#include "ViewAction.h"
#include "ViewHost.h"
#include "WidgetAdoption.h"
#include <platform/ui/View.h>

#include <QMenu>

namespace platform {

ViewItemAccessible::ViewItemAccessible(ViewAction* action)
    : action_(action)
{
}

bool ViewItemAccessible::isValid() const { return action_ && menu(); }

QObject* ViewItemAccessible::object() const { return action_; }

QMenu* ViewItemAccessible::menu() const
{
    if (!action_)
        return nullptr;
    // An action can be added to several widgets, menus or not; the first menu among them counts as
    // the parent.
    for (QObject* owner : action_->associatedObjects()) {
        if (auto* shown = qobject_cast<QMenu*>(owner))
            return shown;
    }
    return nullptr;
}

QWindow* ViewItemAccessible::window() const
{
    QMenu* owner = menu();
    return owner && owner->windowHandle() ? owner->windowHandle() : nullptr;
}

QAccessibleInterface* ViewItemAccessible::viewInterface() const
{
    auto view = action_ ? action_->host()->view() : nullptr;
    return view ? QAccessible::queryAccessibleInterface(widgetOf(*view)) : nullptr;
}

QAccessibleInterface* ViewItemAccessible::focusChild() const
{
    QAccessibleInterface* view = viewInterface();
    // The view itself comes first, then whatever it reports as focused below it.
    return view && view->state().focused ? view : (view ? view->focusChild() : nullptr);
}

QAccessibleInterface* ViewItemAccessible::childAt(int x, int y) const
{
    QAccessibleInterface* view = viewInterface();
    // The point and rect() are both in screen coordinates.
    return view && view->rect().contains(x, y) ? view : nullptr;
}

QAccessibleInterface* ViewItemAccessible::parent() const { return QAccessible::queryAccessibleInterface(menu()); }

QAccessibleInterface* ViewItemAccessible::child(int index) const { return index == 0 ? viewInterface() : nullptr; }

int ViewItemAccessible::childCount() const { return viewInterface() ? 1 : 0; }

int ViewItemAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    QAccessibleInterface* view = viewInterface();
    // Compares the objects behind the interfaces, not the interface pointers; -1 means not a
    // child.
    return view && child && child->object() == view->object() ? 0 : -1;
}

// The view's name, or that of its first part when it only groups (the calendar's month).
QString ViewItemAccessible::text(QAccessible::Text type) const
{
    QAccessibleInterface* view = viewInterface();
    if (!view)
        return {};
    QString own = view->text(type);
    // Only the name falls back, and only one level down; an empty description stays empty.
    if (own.isEmpty() && type == QAccessible::Name && view->childCount() > 0)
        return view->child(0)->text(type);
    return own;
}

void ViewItemAccessible::setText(QAccessible::Text type, const QString& text)
{
    (void)type;
    (void)text;
}

QRect ViewItemAccessible::rect() const
{
    QMenu* owner = menu();
    if (!owner)
        return {};
    // actionGeometry() is relative to the menu, so its corner is mapped to the screen.
    QRect geometry = owner->actionGeometry(action_);
    return QRect(owner->mapToGlobal(geometry.topLeft()), geometry.size());
}

QAccessible::Role ViewItemAccessible::role() const { return QAccessible::MenuItem; }

QAccessible::State ViewItemAccessible::state() const
{
    QAccessible::State state;
    QMenu* owner = menu();
    state.invisible = !action_ || !action_->isVisible() || !owner || !owner->isVisible();
    state.focusable = true;
    // Focus here is the menu's highlighted item, whichever widget has the keyboard.
    state.focused = owner && owner->activeAction() == action_;
    return state;
}

} // namespace platform
