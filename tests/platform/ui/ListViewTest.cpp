/*
 * Checks a list view against the Qt list inside it: how items are shown, when the selection action
 * is sent, and how an existing Qt list is taken over in its layout. The tests act on the inner
 * list to stand for the user and on the view to stand for code, since only the first may send the
 * action to the target.
 */
#include <platform/ui/ListView.h>
#include <platform/ui/qt/ListViewAdoption.h>
#include <platform/ui/qt/WidgetAdoption.h>

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <vector>

using namespace platform;

namespace {

// Takes only the one action name; anything else is refused and leaves no trace in senders.
class ActionRecorder final : public Responder {
public:
    std::vector<Object*> senders;
    bool tryToPerform(const Selector& action, Object* sender) override
    {
        if (action != Selector("selectionChanged:"))
            return false;
        senders.push_back(sender);
        return true;
    }
};

// The list sits inside the view's widget, so it is looked up among that widget's children.
QListWidget* listOf(const ListView& view) { return widgetOf(view)->findChild<QListWidget*>(); }

struct ListViewTest : testing::Test {
    std::shared_ptr<ListView> view = std::make_shared<ListView>();
    std::shared_ptr<ActionRecorder> recorder = std::make_shared<ActionRecorder>();

    void SetUp() override
    {
        view->setTarget(recorder);
        view->setAction(Selector("selectionChanged:"));
        view->setItems({ { "/home/u/calendars", false }, { "/media/gone", true }, { "<b>work</b>.ics", false } });
    }
};

} // namespace

TEST_F(ListViewTest, ShowsTheTextsPlainAndMarksMissingOnesGreyed)
{
    QListWidget* list = listOf(*view);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(0)->text(), "/home/u/calendars");
    EXPECT_EQ(list->item(1)->text(), "/media/gone (missing)");
    EXPECT_EQ(list->item(2)->text(), "<b>work</b>.ics");
    EXPECT_EQ(list->item(1)->foreground().color(), list->palette().color(QPalette::Disabled, QPalette::Text));
    EXPECT_NE(list->item(0)->foreground().color(), list->item(1)->foreground().color());
    // The view gives back the item as it was set; the suffix exists only in the shown text.
    EXPECT_EQ(view->items()[1], (ListItem { "/media/gone", true }));
}

TEST_F(ListViewTest, SendsItsActionWhenTheUserSelectsButNotForChangesInCode)
{
    EXPECT_EQ(view->selectedIndex(), std::nullopt);
    listOf(*view)->setCurrentRow(2);
    EXPECT_EQ(view->selectedIndex(), 2u);
    ASSERT_EQ(recorder->senders.size(), 1u);
    EXPECT_EQ(recorder->senders[0], view.get());

    view->setSelectedIndex(0);
    EXPECT_EQ(view->selectedIndex(), 0u);
    // With three items, 7 is out of range, which clears the selection instead of keeping row 0.
    view->setSelectedIndex(7);
    EXPECT_EQ(view->selectedIndex(), std::nullopt);
    view->setSelectedIndex(1);
    // New items drop the selection of index 1 and still send nothing: the count below stays at the
    // one from the user's choice.
    view->setItems({ { "/only", false } });
    EXPECT_EQ(view->selectedIndex(), std::nullopt);
    EXPECT_EQ(recorder->senders.size(), 1u);
}

TEST(ListViewAdoption, TakesTheListsPlaceInItsLayoutAndKeepsItsSettings)
{
    QWidget scene;
    auto* layout = new QVBoxLayout(&scene);
    layout->addWidget(new QLabel("Calendars"));
    auto* list = new QListWidget;
    list->setObjectName("calendarPaths");
    list->setTextElideMode(Qt::ElideMiddle);
    layout->addWidget(list);
    layout->addWidget(new QPushButton("Remove"));

    auto view = adoptListView(list);
    // The view's widget takes index 1, where the list was, and the list moves inside it.
    EXPECT_EQ(layout->indexOf(widgetOf(*view)), 1);
    EXPECT_EQ(layout->indexOf(list), -1);
    EXPECT_EQ(listOf(*view), list);
    EXPECT_EQ(list->textElideMode(), Qt::ElideMiddle);

    view->setItems({ { "/a", false } });
    EXPECT_EQ(list->count(), 1);
    auto recorder = std::make_shared<ActionRecorder>();
    view->setTarget(recorder);
    view->setAction(Selector("selectionChanged:"));
    list->setCurrentRow(0);
    EXPECT_EQ(recorder->senders.size(), 1u);
    // Released before the scene, as a window releases its views before their widgets go.
    view.reset();
}
