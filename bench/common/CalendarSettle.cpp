/*
 * Polls every 5 ms until the catalog is idle and over 500 ms have passed, or gives up silently
 * after 10 seconds.
 */
#include "CalendarSettle.h"

#include <platform/eventstore/files/CalendarCatalog.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

void waitForCalendarWatch()
{
    QElapsedTimer elapsed;
    elapsed.start();
    while (elapsed.elapsed() < 10000) {
        QCoreApplication::processEvents();
        if (platform::CalendarCatalog::shared()->isIdle() && elapsed.elapsed() > 500)
            return;
        QThread::msleep(5);
    }
}
