#include "ViewHost.h"

#include "WidgetAdoption.h"

#include <QMouseEvent>

namespace platform {

ViewHost::ViewHost(QWidget* parent)
    : QWidget(parent)
{
}

ViewHost::~ViewHost() { releaseViewWidget(); }

void ViewHost::releaseViewWidget()
{
    if (viewWidget_ && viewWidget_->parentWidget() == this)
        viewWidget_->setParent(nullptr);
    viewWidget_ = nullptr;
}

void ViewHost::setView(const std::shared_ptr<View>& view)
{
    releaseViewWidget();
    view_ = view;
    // Only a root view brings a widget of its own; a subview's widget belongs to its tree.
    if (view && !view->superview()) {
        viewWidget_ = widgetOf(*view);
        if (viewWidget_) {
            viewWidget_->setParent(this);
            viewWidget_->move(0, 0);
        }
    }
    fitToView();
}

bool ViewHost::fitToView()
{
    auto view = view_.lock();
    Size frameSize = view ? view->frame().size : Size {};
    QSize size(std::max(0, qRound(frameSize.width)), std::max(0, qRound(frameSize.height)));
    if (viewWidget_)
        viewWidget_->setVisible(view && !view->isHidden());
    if (size == minimumSize() && size == maximumSize())
        return false;
    setFixedSize(size);
    return true;
}

void ViewHost::mousePressEvent(QMouseEvent* event) { event->accept(); }
void ViewHost::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }
void ViewHost::mouseMoveEvent(QMouseEvent* event) { event->accept(); }

} // namespace platform
