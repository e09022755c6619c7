#pragma once

#include <QCursor>
#include <QGuiApplication>
#include <QPoint>
#include <QScreen>

namespace platform {

// Where the pointer is, in the screen's pixels (y down), as panels give click positions and as
// Menu::popUpAtScreenPoint takes them.
inline QPoint cursorInScreenPixels()
{
    QPoint point = QCursor::pos();
    QScreen* screen = QGuiApplication::screenAt(point);
    qreal ratio = screen ? screen->devicePixelRatio() : 1.0;
    return QPoint(qRound(point.x() * ratio), qRound(point.y() * ratio));
}

} // namespace platform
