#pragma once

#include "ViewImpl.h"

#include <memory>

class QAbstractButton;
class QWidget;

namespace platform {

class Button;
class TextField;

// Views over widgets that an interface file made. The widgets stay in their window's widget tree and
// layout; the views read them and drive them as they drive widgets of their own.

// A QLineEdit (an editable field) or a QLabel; nullptr for any other widget. The window deletes it.
std::shared_ptr<TextField> adoptTextField(QWidget* widget);
// A QCheckBox becomes a switch with state 0 or 1; any other button a push button. Clicks send the
// action. The window deletes it.
std::shared_ptr<Button> adoptButton(QAbstractButton* button);
// A plain view, e.g. a window's content; with WidgetOwnership::View it deletes the widget tree.
std::shared_ptr<View> adoptView(QWidget* widget, WidgetOwnership ownership);

// The widget that shows a view.
QWidget* widgetOf(const View& view);

} // namespace platform
