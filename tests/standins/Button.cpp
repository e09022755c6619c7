// Stand-in until the widgets' own Button lands: a button on an adopted QAbstractButton.
#include <platform/Button.h>
#include <platform/qt/WidgetAdoption.h>

#include "ViewImpl.h"

#include <QAbstractButton>

namespace platform {

struct Button::State { };

Button::Button(Rect frame)
    : Control(frame, std::make_unique<View::Impl>())
    , state_(std::make_unique<State>())
{
}

Button::~Button() = default;

std::string Button::title() const { return qobject_cast<QAbstractButton*>(widgetOf(*this))->text().toStdString(); }

int Button::state() const { return qobject_cast<QAbstractButton*>(widgetOf(*this))->isChecked() ? 1 : 0; }

} // namespace platform
