/*
 * Checks buttons through the Qt widgets behind them: what they paint, what state they hold and
 * where their actions go. Clicks are sent to the widget; the action then goes to the button's
 * target, played by a responder that can refuse it, or else to the application delegate's list.
 * Painting is judged by counting pixels, with a red title and a blue alternate one telling the two
 * apart. The last test starts from ready-made widgets and wraps them in buttons.
 */
#include <platform/ui/Button.h>
#include <platform/ui/qt/WidgetAdoption.h>

#include <support/WidgetRendering.h>

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

#include <support/RecordingDelegate.h>

#include <gtest/gtest.h>

using namespace platform;
using testing_support::countPixels;
using testing_support::isBluish;
using testing_support::isReddish;
using testing_support::renderWidget;

namespace {

AttributedString title(const std::string& text, const Color& color)
{
    return AttributedString(text, TextAttributes { Font::boldSystemFontOfSize(11), color, std::nullopt });
}

// The calendar's navigation button: borderless, momentary change, titles in two colours.
std::shared_ptr<Button> navigationButton(ButtonType type)
{
    auto button = std::make_shared<Button>(makeRect(0, 0, 13, 13));
    button->setAttributedTitle(title("\u25C0", Color::colorWithRGBA(1, 0, 0, 1)));
    button->setAttributedAlternateTitle(title("\u25C0", Color::colorWithRGBA(0, 0, 1, 1)));
    button->setAlignment(TextAlignment::Center);
    button->setButtonType(type);
    button->setBordered(false);
    return button;
}

// Notes what it performs together with the sender. With performs false it refuses and notes
// nothing, so the action has to go elsewhere.
struct Recorder : Responder {
    std::vector<std::pair<std::string, Object*>> actions;
    bool performs = true;
    bool tryToPerform(const Selector& action, Object* sender) override
    {
        if (performs)
            actions.emplace_back(action.name(), sender);
        return performs;
    }
};

class ButtonActions : public ::testing::Test {
protected:
    // Installed for the length of a test; its delegate collects the actions that no target took.
    testing_support::RecordingDelegate::Installed application;
};

} // namespace

TEST(Button, PaintsTheAlternateTitleWhileHeldDown)
{
    auto button = navigationButton(ButtonType::MomentaryChange);
    auto widget = qobject_cast<QAbstractButton*>(widgetOf(*button));
    ASSERT_TRUE(widget);

    QImage up = renderWidget(*widget);
    EXPECT_GT(countPixels(up, isReddish), 10);
    EXPECT_EQ(countPixels(up, isBluish), 0);
    EXPECT_FALSE(button->isHighlighted());

    QTest::mousePress(widget, Qt::LeftButton, {}, QPoint(6, 6));
    EXPECT_TRUE(button->isHighlighted());
    QImage held = renderWidget(*widget);
    EXPECT_GT(countPixels(held, isBluish), 10);
    EXPECT_EQ(countPixels(held, isReddish), 0);

    QTest::mouseRelease(widget, Qt::LeftButton, {}, QPoint(6, 6));
    // The whole picture must match the one taken before the press, so nothing of the held look
    // stays behind.
    EXPECT_EQ(renderWidget(*widget), up);
    EXPECT_EQ(widget->focusPolicy(), Qt::NoFocus);
}

TEST(Button, OtherTypesKeepTheirTitleWhileHeld)
{
    auto button = navigationButton(ButtonType::MomentaryPushIn);
    auto widget = qobject_cast<QAbstractButton*>(widgetOf(*button));
    // Puts the widget in its held state directly; the blue alternate title is set but must not
    // show for this type.
    widget->setDown(true);
    EXPECT_EQ(countPixels(renderWidget(*widget), isBluish), 0);
}

TEST_F(ButtonActions, ClickSendsTheActionToTheTargetOrElseToTheDelegate)
{
    auto target = std::make_shared<Recorder>();
    auto& fallback = application.delegate->actions;
    auto button = navigationButton(ButtonType::MomentaryChange);
    button->setTarget(target);
    button->setAction(Selector("monthBackAction:"));
    auto widget = widgetOf(*button);

    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(6, 6));
    ASSERT_EQ(target->actions.size(), 1u);
    EXPECT_EQ(target->actions[0], std::make_pair(std::string("monthBackAction:"), static_cast<Object*>(button.get())));
    EXPECT_TRUE(fallback.empty());

    // A target that does not perform the action, or that is gone, passes it on.
    target->performs = false;
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(6, 6));
    target.reset();
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(6, 6));
    // The first click was refused by the target, the second came after the test let go of it; each
    // gave the delegate one action.
    ASSERT_EQ(fallback.size(), 2u);
    EXPECT_EQ(fallback[0].first, "monthBackAction:");
    EXPECT_EQ(fallback[1].first, "monthBackAction:");

    // No action, nothing sent.
    button->setAction(std::nullopt);
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(6, 6));
    EXPECT_EQ(fallback.size(), 2u);
}

TEST(Button, SwitchIsACheckboxWithAState)
{
    auto target = std::make_shared<Recorder>();
    auto button = std::make_shared<Button>(makeRect(0, 0, 200, 20));
    button->setButtonType(ButtonType::Switch);
    button->setTitle("Show & tell");
    button->setTarget(target);
    button->setAction(Selector("checkboxPressed:"));
    auto box = qobject_cast<QCheckBox*>(widgetOf(*button));
    ASSERT_TRUE(box);
    EXPECT_EQ(box->geometry().size(), QSize(200, 20));
    // Qt reads a single & in a button's text as the mark of a shortcut key, so the widget gets it
    // doubled to show one.
    EXPECT_EQ(box->text(), "Show && tell");

    EXPECT_EQ(button->state(), 0);
    box->click();
    EXPECT_EQ(button->state(), 1);
    EXPECT_EQ(target->actions.size(), 1u);
    // Setting the state in code must move the check mark on the widget too, in both directions.
    button->setState(0);
    EXPECT_FALSE(box->isChecked());
    button->setState(1);
    EXPECT_TRUE(box->isChecked());
}

TEST(Button, AdoptsTheButtonsOfAnInterfaceFile)
{
    QWidget window;
    // The window owns both widgets. The buttons made from them below are declared later and so are
    // destroyed first.
    auto box = new QCheckBox("Show &icon", &window);
    box->setChecked(true);
    auto push = new QPushButton("Save && close", &window);
    auto target = std::make_shared<Recorder>();

    auto showIcon = adoptButton(box);
    ASSERT_TRUE(showIcon);
    EXPECT_EQ(showIcon->buttonType(), ButtonType::Switch);
    EXPECT_EQ(showIcon->state(), 1);
    // The shortcut mark is taken out of the title; further down, a doubled && comes back as one &.
    EXPECT_EQ(showIcon->title(), "Show icon");
    showIcon->setTarget(target);
    showIcon->setAction(Selector("checkboxPressed:"));
    box->click();
    EXPECT_EQ(showIcon->state(), 0);
    ASSERT_EQ(target->actions.size(), 1u);
    EXPECT_EQ(target->actions[0].second, showIcon.get());

    auto save = adoptButton(push);
    EXPECT_EQ(save->buttonType(), ButtonType::MomentaryPushIn);
    EXPECT_EQ(save->title(), "Save & close");
    // The button works on the given widget itself and makes no new one.
    EXPECT_EQ(widgetOf(*save), push);
}
