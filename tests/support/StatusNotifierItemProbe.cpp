/*
 * Reads a tray item over D-Bus through the BusClient it is given, which must outlive the probe.
 * Each property is fetched anew on every call. Plain values come straight out of the variant,
 * while pictures and tooltips arrive as a QDBusArgument that is taken apart here field by field.
 */
#include "StatusNotifierItemProbe.h"

#include <QDBusArgument>
#include <QDBusVariant>
#include <QtEndian>

namespace testing_support {

namespace {

    const QString itemInterface = QStringLiteral("org.kde.StatusNotifierItem");

    // Reads an array of (width, height, bytes) structures and leaves the argument just behind it,
    // so a caller can go on with the next field.
    QList<QImage> readPixmaps(const QDBusArgument& argument)
    {
        QList<QImage> images;
        argument.beginArray();
        while (!argument.atEnd()) {
            int width = 0;
            int height = 0;
            QByteArray bytes;
            argument.beginStructure();
            argument >> width >> height >> bytes;
            argument.endStructure();
            QImage image(width, height, QImage::Format_ARGB32);
            // Four bytes per pixel are required before any is read. The product is taken in
            // qsizetype, so large sizes do not overflow int. A mismatch adds a null image, which
            // keeps the list's indexes in step with the item's.
            if (bytes.size() != static_cast<qsizetype>(width) * height * 4) {
                images.append(QImage());
                continue;
            }
            const auto* in = reinterpret_cast<const uchar*>(bytes.constData());
            for (int y = 0; y < height; ++y) {
                // Bytes FF 10 20 30 become 0xFF102030, the ARGB value setPixel takes, whatever the
                // byte order of the host.
                for (int x = 0; x < width; ++x, in += 4)
                    image.setPixel(x, y, qFromBigEndian<quint32>(in));
            }
            images.append(image);
        }
        argument.endArray();
        return images;
    }

} // namespace

StatusNotifierItemProbe::StatusNotifierItemProbe(BusClient& client, QString service, QString path)
    : client_(client)
    , service_(std::move(service))
    , path_(std::move(path))
{
}

QVariant StatusNotifierItemProbe::property(const QString& name)
{
    QDBusMessage reply = client_.getProperty(service_, path_, itemInterface, name);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    // The property reply wraps its value in a D-Bus variant, which is unwrapped here.
    return reply.arguments().first().value<QDBusVariant>().variant();
}

QList<QImage> StatusNotifierItemProbe::iconPixmaps()
{
    QVariant value = property(QStringLiteral("IconPixmap"));
    if (!value.canConvert<QDBusArgument>())
        return {};
    return readPixmaps(value.value<QDBusArgument>());
}

std::pair<QString, QString> StatusNotifierItemProbe::toolTipTexts()
{
    QVariant value = property(QStringLiteral("ToolTip"));
    if (!value.canConvert<QDBusArgument>())
        return {};
    // Must be const: the const overloads of beginStructure() and beginArray() read, the others
    // write.
    const QDBusArgument argument = value.value<QDBusArgument>();
    QString iconName;
    QString title;
    QString description;
    argument.beginStructure();
    argument >> iconName;
    // The pictures are read only to move past them, since the fields can be taken only in order.
    readPixmaps(argument);
    argument >> title >> description;
    argument.endStructure();
    return { title, description };
}

QDBusMessage StatusNotifierItemProbe::call(const QString& method, const QVariantList& arguments)
{
    return client_.call(service_, path_, itemInterface, method, arguments);
}

void StatusNotifierItemProbe::watchSignals()
{
    for (const char* member : { "XAyatanaNewLabel", "NewIcon", "NewToolTip", "NewTitle" })
        client_.watchSignal(service_, path_, itemInterface, QString::fromLatin1(member));
}

} // namespace testing_support
