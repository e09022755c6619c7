/*
 * Keeps the latest pictures and title and feeds them to up to two tray icons: Qt's own, and one
 * docked over X11. Each is made on request and filled at once from the stored state, so update()
 * may come before or after either. The two are switched independently of each other.
 */
#include "TrayIconFallback.h"

#include <platform/statusbar/StatusItem.h>
#include <platform/statusbar/x11/XEmbedTrayIcon.h>
#include <platform/ui/Menu.h>

#include "PanelIcon.h"

#include <QIcon>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QTextDocument>

namespace platform {

namespace {

    constexpr int emptyIconSize = 22;

    QIcon iconFrom(const QList<QImage>& pictures)
    {
        QIcon icon;
        for (const QImage& picture : pictures)
            icon.addPixmap(QPixmap::fromImage(picture));
        // An empty list, or one of null images only, leaves the icon null.
        if (icon.isNull()) {
            // The tray keeps a place for the item only while it has an icon.
            QPixmap empty(emptyIconSize, emptyIconSize);
            empty.fill(Qt::transparent);
            icon.addPixmap(empty);
        }
        return icon;
    }

} // namespace

TrayIconFallback::TrayIconFallback(std::weak_ptr<StatusItem> item)
    : item_(std::move(item))
{
}

// Defined here because the unique_ptr's deleter needs the complete XEmbedTrayIcon, which the
// header only declares.
TrayIconFallback::~TrayIconFallback() = default;

void TrayIconFallback::setShown(bool shown)
{
    if (shown == shown_)
        return;
    shown_ = shown;
    if (shown_ && !tray_) {
        tray_ = new QSystemTrayIcon(this);
        connect(tray_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason) {
            if (auto item = item_.lock())
                item->popUpStatusItemMenu(item->menu());
        });
        // Earlier updates only stored their pictures, as there was no tray icon to take them; the
        // icon must be set before it is made visible.
        apply(true);
    }
    if (tray_)
        tray_->setVisible(shown_);
}

void TrayIconFallback::setDockedInSystemTray(bool docked, const std::function<void()>& firstDocked)
{
    if (!docked) {
        docked_.reset();
        return;
    }
    // A repeated request keeps the docked icon and drops the new firstDocked.
    if (docked_)
        return;
    // With a tray manager already running, firstDocked runs inside this constructor, while docked_
    // is still null.
    docked_ = std::make_unique<XEmbedTrayIcon>(item_, firstDocked);
    docked_->setIcon(iconFrom(PanelIcon::outlined(pictures_)));
    docked_->setToolTip(tooltip());
}

bool TrayIconFallback::isShown() const { return (tray_ && tray_->isVisible()) || (docked_ && docked_->isDocked()); }

void TrayIconFallback::update(const QList<QImage>& pictures, const QString& title)
{
    // Compared before the assignment below; a change of title alone redraws no outlines.
    bool newPictures = pictures != pictures_;
    pictures_ = pictures;
    title_ = title;
    if (tray_)
        apply(newPictures);
    if (docked_) {
        if (newPictures)
            docked_->setIcon(iconFrom(PanelIcon::outlined(pictures_)));
        docked_->setToolTip(tooltip());
    }
}

// The tray's tooltip would take text that looks like markup as markup; the title is plain text, so it
// goes in as rich text that shows exactly its characters.
void TrayIconFallback::apply(bool newPictures)
{
    if (newPictures)
        tray_->setIcon(iconFrom(PanelIcon::outlined(pictures_)));
    tray_->setToolTip(tooltip());
}

QString TrayIconFallback::tooltip() const
{
    // For example, "a<b" becomes "<p>a&lt;b</p>".
    return title_.isEmpty() ? QString() : Qt::convertFromPlainText(title_, Qt::WhiteSpaceNormal);
}

} // namespace platform
