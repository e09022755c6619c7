#pragma once

#include <platform/core/ActionTable.h>
#include <platform/eventstore/Event.h>
#include <platform/graphics/Font.h>
#include <platform/ui/Button.h>
#include <platform/ui/MenuItem.h>
#include <platform/ui/TextField.h>
#include <platform/ui/View.h>

#include <memory>
#include <optional>
#include <string>

// One upcoming event as two lines: the title above, the location and the start time below. Built once,
// never updated. A row exists only for an event: there is no way to make one without.
class EventView final : public platform::View {
public:
    static std::shared_ptr<EventView> initWithFrame(platform::Rect frame, std::shared_ptr<platform::Event> event);

    // What a row shows of its event at an instant; two rows of the same frame and content look the same.
    struct Content {
        std::string title;
        std::string location;
        std::string time;
        std::optional<platform::Color> color;
        bool joinable = false;
        bool operator==(const Content&) const = default;
    };
    static Content contentOf(const platform::Event& event, platform::Date now);
    const Content& content() const { return content_; }
    // The row stands for another occurrence of what it shows (the calendars were read again): its actions and
    // plain items reach that one from now on.
    void setEvent(std::shared_ptr<platform::Event> event);

    // The height every row gets in the list; the event is not read.
    static double getRequiredHeight(const platform::Event* event);

    double height() const { return height_; }
    void setHeight(double height) { height_ = height; }

    const std::shared_ptr<platform::TextField>& bubbleField() const { return bubbleField_; }
    const std::shared_ptr<platform::TextField>& titleField() const { return titleField_; }
    const std::shared_ptr<platform::TextField>& locationField() const { return locationField_; }
    const std::shared_ptr<platform::TextField>& timeField() const { return timeField_; }
    const std::shared_ptr<platform::Event>& event() const { return event_; }
    // The row as one line of a menu drawn without views: its start time and title ("9:30 AM  Team
    // stand-up"); choosing it opens the status menu.
    std::shared_ptr<platform::MenuItem> plainItem() const;
    // For an event with a meeting link, the exported menu's Join under the row's plain item; nullptr otherwise.
    std::shared_ptr<platform::MenuItem> joinPlainItem() const;
    // Shows in place of the time while the event's meeting can be joined; nullptr otherwise.
    const std::shared_ptr<platform::Button>& joinButton() const { return joinButton_; }

    // A click on the row: its event's details. Join: the event's meeting.
    void eventRowAction(platform::Object* sender);
    void joinAction(platform::Object* sender);

    bool tryToPerform(const platform::Selector& action, platform::Object* sender) override;
    bool respondsToSelector(const platform::Selector& action) const override;
    std::string className() const override { return "EventView"; }
    // Each row takes the keyboard in its turn, so that the keyboard reaches every event; Return on it is a
    // click on it.
    bool acceptsFirstResponder() const override { return true; }
    bool keyDown(const platform::KeyEvent& event) override;

private:
    static const platform::ActionTable<EventView>& actions();
    EventView(platform::Rect frame, std::shared_ptr<platform::Event> event);
    void build(Content content);
    void setupJoinButton(platform::Rect frame, const platform::Font& font);

    double height_ = 0;
    std::shared_ptr<platform::TextField> bubbleField_;
    std::shared_ptr<platform::TextField> titleField_;
    std::shared_ptr<platform::TextField> locationField_;
    std::shared_ptr<platform::TextField> timeField_;
    std::shared_ptr<platform::Event> event_;
    Content content_;
    std::shared_ptr<platform::Button> joinButton_;
};
