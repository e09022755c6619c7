// Stand-in until the widgets' own View lands: a view on a plain widget, holding its subviews.
#include "ViewImpl.h"

namespace platform {

View::View(Rect)
    : impl_(std::make_unique<Impl>())
{
    impl_->widget = new QWidget;
}

View::View(Rect, std::unique_ptr<Impl> impl)
    : impl_(std::move(impl))
{
}

View::~View()
{
    impl_->subviews.clear();
    if (impl_->widget && !impl_->widget->parent())
        delete impl_->widget;
}

void View::addSubview(const std::shared_ptr<View>& view)
{
    impl_->subviews.push_back(view);
    view->impl_->superview = this;
    if (view->impl_->widget && !view->impl_->widget->parent())
        view->impl_->widget->setParent(impl_->widget);
}

const std::vector<std::shared_ptr<View>>& View::subviews() const { return impl_->subviews; }

View* View::superview() const { return impl_->superview; }

} // namespace platform
