/*
 * Checks how a tree of views, whose frames have their origin at the bottom left, comes out as Qt
 * widgets placed from the top left. The tests link views with addSubview and read the result
 * through widgetOf. Views deeper down get their place in the root's widget, so an expected
 * geometry adds up the steps from the root, each with y turned over in its superview's height.
 * That layout is why drawing order, hiding, removal and the death of a root have tests of their
 * own.
 */
#include <platform/ui/TextField.h>
#include <platform/ui/View.h>
#include <platform/ui/qt/WidgetAdoption.h>

#include <support/WidgetRendering.h>

#include <QPointer>

#include <gtest/gtest.h>

using namespace platform;
using testing_support::renderWidget;

namespace {

// A view that paints one colour all over, to see where a view lands.
std::shared_ptr<TextField> patch(Rect frame, const Color& color)
{
    auto field = std::make_shared<TextField>(frame);
    field->setDrawsBackground(true);
    field->setBackgroundColor(color);
    return field;
}

const Color red = Color::colorWithRGBA(1, 0, 0, 1);
const Color blue = Color::colorWithRGBA(0, 0, 1, 1);

} // namespace

// The calendar container's layout: a view at (5, -2) in a 160 x 150 view, a cell in it.
TEST(View, ConvertsFramesToTopLeftWidgetGeometry)
{
    auto container = std::make_shared<View>(makeRect(0, 0, 160, 150));
    auto calendar = std::make_shared<View>(makeRect(5, -2, 150, 150));
    auto cell = std::make_shared<View>(makeRect(21, 88, 21, 11));
    // Turned over, the top is 150 - 131.5 - 13 = 5.5 in the calendar, so 7.5 in the root's widget,
    // which is expected to become 8.
    auto button = std::make_shared<View>(makeRect(137, 131.5, 13, 13));
    calendar->addSubview(cell);
    calendar->addSubview(button);
    container->addSubview(calendar);

    EXPECT_EQ(widgetOf(*container)->size(), QSize(160, 150));
    EXPECT_EQ(widgetOf(*calendar)->geometry(), QRect(5, 2, 150, 150));
    // In the root's widget: 2 + (150 - 88 - 11).
    EXPECT_EQ(widgetOf(*cell)->geometry(), QRect(26, 53, 21, 11));
    // Half a point lands on a whole pixel; the frame keeps what was given.
    EXPECT_EQ(widgetOf(*button)->geometry(), QRect(142, 8, 13, 13));
    EXPECT_EQ(button->frame(), makeRect(137, 131.5, 13, 13));
    EXPECT_EQ(calendar->bounds(), makeRect(0, 0, 150, 150));
}

TEST(View, KeepsSubviewsAgainstTheBottomEdgeWhenTheHeightChanges)
{
    auto container = std::make_shared<View>(makeRect(0, 0, 160, 100));
    auto list = std::make_shared<View>(makeRect(0, 0, 160, 100));
    auto row = std::make_shared<View>(makeRect(10, 20, 100, 30));
    list->addSubview(row);
    container->addSubview(list);
    ASSERT_EQ(widgetOf(*row)->geometry(), QRect(10, 50, 100, 30));

    container->setFrameSize({ 160, 200 });
    // The row's top depends on this height: it goes from 100 - 20 - 30 = 50 to 200 - 20 - 30 = 150
    // although its own frame is untouched, so a resize has to place the subviews again.
    list->setFrameSize({ 160, 200 });
    EXPECT_EQ(widgetOf(*list)->geometry(), QRect(0, 0, 160, 200));
    EXPECT_EQ(widgetOf(*row)->geometry(), QRect(10, 150, 100, 30));
    EXPECT_EQ(row->frame(), makeRect(10, 20, 100, 30));

    // Moving a view moves what it holds.
    list->setFrameOrigin({ 5, 10 });
    EXPECT_EQ(widgetOf(*row)->geometry(), QRect(15, 140, 100, 30));
}

TEST(View, SubviewReachingBeyondItsSuperviewStillShows)
{
    auto root = std::make_shared<View>(makeRect(0, 0, 40, 40));
    auto small = std::make_shared<View>(makeRect(0, 20, 10, 10));
    // Reaches 10 points below and 20 points right of its superview.
    small->addSubview(patch(makeRect(20, -10, 10, 10), red));
    root->addSubview(small);

    // The patch's top is 10 - (-10) - 10 = 10 in the small view, which starts at 40 - 20 - 10 = 10
    // itself, so the patch covers 20 to 29 both ways. Nested in the small view's widget it would
    // be cut off, as Qt clips children to their parent.
    QImage image = renderWidget(*widgetOf(*root));
    EXPECT_TRUE(testing_support::isReddish(image.pixelColor(25, 25)));
    EXPECT_FALSE(testing_support::isReddish(image.pixelColor(5, 15)));
}

