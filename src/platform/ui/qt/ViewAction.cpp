#include "ViewAction.h"

#include "ViewHost.h"
#include <platform/ui/View.h>

namespace platform {

ViewAction::ViewAction(QObject* parent)
    : QWidgetAction(parent)
{
}

void ViewAction::setView(const std::shared_ptr<View>& view)
{
    view_ = view;
    for (QWidget* widget : createdWidgets())
        static_cast<ViewHost*>(widget)->setView(view);
    fitToView();
}

bool ViewAction::fitToView()
{
    bool resized = false;
    for (QWidget* widget : createdWidgets())
        resized = static_cast<ViewHost*>(widget)->fitToView() || resized;
    bool visible = view_ && view_->frame().size.height > 0;
    if (visible != isVisible()) {
        // The menu lays out again on its own when an action's visibility changes.
        setVisible(visible);
        return false;
    }
    return resized;
}

QWidget* ViewAction::createWidget(QWidget* parent)
{
    auto host = new ViewHost(parent);
    host->setView(view_);
    return host;
}

void ViewAction::deleteWidget(QWidget* widget) { delete widget; }

} // namespace platform
