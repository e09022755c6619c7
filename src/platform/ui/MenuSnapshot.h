#pragma once

#include <string>

namespace platform {

class Menu;

// Renders an open menu as the user sees it, at a pixel scale (1 = one pixel a point), as PNG.
bool writeMenuPng(const Menu& menu, const std::string& path, double scale);

} // namespace platform
