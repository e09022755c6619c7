#pragma once

#include <QByteArray>

namespace platform {

class Image;

// Icons for panels that find an item's icon by name and draw it themselves. An image becomes an SVG
// document of filled outlines drawn from the same display list as its pictures. A template image becomes a
// symbolic icon: hosts paint it in their panel's text colour (GTK's symbolic icons, Plasma's colour scheme
// class), keeping the image's opacities; a host that paints it as it is gets a grey that reads on light
// and dark panels alike.
class PanelIconSvg final {
public:
    static QByteArray documentOf(const Image& image);
    // Nothing to see and next to no width: the label stands alone, where a missing icon would be drawn
    // as a broken one.
    static QByteArray blankDocument();
};

} // namespace platform
