/*
 * Checks the way from an interface file to a working controller: a class is registered by name, a
 * storyboard is loaded, and a scene is instantiated from it. The controller made this way records
 * its outlets, its load and the actions sent to it, and the tests read those records afterwards.
 * Registration has to come before instantiation, because a scene whose class is unknown yields
 * null. What the Main file should hold stands in one table, which both the outlet test and the
 * action test walk through.
 */
#include <platform/ui/Button.h>
#include <platform/ui/ListView.h>
#include <platform/ui/Storyboard.h>
#include <platform/ui/TextField.h>
#include <platform/ui/qt/WidgetAdoption.h>

#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

using namespace platform;

namespace {

// Keeps, as a controller of the program would, weak outlets and the actions it was sent.
class RecordingController final : public ViewController {
public:
    // Weak, so that this record keeps no control alive and the ownership test can see them go. The
    // map sorts by name, which the nested test relies on when it compares the list of names.
    std::map<std::string, std::weak_ptr<View>> outlets;
    // The sender is kept as a bare address for comparing identity; it says nothing about whether
    // the control still lives.
    std::vector<std::pair<std::string, Object*>> actions;
    int loads = 0;
    // The number of outlets set by the time viewDidLoad ran. An outlet connected later would make
    // the final count larger than this one.
    std::size_t outletsAtLoad = 0;
    bool hadViewAtLoad = false;

    void viewDidLoad() override
    {
        ++loads;
        outletsAtLoad = outlets.size();
        hadViewAtLoad = view() != nullptr;
    }
    // Accepts whatever selector comes, so a wrong action name ends up in the record and fails in
    // the comparison instead of being lost here.
    bool tryToPerform(const Selector& action, Object* sender) override
    {
        actions.emplace_back(action.name(), sender);
        return true;
    }
};

// Pairs the factory with the function that stores an outlet. The static_cast is unchecked and
// holds because the controllers it is given come from the factory beside it.
Storyboard::ControllerClass recordingClass()
{
    return { [] { return std::make_shared<RecordingController>(); },
        [](ViewController& controller, const std::string& outlet, const std::shared_ptr<View>& control) {
            static_cast<RecordingController&>(controller).outlets[outlet] = control;
        } };
}

// Null when the file, the scene or the controller class is missing, and also when the controller
// is of another type. Callers must check before using the result.
std::shared_ptr<RecordingController> instantiate(const std::string& storyboard, const std::string& scene)
{
    auto board = Storyboard::storyboardWithName(storyboard, nullptr);
    if (!board)
        return nullptr;
    return std::dynamic_pointer_cast<RecordingController>(board->instantiateControllerWithIdentifier(scene));
}

// Registers on every call, so each test can run alone and in any order. The name must be the one
// the Main file gives as the scene's class.
std::shared_ptr<RecordingController> instantiatePreferences()
{
    Storyboard::registerControllerClass("PrefsViewController", recordingClass());
    return instantiate("Main", "prefsViewController");
}

// Looks at direct subviews and compares addresses; a control nested deeper counts as not held.
bool holds(const View& root, const std::shared_ptr<View>& view)
{
    const auto& subviews = root.subviews();
    return std::find(subviews.begin(), subviews.end(), view) != subviews.end();
}

// Label and Field are both a TextField and differ in whether they can be edited.
enum class Kind { Label, Field, Button, List };

// For a label or field, title is the initial text. A null title is allowed for a list, whose case
// does not read it; a null action means the control must have none.
struct Outlet {
    const char* name;
    Kind kind;
    const char* title;
    const char* action;
};

// What the preferences controller relies on finding in the Main interface file.
const Outlet preferenceOutlets[] = {
    { "sampleDate", Kind::Label, "", nullptr },
    { "dateFormat", Kind::Field, "", "dateFormatChanged:" },
    { "helpButton", Kind::Button, "?", "helpButtonPressed:" },
    { "iconCheckbox", Kind::Button, "Show icon", "checkboxPressed:" },
    { "loginCheckbox", Kind::Button, "Start at login", "checkboxPressed:" },
    { "upcomingCheckbox", Kind::Button, "Show upcoming events", "checkboxPressed:" },
    { "calendarPaths", Kind::List, nullptr, nullptr },
    { "addFolderButton", Kind::Button, "Add Folder…", "addCalendarFolder:" },
    { "addFileButton", Kind::Button, "Add File…", "addCalendarFile:" },
    { "removeCalendarButton", Kind::Button, "Remove", "removeCalendar:" },
};

} // namespace

TEST(Storyboard, MainSceneGivesItsControllerEveryOutletByName)
{
    auto controller = instantiatePreferences();
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(controller->view(), nullptr);
    EXPECT_EQ(widgetOf(*controller->view())->objectName(), "prefsViewController");

    for (const Outlet& expected : preferenceOutlets) {
        SCOPED_TRACE(expected.name);
        // Counted before the lookup below, since operator[] would add an empty entry for a missing
        // name.
        ASSERT_EQ(controller->outlets.count(expected.name), 1u);
        std::shared_ptr<View> outlet = controller->outlets[expected.name].lock();
        ASSERT_NE(outlet, nullptr);
        EXPECT_TRUE(holds(*controller->view(), outlet));
        switch (expected.kind) {
        case Kind::Label:
        case Kind::Field: {
            auto field = std::dynamic_pointer_cast<TextField>(outlet);
            ASSERT_NE(field, nullptr);
            // The comparison gives the expected flag for both kinds: false for Label, true for
            // Field.
            EXPECT_EQ(field->isEditable(), expected.kind == Kind::Field);
            EXPECT_EQ(field->stringValue(), expected.title);
            break;
        }
        case Kind::Button: {
            auto button = std::dynamic_pointer_cast<Button>(outlet);
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->title(), expected.title);
            break;
        }
        case Kind::List:
            EXPECT_NE(std::dynamic_pointer_cast<ListView>(outlet), nullptr);
            break;
        }
    }
}

