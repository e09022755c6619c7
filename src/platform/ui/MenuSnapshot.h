#pragma once

#include <string>

namespace platform {

class Menu;
class Window;

// Renders an open menu as the user sees it, at a pixel scale (1 = one pixel a point), as PNG; with a
// window popped up beside it, the two side by side.
bool writeMenuPng(const Menu& menu, const std::string& path, double scale, const Window* beside = nullptr);

} // namespace platform
