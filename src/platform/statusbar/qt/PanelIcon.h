#pragma once

#include <QImage>
#include <QList>

namespace platform {

class Image;

// The pictures of a panel item's image at the pixel sizes panels ask for. The image is a display
// list, so each size is rendered afresh and stays crisp. A template image takes the panel's text colour:
// white on a dark appearance, black on a light one.
class PanelIcon final {
public:
    enum class Appearance { Light, Dark };

    static Appearance currentAppearance();
    // Straight (not premultiplied) ARGB32 images, one for each height panels use.
    static QList<QImage> render(const Image& image, Appearance appearance);
    // The pictures ringed with a thin outline in the colour farthest from theirs, for a tray whose colour
    // nothing tells: a dark icon then shows on a dark tray by its light outline, and the other way round.
    static QList<QImage> outlined(const QList<QImage>& pictures);
};

} // namespace platform
