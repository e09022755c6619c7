#include "PopupPlacement.h"

#include <algorithm>

namespace platform {

namespace {

    // The start of a span of the popup's length along one axis: at the point, from where the work area begins
    // when the point lies before it (a panel at the top or the left), ending at the point or where the work
    // area ends when it lies in the second half of the screen; then kept inside the work area.
    int startAlong(
        int point, int length, int screenStart, int screenLength, int areaStart, int areaLength, bool mayFlip)
    {
        int areaEnd = areaStart + areaLength;
        int start = std::max(point, areaStart);
        if (mayFlip && point >= screenStart + screenLength / 2)
            start = std::min(point, areaEnd) - length;
        return std::clamp(start, areaStart, std::max(areaStart, areaEnd - length));
    }

} // namespace

QRect PopupPlacement::frameFor(QSize popup, QPoint point, QRect screen, QRect workArea)
{
    if (workArea.isEmpty() || !screen.contains(workArea))
        workArea = screen;
    // Downward or upward, never sideways: a click in the right half of a top panel keeps the menu under the
    // click. Off a panel at the right edge, keeping it inside the work area is what puts it beside the panel.
    int x = startAlong(point.x(), popup.width(), screen.x(), screen.width(), workArea.x(), workArea.width(), false);
    int y = startAlong(point.y(), popup.height(), screen.y(), screen.height(), workArea.y(), workArea.height(), true);
    return QRect(QPoint(x, y), popup);
}

} // namespace platform
