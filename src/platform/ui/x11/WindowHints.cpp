/*
 * Writes lists of atom names as window properties over Qt's own X connection; both setters replace
 * the whole property, and do nothing off X11 or for window 0.
 */
#include "WindowHints.h"

#include "XcbConnection.h"

#include <cstdint>
#include <vector>

namespace platform {

namespace {

    void setAtoms(unsigned long window, const char* property, std::initializer_list<const char*> names)
    {
        xcb_connection_t* x = XcbConnection::get();
        if (!x || !window)
            return;
        std::vector<xcb_atom_t> atoms;
        for (const char* name : names)
            atoms.push_back(XcbConnection::atom(x, name));
        xcb_change_property(x, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window),
            XcbConnection::atom(x, property), XCB_ATOM_ATOM, 32, static_cast<std::uint32_t>(atoms.size()),
            atoms.data());
        // Xcb only queues the request; without the flush it could reach the server after the
        // window is mapped.
        xcb_flush(x);
    }

} // namespace

void WindowHints::setType(unsigned long window, const char* type) { setAtoms(window, "_NET_WM_WINDOW_TYPE", { type }); }

void WindowHints::setStates(unsigned long window, std::initializer_list<const char*> states)
{
    setAtoms(window, "_NET_WM_STATE", states);
}

} // namespace platform
