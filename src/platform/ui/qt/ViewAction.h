#pragma once

#include <QWidgetAction>

#include <memory>

namespace platform {

class View;

// A menu item that shows a view in place of its title.
class ViewAction final : public QWidgetAction {
    Q_OBJECT
public:
    explicit ViewAction(QObject* parent);

    void setView(const std::shared_ptr<View>& view);
    // Fits the item to the view's frame; an item whose view has no height does not show. True when
    // the menu has to lay out again.
    bool fitToView();

protected:
    QWidget* createWidget(QWidget* parent) override;
    void deleteWidget(QWidget* widget) override;

private:
    std::shared_ptr<View> view_;
};

} // namespace platform
