/*
 * Answers Qt's accessibility queries about a view's widget from the view tree. The factory picks
 * the object for a widget; a ViewAccessible then finds its view through a property of that widget
 * and keeps no list of children or cells, so each query walks the tree as it stands. The walk down
 * to children and the walk up to the parent use the same test for which views stand in their own
 * place; if they differed, a child would name a parent that does not list it. Rows and columns
 * come from the order of the walk down.
 */
#include "ViewAccessible.h"

#include "FlatButton.h"
#include "ViewAction.h"
#include "ViewHost.h"
#include "ViewImpl.h"
#include "ViewItemAccessible.h"
#include "WidgetAdoption.h"
#include "WindowWidget.h"
#include <platform/graphics/qt/QtConversions.h>
#include <platform/ui/Button.h>
#include <platform/ui/TextField.h>

#include <QAbstractButton>
#include <QLabel>

#include <algorithm>

namespace platform {

namespace {

    View* viewOfWidget(const QObject* widget)
    {
        if (!widget)
            return nullptr;
        // The property holds the view's address as a number. A widget without it gives 0, and so
        // no view.
        return reinterpret_cast<View*>(widget->property(View::Impl::viewProperty).value<quintptr>());
    }

    // A plain view without a role of its own only groups its subviews: they show in its place, unless
    // nothing of ours holds it (the root of a tree, or a view inside an interface file's widgets).
    bool standsInItsOwnPlace(const View& view)
    {
        if (view.accessibilityRole() != AccessibilityRole::Automatic)
            return true;
        if (dynamic_cast<const TextField*>(&view) || dynamic_cast<const Button*>(&view))
            return true;
        View* superview = view.superview();
        return !superview || !viewOfWidget(widgetOf(*superview));
    }

    bool isShown(const View& view)
    {
        return !view.isHidden() && view.accessibilityRole() != AccessibilityRole::Ignored;
    }

    // A cell, a list item, static text and buttons show at most their buttons.
    bool isLeaf(AccessibilityRole role)
    {
        return role == AccessibilityRole::Cell || role == AccessibilityRole::ListItem
            || role == AccessibilityRole::StaticText || role == AccessibilityRole::Button;
    }

    AccessibilityRole effectiveRole(const View& view)
    {
        // A role set on the view goes before its class: a Button given the role Cell is a cell
        // everywhere below.
        if (view.accessibilityRole() != AccessibilityRole::Automatic)
            return view.accessibilityRole();
        if (dynamic_cast<const TextField*>(&view))
            return AccessibilityRole::StaticText;
        if (dynamic_cast<const Button*>(&view))
            return AccessibilityRole::Button;
        return AccessibilityRole::Group;
    }

    void collectShown(const View& view, bool onlyButtons, std::vector<View*>& shown)
    {
        for (const auto& subview : view.subviews()) {
            // A view left out here takes its whole subtree with it, unlike a plain one, whose
            // subviews move up.
            if (!isShown(*subview))
                continue;
            // The subviews take the group's place in order: A, a plain view of B and C, then D
            // show as A, B, C, D.
            if (!standsInItsOwnPlace(*subview)) {
                collectShown(*subview, onlyButtons, shown);
                continue;
            }
            // Inside a leaf, a view with a place of its own that is no button is dropped together
            // with what it holds; buttons under plain views are still found.
            if (!onlyButtons || effectiveRole(*subview) == AccessibilityRole::Button)
                shown.push_back(subview.get());
        }
    }

    QAccessibleInterface* interfaceOf(const View* view)
    {
        return view ? QAccessible::queryAccessibleInterface(widgetOf(*view)) : nullptr;
    }

    std::vector<View*> cellsOf(const View& table)
    {
        std::vector<View*> shown;
        collectShown(table, false, shown);
        // Cells count when the table holds them directly or through plain views; those inside
        // another view with a role do not. Their order is the table's order, row by row.
        std::erase_if(shown, [](View* child) { return child->accessibilityRole() != AccessibilityRole::Cell; });
        return shown;
    }

