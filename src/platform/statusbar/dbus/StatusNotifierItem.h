#pragma once

#include "StatusNotifierItemObject.h"
#include "StatusNotifierTypes.h"
#include <platform/statusbar/StatusBarButton.h>
#include <platform/statusbar/qt/PanelIcon.h>
#include <platform/statusbar/qt/PanelIconName.h>

#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QImage>
#include <QList>
#include <QObject>

#include <functional>
#include <memory>

namespace platform {

class StatusItem;
class Image;

// A status item as a panel sees it through org.kde.StatusNotifierItem: the button's title is the label
// (XAyatanaLabel) and the tooltip, its image the icon at several sizes (IconPixmap) and by name
// (IconName, from a private IconThemePath): panels tint an icon by name to their own text colour, which
// the item cannot know. Each change of the button is compared with what the panel was last told, and only
// what changed is announced. The object on the bus is a StatusNotifierItemObject, which this class feeds.
class StatusNotifierItem final : public QObject, public StatusBarButton::Listener {
public:
    StatusNotifierItem(std::weak_ptr<StatusItem> item, QDBusObjectPath menuPath);
    ~StatusNotifierItem() override;

    // Exports the object; false when the path is taken or there is no bus.
    bool exportOn(QDBusConnection connection, const QString& path);

    // Told when the label or the pictures changed (the tray icon follows them).
    void setPresentationChanged(std::function<void()> callback) { presentationChanged_ = std::move(callback); }
    // The image at the panel's sizes, whatever the image position: the tray icon needs a picture.
    const QList<QImage>& pictures() const { return pictures_; }

    void buttonChanged() override;

    // The tooltip's text as one plain text: the label, then the button's tooltip lines.
    QString toolTipText() const;

private:
    struct IconKey {
        // Held, so that a later image can never be taken for this one by its address.
        std::shared_ptr<Image> image;
        bool isTemplate = false;
        PanelIcon::Appearance appearance = PanelIcon::Appearance::Light;
        bool operator==(const IconKey&) const = default;
    };
    void refresh();
    bool refreshLabel(const StatusBarButton* button);
    bool refreshIcon(const StatusBarButton* button);
    bool refreshPixmaps();
    bool refreshToolTip(const StatusBarButton* button);
    // Hands the state to the bus's object with what changed since the last time.
    void publish();
    void openMenu(int x, int y);

    std::weak_ptr<StatusItem> item_;
    StatusNotifierItemObject* object_;
    QString label_;
    QString toolTip_;
    QString labelGuide_;
    // StatusNotifierItemObject::Change flags not yet published.
    unsigned changes_ = 0;
    std::optional<IconKey> renderedKey_;
    std::optional<ImagePosition> shownPosition_;
    PanelIcon::Appearance appearance_;
    QList<QImage> pictures_;
    StatusNotifierPixmapList pixmaps_;
    PanelIconName iconByName_;
    std::function<void()> presentationChanged_;
};

} // namespace platform
