#include "XEmbedTrayIcon.h"

#include <platform/statusbar/StatusItem.h>
#include <platform/ui/x11/XcbConnection.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <utility>

namespace platform {

namespace {

    constexpr int iconSize = 22;
    constexpr std::uint32_t requestDockOpcode = 0;
    // The tray of the display's first screen; a tray manager owns its selection.
    constexpr char traySelectionName[] = "_NET_SYSTEM_TRAY_S0";
    // Qt's X11 platform gives a window of this name what a tray icon needs: the tray's visual, the panel as
    // its background, and no mapping before the tray has embedded it (a window mapped before that is left
    // off screen by GTK's trays). Its own tray icon's widget bears the name.
    constexpr char trayWindowWidgetName[] = "QSystemTrayIconSys";

    xcb_window_t trayManager(xcb_connection_t* connection)
    {
        xcb_atom_t selection = XcbConnection::atom(connection, traySelectionName);
        if (selection == XCB_ATOM_NONE)
            return XCB_WINDOW_NONE;
        xcb_get_selection_owner_reply_t* reply
            = xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection), nullptr);
        xcb_window_t owner = reply ? reply->owner : xcb_window_t(XCB_WINDOW_NONE);
        std::free(reply);
        return owner;
    }

} // namespace

XEmbedTrayIcon::XEmbedTrayIcon(std::weak_ptr<StatusItem> item, std::function<void()> firstDocked)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::BypassWindowManagerHint)
    , item_(std::move(item))
    , firstDocked_(std::move(firstDocked))
{
    setObjectName(QString::fromLatin1(trayWindowWidgetName));
    // The tray draws the panel behind the icon's transparent parts.
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_AlwaysShowToolTips);
    setAttribute(Qt::WA_QuitOnClose, false);
    // Trays size the icon from its size hints.
    setGeometry(0, 0, iconSize, iconSize);
    setMinimumSize(iconSize, iconSize);
    if (xcb_connection_t* connection = XcbConnection::get()) {
        managerAtom_ = XcbConnection::atom(connection, "MANAGER");
        selectionAtom_ = XcbConnection::atom(connection, traySelectionName);
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    }
    QCoreApplication::instance()->installNativeEventFilter(this);
    dock();
}

XEmbedTrayIcon::~XEmbedTrayIcon() { QCoreApplication::instance()->removeNativeEventFilter(this); }

void XEmbedTrayIcon::setIcon(const QIcon& icon)
{
    icon_ = icon;
    update();
}

// The tray manager reparents the window into the panel and tells it so, and only then does Qt map it.
void XEmbedTrayIcon::dock()
{
    xcb_connection_t* connection = XcbConnection::get();
    xcb_window_t manager = connection ? trayManager(connection) : xcb_window_t(XCB_WINDOW_NONE);
    if (manager == XCB_WINDOW_NONE)
        return;
    xcb_client_message_event_t request {};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = manager;
    request.type = XcbConnection::atom(connection, "_NET_SYSTEM_TRAY_OPCODE");
    request.data.data32[0] = XCB_CURRENT_TIME;
    request.data.data32[1] = requestDockOpcode;
    request.data.data32[2] = static_cast<std::uint32_t>(winId());
    xcb_send_event(connection, 0, manager, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&request));
    xcb_flush(connection);
    show();
    if (firstDocked_)
        std::exchange(firstDocked_, nullptr)();
}

// A new tray manager announces itself on the root window: the icon docks into it. A tray that ends hands
// its icons back to the root window, where the icon would stand alone on the screen.
bool XEmbedTrayIcon::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    auto* event = static_cast<xcb_generic_event_t*>(message);
    const auto type = event->response_type & 0x7f;
    if (type == XCB_CLIENT_MESSAGE) {
        auto* client = reinterpret_cast<xcb_client_message_event_t*>(event);
        if (client->type == managerAtom_ && client->data.data32[1] == selectionAtom_) {
            hide();
            dock();
        }
    } else if (type == XCB_REPARENT_NOTIFY) {
        auto* reparent = reinterpret_cast<xcb_reparent_notify_event_t*>(event);
        if (reparent->window == static_cast<xcb_window_t>(internalWinId()) && reparent->parent == root_)
            hide();
    }
    return false;
}

void XEmbedTrayIcon::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect(), Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    icon_.paint(&painter, rect());
}

// As a tray icon of Qt's: any button opens the menu, on press.
void XEmbedTrayIcon::mousePressEvent(QMouseEvent*)
{
    if (auto item = item_.lock())
        item->popUpStatusItemMenu(item->menu());
}

} // namespace platform
