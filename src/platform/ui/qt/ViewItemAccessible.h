#pragma once

#include <QAccessibleInterface>
#include <QPointer>

class QAction;
class QMenu;

namespace platform {

class ViewAction;

// A menu item that shows a view, as screen readers see it: a menu item named by its view (or the view's
// first part: the calendar's month, the events list's name) whose child is the view's tree. Qt's own item for it is
// nameless and has no children.
class ViewItemAccessible final : public QAccessibleInterface {
public:
    explicit ViewItemAccessible(ViewAction* action);

    bool isValid() const override;
    QObject* object() const override;
    QWindow* window() const override;
    QAccessibleInterface* focusChild() const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QString text(QAccessible::Text type) const override;
    void setText(QAccessible::Text type, const QString& text) override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

private:
    QMenu* menu() const;
    QAccessibleInterface* viewInterface() const;

    QPointer<ViewAction> action_;
};

} // namespace platform
