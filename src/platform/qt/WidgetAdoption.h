#pragma once

// Facade views on widgets that something else created (an interface file loaded at run time).

#include <memory>

class QAbstractButton;
class QWidget;

namespace platform {

class Button;
class TextField;
class View;

// A QLabel or a QLineEdit as a text field.
std::shared_ptr<TextField> adoptTextField(QWidget* widget);
std::shared_ptr<Button> adoptButton(QAbstractButton* button);
std::shared_ptr<View> adoptView(QWidget* widget);
QWidget* widgetOf(const View& view);

} // namespace platform
