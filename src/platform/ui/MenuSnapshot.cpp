#include "MenuSnapshot.h"

#include "Menu.h"
#include <platform/graphics/qt/QtConversions.h>
#include <platform/ui/qt/MenuImpl.h>

#include <QImage>

#include <cmath>

namespace platform {

bool writeMenuPng(const Menu& menu, const std::string& path, double scale)
{
    Menu::Impl& impl = menu.impl();
    impl.fitItemViews();
    QMenu& qmenu = *impl.qmenu;
    qmenu.ensurePolished();
    // A menu that is not on screen is laid out here as it would be when shown.
    if (!qmenu.isVisible())
        qmenu.resize(qmenu.sizeHint());
    QSize pixels(
        static_cast<int>(std::ceil(qmenu.width() * scale)), static_cast<int>(std::ceil(qmenu.height() * scale)));
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    qmenu.render(&image);
    return image.save(toQString(path), "PNG");
}

} // namespace platform
