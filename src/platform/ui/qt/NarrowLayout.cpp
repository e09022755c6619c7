#include "NarrowLayout.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QLabel>
#include <QWidget>

namespace platform {

namespace {

    bool fits(const QWidget& content, int width) { return content.minimumSizeHint().width() <= width; }

} // namespace

// A step at a time, each only while the content is still too wide, so that it keeps as much of its shape as fits.
void narrowToWidth(QWidget& content, int width)
{
    if (fits(content, width))
        return;
    for (auto* form : content.findChildren<QFormLayout*>())
        form->setRowWrapPolicy(QFormLayout::WrapAllRows);
    // What the content's own margins leave to a row.
    const QMargins margins = content.layout() ? content.layout()->contentsMargins() : QMargins();
    const int room = width - margins.left() - margins.right();
    for (auto* row : content.findChildren<QBoxLayout*>()) {
        if (fits(content, width))
            return;
        if (row->direction() == QBoxLayout::LeftToRight && row->minimumSize().width() > room)
            row->setDirection(QBoxLayout::TopToBottom);
    }
    for (auto* label : content.findChildren<QLabel*>()) {
        if (fits(content, width))
            return;
        if (label->minimumSizeHint().width() > room)
            label->setWordWrap(true);
    }
}

} // namespace platform
