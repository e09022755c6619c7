// Every menu item and control of the menu, of an event's details and of the preferences window sends an
// action that reaches a handler: the control's target, or the application's delegate.
#include <app/AppDelegate.h>
#include <app/Commands.h>
#include <events/EventView.h>
#include <settings/PrefsViewController.h>

#include <platform/core/Application.h>
#include <platform/eventstore/EventStore.h>
#include <platform/ui/Control.h>
#include <platform/ui/Window.h>

#include <support/DetailsCalendarFixture.h>
#include <support/StderrWatch.h>
#include <support/Wait.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace platform;
using testing::IsSupersetOf;

namespace {

// The menu open at 9:55 on 2017-03-07, when the weekly sync's row has its Join button.
class CommandHandlersTest : public testing_support::DetailsCalendarFixture {
protected:
    void SetUp() override
    {
        DetailsCalendarFixture::SetUp();
        delegate = std::make_shared<AppDelegate>();
        Application::sharedApplication().setDelegate(delegate);
        delegate->applicationDidFinishLaunching(Notification {});
        delegate->menu()->openOffscreen();
        EXPECT_TRUE(testing_support::waitUntil([] { return !EventStore::isReadingCalendars(); }));
    }
    void TearDown() override
    {
        delegate->menu()->cancelTracking();
        if (delegate->prefsWindowController())
            delegate->prefsWindowController()->window()->close();
        delegate->applicationWillTerminate(Notification {});
        Application::sharedApplication().setDelegate(nullptr);
        DetailsCalendarFixture::TearDown();
    }

    // Notes the action of an item or control, and fails the test when nothing would perform it.
    void check(const Selector& action, const std::weak_ptr<Responder>& target)
    {
        actions.emplace(action.name());
        EXPECT_TRUE(Application::sharedApplication().targetForAction(action, target)) << action.name();
    }
    void walk(const View& view)
    {
        for (const auto& subview : view.subviews()) {
            auto control = std::dynamic_pointer_cast<Control>(subview);
            if (control && control->action())
                check(*control->action(), control->target());
            walk(*subview);
        }
    }
    void walk(const Menu& menu)
    {
        for (const auto& item : menu.items()) {
            if (item->action())
                check(*item->action(), {});
            for (const auto& plain : item->plainItems()) {
                if (plain->action())
                    check(*plain->action(), {});
            }
            if (item->view())
                walk(*item->view());
        }
    }
    std::shared_ptr<EventView> row(const std::string& title) const
    {
        std::vector<std::shared_ptr<View>> views { delegate->eventsItem()->view() };
        while (!views.empty()) {
            auto view = views.back();
            views.pop_back();
            if (auto found = std::dynamic_pointer_cast<EventView>(view);
                found && found->titleField() && found->titleField()->stringValue().find(title) != std::string::npos)
                return found;
            views.insert(views.end(), view->subviews().begin(), view->subviews().end());
        }
        return nullptr;
    }

    std::shared_ptr<AppDelegate> delegate;
    std::set<std::string> actions;
};

} // namespace

TEST_F(CommandHandlersTest, TheMenusItemsAndControls)
{
    walk(*delegate->menu());
    EXPECT_THAT(actions,
        IsSupersetOf({ "openFmtWindow", "openCalendar", "openTimeSettings", "quit", "monthBackAction:", "todayAction:",
            "monthForwardAction:", "dayCellAction:", "eventRowAction:", "joinAction:", "openMenu", "joinEvent:" }));
}

TEST_F(CommandHandlersTest, AnEventsDetails)
{
    auto sync = row("Weekly sync");
    ASSERT_TRUE(sync);
    sync->eventRowAction(nullptr);
    ASSERT_TRUE(delegate->detailsWindow());
    walk(*delegate->detailsWindow()->contentViewController()->view());
    EXPECT_THAT(actions, IsSupersetOf({ "joinAction:", "openInCalendarAction:" }));
}

// What the views send up the chain themselves: a chosen day, a row's or the details' requests.
TEST_F(CommandHandlersTest, WhatTheViewsSendToTheDelegate)
{
    for (const Selector& action : { command::showEventsOfDay, command::showEventDetails, command::joinEvent,
             command::openEventInCalendar, command::openEventLink })
        check(action, {});
}

TEST_F(CommandHandlersTest, ThePreferencesWindowsControls)
{
    delegate->openFmtWindow();
    ASSERT_TRUE(delegate->prefsWindowController());
    walk(*delegate->prefsWindowController()->window()->contentViewController()->view());
    EXPECT_THAT(actions,
        IsSupersetOf({ "addCalendarFolder:", "addCalendarFile:", "removeCalendar:", "addCalendarURL:",
            "calendarSwitched:", "allowCalendarAccess:", "checkboxPressed:", "dateFormatChanged:", "helpButtonPressed:",
            "firstWeekdayChanged:", "upcomingDaysChanged:", "addWorldClock:", "removeWorldClock:",
            "holidayRegionChanged:" }));
}

// A handler that does not take an action says so, naming it, instead of doing nothing quietly.
TEST_F(CommandHandlersTest, AnActionNoHandlerTakesGivesAFaultLine)
{
    testing_support::StderrWatch stderrWatch;
    EXPECT_FALSE(Application::sharedApplication().sendAction(command::monthBackAction, {}, nullptr));
    EXPECT_EQ(stderrWatch.text(), "velmora: no handler for the action monthBackAction:\n");
}
