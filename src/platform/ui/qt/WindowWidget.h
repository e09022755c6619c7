#pragma once

#include <QWidget>

#include <functional>

namespace platform {

// The top-level widget of a Window: it tells its window when it is about to close, by the user or by code.
class WindowWidget final : public QWidget {
public:
    explicit WindowWidget(std::function<void()> willClose);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    std::function<void()> willClose_;
};

} // namespace platform
