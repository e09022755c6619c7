#pragma once

#include "FocusRing.h"

#include <QAction>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

namespace platform {

class View;

// Holds the widget of a root view inside a menu, at the view's frame size. The view keeps its widget:
// the host gives it back before it goes. When the menu gives it the keyboard, it hands the keys to the
// views of its tree that accept first responder, one at a time, with a focus ring around that one.
class ViewHost final : public QWidget {
    Q_OBJECT
public:
    explicit ViewHost(QWidget* parent);
    ~ViewHost() override;

    void setView(const std::shared_ptr<View>& view);
    std::shared_ptr<View> view() const { return view_.lock(); }
    // The menu item whose widget the host is.
    void setAction(QAction* action) { action_ = action; }
    QAction* action() const { return action_; }
    // Takes the view's frame size; true when the size changed.
    bool fitToView();
    // Gives the keyboard to a view of the tree while the tree has it; false otherwise.
    bool handFirstResponder(const std::shared_ptr<View>& view);

protected:
    // A click inside a view works the controls under it and never chooses the menu item.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Tab and Backtab, which Qt hands to the focus chain before the key reaches keyPressEvent: from view to
    // view of the tree first, then on through the menu.
    bool focusNextPrevChild(bool next) override;
    // The wheel goes to the view under the pointer and up its superviews, a notch at a time.
    void wheelEvent(QWheelEvent* event) override;

private:
    void releaseViewWidget();
    // The views of the tree that accept first responder, in the tree's order.
    std::vector<std::shared_ptr<View>> responders() const;
    void makeFirstResponder(const std::shared_ptr<View>& view);
    // Gives the keyboard to one of the tree's responders, which may hand it on.
    void giveKeyboardTo(const std::shared_ptr<View>& view);
    // Moves the keyboard one view on (step 1) or back (-1); false past the ends.
    bool moveFirstResponder(int step);
    void placeRing();
    // The deepest shown view of the tree whose widget is under the point, in the host's coordinates.
    View* viewAt(QPoint point) const;

    std::weak_ptr<View> view_;
    QPointer<QWidget> viewWidget_;
    QPointer<QAction> action_;
    std::weak_ptr<View> firstResponder_;
    bool keyboardInUse_ = false;
    // What the wheel turned since the last whole notch, in Qt's eighths of a degree (positive up and left).
    QPoint wheelRemainder_;
    FocusRing* ring_;
};

} // namespace platform
