/*
 * Wraps existing Qt widgets in new views, returning nullptr for a widget that doesn't fit. The
 * view's impl takes the widget first; for a text field or button, its state object then takes the
 * same widget.
 */
#include "WidgetAdoption.h"

#include "ButtonState.h"
#include "TextFieldState.h"
#include <platform/ui/Button.h>
#include <platform/ui/TextField.h>

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>

namespace platform {

std::shared_ptr<TextField> adoptTextField(QWidget* widget)
{
    if (!qobject_cast<QLineEdit*>(widget) && !qobject_cast<QLabel*>(widget))
        return nullptr;
    auto field = std::make_shared<TextField>();
    field->impl().adopt(widget, WidgetOwnership::WidgetTree);
    field->state().adopt(widget);
    return field;
}

std::shared_ptr<Button> adoptButton(QAbstractButton* button)
{
    if (!button)
        return nullptr;
    auto adopted = std::make_shared<Button>();
    adopted->impl().adopt(button, WidgetOwnership::WidgetTree);
    adopted->buttonState().adopt(button);
    return adopted;
}

std::shared_ptr<View> adoptView(QWidget* widget, WidgetOwnership ownership)
{
    if (!widget)
        return nullptr;
    auto view = std::make_shared<View>();
    // The view was made just above and has no subviews yet, as adopt() requires.
    view->impl().adopt(widget, ownership);
    return view;
}

// Null once the widget is deleted, since the impl holds it in a QPointer.
QWidget* widgetOf(const View& view) { return view.impl().widget; }

} // namespace platform
