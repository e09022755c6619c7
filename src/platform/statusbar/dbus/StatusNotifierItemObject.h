#pragma once

#include "DBusObjectExport.h"
#include "StatusNotifierTypes.h"

#include <QDBusContext>
#include <QDBusObjectPath>
#include <QObject>
#include <QString>

#include <functional>
#include <mutex>
#include <optional>

namespace platform {

// What a status item shows a panel through org.kde.StatusNotifierItem, as the item last published it.
struct StatusNotifierItemState {
    QString iconThemePath;
    QString iconName;
    StatusNotifierPixmapList iconPixmap;
    QString label;
    QString labelGuide;
    StatusNotifierToolTip toolTip;
};

// The status item's object on the bus. It lives in Qt's D-Bus thread, which reads the bus anyway: a panel's
// property reads are answered there from the published state, and the item's signals are written from there,
// so that neither wakes the main thread and a change costs the D-Bus thread one wake-up. Activate and
// ContextMenu are answered at once and then handed to the main thread.
class StatusNotifierItemObject final : public QObject, protected QDBusContext {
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
    // What changed with a published state, each announced by its signal.
    enum Change : unsigned { LabelChange = 1, ToolTipChange = 2, IconChange = 4 };

    // opened runs on the thread of context, after the panel has its answer to Activate or ContextMenu; iconRead in
    // the D-Bus thread, when a panel reads the icons' folder or a name that is not empty.
    StatusNotifierItemObject(QDBusObjectPath menuPath, QObject* context, std::function<void(int x, int y)> opened,
        std::function<void()> iconRead);

    // Exports the object at path, then moves it to the connection's D-Bus thread; false when the path is taken or
    // there is no bus. Called once, on the thread that created the object.
    bool exportOn(QDBusConnection connection, const QString& path);
    // Takes the object off the bus and deletes it in its thread; opened and iconRead are not run any more.
    void release();

    // On the thread that created the object: the state later reads see, and the signals for what changed, all
    // written with one wake-up of the D-Bus thread.
    void publish(const StatusNotifierItemState& state, unsigned changes);

    QString category() const { return QStringLiteral("ApplicationStatus"); }
    QString id() const;
    QString title() const { return QStringLiteral("Velmora"); }
    QString status() const { return QStringLiteral("Active"); }
    int windowId() const { return 0; }
    QString emptyText() const { return {}; }
    QString iconThemePath() const;
    QString iconName() const;
    StatusNotifierPixmapList iconPixmap() const;
    StatusNotifierPixmapList noPixmaps() const { return {}; }
    StatusNotifierToolTip toolTip() const;
    bool itemIsMenu() const { return false; }
    QDBusObjectPath menu() const { return menuPath_; }
    QString label() const;
    QString labelGuide() const;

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
    ~StatusNotifierItemObject() override;
    template <typename T> T read(T StatusNotifierItemState::*field) const
    {
        std::lock_guard lock(mutex_);
        return state_.*field;
    }
    void answerAndOpen(int x, int y);
    void announce(unsigned changes, const QString& label, const QString& guide);

    const QDBusObjectPath menuPath_;
    mutable std::mutex mutex_;
    StatusNotifierItemState state_;
    // Cleared by release(), before the context goes.
    QObject* context_;
    std::function<void(int, int)> opened_;
    std::function<void()> iconRead_;
    std::optional<DBusObjectExport> export_;
};

} // namespace platform
