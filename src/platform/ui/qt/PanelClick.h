#pragma once

#include <QPoint>

namespace platform {

// Where a click on the item was, from the point a panel sends with Activate and where the pointer is, in
// the screen's pixels (y down). Panels send a screen point near the pointer, or a point on the item's panel,
// or a point relative to their own applet (mate-panel sends (0, 24) wherever the item stands). The point
// is taken when it lies near the pointer or on a panel (outside the work area); otherwise the pointer is.
// A panel counts in its own scale: at scale 2 mate-panel's (0, 24) is the lower edge of its 48-pixel
// strip, as (0, 24) is of the 24-pixel one at scale 1. Under Xwayland the pointer is not known over the
// panel: a point off the panels gives way to the right end of the panel's edge.
class PanelClick final {
public:
    static QPoint anchorFor(QPoint activatePoint);
    // The panel's scale: GTK's (GDK_SCALE), which the desktop sets for its panels, else the screen's.
    static int panelScale();
    // Where the pointer is (under Xwayland, the right end of the panel's edge).
    static QPoint pointer();
};

} // namespace platform
