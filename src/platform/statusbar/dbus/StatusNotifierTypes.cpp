/*
 * Packs pictures into the bytes panels read, and carries pixmaps and tooltips over D-Bus. The
 * writing and reading operators of a struct must keep the same field order. A tooltip nests a list
 * of pixmaps, so its operators rely on those of the pixmap.
 */
#include "StatusNotifierTypes.h"

#include <QDBusMetaType>
#include <QImage>
#include <QtEndian>

namespace platform {

StatusNotifierPixmap StatusNotifierPixmap::fromImage(const QImage& image)
{
    // Gives one 32-bit value per pixel with colours not multiplied by alpha, which the QRgb reads
    // below need.
    QImage straight = image.convertToFormat(QImage::Format_ARGB32);
    StatusNotifierPixmap pixmap;
    pixmap.width = straight.width();
    pixmap.height = straight.height();
    // Four bytes a pixel: 22 by 22 takes 1936. A null image gives zero sizes and no bytes.
    pixmap.pixels.resize(static_cast<qsizetype>(straight.width()) * straight.height() * 4);
    auto* out = reinterpret_cast<uchar*>(pixmap.pixels.data());
    for (int y = 0; y < straight.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(straight.constScanLine(y));
        // The output runs on from row to row without gaps. 0x80FF0000 is stored as 80 FF 00 00
        // whatever the host's byte order.
        for (int x = 0; x < straight.width(); ++x, out += 4)
            qToBigEndian<quint32>(line[x], out);
    }
    return pixmap;
}

void registerStatusNotifierTypes()
{
    // The pixmap goes first, since the signatures of the list and the tooltip contain its own.
    qDBusRegisterMetaType<StatusNotifierPixmap>();
    qDBusRegisterMetaType<StatusNotifierPixmapList>();
    qDBusRegisterMetaType<StatusNotifierToolTip>();
}

QDBusArgument& operator<<(QDBusArgument& argument, const StatusNotifierPixmap& pixmap)
{
    argument.beginStructure();
    argument << pixmap.width << pixmap.height << pixmap.pixels;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, StatusNotifierPixmap& pixmap)
{
    argument.beginStructure();
    argument >> pixmap.width >> pixmap.height >> pixmap.pixels;
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const StatusNotifierToolTip& toolTip)
{
    argument.beginStructure();
    argument << toolTip.iconName << toolTip.pixmaps << toolTip.title << toolTip.description;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, StatusNotifierToolTip& toolTip)
{
    argument.beginStructure();
    argument >> toolTip.iconName >> toolTip.pixmaps >> toolTip.title >> toolTip.description;
    argument.endStructure();
    return argument;
}

} // namespace platform
