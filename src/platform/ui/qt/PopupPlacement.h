#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace platform {

// Where a popup opened from a panel goes: beside the point of the click and wholly inside the work area
// (the screen without its panels), so it never covers a panel. From a point on a panel along the top or
// in the upper half of the screen it opens downward; in the lower half, upward. Off a panel at the left or
// right edge it stands beside that panel. All in one coordinate space.
class PopupPlacement final {
public:
    static QRect frameFor(QSize popup, QPoint point, QRect screen, QRect workArea);
};

} // namespace platform
