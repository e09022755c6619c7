#pragma once

#include "PanelIcon.h"
#include "PanelIconFolder.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <set>

namespace platform {

class Image;

// The item's icon by name, as panels load it from the item's IconThemePath: the image's icon while the
// image is shown, a blank one while it is not shown. A panel must find the file when it looks the name up,
// or it draws a broken image. GTK's icon themes look into their folders again at most every five seconds,
// and only when a folder's time (in whole seconds) differs from the one they saw. So once a panel has read the
// theme path (it may have looked into the folder then, before a name's file was there) or a name, a new name
// waits: the folder is touched in a second later than the file's, and the name is told six seconds after
// that. Before any panel has read either, names are told as soon as their files exist.
class PanelIconName final : public QObject {
    Q_OBJECT
public:
    // changed runs when name() changes.
    explicit PanelIconName(std::function<void()> changed);

    QString themePath() const { return folder_.path(); }
    // What panels read; empty until the first icon is written.
    QString name() const { return told_; }
    // Whether any name has been told; until then panels show the pictures instead.
    bool hasName() const { return !told_.isEmpty(); }
    // Said, from any thread, where panels read the folder, or a name that is not empty: from then on a new name
    // waits until a panel can find its file.
    void panelRead() const { read_ = true; }
    void setImage(const std::shared_ptr<Image>& image, PanelIcon::Appearance appearance);
    void setShown(bool shown);

private:
    using Clock = std::chrono::steady_clock;
    void written(const QString& name);
    QString wanted() const;
    void tellWhenFindable();
    void tell();
    void touchFolderFor(const QString& name);

    std::function<void()> changed_;
    PanelIconFolder folder_;
    QString blank_;
    QString image_;
    // Which export image_ waits for: a later image overtakes an earlier one.
    unsigned export_ = 0;
    // An image is on its way to the folder.
    bool exporting_ = false;
    bool shown_ = false;
    mutable std::atomic<bool> read_ = false;
    std::set<QString> written_;
    // When the folder was touched after a name's file was written.
    std::map<QString, Clock::time_point> touchedAt_;
    bool touching_ = false;
    QString told_;
    QTimer wait_;
};

} // namespace platform
