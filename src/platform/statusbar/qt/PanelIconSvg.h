#pragma once

#include "PanelIcon.h"

#include <QByteArray>

namespace platform {

class Image;

// Icons for panels that find an item's icon by name and draw it themselves. An image becomes an SVG
// document of filled outlines drawn from the same display list as its pictures. A template image becomes a
// symbolic icon: the panels that know such icons paint its strokes in their own text colour (GTK's and GNOME
// Shell's symbolic icons, Plasma's colour scheme class). A panel that paints the document as it is gets the
// strokes in the appearance's text colour, as the pictures have them, ringed by an outline in the opposite
// colour: legible on a light panel and on a dark one alike. The recolouring panels do not draw the outline.
class PanelIconSvg final {
public:
    static QByteArray documentOf(const Image& image, PanelIcon::Appearance appearance);
    // Nothing to see and next to no width: the label stands alone, where a missing icon would be drawn
    // as a broken one.
    static QByteArray blankDocument();
};

} // namespace platform
