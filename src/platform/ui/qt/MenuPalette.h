#pragma once

#include <QPalette>

namespace platform {

// The colours of a menu for the light or the dark appearance.
QPalette menuPalette(bool dark);

} // namespace platform
