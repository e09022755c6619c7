// Where the menu opens from a click on a panel: beside the click, inside the work area, downward from a
// top panel and upward from a bottom one, never over a panel.
#include <platform/ui/qt/PopupPlacement.h>

#include <gtest/gtest.h>

using platform::PopupPlacement;

namespace {

// One row of the table; what names it in the failure message, and expected includes the size,
// which placement must leave unchanged.
struct Case {
    const char* what;
    QSize popup;
    QPoint click;
    QRect screen;
    QRect workArea;
    QRect expected;
};

// Both work areas are cut from this screen: 28 rows go to a top panel (28 + 572 = 600), 44 to a
// bottom one (556 + 44 = 600).
const QRect screen(0, 0, 1024, 600);
const QRect belowTopPanel(0, 28, 1024, 572);
const QRect aboveBottomPanel(0, 0, 1024, 556);

TEST(PopupPlacementTest, OpensBesideTheClickInsideTheWorkArea)
{
    // At the top panel's right end, 1010 + 220 would pass 1024, so x becomes 1024 - 220 = 804.
    // Above a bottom panel y is 556 - 400 = 156. Without a known panel, a click at 590 opens
    // upward from the click itself, at 590 - 400 = 190. A menu that is too tall keeps its top at
    // 28 and runs over the bottom, and a work area that misses the screen is ignored.
    const Case cases[] = {
        { "a top panel", { 220, 400 }, { 500, 12 }, screen, belowTopPanel, { 500, 28, 220, 400 } },
        { "a top panel's right end", { 220, 400 }, { 1010, 12 }, screen, belowTopPanel, { 804, 28, 220, 400 } },
        { "mate-panel's point under its panel", { 220, 400 }, { 0, 28 }, screen, belowTopPanel, { 0, 28, 220, 400 } },
        { "a bottom panel", { 220, 400 }, { 500, 580 }, screen, aboveBottomPanel, { 500, 156, 220, 400 } },
        { "a bottom panel's left end", { 220, 400 }, { 0, 599 }, screen, aboveBottomPanel, { 0, 156, 220, 400 } },
        { "a panel at the left", { 220, 200 }, { 20, 100 }, screen, { 48, 0, 976, 600 }, { 48, 100, 220, 200 } },
        { "a panel at the right", { 220, 200 }, { 1000, 100 }, screen, { 0, 0, 976, 600 }, { 756, 100, 220, 200 } },
        { "an unknown work area, upper half", { 220, 400 }, { 300, 20 }, screen, screen, { 300, 20, 220, 400 } },
        { "an unknown work area, lower half", { 220, 400 }, { 300, 590 }, screen, screen, { 300, 190, 220, 400 } },
        { "a menu taller than the work area", { 220, 700 }, { 500, 12 }, screen, belowTopPanel, { 500, 28, 220, 700 } },
        { "a second screen", { 220, 400 }, { 1500, 10 }, { 1024, 0, 800, 600 }, { 1024, 24, 800, 576 },
            { 1500, 24, 220, 400 } },
        { "a work area off the screen", { 220, 400 }, { 500, 12 }, screen, { 2000, 0, 100, 100 },
            { 500, 12, 220, 400 } },
    };
    for (const Case& c : cases) {
        QRect frame = PopupPlacement::frameFor(c.popup, c.click, c.screen, c.workArea);
        EXPECT_EQ(frame, c.expected) << c.what << ": " << frame.x() << "," << frame.y();
    }
}

} // namespace
