// Stand-in until the widgets' own adoption lands: the facade objects simply point at the widgets.
#include <platform/Button.h>
#include <platform/TextField.h>
#include <platform/qt/WidgetAdoption.h>

#include "ViewImpl.h"

#include <QAbstractButton>

namespace platform {

std::shared_ptr<TextField> adoptTextField(QWidget* widget)
{
    auto field = std::make_shared<TextField>();
    field->impl().widget = widget;
    return field;
}

std::shared_ptr<Button> adoptButton(QAbstractButton* button)
{
    auto adopted = std::make_shared<Button>();
    adopted->impl().widget = button;
    return adopted;
}

std::shared_ptr<View> adoptView(QWidget* widget)
{
    auto view = std::make_shared<View>();
    delete view->impl().widget;
    view->impl().widget = widget;
    return view;
}

QWidget* widgetOf(const View& view) { return view.impl().widget; }

} // namespace platform
