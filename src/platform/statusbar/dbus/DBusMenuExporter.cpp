/*
 * Flattens the status item's menu into a list of entries and answers the dbusmenu calls of panels
 * from that list. A rebuild makes a fresh list and raises the revision only when it differs from
 * the held one; comparing that revision with the one last sent tells a panel whether to fetch the
 * layout again. Events find their entry by id and queue its action on the event loop. The exporter
 * takes the item's single menu observer slot for as long as it lives.
 */
#include "DBusMenuExporter.h"

#include <platform/core/Application.h>
#include <platform/core/LocalizedString.h>
#include <platform/statusbar/StatusItem.h>
#include <platform/ui/Menu.h>
#include <platform/ui/MenuItem.h>

#include <QDBusMessage>
#include <QTimer>

#include <algorithm>

namespace platform {

namespace {

    constexpr int rootId = 0;
    constexpr int openMenuId = 1;
    // Menu items and separators count up from here, so they cannot clash with the root or the
    // fixed first entry.
    constexpr int firstItemId = 2;
    const QString unknownIdError = QStringLiteral("com.canonical.dbusmenu.Error.UnknownId");

    // The menu's titles are plain text; dbusmenu takes an underscore as the mark of an access key.
    QString labelFor(const std::string& title) { return QString::fromStdString(title).replace('_', "__"); }

    // An item with a view is no command even when it has an action: rebuild() takes its plain
    // items instead.
    bool isCommand(const MenuItem& item) { return item.action() && !item.title().empty() && !item.view(); }

} // namespace

QString DBusMenuExporter::textDirection() const
{
    return Application::sharedApplication().userInterfaceLayoutDirection() == UserInterfaceLayoutDirection::RightToLeft
        ? QStringLiteral("rtl")
        : QStringLiteral("ltr");
}

DBusMenuExporter::DBusMenuExporter(std::weak_ptr<StatusItem> item)
    : item_(std::move(item))
    , nextId_(firstItemId)
{
    registerDBusMenuTypes();
    if (auto strong = item_.lock())
        strong->setMenuObserver([this] { menuChanged(); });
    // The held list is still empty and a built one has at least the open entry, so this raises the
    // revision from 1 to 2. The sent revision is 0 until a layout is read.
    rebuild();
}

DBusMenuExporter::~DBusMenuExporter()
{
    // The observer captures this exporter, and the item can outlive it.
    if (auto strong = item_.lock())
        strong->setMenuObserver(nullptr);
}

bool DBusMenuExporter::exportOn(QDBusConnection connection, const QString& path)
{
    return export_.exportOn(std::move(connection), path, this);
}

void DBusMenuExporter::menuChanged()
{
    if (rebuild())
        emit LayoutUpdated(revision_, rootId);
}

bool DBusMenuExporter::rebuild()
{
    // Without an item or a menu the layout still holds the open entry.
    auto item = item_.lock();
    std::shared_ptr<Menu> menu = item ? item->menu() : nullptr;

    std::vector<Entry> entries {
        Entry { openMenuId, Kind::OpenMenu, labelFor(platform::localizedString("Open Velmora")), true, {} },
    };
    // A run of separators (the two around the events item) shows as one, and none at the end. Item ids
    // start above the root's, so 0 means no separator waiting.
    int pendingSeparator = rootId;
    if (menu) {
        for (const auto& menuItem : menu->items()) {
            if (menuItem->isSeparatorItem()) {
                // The separator is held back until an entry follows it, and the first of a run
                // gives the id. Separator A, separator B, command C becomes A, C; a separator
                // after C is dropped. Items skipped below leave it waiting.
                if (pendingSeparator == rootId)
                    pendingSeparator = idFor(menuItem);
                continue;
            }
            if (menuItem->view()) {
                appendPlainItems(*menuItem, entries, pendingSeparator);
                continue;
            }
            if (!isCommand(*menuItem))
                continue;
            if (pendingSeparator != rootId)
                entries.push_back(Entry { pendingSeparator, Kind::Separator, QString(), true, {} });
            pendingSeparator = rootId;
            entries.push_back(Entry { idFor(menuItem), Kind::Command, labelFor(menuItem->title()), true, menuItem });
        }
    }
    // The map is keyed by address and does not own its items, so entries of destroyed items are
    // cleared on each rebuild, also when the layout stays the same.
    std::erase_if(knownItems_, [](const auto& known) { return known.second.item.expired(); });
    // The comparison leaves out the item pointers. The ids cover them, as idFor() gives an old id
    // only to the same living item.
    if (entries == entries_)
        return false;
    entries_ = std::move(entries);
    ++revision_;
    return true;
}

void DBusMenuExporter::appendPlainItems(const MenuItem& item, std::vector<Entry>& entries, int& pendingSeparator)
{
    // The waiting separator is shared with rebuild(): a view with no usable plain items leaves it
    // waiting, so the separators on both sides of the view merge into one.
    for (const auto& plain : item.plainItems()) {
        if (!plain || plain->isSeparatorItem() || plain->title().empty())
            continue;
        if (pendingSeparator != rootId)
            entries.push_back(Entry { pendingSeparator, Kind::Separator, QString(), true, {} });
        pendingSeparator = rootId;
        // A plain item without an action is listed but disabled, so a click on it does nothing.
        entries.push_back(
            Entry { idFor(plain), Kind::PlainItem, labelFor(plain->title()), plain->action().has_value(), plain });
    }
}

// Ids stay with their item across rebuilds, so a click on a layout that a panel fetched a moment ago
// still reaches the item it showed, wherever that item stands in the menu by now.
int DBusMenuExporter::idFor(const std::shared_ptr<MenuItem>& item)
{
    auto found = knownItems_.find(item.get());
    // A new item may be allocated at the address of a destroyed one. The old weak pointer then
    // locks to null, the comparison fails, and the new item gets a fresh id instead of inheriting
    // the old one.
    if (found != knownItems_.end() && found->second.item.lock() == item)
        return found->second.id;
    int id = nextId_++;
    knownItems_[item.get()] = KnownItem { item, id };
    return id;
}

const DBusMenuExporter::Entry* DBusMenuExporter::entryWithId(int id) const
{
    // The returned pointer leads into entries_ and holds only until the next rebuild replaces the
    // list.
    auto found = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& entry) { return entry.id == id; });
    return found == entries_.end() ? nullptr : &*found;
}

