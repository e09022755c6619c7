#pragma once

namespace platform {

// A Wayland desktop whose X server (Xwayland) Velmora's windows go through. Only there can a popup be put
// where the panel's click was, and be closed by a click anywhere: Wayland gives a client neither its
// windows' places nor the clicks beside them, and Qt's Wayland windows open where the compositor likes
// (GNOME: a window in the middle; Plasma: one with a title bar; sway: a tile). Under Xwayland the pointer
// is known only while it is over an X window, and grabs reach no Wayland surface (the panel, the desktop).
class XwaylandSession final {
public:
    // Before the application object: with both a Wayland display and an X one, the windows go to the X one,
    // unless the user chose a platform (QT_QPA_PLATFORM). So with or without Qt's Wayland plugin installed.
    static void preferXwayland();
    // The program runs on Xwayland in a Wayland session.
    static bool active();
    // The compositor places a managed, frameless X window of type dropdown menu where it is asked to and
    // gives it the keyboard (mutter, KWin). wlroots' compositors (sway) centre managed X windows and give
    // the keyboard to override-redirect ones: there a popup is one of those.
    static bool managedPopups();
    // A wlroots compositor (sway): its bars are layer surfaces, which know no place on the screen, so the
    // point a bar sends with a click is its own (waybar's: the item's), never the screen's.
    static bool onWlroots();
};

} // namespace platform
