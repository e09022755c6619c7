#pragma once

#include "PanelIcon.h"
#include "PanelIconFolder.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <functional>
#include <map>
#include <memory>

namespace platform {

class Image;

// The item's icon by name, as panels load it from the item's IconThemePath: the image's icon while the
// image is shown, a blank one while it is not shown. A panel must find the file when it looks the name up: GTK's
// icon themes look at their folders again at most every five seconds and draw a name they did not find as
// a broken image. So once a panel has read a name, the next one is told when its file is six seconds old;
// before that, names are told as soon as their files are written.
class PanelIconName final : public QObject {
    Q_OBJECT
public:
    // changed runs when name() changes.
    explicit PanelIconName(std::function<void()> changed);

    QString themePath() const { return folder_.path(); }
    // What panels read; empty until the first icon is written.
    QString name() const
    {
        read_ = read_ || !told_.isEmpty();
        return told_;
    }
    void setImage(const std::shared_ptr<Image>& image, PanelIcon::Appearance appearance);
    void setShown(bool shown);

private:
    using Clock = std::chrono::steady_clock;
    void written(const QString& name);
    void tellWhenFindable();
    void tell();

    std::function<void()> changed_;
    PanelIconFolder folder_;
    QString blank_;
    QString image_;
    // Which export image_ waits for: a later image overtakes an earlier one.
    unsigned export_ = 0;
    // An image is on its way to the folder.
    bool exporting_ = false;
    bool shown_ = false;
    mutable bool read_ = false;
    std::map<QString, Clock::time_point> writtenAt_;
    QString told_;
    QTimer wait_;
};

} // namespace platform
