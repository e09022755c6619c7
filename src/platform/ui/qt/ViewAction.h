#pragma once

#include <QWidgetAction>

#include <memory>

namespace platform {

class View;

class ViewHost;

// A menu item that shows a view in place of its title. It stands in one menu, so it holds one host for the
// view, as the action's own widget: the menu's accessibility then reaches the view through the item.
class ViewAction final : public QWidgetAction {
    Q_OBJECT
public:
    explicit ViewAction(QObject* parent);

    void setView(const std::shared_ptr<View>& view);
    // Fits the item to the view's frame; an item whose view has no height does not show. True when
    // the menu has to lay out again.
    bool fitToView();
    ViewHost* host() const { return host_; }

private:
    std::shared_ptr<View> view_;
    ViewHost* host_;
};

} // namespace platform
