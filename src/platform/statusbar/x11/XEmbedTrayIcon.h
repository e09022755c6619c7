#pragma once

#include <QAbstractNativeEventFilter>
#include <QIcon>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>

namespace platform {

class StatusItem;

// The status item as an icon docked straight into the panel's system tray over X11 (the freedesktop System
// Tray protocol), for a panel whose StatusNotifierWatcher takes items and draws none of them: Qt's own tray
// icon would go to that watcher too. Docks into the tray manager that runs on the screen, or into the first
// one that starts (a panel may start after the program), again when another one takes over, and leaves the
// screen with the tray that held it; a click opens the menu at the pointer.
class XEmbedTrayIcon final : public QWidget, public QAbstractNativeEventFilter {
public:
    // firstDocked runs when the icon first docks into a tray.
    XEmbedTrayIcon(std::weak_ptr<StatusItem> item, std::function<void()> firstDocked);
    ~XEmbedTrayIcon() override;

    void setIcon(const QIcon& icon);
    bool isDocked() const { return isVisible(); }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void dock();

    std::weak_ptr<StatusItem> item_;
    std::function<void()> firstDocked_;
    QIcon icon_;
    // Interned once: every client message to the application passes the filter.
    std::uint32_t managerAtom_ = 0;
    std::uint32_t selectionAtom_ = 0;
    std::uint32_t root_ = 0;
};

} // namespace platform