    const View* firstResponderIn(const View& view)
    {
        // The view itself is tried before its subviews, so focusChild can tell its own focus from
        // that of a view inside it.
        if (view.isFirstResponder())
            return &view;
        for (const auto& subview : view.subviews()) {
            if (const View* found = firstResponderIn(*subview))
                return found;
        }
        return nullptr;
    }

} // namespace

ViewAccessible::ViewAccessible(QWidget* widget)
    : QAccessibleWidget(widget)
{
}

// Views' own widgets only, and of those the ones whose Qt accessibility says less than the view's: labels,
// flat buttons and plain widgets. An editable field or a checkbox keeps Qt's. And a window's frame, a dialog.
QAccessibleInterface* ViewAccessible::factory(const QString& className, QObject* object)
{
    (void)className;
    // An action is no widget: the cast to QWidget further down would give null for it, so it is
    // taken first.
    if (auto* item = qobject_cast<ViewAction*>(object))
        return new ViewItemAccessible(item);
    // Qt gives a plain top-level widget no role of its own (a filler to AT-SPI).
    if (auto* window = qobject_cast<WindowWidget*>(object); window && window->windowType() != Qt::Popup)
        return new QAccessibleWidget(window, QAccessible::Dialog);
    auto* widget = qobject_cast<QWidget*>(object);
    View* view = viewOfWidget(widget);
    // Null leaves the object to other factories and to Qt's own accessibility.
    if (!view)
        return nullptr;
    // The meta-object has to be QWidget's own, so a subclass that declares Q_OBJECT is not plain;
    // the two casts accept subclasses as well.
    bool plain = widget->metaObject() == &QWidget::staticMetaObject || qobject_cast<QLabel*>(widget)
        || qobject_cast<FlatButton*>(widget);
    return plain ? new ViewAccessible(widget) : nullptr;
}

View* ViewAccessible::view() const { return viewOfWidget(widget()); }

void* ViewAccessible::interface_cast(QAccessible::InterfaceType type)
{
    View* shown = view();
    AccessibilityRole role = shown ? effectiveRole(*shown) : AccessibilityRole::Group;
    // The class inherits both table interfaces whatever its view is, so this answer alone tells Qt
    // which one applies. The caller casts the void pointer straight to the interface it asked for,
    // so each cast must first pick that base: the bases lie at different addresses within the
    // object.
    if (type == QAccessible::TableInterface && role == AccessibilityRole::Table)
        return static_cast<QAccessibleTableInterface*>(this);
    if (type == QAccessible::TableCellInterface && role == AccessibilityRole::Cell)
        return static_cast<QAccessibleTableCellInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::Role ViewAccessible::role() const
{
    View* shown = view();
    if (!shown)
        return QAccessible::Client;
    switch (effectiveRole(*shown)) {
    case AccessibilityRole::Table:
        return QAccessible::Table;
    case AccessibilityRole::Cell:
        return QAccessible::Cell;
    case AccessibilityRole::List:
        return QAccessible::List;
    case AccessibilityRole::ListItem:
        return QAccessible::ListItem;
    case AccessibilityRole::Button:
        return QAccessible::Button;
    case AccessibilityRole::StaticText:
        return QAccessible::StaticText;
    // effectiveRole turns Automatic into another role, so only Ignored and Group get here.
    case AccessibilityRole::Automatic:
    case AccessibilityRole::Ignored:
    case AccessibilityRole::Group:
        break;
    }
    return QAccessible::Grouping;
}

QAccessible::State ViewAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    if (View* shown = view()) {
        // A table that takes the keyboard moves it through its cells.
        const View* table = shown->superview();
        const bool cellOfFocusableTable
            = effectiveRole(*shown) == AccessibilityRole::Cell && table && table->acceptsFirstResponder();
        // Replaces what Qt read from the widget: the Qt focus is the host's, while the view that
        // has the keyboard is the first responder.
        state.focusable = shown->acceptsFirstResponder() || cellOfFocusableTable;
        state.focused = shown->isFirstResponder();
    }
    return state;
}

QString ViewAccessible::text(QAccessible::Text type) const
{
    View* shown = view();
    if (type != QAccessible::Name || !shown)
        return QAccessibleWidget::text(type);
    if (const auto& label = shown->accessibilityLabel())
        return toQString(*label);
    // The class decides here and not the role: a button shown as a cell is still named by its
    // title.
    if (auto* field = dynamic_cast<TextField*>(shown))
        return toQString(field->stringValue());
    if (auto* button = dynamic_cast<Button*>(shown))
        return toQString(button->title());
    return {};
}

QAccessibleInterface* ViewAccessible::parent() const
{
    View* shown = view();
    if (!shown)
        return QAccessibleWidget::parent();
    // Skips the plain views whose subviews collectShown moved up. A view without a superview
    // stands in its own place, so the loop returns there at the latest, and what follows it serves
    // only a view that is itself a root.
    for (View* ancestor = shown->superview(); ancestor; ancestor = ancestor->superview()) {
        if (standsInItsOwnPlace(*ancestor))
            return interfaceOf(ancestor);
    }
    // A menu item's host stands aside: the item leads to the view itself.
    QWidget* holder = widget()->parentWidget();
    if (auto* host = qobject_cast<ViewHost*>(holder); host && host->action())
        return QAccessible::queryAccessibleInterface(host->action());
    return QAccessible::queryAccessibleInterface(holder);
}

std::vector<View*> ViewAccessible::shownChildren() const
{
    std::vector<View*> shown;
    if (View* own = view())
        collectShown(*own, isLeaf(effectiveRole(*own)), shown);
    return shown;
}

int ViewAccessible::childCount() const { return static_cast<int>(shownChildren().size()); }

QAccessibleInterface* ViewAccessible::child(int index) const
{
    // Collected anew on each call, so an index holds only while the tree stays as it was when the
    // children were counted.
    auto shown = shownChildren();
    return index >= 0 && index < static_cast<int>(shown.size()) ? interfaceOf(shown[static_cast<std::size_t>(index)])
                                                                : nullptr;
}

int ViewAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    auto shown = shownChildren();
    // Children are matched by their view and not by the interface's address; an interface whose
    // object leads to no view gives -1.
    View* wanted = child ? viewOfWidget(child->object()) : nullptr;
    auto found = std::find(shown.begin(), shown.end(), wanted);
    return wanted && found != shown.end() ? static_cast<int>(found - shown.begin()) : -1;
}

