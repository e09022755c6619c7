#pragma once

#include <QWidget>

#include <functional>

namespace platform {

// The top-level widget of a Window: it tells its window when it is about to close, by the user or by code.
// To a screen reader a window that is not a popup is a dialog, named by its title.
class WindowWidget final : public QWidget {
    Q_OBJECT
public:
    explicit WindowWidget(std::function<void()> willClose);

protected:
    void closeEvent(QCloseEvent* event) override;
    // Escape closes a window, as it closes a dialog (a popup closes by itself).
    void keyPressEvent(QKeyEvent* event) override;
    // A popup has no frame of the desktop's: it draws a line around itself, as a menu does.
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<void()> willClose_;
};

} // namespace platform
