#include "ViewAction.h"

#include "ViewHost.h"
#include <platform/ui/View.h>

namespace platform {

ViewAction::ViewAction(QObject* parent)
    : QWidgetAction(parent)
    , host_(new ViewHost(nullptr))
{
    host_->setAction(this);
    setDefaultWidget(host_);
}

void ViewAction::setView(const std::shared_ptr<View>& view)
{
    view_ = view;
    host_->setView(view);
    fitToView();
}

bool ViewAction::fitToView()
{
    bool resized = host_->fitToView();
    bool visible = view_ && view_->frame().size.height > 0;
    if (visible != isVisible()) {
        // The menu lays out again on its own when an action's visibility changes.
        setVisible(visible);
        return false;
    }
    return resized;
}

} // namespace platform
