#pragma once

#include <QRect>
#include <QSize>

#include <cstdint>
#include <vector>

namespace platform {

// The room the panels of an X11 desktop keep for themselves, as each panel's window declares it
// (_NET_WM_STRUT_PARTIAL, or the older _NET_WM_STRUT), in the root window's pixels. The window manager
// publishes one work area for all monitors together, which says nothing of which monitor a panel is on;
// the struts do.
class PanelStruts final {
public:
    enum class Edge { Left, Right, Top, Bottom };
    struct Strut {
        Edge edge;
        QRect area;
    };

    // The struts of the X server's top-level windows; none off X11.
    static PanelStruts read();
    // From a window's property: four values (whole edges) or twelve (edges with their spans).
    void add(const std::vector<std::uint32_t>& values, QSize root);
    // The monitor (root pixels) without the struts that reach into it.
    QRect workArea(QRect monitor) const;
    bool empty() const { return struts_.empty(); }

private:
    std::vector<Strut> struts_;
};

} // namespace platform
