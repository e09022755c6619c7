#include "MenuSnapshot.h"

#include "Menu.h"
#include <platform/graphics/qt/QtConversions.h>
#include <platform/ui/qt/MenuImpl.h>
#include <platform/ui/qt/WindowImpl.h>

#include <QImage>
#include <QPainter>

#include <cmath>

namespace platform {

namespace {
    // Between the menu and a window beside it, as they stand on screen.
    constexpr int besideGap = 2;
}

bool writeMenuPng(const Menu& menu, const std::string& path, double scale, const Window* beside)
{
    Menu::Impl& impl = menu.impl();
    impl.fitItemViews();
    QMenu& qmenu = *impl.qmenu;
    qmenu.ensurePolished();
    // A menu that is not on screen is laid out here as it would be when shown.
    if (!qmenu.isVisible())
        qmenu.resize(qmenu.sizeHint());
    const QImage window = beside ? beside->impl().image(scale) : QImage();
    const QSizeF windowSize = window.isNull() ? QSizeF() : window.deviceIndependentSize();
    const double width = qmenu.width() + (window.isNull() ? 0 : besideGap + windowSize.width());
    const double height = std::max<double>(qmenu.height(), windowSize.height());
    QSize pixels(static_cast<int>(std::ceil(width * scale)), static_cast<int>(std::ceil(height * scale)));
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    qmenu.render(&image);
    if (!window.isNull()) {
        QPainter painter(&image);
        painter.drawImage(QPointF(qmenu.width() + besideGap, 0), window);
    }
    return image.save(toQString(path), "PNG");
}

} // namespace platform
