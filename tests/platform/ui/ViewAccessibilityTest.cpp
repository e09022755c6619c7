// Views as a screen reader meets them through Qt's accessibility (which AT-SPI reads): in the shape of the
// view tree, not of the widgets, with the roles and labels the views give, tables with rows and cells, and
// the menu item that holds a view leading to it.
#include <platform/ui/Button.h>
#include <platform/ui/Menu.h>
#include <platform/ui/TextField.h>
#include <platform/ui/View.h>
#include <platform/ui/qt/MenuImpl.h>
#include <platform/ui/qt/ViewAccessible.h>
#include <platform/ui/qt/WidgetAdoption.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Qt keeps accessibility factories in one list for the whole process. Installing the factory in
// the constructor puts it there before a test body queries its first widget, and removing it in
// the destructor keeps later tests of the same program from getting these interfaces too.
class ViewAccessibilityTest : public ::testing::Test {
protected:
    ViewAccessibilityTest() { QAccessible::installFactory(ViewAccessible::factory); }
    ~ViewAccessibilityTest() override { QAccessible::removeFactory(ViewAccessible::factory); }

    // Qt owns the interface and caches it with the widget, so callers must not delete it or use it
    // after the view is gone.
    static QAccessibleInterface* of(const View& view) { return QAccessible::queryAccessibleInterface(widgetOf(view)); }
    // Goes down one level only, in child index order, so a comparison checks which nodes are
    // direct children and their order at once. An empty node gives an empty list.
    static std::vector<std::string> children(QAccessibleInterface* node)
    {
        std::vector<std::string> shown;
        for (int i = 0; i < node->childCount(); ++i)
            shown.push_back(node->child(i)->text(QAccessible::Name).toStdString());
        return shown;
    }
    // All labels get the same frame, so position cannot tell them apart and the order expected
    // below is the order of addSubview.
    static std::shared_ptr<TextField> label(const std::string& text, AccessibilityRole role)
    {
        auto field = std::make_shared<TextField>(makeRect(0, 0, 20, 10));
        field->setStringValue(text);
        field->setAccessibilityRole(role);
        return field;
    }
};

TEST_F(ViewAccessibilityTest, ATableOfCellsWithItsButtonsInTheViewTreesShape)
{
    auto root = std::make_shared<View>(makeRect(0, 0, 160, 100));
    // A plain view only groups: its subviews show as the root's.
    auto plain = std::make_shared<View>(makeRect(0, 0, 160, 100));
    auto grid = std::make_shared<View>(makeRect(0, 0, 150, 90));
    grid->setAccessibilityRole(AccessibilityRole::Table);
    grid->setAccessibilityLabel("December 2026");
    // With two columns the three cells fill row by row: days 1 and 2 make row 0, and day 3 starts
    // row 1, which gives the two rows expected below.
    grid->setAccessibilityColumnCount(2);
    // An ignored view must take up neither a child index nor a cell. If it did, "day 1" would not
    // be child 0 and the days would move one column on.
    grid->addSubview(label("S", AccessibilityRole::Ignored));
    for (const char* day : { "1", "2", "3" }) {
        auto cell = label(day, AccessibilityRole::Cell);
        // The label has to win over the field's own text: the cell holds "1" but is read as "day
        // 1".
        cell->setAccessibilityLabel(std::string("day ") + day);
        grid->addSubview(cell);
    }
    auto next = std::make_shared<Button>(makeRect(0, 0, 13, 13));
    next->setTitle("\u25B6");
    next->setAccessibilityLabel("Next month");
    grid->addSubview(next);
    plain->addSubview(grid);
    root->addSubview(plain);
    root->addSubview(label("Today \u2022 12-18-26", AccessibilityRole::Automatic));

    QAccessibleInterface* top = of(*root);
    ASSERT_TRUE(top);
    EXPECT_EQ(top->role(), QAccessible::Grouping);
    EXPECT_EQ(children(top), (std::vector<std::string> { "December 2026", "Today \u2022 12-18-26" }));
    QAccessibleInterface* table = top->child(0);
    EXPECT_EQ(table->role(), QAccessible::Table);
    // Parent and child must agree on skipping the plain view. A reader that goes down from the
    // root to the table and up again has to land on the root.
    EXPECT_EQ(table->parent()->object(), top->object());
    EXPECT_EQ(children(table), (std::vector<std::string> { "day 1", "day 2", "day 3", "Next month" }));
    EXPECT_EQ(top->child(1)->role(), QAccessible::StaticText);

    QAccessibleTableInterface* rows = table->tableInterface();
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->columnCount(), 2);
    EXPECT_EQ(rows->rowCount(), 2);
    EXPECT_EQ(rows->cellAt(1, 0)->text(QAccessible::Name), "day 3");
    // The table has four children but only three cells. The button comes fourth and would land at
    // row 1, column 1 if it were counted, so null here shows that only cells are placed.
    EXPECT_EQ(rows->cellAt(1, 1), nullptr);
    // Child 1 is "day 2": 1 / 2 gives row 0 and 1 % 2 gives column 1.
    QAccessibleInterface* cell = table->child(1);
    EXPECT_EQ(cell->role(), QAccessible::Cell);
    ASSERT_TRUE(cell->tableCellInterface());
    EXPECT_EQ(cell->tableCellInterface()->rowIndex(), 0);
    EXPECT_EQ(cell->tableCellInterface()->columnIndex(), 1);
    EXPECT_EQ(table->indexOfChild(cell), 1);

    QAccessibleInterface* button = table->child(3);
    EXPECT_EQ(button->role(), QAccessible::Button);
    // The spy listens to the real Qt button and must be connected before the press, since it
    // records only later signals. A count of exactly one also rules out a press delivered twice.
    QSignalSpy clicked(qobject_cast<QAbstractButton*>(widgetOf(*next)), &QAbstractButton::clicked);
    button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(clicked.count(), 1);
}

