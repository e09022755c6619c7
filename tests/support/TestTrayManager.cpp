/*
 * Speaks the panel's half of the system tray protocol over raw xcb. start() makes the tray window,
 * takes the selection and announces it; from then on a socket notifier on the connection drives
 * readEvents(), which hands each dock request to embed(). Docking therefore needs a running Qt
 * event loop, and the other methods need a start() that succeeded.
 */
#include "TestTrayManager.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace testing_support {

namespace {
    constexpr std::uint32_t requestDock = 0;
    constexpr std::uint32_t embeddedNotify = 0;
    constexpr std::uint32_t xembedVersion = 0;
    constexpr std::uint16_t traySize = 24;
}

TestTrayManager::TestTrayManager() = default;

TestTrayManager::~TestTrayManager()
{
    // The notifier watches the connection's descriptor, so it goes before the disconnect closes
    // that descriptor.
    events_.reset();
    if (connection_)
        xcb_disconnect(connection_);
}

xcb_atom_t TestTrayManager::atom(const char* name)
{
    // Waits for the server's answer. The 0 asks for the atom to be created if no client has named
    // it yet.
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection_, xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    xcb_atom_t found = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return found;
}

bool TestTrayManager::start()
{
    connection_ = xcb_connect(nullptr, nullptr);
    // xcb_connect() never returns null; a failed connection is still an object, which the
    // destructor releases.
    if (xcb_connection_has_error(connection_))
        return false;
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
    tray_ = xcb_generate_id(connection_);
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, tray_, screen->root, 0, 0, traySize, traySize, 0,
        XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
    // Keeps a window manager from taking over the tray window and reparenting it.
    const std::uint32_t overrideRedirect = 1;
    xcb_change_window_attributes(connection_, tray_, XCB_CW_OVERRIDE_REDIRECT, &overrideRedirect);
    // A child is viewable only while its ancestors are mapped, so without this isShownInTray()
    // would always be false.
    xcb_map_window(connection_, tray_);
    opcode_ = atom("_NET_SYSTEM_TRAY_OPCODE");
    xcb_atom_t selection = atom("_NET_SYSTEM_TRAY_S0");
    xcb_set_selection_owner(connection_, tray_, selection, XCB_CURRENT_TIME);

    xcb_client_message_event_t manager {};
    manager.response_type = XCB_CLIENT_MESSAGE;
    manager.format = 32;
    manager.window = screen->root;
    manager.type = atom("MANAGER");
    manager.data.data32[0] = XCB_CURRENT_TIME;
    manager.data.data32[1] = selection;
    manager.data.data32[2] = tray_;
    // Sent after the selection is taken, so that a client woken by it finds the owner in place.
    xcb_send_event(
        connection_, 0, screen->root, XCB_EVENT_MASK_STRUCTURE_NOTIFY, reinterpret_cast<const char*>(&manager));
    xcb_flush(connection_);
    events_ = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(connection_), QSocketNotifier::Read);
    connect(events_.get(), &QSocketNotifier::activated, this, &TestTrayManager::readEvents);
    return true;
}

void TestTrayManager::readEvents()
{
    // Drains the queue fully: the reply wait in atom(), called from embed(), can move events from
    // the socket into xcb's queue, and the notifier would not fire for those.
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
        // The top bit marks events sent by another client, as dock requests are: 161 & 0x7f gives
        // 33, XCB_CLIENT_MESSAGE.
        if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
            auto* message = reinterpret_cast<xcb_client_message_event_t*>(event);
            if (message->type == opcode_ && message->data.data32[1] == requestDock)
                embed(message->data.data32[2]);
        }
        std::free(event);
    }
}

// As an XEmbed embedder does: the client window goes into the tray and learns that it is embedded there. In
// the save set, it goes back to the root window when the tray ends.
void TestTrayManager::embed(xcb_window_t window)
{
    docked_.push_back(window);
    xcb_change_save_set(connection_, XCB_SET_MODE_INSERT, window);
    xcb_reparent_window(connection_, window, tray_, 0, 0);
    xcb_client_message_event_t notify {};
    notify.response_type = XCB_CLIENT_MESSAGE;
    notify.format = 32;
    notify.window = window;
    notify.type = atom("_XEMBED");
    notify.data.data32[0] = XCB_CURRENT_TIME;
    notify.data.data32[1] = embeddedNotify;
    notify.data.data32[3] = tray_;
    notify.data.data32[4] = xembedVersion;
    xcb_send_event(connection_, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&notify));
    xcb_flush(connection_);
}

bool TestTrayManager::isShownInTray(xcb_window_t window)
{
    xcb_get_window_attributes_reply_t* attributes
        = xcb_get_window_attributes_reply(connection_, xcb_get_window_attributes(connection_, window), nullptr);
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(connection_, xcb_query_tree(connection_, window), nullptr);
    // Either reply is null when the window no longer exists, which counts as not shown.
    bool shown = attributes && tree && attributes->map_state == XCB_MAP_STATE_VIEWABLE && tree->parent == tray_;
    std::free(attributes);
    std::free(tree);
    return shown;
}

} // namespace testing_support
