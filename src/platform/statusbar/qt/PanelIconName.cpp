#include "PanelIconName.h"

#include "PanelIconSvg.h"
#include <platform/graphics/Image.h>

#include <QDateTime>

namespace platform {

namespace {
    constexpr auto findableAfter = std::chrono::seconds(6);
}

PanelIconName::PanelIconName(std::function<void()> changed)
    : changed_(std::move(changed))
{
    wait_.setSingleShot(true);
    connect(&wait_, &QTimer::timeout, this, &PanelIconName::tell);
    folder_.exportIcon(PanelIconSvg::blankDocument(), PanelIconFolder::Kind::Plain, [this](const QString& name) {
        blank_ = name;
        written(name);
    });
}

// The program sets an image and marks it as a template in two steps: the export waits for the event loop,
// so only the finished image is written.
void PanelIconName::setImage(const std::shared_ptr<Image>& image, PanelIcon::Appearance appearance)
{
    unsigned exportNumber = ++export_;
    // The icon told so far stays until the new one can be found.
    exporting_ = image != nullptr;
    if (!image) {
        image_.clear();
        tellWhenFindable();
        return;
    }
    QTimer::singleShot(0, this, [this, exportNumber, appearance, weakImage = std::weak_ptr<Image>(image)] {
        auto image = weakImage.lock();
        if (exportNumber != export_)
            return;
        if (!image) {
            exporting_ = false;
            tellWhenFindable();
            return;
        }
        auto kind = image->isTemplate() ? PanelIconFolder::Kind::Symbolic : PanelIconFolder::Kind::Plain;
        folder_.exportIcon(
            PanelIconSvg::documentOf(*image, appearance), kind, [this, exportNumber](const QString& name) {
                if (exportNumber != export_)
                    return;
                exporting_ = false;
                image_ = name;
                written(name);
            });
    });
}

void PanelIconName::setShown(bool shown)
{
    shown_ = shown;
    tellWhenFindable();
}

void PanelIconName::written(const QString& name)
{
    if (!name.isEmpty())
        written_.insert(name);
    tellWhenFindable();
}

// While the image's icon is being written, the one told stays. Without any image (the program has not set
// one yet) nothing is wanted: a blank icon now would keep the image's from the panel for seconds.
QString PanelIconName::wanted() const
{
    bool hasImage = exporting_ || !image_.isEmpty();
    return !hasImage ? QString() : shown_ ? image_ : blank_;
}

// Decided once the event loop comes round: the program changes an image and its position in several
// steps, and only their outcome is told.
void PanelIconName::tellWhenFindable() { wait_.start(0); }

void PanelIconName::tell()
{
    QString name = wanted();
    if (name.isEmpty() || name == told_ || !written_.contains(name))
        return;
    if (read_) {
        auto touched = touchedAt_.find(name);
        if (touched == touchedAt_.end()) {
            touchFolderFor(name);
            return;
        }
        auto age = Clock::now() - touched->second;
        if (age < findableAfter) {
            wait_.start(std::chrono::duration_cast<std::chrono::milliseconds>(findableAfter - age)
                + std::chrono::milliseconds(1));
            return;
        }
    }
    told_ = name;
    changed_();
}

// In the next second of the wall clock, which is later than the one the file was written in.
void PanelIconName::touchFolderFor(const QString& name)
{
    if (touching_)
        return;
    touching_ = true;
    auto intoSecond = QDateTime::currentMSecsSinceEpoch() % 1000;
    QTimer::singleShot(std::chrono::milliseconds(1000 - intoSecond + 10), this, [this, name] {
        folder_.touch([this, name] {
            touching_ = false;
            touchedAt_[name] = Clock::now();
            tellWhenFindable();
        });
    });
}

} // namespace platform
