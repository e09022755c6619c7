#pragma once

#include <QAbstractButton>

#include <functional>

namespace platform {

// A button that paints nothing of its own: its owner paints its title (or, while it is held, its
// alternate title). It takes no keyboard focus, so it shows no focus rectangle.
class FlatButton final : public QAbstractButton {
    Q_OBJECT
public:
    FlatButton();
    void setPainter(std::function<void(FlatButton&)> paint);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<void(FlatButton&)> paint_;
};

} // namespace platform