// A list item reads its label and shows only its buttons; a view hidden or ignored is not there.
TEST_F(ViewAccessibilityTest, AListsRowsAreItemsThatReadTheirLabel)
{
    auto list = std::make_shared<View>(makeRect(0, 0, 150, 60));
    list->setAccessibilityRole(AccessibilityRole::List);
    list->setAccessibilityLabel("Upcoming events");
    auto row = std::make_shared<View>(makeRect(0, 0, 150, 25));
    row->setAccessibilityRole(AccessibilityRole::ListItem);
    row->setAccessibilityLabel("Team stand-up, 9:30AM, Room 4");
    // This text is already part of the row's label. Were it a child as well, it would be read
    // twice, so the row is expected to show "Join" alone.
    row->addSubview(label("Team stand-up", AccessibilityRole::Automatic));
    auto join = std::make_shared<Button>(makeRect(100, 0, 40, 10));
    join->setTitle("Join");
    row->addSubview(join);
    list->addSubview(row);
    auto hidden = label("hidden", AccessibilityRole::Automatic);
    hidden->setHidden(true);
    list->addSubview(hidden);

    QAccessibleInterface* node = of(*list);
    EXPECT_EQ(node->role(), QAccessible::List);
    EXPECT_EQ(node->text(QAccessible::Name), "Upcoming events");
    EXPECT_EQ(children(node), (std::vector<std::string> { "Team stand-up, 9:30AM, Room 4" }));
    EXPECT_EQ(node->child(0)->role(), QAccessible::ListItem);
    EXPECT_EQ(children(node->child(0)), (std::vector<std::string> { "Join" }));
}

// The menu's item leads to its view's tree: a menu item named by the view, whose child is the view.
TEST_F(ViewAccessibilityTest, TheMenuItemOfAViewLeadsToTheView)
{
    Menu menu;
    auto root = std::make_shared<View>(makeRect(0, 0, 160, 40));
    root->setAccessibilityLabel("December 2026");
    root->addSubview(label("Calendar", AccessibilityRole::Automatic));
    // The item's own title "cal" must not be read, because the label of the view it holds takes
    // its place.
    menu.addItemWithTitle("cal", std::nullopt, "")->setView(root);
    menu.addItemWithTitle("Quit Velmora", Selector("quit"), "");
    QAccessibleInterface* qmenu = QAccessible::queryAccessibleInterface(menu.impl().qmenu.get());
    ASSERT_TRUE(qmenu);
    ASSERT_EQ(qmenu->childCount(), 2);
    QAccessibleInterface* item = qmenu->child(0);
    EXPECT_EQ(item->role(), QAccessible::MenuItem);
    EXPECT_EQ(item->text(QAccessible::Name), "December 2026");
    ASSERT_EQ(item->childCount(), 1);
    QAccessibleInterface* view = item->child(0);
    EXPECT_EQ(view->object(), widgetOf(*root));
    // The way up has to mirror the way down: from view to item, then from item to menu, whatever
    // widget the view really sits in.
    EXPECT_EQ(view->parent()->object(), item->object());
    EXPECT_EQ(item->parent()->object(), qmenu->object());
    EXPECT_EQ(children(view), (std::vector<std::string> { "Calendar" }));
    // An item without a view keeps its own title as its name.
    EXPECT_EQ(qmenu->child(1)->text(QAccessible::Name), "Quit Velmora");
}

} // namespace
