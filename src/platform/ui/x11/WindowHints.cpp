#include "WindowHints.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace platform {

namespace {

    xcb_connection_t* connection()
    {
        auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        return x11 ? x11->connection() : nullptr;
    }

    xcb_atom_t atom(xcb_connection_t* connection, const char* name)
    {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
        xcb_atom_t found = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return found;
    }

    void setAtoms(unsigned long window, const char* property, std::initializer_list<const char*> names)
    {
        xcb_connection_t* x = connection();
        if (!x || !window)
            return;
        std::vector<xcb_atom_t> atoms;
        for (const char* name : names)
            atoms.push_back(atom(x, name));
        xcb_change_property(x, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window), atom(x, property),
            XCB_ATOM_ATOM, 32, static_cast<std::uint32_t>(atoms.size()), atoms.data());
        xcb_flush(x);
    }

} // namespace

void WindowHints::setType(unsigned long window, const char* type) { setAtoms(window, "_NET_WM_WINDOW_TYPE", { type }); }

void WindowHints::setStates(unsigned long window, std::initializer_list<const char*> states)
{
    setAtoms(window, "_NET_WM_STATE", states);
}

} // namespace platform
