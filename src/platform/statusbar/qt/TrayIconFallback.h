#pragma once

#include <QImage>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QSystemTrayIcon;

namespace platform {

class StatusItem;
class XEmbedTrayIcon;

// The status item as a classic tray icon, for desktops without a StatusNotifierWatcher or without a
// session bus. A tray icon shows no label, so it shows the image with the title, and the tooltip's lines
// under it, as its tooltip; a click opens the menu at the pointer.
class TrayIconFallback final : public QObject {
    Q_OBJECT
public:
    explicit TrayIconFallback(std::weak_ptr<StatusItem> item);
    ~TrayIconFallback() override;

    void setShown(bool shown);
    // Docks an icon straight into the system tray as well, where Qt's would go to a watcher that draws
    // nothing; firstDocked runs once it has docked.
    void setDockedInSystemTray(bool docked, const std::function<void()>& firstDocked);
    bool isShown() const;
    void update(const QList<QImage>& pictures, const QString& title);

private:
    void apply(bool newPictures);
    QString tooltip() const;

    std::weak_ptr<StatusItem> item_;
    // Made only when first needed: Qt decides at creation how it shows a tray icon. A child of this object.
    QSystemTrayIcon* tray_ = nullptr;
    std::unique_ptr<XEmbedTrayIcon> docked_;
    QList<QImage> pictures_;
    QString title_;
    bool shown_ = false;
};

} // namespace platform
