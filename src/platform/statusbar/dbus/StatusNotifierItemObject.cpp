#include "StatusNotifierItemObject.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QThread>

namespace platform {

StatusNotifierItemObject::StatusNotifierItemObject(QDBusObjectPath menuPath, QObject* context,
    std::function<void(int x, int y)> opened, std::function<void()> iconRead)
    : menuPath_(std::move(menuPath))
    , context_(context)
    , opened_(std::move(opened))
    , iconRead_(std::move(iconRead))
{
    registerStatusNotifierTypes();
}

StatusNotifierItemObject::~StatusNotifierItemObject() = default;

bool StatusNotifierItemObject::exportOn(QDBusConnection connection, const QString& path)
{
    export_.emplace();
    if (!export_->exportOn(connection, path, this)) {
        export_.reset();
        return false;
    }
    // The bus's own interface object lives where Qt reads and writes the connection. Registered first, so that Qt
    // makes its signal relay here, as a child that moves along. The move waits until this thread has done what it
    // had queued when the item came (the program's launch, which gives the item its title and icon): a panel's
    // first reads, which it then answers, find them.
    if (QDBusConnectionInterface* bus = connection.interface()) {
        QThread* busThread = bus->thread();
        QMetaObject::invokeMethod(
            this,
            [this, busThread] {
                QMetaObject::invokeMethod(
                    this, [this, busThread] { moveToThread(busThread); }, Qt::QueuedConnection);
            },
            Qt::QueuedConnection);
    }
    return true;
}

void StatusNotifierItemObject::release()
{
    {
        std::lock_guard lock(mutex_);
        context_ = nullptr;
    }
    export_.reset();
    // Qt's bus keeps waiting on the deletion of an object it once exported until its own thread has looked, which
    // that thread cannot do while it deletes the object: taken off the bus, the object needs no such look.
    disconnect(this, &QObject::destroyed, nullptr, nullptr);
    // Deleted where it lives, after any call that is on its way there; a thread that has ended runs nothing more.
    if (thread() != QThread::currentThread() && thread()->isRunning())
        deleteLater();
    else
        delete this;
}

void StatusNotifierItemObject::publish(const StatusNotifierItemState& state, unsigned changes)
{
    {
        std::lock_guard lock(mutex_);
        state_ = state;
    }
    // Panels learn of the state before the export when they first read it: no signal may reach them before that.
    if (changes != 0 && export_)
        QMetaObject::invokeMethod(
            this, [this, changes, label = state.label, guide = state.labelGuide] { announce(changes, label, guide); },
            Qt::QueuedConnection);
}

void StatusNotifierItemObject::announce(unsigned changes, const QString& label, const QString& guide)
{
    if (changes & LabelChange)
        emit XAyatanaNewLabel(label, guide);
    if (changes & ToolTipChange)
        emit NewToolTip();
    if (changes & IconChange)
        emit NewIcon();
}

QString StatusNotifierItemObject::id() const { return QStringLiteral(VELMORA_APP_ID); }

QString StatusNotifierItemObject::iconThemePath() const
{
    std::lock_guard lock(mutex_);
    if (context_)
        iconRead_();
    return state_.iconThemePath;
}

QString StatusNotifierItemObject::iconName() const
{
    std::lock_guard lock(mutex_);
    if (context_ && !state_.iconName.isEmpty())
        iconRead_();
    return state_.iconName;
}

StatusNotifierPixmapList StatusNotifierItemObject::iconPixmap() const
{
    return read(&StatusNotifierItemState::iconPixmap);
}

StatusNotifierToolTip StatusNotifierItemObject::toolTip() const { return read(&StatusNotifierItemState::toolTip); }

QString StatusNotifierItemObject::label() const { return read(&StatusNotifierItemState::label); }

QString StatusNotifierItemObject::labelGuide() const { return read(&StatusNotifierItemState::labelGuide); }

void StatusNotifierItemObject::Activate(int x, int y) { answerAndOpen(x, y); }

void StatusNotifierItemObject::ContextMenu(int x, int y) { answerAndOpen(x, y); }

// The middle button and the wheel mean nothing to a clock; they are accepted so that panels get an answer instead
// of an error.
void StatusNotifierItemObject::SecondaryActivate(int x, int y)
{
    (void)x;
    (void)y;
}

void StatusNotifierItemObject::Scroll(int delta, const QString& orientation)
{
    (void)delta;
    (void)orientation;
}

// The panel waits for the answer and may hold the pointer until it comes: the menu opens after it has gone out.
void StatusNotifierItemObject::answerAndOpen(int x, int y)
{
    if (calledFromDBus()) {
        setDelayedReply(true);
        connection().send(message().createReply());
    }
    std::lock_guard lock(mutex_);
    if (context_)
        QMetaObject::invokeMethod(
            context_, [opened = opened_, x, y] { opened(x, y); }, Qt::QueuedConnection);
}

} // namespace platform
