#pragma once

#include <memory>

class QComboBox;

namespace platform {

class PopUpButton;

// A pop-up button on a QComboBox of an interface file, which keeps its place in its layout. The window
// deletes it.
std::shared_ptr<PopUpButton> adoptPopUpButton(QComboBox* comboBox);

} // namespace platform