QAccessibleInterface* ViewAccessible::focusChild() const
{
    View* shown = view();
    const View* focused = shown ? firstResponderIn(*shown) : nullptr;
    // The view's own focus is told by state(), so it is not its own focus child.
    return focused && focused != shown ? interfaceOf(focused) : nullptr;
}

QStringList ViewAccessible::actionNames() const
{
    QStringList names = QAccessibleWidget::actionNames();
    // The widget's class decides, not the view's role. The name offered here has to be the one
    // doAction compares with.
    if (qobject_cast<QAbstractButton*>(widget()))
        names.prepend(QAccessibleActionInterface::pressAction());
    return names;
}

void ViewAccessible::doAction(const QString& actionName)
{
    if (auto* button = qobject_cast<QAbstractButton*>(widget()); button && actionName == pressAction())
        button->click();
    else
        QAccessibleWidget::doAction(actionName);
}

std::vector<View*> ViewAccessible::cells() const
{
    View* shown = view();
    return shown ? cellsOf(*shown) : std::vector<View*> {};
}

int ViewAccessible::columnCount() const
{
    View* shown = view();
    // Rows and places are found by dividing by this count, so it has to be at least 1; without a
    // view, 1 stands in.
    return shown ? static_cast<int>(shown->accessibilityColumnCount()) : 1;
}

int ViewAccessible::rowCount() const
{
    int columns = columnCount();
    // Rounds up, so that a last row that is not full counts: 7 cells in 3 columns make (7 + 2) / 3
    // = 3 rows.
    return (static_cast<int>(cells().size()) + columns - 1) / columns;
}

QAccessibleInterface* ViewAccessible::cellAt(int row, int column) const
{
    auto all = cells();
    int index = row * columnCount() + column;
    // The column needs its own check: in 3 columns, row 0 and column 3 would give index 3, the
    // first cell of row 1. The check on the index covers the empty places of a last row.
    if (row < 0 || column < 0 || column >= columnCount() || index >= static_cast<int>(all.size()))
        return nullptr;
    return interfaceOf(all[static_cast<std::size_t>(index)]);
}

QString ViewAccessible::columnDescription(int column) const
{
    (void)column;
    return {};
}

QString ViewAccessible::rowDescription(int row) const
{
    (void)row;
    return {};
}

// The nearest ancestor with a place of its own, so plain views between a cell and its table are
// passed over.
QAccessibleInterface* ViewAccessible::table() const { return parent(); }

// The cell's place in its table: its index among the table's cells, and the table's columns.
std::pair<int, int> ViewAccessible::placeInTable() const
{
    View* cell = view();
    QAccessibleInterface* owner = table();
    // The parent of a root view may be a menu item or a bare widget, which leads to no view and so
    // gives no place.
    View* grid = owner ? viewOfWidget(owner->object()) : nullptr;
    if (!cell || !grid)
        return { -1, 1 };
    auto all = cellsOf(*grid);
    auto found = std::find(all.begin(), all.end(), cell);
    int index = found == all.end() ? -1 : static_cast<int>(found - all.begin());
    return { index, static_cast<int>(grid->accessibilityColumnCount()) };
}

int ViewAccessible::columnIndex() const
{
    auto [index, columns] = placeInTable();
    // The reverse of cellAt: in 3 columns, index 7 is column 1 of row 2, as 2 * 3 + 1 = 7.
    return index < 0 ? -1 : index % columns;
}

int ViewAccessible::rowIndex() const
{
    auto [index, columns] = placeInTable();
    return index < 0 ? -1 : index / columns;
}

} // namespace platform
