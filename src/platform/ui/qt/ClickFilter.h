#pragma once

#include <QObject>

#include <functional>

namespace platform {

// Makes a widget clickable while isClickable says so: a left button pressed and released inside it runs
// clicked (from the event loop), and neither event goes further (a menu that holds the widget stays open). Otherwise
// mouse events pass untouched.
class ClickFilter final : public QObject {
    Q_OBJECT
public:
    ClickFilter(std::function<bool()> isClickable, std::function<void()> clicked);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<bool()> isClickable_;
    std::function<void()> clicked_;
};

} // namespace platform
