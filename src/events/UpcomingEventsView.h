#pragma once

#include <calendar/CalendarView.h>

#include <platform/eventstore/Event.h>
#include <platform/eventstore/EventStore.h>
#include <platform/time/Calendar.h>
#include <platform/time/CalendarUnit.h>
#include <platform/ui/TextField.h>
#include <platform/ui/View.h>

#include <memory>
#include <vector>

// The events from now to the start of the seventh day after today, grouped under one header a day and
// stacked from the top down while they fit. Built anew at each opening of the menu; never refreshed.
class UpcomingEventsView final : public platform::View {
public:
    static std::shared_ptr<UpcomingEventsView> initWithFrame(platform::Rect frame);

    void clear();
    void getEvents();

    double desiredHeight() const { return desiredHeight_; }
    void setDesiredHeight(double height) { desiredHeight_ = height; }
    const std::vector<std::shared_ptr<platform::Event>>& events() const { return events_; }

    std::string className() const override { return "UpcomingEventsView"; }

    static constexpr platform::CalendarUnits dateUnitMask = CalendarView::dateUnitMask;
    static constexpr platform::CalendarUnits timeMask = CalendarView::dateTimeUnitMask;

private:
    explicit UpcomingEventsView(platform::Rect frame);
    std::shared_ptr<platform::TextField> makeDayHeader(platform::Date date, double width) const;

    std::vector<std::shared_ptr<platform::Event>> events_;
    std::shared_ptr<platform::EventStore> eventStore_;
    std::shared_ptr<platform::Calendar> calendar_;
    double desiredHeight_ = 0;
};
