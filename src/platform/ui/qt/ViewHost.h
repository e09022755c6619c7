#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>

namespace platform {

class View;

// Holds the widget of a root view inside a menu, at the view's frame size. The view keeps its widget:
// the host gives it back before it goes.
class ViewHost final : public QWidget {
    Q_OBJECT
public:
    explicit ViewHost(QWidget* parent);
    ~ViewHost() override;

    void setView(const std::shared_ptr<View>& view);
    // Takes the view's frame size; true when the size changed.
    bool fitToView();

protected:
    // A click inside a view works the controls under it and never chooses the menu item.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void releaseViewWidget();
    std::weak_ptr<View> view_;
    QPointer<QWidget> viewWidget_;
};

} // namespace platform
