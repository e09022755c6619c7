#pragma once

#include <QPoint>

namespace platform {

// Where a click on the item was, from the point a panel sends with Activate and where the pointer is, in
// the screen's pixels (y down). Panels send a screen point near the pointer, or a point on the item's panel,
// or a point relative to their own applet (mate-panel sends (0, 24) wherever the item stands). The point
// is taken when it lies near the pointer or on a panel (outside the work area); otherwise the pointer is.
class PanelClick final {
public:
    static QPoint anchorFor(QPoint activatePoint);
    // Where the pointer is.
    static QPoint pointer();
};

} // namespace platform