QVariantMap DBusMenuExporter::propertiesOf(int id, const QStringList& names) const
{
    QVariantMap properties;
    if (id == rootId) {
        properties.insert(QStringLiteral("children-display"), QStringLiteral("submenu"));
    } else if (const Entry* entry = entryWithId(id)) {
        if (entry->kind == Kind::Separator) {
            properties.insert(QStringLiteral("type"), QStringLiteral("separator"));
        } else {
            properties.insert(QStringLiteral("label"), entry->label);
            properties.insert(QStringLiteral("enabled"), entry->enabled);
        }
        properties.insert(QStringLiteral("visible"), true);
    }
    // An empty list of names asks for all properties.
    if (!names.isEmpty()) {
        for (auto it = properties.begin(); it != properties.end();)
            it = names.contains(it.key()) ? std::next(it) : properties.erase(it);
    }
    return properties;
}

uint DBusMenuExporter::GetLayout(
    int parentId, int recursionDepth, const QStringList& propertyNames, DBusMenuLayoutItem& layout)
{
    // A change found here raises the revision without a signal; the caller learns of it from the
    // returned number.
    rebuild();
    if (parentId != rootId && !entryWithId(parentId)) {
        sendErrorReply(unknownIdError, QStringLiteral("No menu item with id %1").arg(parentId));
        return revision_;
    }
    layout = DBusMenuLayoutItem { parentId, propertiesOf(parentId, propertyNames), {} };
    // The entries have no children of their own, so a depth of 1 and an unlimited depth of -1 give
    // the same layout; 0 gives the root alone.
    if (parentId == rootId && recursionDepth != 0) {
        for (const Entry& entry : entries_)
            layout.children.append(DBusMenuLayoutItem { entry.id, propertiesOf(entry.id, propertyNames), {} });
    }
    sentRevision_ = revision_;
    // The message, and with it the caller's name, exists only during a call that came over the
    // bus.
    if (layoutRead_ && calledFromDBus())
        layoutRead_(message().service());
    return revision_;
}

QList<DBusMenuItemProperties> DBusMenuExporter::GetGroupProperties(
    const QList<int>& ids, const QStringList& propertyNames)
{
    QList<int> wanted = ids;
    // An empty list of ids asks for the root and every entry. Unknown ids in a given list are left
    // out without an error.
    if (wanted.isEmpty()) {
        wanted.append(rootId);
        for (const Entry& entry : entries_)
            wanted.append(entry.id);
    }
    QList<DBusMenuItemProperties> result;
    for (int id : wanted) {
        if (id == rootId || entryWithId(id))
            result.append(DBusMenuItemProperties { id, propertiesOf(id, propertyNames) });
    }
    return result;
}

