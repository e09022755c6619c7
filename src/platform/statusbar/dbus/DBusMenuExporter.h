#pragma once

#include "DBusObjectExport.h"

#include "DBusMenuTypes.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace platform {

class Menu;
class MenuItem;
class StatusItem;

// The status item's menu as com.canonical.dbusmenu, for panels that show the exported menu themselves
// instead of calling Activate (GNOME's AppIndicator extension does so on a single click, Xfce's indicator
// plugin always). It holds first "Open Velmora", which opens the full menu with its calendar, then the
// plain items that stand for the menu's views (the upcoming events), then the menu's commands with their
// separators; choosing one performs it as a click in the full menu would. The layout follows the menu:
// the menu says when its items change, and panels are told of a new layout.
class DBusMenuExporter final : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.canonical.dbusmenu")
    Q_PROPERTY(uint Version READ version)
    Q_PROPERTY(QString TextDirection READ textDirection)
    Q_PROPERTY(QString Status READ status)
    Q_PROPERTY(QStringList IconThemePath READ iconThemePath)

public:
    explicit DBusMenuExporter(std::weak_ptr<StatusItem> item);
    ~DBusMenuExporter() override;

    bool exportOn(QDBusConnection connection, const QString& path);
    // Told the bus name of each caller that reads the layout: a host that draws the menu does.
    void setLayoutRead(std::function<void(const QString& reader)> layoutRead) { layoutRead_ = std::move(layoutRead); }

    uint version() const { return 3; }
    // The menu reads right to left where the interface does.
    QString textDirection() const;
    QString status() const { return QStringLiteral("normal"); }
    QStringList iconThemePath() const { return {}; }

    // QtDBus finds the D-Bus types of parameters by their written names: the lists are spelled out.
public Q_SLOTS:
    uint GetLayout(
        int parentId, int recursionDepth, const QStringList& propertyNames, platform::DBusMenuLayoutItem& layout);
    QList<platform::DBusMenuItemProperties> GetGroupProperties(const QList<int>& ids, const QStringList& propertyNames);
    QDBusVariant GetProperty(int id, const QString& name);
    void Event(int id, const QString& eventId, const QDBusVariant& data, uint timestamp);
    QList<int> EventGroup(const QList<platform::DBusMenuEvent>& events);
    bool AboutToShow(int id);
    QList<int> AboutToShowGroup(const QList<int>& ids, QList<int>& idErrors);

Q_SIGNALS:
    void ItemsPropertiesUpdated(const QList<platform::DBusMenuItemProperties>& updatedProps,
        const QList<platform::DBusMenuItemKeys>& removedProps);
    void LayoutUpdated(uint revision, int parent);
    void ItemActivationRequested(int id, uint timestamp);

private:
    enum class Kind { OpenMenu, Command, PlainItem, Separator };
    struct Entry {
        int id = 0;
        Kind kind = Kind::Command;
        QString label;
        bool enabled = true;
        std::weak_ptr<MenuItem> item;
        bool operator==(const Entry& other) const
        {
            return id == other.id && kind == other.kind && label == other.label && enabled == other.enabled;
        }
    };
    struct KnownItem {
        std::weak_ptr<MenuItem> item;
        int id = 0;
    };

    // Rebuilds the layout and announces it when it changed.
    void menuChanged();
    // Returns true when the layout differs from the one before.
    bool rebuild();
    void appendPlainItems(const MenuItem& item, std::vector<Entry>& entries, int& pendingSeparator);
    int idFor(const std::shared_ptr<MenuItem>& item);
    const Entry* entryWithId(int id) const;
    QVariantMap propertiesOf(int id, const QStringList& names) const;
    bool handleEvent(int id, const QString& eventId);

    std::weak_ptr<StatusItem> item_;
    DBusObjectExport export_;
    std::vector<Entry> entries_;
    std::map<const MenuItem*, KnownItem> knownItems_;
    int nextId_;
    uint revision_ = 1;
    uint sentRevision_ = 0;
    std::function<void(const QString&)> layoutRead_;
};

} // namespace platform