TEST(View, LaterViewsAreDrawnOverEarlierOnesWhateverTheOrderOfBuilding)
{
    auto root = std::make_shared<View>(makeRect(0, 0, 20, 20));
    auto first = std::make_shared<View>(makeRect(0, 0, 20, 20));
    root->addSubview(first);
    root->addSubview(patch(makeRect(0, 0, 20, 20), red));
    // Added later, but inside the first subview: below the red one.
    first->addSubview(patch(makeRect(0, 0, 20, 20), blue));

    // Drawing follows the tree: the first view, the blue patch in it, then red. Stacked by the
    // time of adding, blue would be on top.
    QImage image = renderWidget(*widgetOf(*root));
    EXPECT_TRUE(testing_support::isReddish(image.pixelColor(10, 10)));
}

TEST(View, HidingAViewHidesWhatItHolds)
{
    auto root = std::make_shared<View>(makeRect(0, 0, 20, 20));
    auto middle = std::make_shared<View>(makeRect(0, 0, 20, 20));
    auto inner = patch(makeRect(0, 0, 20, 20), red);
    middle->addSubview(inner);
    root->addSubview(middle);
    QWidget* rootWidget = widgetOf(*root);
    // isVisibleTo tells whether the widget would show if the root did, so no window has to be
    // opened.
    ASSERT_TRUE(widgetOf(*inner)->isVisibleTo(rootWidget));

    middle->setHidden(true);
    EXPECT_FALSE(widgetOf(*inner)->isVisibleTo(rootWidget));
    // The inner view's own flag is untouched, so showing the middle view again is enough to bring
    // it back.
    EXPECT_FALSE(inner->isHidden());
    middle->setHidden(false);
    EXPECT_TRUE(widgetOf(*inner)->isVisibleTo(rootWidget));
}

TEST(View, RemovedOrOrphanedSubviewsKeepTheirWidgets)
{
    auto root = std::make_shared<View>(makeRect(0, 0, 100, 100));
    auto branch = std::make_shared<View>(makeRect(0, 0, 50, 50));
    auto leaf = std::make_shared<View>(makeRect(0, 0, 10, 10));
    branch->addSubview(leaf);
    root->addSubview(branch);

    // Cut off, the branch becomes a root itself: the leaf's widget passes to the branch's, at 50 -
    // 0 - 10 = 40 from its top.
    branch->removeFromSuperview();
    EXPECT_TRUE(root->subviews().empty());
    EXPECT_EQ(branch->superview(), nullptr);
    EXPECT_EQ(widgetOf(*leaf)->parentWidget(), widgetOf(*branch));
    EXPECT_EQ(widgetOf(*leaf)->geometry(), QRect(0, 40, 10, 10));

    root->addSubview(branch);
    // Deleting a QWidget deletes its children, so the leaf's widget has to be moved out before the
    // root's goes; the QPointer turns null if it was not.
    QPointer<QWidget> leafWidget = widgetOf(*leaf);
    root.reset();
    ASSERT_TRUE(leafWidget);
    EXPECT_EQ(branch->superview(), nullptr);
    EXPECT_EQ(leafWidget->parentWidget(), widgetOf(*branch));
}

TEST(View, RefusesToHoldItselfOrAnAncestor)
{
    auto root = std::make_shared<View>(makeRect(0, 0, 10, 10));
    auto child = std::make_shared<View>(makeRect(0, 0, 10, 10));
    root->addSubview(child);
    // Either call would make a cycle, in which the views keep each other alive and a walk up to
    // the root has no end. Both must leave the tree as it was.
    child->addSubview(root);
    root->addSubview(root);
    EXPECT_EQ(root->superview(), nullptr);
    ASSERT_EQ(root->subviews().size(), 1u);
    EXPECT_TRUE(child->subviews().empty());
}

TEST(View, AdoptedWidgetKeepsItsTreeAndItsPlaceWhenAViewHoldsIt)
{
    QWidget window;
    window.resize(200, 100);
    auto panel = new QWidget(&window);
    panel->setGeometry(10, 20, 80, 40);
    auto adopted = adoptView(panel, WidgetOwnership::WidgetTree);
    // In a window's tree its frame is read from the widget, y up.
    EXPECT_EQ(adopted->frame(), makeRect(10, 40, 80, 40));

    auto child = std::make_shared<View>(makeRect(0, 0, 10, 10));
    adopted->addSubview(child);
    EXPECT_EQ(widgetOf(*child)->parentWidget(), panel);
    EXPECT_EQ(widgetOf(*child)->geometry(), QRect(0, 30, 10, 10));

    auto root = std::make_shared<View>(makeRect(0, 0, 100, 100));
    auto middle = std::make_shared<View>(makeRect(5, 5, 90, 90));
    root->addSubview(middle);
    // A view placed in the window by this frame would land at y 100 - 10 - 40 = 50; the panel is
    // expected to stay at 20.
    adopted->setFrame(makeRect(10, 10, 80, 40));
    middle->addSubview(adopted);
    // An interface file's layout placed it: holding it does not move it out of its window.
    EXPECT_EQ(panel->parentWidget(), &window);
    EXPECT_EQ(panel->geometry(), QRect(10, 20, 80, 40));
    EXPECT_EQ(widgetOf(*child)->parentWidget(), panel);
    EXPECT_EQ(widgetOf(*child)->geometry(), QRect(0, 30, 10, 10));
}
