#pragma once

#include <platform/core/ActionTable.h>
#include <platform/eventstore/Event.h>
#include <platform/graphics/Color.h>
#include <platform/ui/Button.h>
#include <platform/ui/TextField.h>
#include <platform/ui/TextView.h>
#include <platform/ui/View.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

// The details of one event, for a small window beside the menu: its title; when it is, in the user's zone
// and in the event's own where the clocks differ; its location and calendar; its description as plain text
// with its web links clickable; organiser and attendees; and the buttons Join and Open in Calendar. Outside
// text is shown as written, never read as markup.
class EventDetailsView final : public platform::View {
public:
    static std::shared_ptr<EventDetailsView> initWithEvent(std::shared_ptr<platform::Event> event);

    const std::shared_ptr<platform::Event>& event() const { return event_; }
    const std::string& title() const { return title_; }
    const std::string& when() const { return when_; }
    // Empty unless the event's own zone shows other times.
    const std::string& zoneWhen() const { return zoneWhen_; }
    const std::optional<std::string>& location() const { return location_; }
    const std::string& calendarName() const { return calendarName_; }
    const std::optional<platform::Color>& calendarColor() const { return calendarColor_; }
    const std::string& description() const { return description_; }
    // The web links of the description, in order.
    const std::vector<std::string>& links() const { return links_; }
    const std::optional<std::string>& joinURL() const { return joinURL_; }
    const std::string& organizer() const { return organizer_; }
    int attendees() const { return attendees_; }
    // The link of the description clicked last.
    const std::string& clickedLink() const { return clickedLink_; }

    const std::shared_ptr<platform::TextView>& descriptionView() const { return descriptionView_; }
    const std::shared_ptr<platform::Button>& joinButton() const { return joinButton_; }
    const std::shared_ptr<platform::Button>& openInCalendarButton() const { return openInCalendarButton_; }

    void joinAction(platform::Object* sender);
    void openInCalendarAction(platform::Object* sender);

    bool tryToPerform(const platform::Selector& action, platform::Object* sender) override;
    bool respondsToSelector(const platform::Selector& action) const override;
    std::string className() const override { return "EventDetailsView"; }

private:
    // 260 points at the reference desktop font, grown in proportion to a larger one.
    const double width;

    static const platform::ActionTable<EventDetailsView>& actions();
    struct Line {
        std::shared_ptr<platform::View> view;
        double height;
    };

    explicit EventDetailsView(std::shared_ptr<platform::Event> event);
    void readEvent();
    void build();
    std::shared_ptr<platform::TextField> addLabel(
        const std::string& text, const platform::Font& font, const platform::Color& color, std::vector<Line>& lines);
    void addCalendarLine(std::vector<Line>& lines);
    void addDescription(std::vector<Line>& lines);
    void addButtons(std::vector<Line>& lines);
    // As wide as its title needs, and at least `usual` points at the reference font.
    double buttonWidth(const platform::Button& button, double usual) const;
    std::shared_ptr<platform::Button> makeButton(const std::string& title, platform::Selector action);
    void linkClicked(const std::string& address);

    std::shared_ptr<platform::Event> event_;
    std::string title_;
    std::string when_;
    std::string zoneWhen_;
    std::optional<std::string> location_;
    std::string calendarName_;
    std::optional<platform::Color> calendarColor_;
    std::string description_;
    std::vector<std::string> links_;
    std::optional<std::string> joinURL_;
    std::string organizer_;
    int attendees_ = 0;
    std::string clickedLink_;
    std::shared_ptr<platform::TextView> descriptionView_;
    std::shared_ptr<platform::Button> joinButton_;
    std::shared_ptr<platform::Button> openInCalendarButton_;
};
