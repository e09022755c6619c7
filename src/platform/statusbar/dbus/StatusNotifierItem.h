#pragma once

#include "DBusObjectExport.h"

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

// A status item as an org.kde.StatusNotifierItem object: the button's title is the label
// (XAyatanaLabel) and the tooltip, its image the icon at several sizes (IconPixmap) and by name
// (IconName, from a private IconThemePath): panels tint an icon by name to their own text colour, which
// the item cannot know. Each change of the button is
// compared with what the panel was last told, and only what changed is announced: the title is set
// every second but changes once a minute. Everything public of the D-Bus surface is exported; the rest
// of the class is plain C++.
class StatusNotifierItem final : public QObject, public StatusBarButton::Listener {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierItem")
    Q_PROPERTY(QString Category READ category)
    Q_PROPERTY(QString Id READ id)
    Q_PROPERTY(QString Title READ title)
    Q_PROPERTY(QString Status READ status)
    Q_PROPERTY(int WindowId READ windowId)
    Q_PROPERTY(QString IconThemePath READ iconThemePath)
    Q_PROPERTY(QString IconName READ iconName)
    Q_PROPERTY(platform::StatusNotifierPixmapList IconPixmap READ iconPixmap)
    Q_PROPERTY(QString OverlayIconName READ emptyText)
    Q_PROPERTY(platform::StatusNotifierPixmapList OverlayIconPixmap READ noPixmaps)
    Q_PROPERTY(QString AttentionIconName READ emptyText)
    Q_PROPERTY(platform::StatusNotifierPixmapList AttentionIconPixmap READ noPixmaps)
    Q_PROPERTY(QString AttentionMovieName READ emptyText)
    Q_PROPERTY(platform::StatusNotifierToolTip ToolTip READ toolTip)
    Q_PROPERTY(bool ItemIsMenu READ itemIsMenu)
    Q_PROPERTY(QDBusObjectPath Menu READ menu)
    Q_PROPERTY(QString XAyatanaLabel READ label)
    Q_PROPERTY(QString XAyatanaLabelGuide READ labelGuide)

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

    QString category() const { return QStringLiteral("ApplicationStatus"); }
    QString id() const;
    QString title() const { return QStringLiteral("Velmora"); }
    QString status() const { return QStringLiteral("Active"); }
    int windowId() const { return 0; }
    QString emptyText() const { return {}; }
    QString iconThemePath() const { return iconByName_.themePath(); }
    // A name from the first moments on: hosts that read only the name draw a broken image for none. While
    // the image is not shown, a blank icon of next to no width.
    QString iconName() const { return iconByName_.name(); }
    StatusNotifierPixmapList iconPixmap() const { return pixmaps_; }
    StatusNotifierPixmapList noPixmaps() const { return {}; }
    StatusNotifierToolTip toolTip() const;
    bool itemIsMenu() const { return false; }
    QDBusObjectPath menu() const { return menuPath_; }
    QString label() const { return label_; }
    // The tooltip's text as one plain text: the label, then the button's tooltip lines.
    QString toolTipText() const;
    QString labelGuide() const { return labelGuide_; }

public Q_SLOTS:
    void Activate(int x, int y);
    void ContextMenu(int x, int y);
    void SecondaryActivate(int x, int y);
    void Scroll(int delta, const QString& orientation);

Q_SIGNALS:
    void NewTitle();
    void NewIcon();
    void NewAttentionIcon();
    void NewOverlayIcon();
    void NewToolTip();
    void NewStatus(const QString& status);
    void XAyatanaNewLabel(const QString& label, const QString& guide);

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
    void openMenu(int x, int y);

    std::weak_ptr<StatusItem> item_;
    QDBusObjectPath menuPath_;
    DBusObjectExport export_;
    QString label_;
    QString toolTip_;
    QString labelGuide_;
    std::optional<IconKey> renderedKey_;
    std::optional<ImagePosition> shownPosition_;
    PanelIcon::Appearance appearance_;
    QList<QImage> pictures_;
    StatusNotifierPixmapList pixmaps_;
    PanelIconName iconByName_;
    std::function<void()> presentationChanged_;
};

} // namespace platform
