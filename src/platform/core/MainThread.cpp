/*
 * Queues a block to the application object's thread; even a call from that thread returns before
 * the block runs.
 */
#include "MainThread.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace platform {

void performOnMainThread(std::function<void()> block)
{
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(block), Qt::QueuedConnection);
}

} // namespace platform