TEST(Storyboard, LoadsTheViewOnceAfterTheOutletsAreConnected)
{
    auto controller = instantiatePreferences();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->loads, 1);
    EXPECT_TRUE(controller->hadViewAtLoad);
    EXPECT_EQ(controller->outletsAtLoad, controller->outlets.size());
}

TEST(Storyboard, ControlsSendTheActionsNamedInTheFileToTheController)
{
    auto controller = instantiatePreferences();
    ASSERT_NE(controller, nullptr);
    for (const Outlet& expected : preferenceOutlets) {
        SCOPED_TRACE(expected.name);
        auto control = std::dynamic_pointer_cast<Control>(controller->outlets[expected.name].lock());
        ASSERT_NE(control, nullptr);
        // The label and the list take this way out; sending from them would leave the previous
        // control's action at the back.
        if (!expected.action) {
            EXPECT_FALSE(control->action().has_value());
            continue;
        }
        EXPECT_EQ(control->target().lock(), controller);
        control->sendAction();
        ASSERT_FALSE(controller->actions.empty());
        EXPECT_EQ(controller->actions.back().first, expected.action);
        // Three checkboxes share one selector, so the sender is what tells them apart. It also
        // shows that the last record is this control's and not left over from the one before.
        EXPECT_EQ(controller->actions.back().second, control.get());
    }
}

TEST(Storyboard, TheViewHierarchyOwnsTheControlsAndGoesWithTheController)
{
    auto controller = instantiatePreferences();
    ASSERT_NE(controller, nullptr);
    std::weak_ptr<View> checkbox = controller->outlets["iconCheckbox"];
    std::weak_ptr<RecordingController> weakController = controller;
    // Drops the one strong reference the test holds. If a control held its target strongly,
    // controller, view and control would keep each other alive and both checks below would fail.
    controller.reset();
    EXPECT_TRUE(weakController.expired());
    EXPECT_TRUE(checkbox.expired());
}

TEST(Storyboard, EveryInstantiationMakesItsOwnControllerAndControls)
{
    auto first = instantiatePreferences();
    auto second = instantiatePreferences();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_NE(widgetOf(*first->view()), widgetOf(*second->view()));
    // Two missing outlets would both lock to null and compare equal, so this fails for them as
    // well.
    EXPECT_NE(first->outlets["dateFormat"].lock(), second->outlets["dateFormat"].lock());
}

TEST(Storyboard, FindsControlsInsideContainersButNotTheContainers)
{
    Storyboard::registerControllerClass("NestedController", recordingClass());
    auto controller = instantiate("Nested", "nestedScene");
    ASSERT_NE(controller, nullptr);
    std::vector<std::string> names;
    for (const auto& [name, outlet] : controller->outlets)
        names.push_back(name);
    // In the map's order, with the container "options" absent.
    EXPECT_EQ(names, (std::vector<std::string> { "nestedCheckbox", "nestedList", "topButton" }));

    auto checkbox = std::dynamic_pointer_cast<Control>(controller->outlets["nestedCheckbox"].lock());
    ASSERT_NE(checkbox, nullptr);
    checkbox->sendAction();
    ASSERT_EQ(controller->actions.size(), 1u);
    EXPECT_EQ(controller->actions[0].first, "checkboxPressed:");
    // The list stays inside its box.
    auto list = controller->outlets["nestedList"].lock();
    ASSERT_NE(list, nullptr);
    QWidget* box = widgetOf(*list)->parentWidget();
    // Climbs past unnamed widgets that may lie between the list and its box, and stops at the
    // first ancestor with a name or at the top.
    while (box && box->objectName().isEmpty())
        box = box->parentWidget();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->objectName(), "options");
}

TEST(Storyboard, YieldsNothingForAMissingFileSceneOrControllerClass)
{
    // Registered first, so that the null for the unknown scene cannot come from an unknown class.
    Storyboard::registerControllerClass("PrefsViewController", recordingClass());
    EXPECT_EQ(Storyboard::storyboardWithName("NoSuchFile", nullptr), nullptr);
    auto main = Storyboard::storyboardWithName("Main", nullptr);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->instantiateControllerWithIdentifier("noSuchScene"), nullptr);
    // This file loads; the null must come from instantiating a scene whose class nobody
    // registered.
    auto unregistered = Storyboard::storyboardWithName("Unregistered", nullptr);
    ASSERT_NE(unregistered, nullptr);
    EXPECT_EQ(unregistered->instantiateControllerWithIdentifier("unregisteredScene"), nullptr);
}
