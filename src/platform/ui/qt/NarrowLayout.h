#pragma once

class QWidget;

namespace platform {

// Makes a window's content need no more than `width` pixels across, where its layouts allow: the rows of a
// form put their labels above their fields, then rows of controls still too wide stack them, then labels still
// too wide wrap their words. Content that fits keeps its shape.
void narrowToWidth(QWidget& content, int width);

} // namespace platform
