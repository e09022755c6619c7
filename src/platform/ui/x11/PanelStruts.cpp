/*
 * Collects the strips that windows reserve along the screen's edges and cuts them out of a
 * monitor's rectangle. read() gathers candidate windows from the X server, fetches the strut
 * numbers of each and passes them to add(), which stores them as rectangles in root coordinates
 * tagged with their edge. workArea() uses the stored rectangles alone, without asking the server
 * again. With no connection or screen the list stays empty, and workArea() returns the monitor
 * unchanged.
 */
#include "PanelStruts.h"

#include "XcbConnection.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace platform {

namespace {

    struct FreeReply {
        // xcb allocates replies with malloc and leaves them to the caller, so they need free, not
        // delete.
        void operator()(void* reply) const { std::free(reply); }
    };
    template <typename T> using Reply = std::unique_ptr<T, FreeReply>;

    std::vector<std::uint32_t> cardinals(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property)
    {
        if (property == XCB_ATOM_NONE)
            return {};
        // The length 1024 counts four-byte units, not bytes.
        Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, window, property, XCB_ATOM_ANY, 0, 1024), nullptr));
        if (!reply || reply->format != 32)
            return {};
        auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
        // The value length is in bytes: 48 bytes make 12 numbers.
        return { data, data + xcb_get_property_value_length(reply.get()) / 4 };
    }

    // The windows that may be panels: the window manager's list of its windows, which holds the docks, and
    // the root's children, which hold them without a window manager.
    std::vector<xcb_window_t> topLevels(xcb_connection_t* connection, xcb_window_t root)
    {
        std::vector<std::uint32_t> windows
            = cardinals(connection, root, XcbConnection::atom(connection, "_NET_CLIENT_LIST"));
        Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr));
        if (tree) {
            xcb_window_t* children = xcb_query_tree_children(tree.get());
            windows.insert(windows.end(), children, children + xcb_query_tree_children_length(tree.get()));
        }
        // unique drops only neighbouring duplicates, hence the sort. A window found in both lists
        // would otherwise have its struts added twice.
        std::sort(windows.begin(), windows.end());
        windows.erase(std::unique(windows.begin(), windows.end()), windows.end());
        return windows;
    }

    // A span from its first to its last pixel, as struts give them; one ending before it starts stands for the
    // whole edge.
    std::pair<int, int> span(std::uint32_t first, std::uint32_t last, int length)
    {
        if (last < first)
            return { 0, length };
        // Both ends are included: 0 to 1919 is 1920 pixels.
        return { static_cast<int>(first), static_cast<int>(last - first) + 1 };
    }

} // namespace

PanelStruts PanelStruts::read()
{
    PanelStruts struts;
    xcb_connection_t* connection = XcbConnection::get();
    if (!connection)
        return struts;
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (!screen)
        return struts;
    QSize root(screen->width_in_pixels, screen->height_in_pixels);
    xcb_atom_t partial = XcbConnection::atom(connection, "_NET_WM_STRUT_PARTIAL");
    xcb_atom_t whole = XcbConnection::atom(connection, "_NET_WM_STRUT");
    for (xcb_window_t window : topLevels(connection, screen->root)) {
        std::vector<std::uint32_t> values = cardinals(connection, window, partial);
        // A missing partial property reads as empty, so this also covers windows that set only the
        // older four-number one.
        if (values.size() < 12)
            values = cardinals(connection, window, whole);
        struts.add(values, root);
    }
    return struts;
}

void PanelStruts::add(const std::vector<std::uint32_t>& values, QSize root)
{
    // Windows without struts arrive here with no values and add nothing.
    if (values.size() != 4 && values.size() < 12)
        return;
    // The first four numbers are thicknesses (left, right, top, bottom); the next eight are a
    // first and last pixel for each edge in that order. Four numbers alone leave this empty, and
    // the spans become whole edges.
    std::vector<std::uint32_t> spans(values.begin() + 4, values.begin() + std::min<std::size_t>(values.size(), 12));
    if (spans.size() < 8)
        spans = { 0, std::uint32_t(root.height() - 1), 0, std::uint32_t(root.height() - 1), 0,
            std::uint32_t(root.width() - 1), 0, std::uint32_t(root.width() - 1) };
    auto thickness = [&values](int index) { return static_cast<int>(values[static_cast<std::size_t>(index)]); };
    auto [leftY, leftH] = span(spans[0], spans[1], root.height());
    auto [rightY, rightH] = span(spans[2], spans[3], root.height());
    auto [topX, topW] = span(spans[4], spans[5], root.width());
    auto [bottomX, bottomW] = span(spans[6], spans[7], root.width());
    // Thickness counts from the root's edge, not a monitor's. On a 1920x1080 root, a bottom
    // thickness of 40 spanning 0 to 1919 gives the rectangle at (0, 1040), 1920 by 40.
    const Strut candidates[] = {
        { Edge::Left, QRect(0, leftY, thickness(0), leftH) },
        { Edge::Right, QRect(root.width() - thickness(1), rightY, thickness(1), rightH) },
        { Edge::Top, QRect(topX, 0, topW, thickness(2)) },
        { Edge::Bottom, QRect(bottomX, root.height() - thickness(3), bottomW, thickness(3)) },
    };
    for (const Strut& strut : candidates) {
        // A thickness of 0 makes an empty rectangle, so unreserved edges drop out here.
        if (!strut.area.isEmpty())
            struts_.push_back(strut);
    }
}

QRect PanelStruts::workArea(QRect monitor) const
{
    QRect area = monitor;
    for (const Strut& strut : struts_) {
        if (!strut.area.intersects(monitor))
            continue;
        switch (strut.edge) {
        case Edge::Left:
            area.setLeft(std::max(area.left(), strut.area.right() + 1));
            break;
        case Edge::Right:
            area.setRight(std::min(area.right(), strut.area.left() - 1));
            break;
        case Edge::Top:
            // QRect's bottom() is its last row: a 30 pixel strip at the top ends at 29, and the
            // area starts at 30. Taking the maximum lets the deepest of several strips count.
            area.setTop(std::max(area.top(), strut.area.bottom() + 1));
            break;
        case Edge::Bottom:
            area.setBottom(std::min(area.bottom(), strut.area.top() - 1));
            break;
        }
    }
    // Strips that together cover the monitor leave an inverted rectangle; the full monitor is
    // returned instead.
    return area.isValid() ? area : monitor;
}

} // namespace platform
