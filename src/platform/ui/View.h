#pragma once

#include "KeyEvent.h"
#include "ScrollEvent.h"
#include <platform/core/Geometry.h>
#include <platform/core/Object.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// What a view is to a screen reader. Automatic: a text field is static text, a button a button, and a plain
// view only groups its subviews (they show as its superview's). Ignored: not shown at all.
enum class AccessibilityRole { Automatic, Ignored, Group, Table, Cell, List, ListItem, Button, StaticText };

// A view on a real widget, in points with the origin at the bottom left and y up. Frames are in the
// parent's coordinates; a subview may reach beyond its parent. A view holds its subviews, and keeps
// them in place (against its bottom edge) when its own frame changes.
class View : public Responder, public std::enable_shared_from_this<View> {
public:
    explicit View(Rect frame = {});
    ~View() override;
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    Rect frame() const;
    void setFrame(Rect frame);
    void setFrameSize(Size size);
    void setFrameOrigin(Point origin);
    // The view's own coordinates: origin (0, 0) and the frame's size.
    Rect bounds() const;

    void addSubview(const std::shared_ptr<View>& view);
    void removeFromSuperview();
    const std::vector<std::shared_ptr<View>>& subviews() const;
    View* superview() const;

    void setNeedsDisplay(bool needsDisplay);
    void display();
    void setHidden(bool hidden);
    bool isHidden() const;

    // The class name shown in view-tree descriptions ("View", "TextField", "CalendarView", ...).
    virtual std::string className() const { return "View"; }

    // The keyboard. When a menu item's view is reached with the keyboard, the first view of its tree that
    // accepts first responder takes the keys and shows a focus ring; Up, Down, Tab and Backtab that it does
    // not take move the keyboard to the next such view, and past the last one on through the menu. A key
    // goes to the first responder, then to its superviews, until one takes it.
    virtual bool acceptsFirstResponder() const { return false; }
    // True when the view took the key.
    virtual bool keyDown(const KeyEvent& event)
    {
        (void)event;
        return false;
    }
    bool isFirstResponder() const;
    // Called when the menu's host has just given this view the keyboard; a view may hand it on to one of its
    // subviews there (a grid to its focused cell).
    virtual void didBecomeFirstResponder() { }
    // While this view's tree has the keyboard, hands it to a view of the tree, also one that does not accept
    // first responder itself (a cell the grid moves the keyboard through): keys reach that view first, then
    // its superviews; a screen reader hears it focused and the ring surrounds it. False, and nothing changes,
    // while the tree does not have the keyboard.
    bool makeFirstResponder(const std::shared_ptr<View>& view);
    // The wheel over the view: it goes to the view under the pointer, then to its superviews, until one takes it
    // (true); one that nobody takes is left to the window or menu.
    virtual bool scrollWheel(const ScrollEvent& event)
    {
        (void)event;
        return false;
    }

    // Accessibility, for screen readers (AT-SPI). The label is a fixed text of the interface or outside text
    // shown as plain text; by default a text field's text or a button's title. A table's cells are its
    // subviews with the role Cell, row by row; a cell or a list item shows only its buttons as children.
    void setAccessibilityRole(AccessibilityRole role);
    AccessibilityRole accessibilityRole() const;
    void setAccessibilityLabel(const std::string& label);
    const std::optional<std::string>& accessibilityLabel() const;
    void setAccessibilityColumnCount(std::size_t columns);
    std::size_t accessibilityColumnCount() const;

    struct Impl;
    Impl& impl() const { return *impl_; }

protected:
    // For subclasses that bring their own widget (labels, buttons, fields).
    View(Rect frame, std::unique_ptr<Impl> impl);

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace platform
