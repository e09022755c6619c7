#include "StatusNotifierItem.h"

#include <platform/core/DistributedNotificationCenter.h>
#include <platform/statusbar/StatusItem.h>
#include <platform/ui/Menu.h>

#include <utility>

namespace platform {

namespace {

    // A sample as wide as the label, for panels that reserve the label's room: the digits of the time
    // change every minute, the shape of the text does not.
    QString guideFor(const QString& label)
    {
        QString guide = label;
        for (QChar& character : guide) {
            if (character.isDigit())
                character = QLatin1Char('0');
        }
        return guide;
    }

} // namespace

StatusNotifierItem::StatusNotifierItem(std::weak_ptr<StatusItem> item, QDBusObjectPath menuPath)
    : item_(std::move(item))
    , object_(new StatusNotifierItemObject(
          std::move(menuPath), this, [this](int x, int y) { openMenu(x, y); }, [this] { iconByName_.panelRead(); }))
    , appearance_(PanelIcon::currentAppearance())
    , iconByName_([this] {
        refreshPixmaps();
        changes_ |= StatusNotifierItemObject::IconChange;
        publish();
    })
{
    if (auto item = item_.lock(); item && item->button())
        item->button()->setListener(this);
    DistributedNotificationCenter::defaultCenter().addObserver(
        this, InterfaceThemeChangedNotification, std::nullopt, [this](const Notification&) {
            appearance_ = PanelIcon::currentAppearance();
            refresh();
        });
    refresh();
}

StatusNotifierItem::~StatusNotifierItem()
{
    DistributedNotificationCenter::defaultCenter().removeObserver(this);
    if (auto item = item_.lock(); item && item->button())
        item->button()->setListener(nullptr);
    object_->release();
}

bool StatusNotifierItem::exportOn(QDBusConnection connection, const QString& path)
{
    return object_->exportOn(std::move(connection), path);
}

QString StatusNotifierItem::toolTipText() const
{
    if (toolTip_.isEmpty())
        return label_;
    return label_.isEmpty() ? toolTip_ : label_ + '\n' + toolTip_;
}

void StatusNotifierItem::buttonChanged() { refresh(); }

void StatusNotifierItem::refresh()
{
    auto item = item_.lock();
    const StatusBarButton* button = item ? item->button().get() : nullptr;
    bool labelChanged = refreshLabel(button);
    bool toolTipChanged = refreshToolTip(button);
    bool picturesChanged = refreshIcon(button);
    publish();
    if (presentationChanged_ && (labelChanged || toolTipChanged || picturesChanged))
        presentationChanged_();
}

void StatusNotifierItem::publish()
{
    StatusNotifierItemState state { iconByName_.themePath(), iconByName_.name(), pixmaps_, label_, labelGuide_,
        StatusNotifierToolTip { QString(), {}, label_, toolTip_ } };
    object_->publish(state, std::exchange(changes_, 0));
}

bool StatusNotifierItem::refreshLabel(const StatusBarButton* button)
{
    QString label = button ? QString::fromStdString(button->title()) : QString();
    if (label == label_)
        return false;
    label_ = label;
    labelGuide_ = guideFor(label);
    changes_ |= StatusNotifierItemObject::LabelChange | StatusNotifierItemObject::ToolTipChange;
    return true;
}

bool StatusNotifierItem::refreshToolTip(const StatusBarButton* button)
{
    QString toolTip = button ? QString::fromStdString(button->toolTip()) : QString();
    if (toolTip == toolTip_)
        return false;
    toolTip_ = toolTip;
    changes_ |= StatusNotifierItemObject::ToolTipChange;
    return true;
}

// Rendering four sizes is the expensive part, so it happens only for a new image, a new template flag or
// a new appearance.
bool StatusNotifierItem::refreshIcon(const StatusBarButton* button)
{
    std::shared_ptr<Image> image = button ? button->image() : nullptr;
    IconKey key { image, image && image->isTemplate(), appearance_ };
    ImagePosition position = button ? button->shownImagePosition() : ImagePosition::NoImage;
    if (key == renderedKey_ && position == shownPosition_)
        return false;
    bool picturesChanged = key != renderedKey_;
    if (picturesChanged) {
        renderedKey_ = key;
        pictures_ = image ? PanelIcon::render(*image, appearance_) : QList<QImage>();
        iconByName_.setImage(image, appearance_);
    }
    shownPosition_ = position;
    iconByName_.setShown(position != ImagePosition::NoImage);
    if (refreshPixmaps())
        changes_ |= StatusNotifierItemObject::IconChange;
    return picturesChanged;
}

// Until the icon by name is told (seconds, on a panel that has looked into the folder), panels paint the
// pictures as they are, drawn for the portal's scheme, which need not be the panel's: meanwhile they carry
// the outline that makes them read on any panel. Once the name is out, panels colour it themselves.
bool StatusNotifierItem::refreshPixmaps()
{
    StatusNotifierPixmapList pixmaps;
    if (shownPosition_.value_or(ImagePosition::NoImage) != ImagePosition::NoImage) {
        for (const QImage& picture : iconByName_.hasName() ? pictures_ : PanelIcon::outlined(pictures_))
            pixmaps.append(StatusNotifierPixmap::fromImage(picture));
    }
    if (pixmaps == pixmaps_)
        return false;
    pixmaps_ = pixmaps;
    return true;
}

void StatusNotifierItem::openMenu(int x, int y)
{
    if (auto item = item_.lock(); item && item->menu())
        item->menu()->popUpFromPanelClick(x, y);
}

} // namespace platform
