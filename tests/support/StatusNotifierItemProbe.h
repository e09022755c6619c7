#pragma once

#include "BusClient.h"

#include <QDBusMessage>
#include <QImage>
#include <QList>
#include <QString>

#include <utility>

namespace testing_support {

// Looks at a StatusNotifierItem from outside, as a panel does: its properties, its pictures, its
// methods.
class StatusNotifierItemProbe final {
public:
    StatusNotifierItemProbe(BusClient& client, QString service, QString path = QStringLiteral("/StatusNotifierItem"));

    // The property's value, or an invalid QVariant when reading it failed.
    QVariant property(const QString& name);
    QString label() { return property(QStringLiteral("XAyatanaLabel")).toString(); }
    // IconPixmap decoded from ARGB32 in network byte order.
    QList<QImage> iconPixmaps();
    QString toolTipTitle() { return toolTipTexts().first; }
    // The description, which hosts may read as markup.
    QString toolTipDescription() { return toolTipTexts().second; }
    QDBusMessage call(const QString& method, const QVariantList& arguments);

    // Starts counting the item's signals (XAyatanaNewLabel, NewIcon, NewToolTip, NewTitle).
    void watchSignals();
    // A round trip to the item: every signal it sent before answering has arrived afterwards.
    void sync() { property(QStringLiteral("Id")); }

private:
    // ToolTip's title and description.
    std::pair<QString, QString> toolTipTexts();

    BusClient& client_;
    QString service_;
    QString path_;
};

} // namespace testing_support