QDBusVariant DBusMenuExporter::GetProperty(int id, const QString& name)
{
    if (id != rootId && !entryWithId(id)) {
        sendErrorReply(unknownIdError, QStringLiteral("No menu item with id %1").arg(id));
        // The error reply has already answered the call, so this value is not sent.
        return QDBusVariant(QVariant(0));
    }
    QVariantMap properties = propertiesOf(id, { name });
    // A known item may lack the property: a separator has no label, for example.
    if (!properties.contains(name)) {
        sendErrorReply(QDBusError::InvalidArgs, QStringLiteral("No property %1 on menu item %2").arg(name).arg(id));
        return QDBusVariant(QVariant(0));
    }
    return QDBusVariant(properties.value(name));
}

void DBusMenuExporter::Event(int id, const QString& eventId, const QDBusVariant& data, uint timestamp)
{
    (void)data;
    (void)timestamp;
    if (!handleEvent(id, eventId))
        sendErrorReply(unknownIdError, QStringLiteral("No menu item with id %1").arg(id));
}

QList<int> DBusMenuExporter::EventGroup(const QList<DBusMenuEvent>& events)
{
    QList<int> idErrors;
    for (const DBusMenuEvent& event : events) {
        // An unknown id is reported in the result and does not stop the events after it.
        if (!handleEvent(event.id, event.eventId))
            idErrors.append(event.id);
    }
    return idErrors;
}

// Only "clicked" does something; "opened", "closed" and "hovered" are accepted. The command runs after
// the answer has gone out, as the click in the full menu would, so a quit does not leave the panel
// waiting for a reply.
bool DBusMenuExporter::handleEvent(int id, const QString& eventId)
{
    if (id == rootId)
        return true;
    const Entry* entry = entryWithId(id);
    if (!entry)
        return false;
    // False is kept for unknown ids, so a click on a disabled entry counts as handled.
    if (eventId != QLatin1String("clicked") || !entry->enabled)
        return true;
    switch (entry->kind) {
    case Kind::Separator:
        break;
    case Kind::OpenMenu:
        // With this exporter as context, the timer is dropped if the exporter goes first. The
        // lambdas here copy weak pointers and not the entry, which a rebuild may replace before
        // they run.
        QTimer::singleShot(0, this, [item = item_] {
            if (auto strong = item.lock())
                strong->popUpStatusItemMenu(strong->menu());
        });
        break;
    case Kind::Command:
        QTimer::singleShot(0, this, [item = item_, menuItem = entry->item] {
            auto strong = item.lock();
            auto chosen = menuItem.lock();
            if (!strong || !strong->menu() || !chosen)
                return;
            // The index is looked up only now, as the menu may have changed since the click; an
            // item that has left the menu does nothing.
            if (auto index = strong->menu()->indexOfItem(chosen))
                strong->menu()->performActionForItemAtIndex(*index);
        });
        break;
    case Kind::PlainItem:
        // Not in the full menu: its action goes out as a click on it in a menu would send it.
        QTimer::singleShot(0, this, [menuItem = entry->item] {
            if (auto chosen = menuItem.lock(); chosen && chosen->action())
                Application::sharedApplication().sendAction(*chosen->action(), {}, chosen.get());
        });
        break;
    }
    return true;
}

bool DBusMenuExporter::AboutToShow(int id)
{
    if (id != rootId && !entryWithId(id)) {
        sendErrorReply(unknownIdError, QStringLiteral("No menu item with id %1").arg(id));
        return false;
    }
    rebuild();
    // True asks the panel to fetch the layout again. After construction the revisions are 2 and 0,
    // so the answer is true; once GetLayout has sent 2 it is false until the menu changes.
    return revision_ != sentRevision_;
}

QList<int> DBusMenuExporter::AboutToShowGroup(const QList<int>& ids, QList<int>& idErrors)
{
    rebuild();
    QList<int> updatesNeeded;
    for (int id : ids) {
        // Only the root has children, so it alone can need an update; other known ids appear in
        // neither list.
        if (id != rootId && !entryWithId(id))
            idErrors.append(id);
        else if (id == rootId && revision_ != sentRevision_)
            updatesNeeded.append(id);
    }
    return updatesNeeded;
}

} // namespace platform
