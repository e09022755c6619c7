#pragma once

#include <xcb/xcb.h>

namespace platform {

// The X server connection Qt's xcb platform holds, for what Qt does not say itself; none off X11.
class XcbConnection final {
public:
    static xcb_connection_t* get();
    // The atom of a name, XCB_ATOM_NONE when the server does not answer.
    static xcb_atom_t atom(xcb_connection_t* connection, const char* name);
};

} // namespace platform
