// The work area of one monitor among several, from the struts the panels declare: a panel's room is kept
// on the monitor it stands on, and only there.
#include <platform/ui/x11/PanelStruts.h>

#include <gtest/gtest.h>

using platform::PanelStruts;

namespace {

// Two monitors side by side, the right one shorter and aligned at the top.
const QSize root(2048, 768);
const QRect left(0, 0, 1024, 768);
const QRect right(1024, 0, 1024, 600);

struct Case {
    const char* what;
    std::vector<std::vector<std::uint32_t>> struts;
    QRect leftArea;
    QRect rightArea;
};

TEST(PanelStrutsTest, KeepsEachPanelsRoomOnItsMonitor)
{
    const Case cases[] = {
        { "a top panel across both", { { 0, 0, 24, 0, 0, 0, 0, 0, 0, 2047, 0, 0 } }, { 0, 24, 1024, 744 },
            { 1024, 24, 1024, 576 } },
        { "a top panel on the right monitor", { { 0, 0, 24, 0, 0, 0, 0, 0, 1024, 2047, 0, 0 } }, left,
            { 1024, 24, 1024, 576 } },
        { "a bottom panel on the taller monitor", { { 0, 0, 0, 44, 0, 0, 0, 0, 0, 0, 0, 1023 } }, { 0, 0, 1024, 724 },
            right },
        { "a panel at the left edge", { { 48, 0, 0, 0, 0, 767, 0, 0, 0, 0, 0, 0 } }, { 48, 0, 976, 768 }, right },
        { "a panel at the right edge of the root", { { 0, 60, 0, 0, 0, 0, 0, 599, 0, 0, 0, 0 } }, left,
            { 1024, 0, 964, 600 } },
        { "the older whole-edge strut", { { 0, 0, 30, 0 } }, { 0, 30, 1024, 738 }, { 1024, 30, 1024, 570 } },
        { "two panels", { { 0, 0, 24, 0, 0, 0, 0, 0, 0, 1023, 0, 0 }, { 0, 0, 0, 32, 0, 0, 0, 0, 0, 0, 1024, 2047 } },
            { 0, 24, 1024, 744 }, right },
        { "a property of another length", { { 0, 0, 24 } }, left, right },
        { "a strut taller than the monitor", { { 0, 0, 900, 0, 0, 0, 0, 0, 0, 2047, 0, 0 } }, left, right },
    };
    for (const Case& c : cases) {
        PanelStruts struts;
        for (const auto& values : c.struts)
            struts.add(values, root);
        EXPECT_EQ(struts.workArea(left), c.leftArea) << c.what << ", left monitor";
        EXPECT_EQ(struts.workArea(right), c.rightArea) << c.what << ", right monitor";
    }
}

} // namespace
