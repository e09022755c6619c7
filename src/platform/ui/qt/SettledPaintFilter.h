#pragma once

#include <QObject>

namespace platform {

// Keeps a popup from painting itself twice as it shows. Qt paints a window that shows when its first expose
// arrives, and also answers the updates that the window and each of its widgets asked for as they showed, after
// that paint, with a second paint of the same pixels. A paint of the whole popup makes every update asked for
// before it redundant: the filter drops them. Updates asked for later paint as usual.
class SettledPaintFilter final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace platform
