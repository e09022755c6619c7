#pragma once

#include <platform/eventstore/Event.h>
#include <platform/ui/MenuItem.h>

#include <memory>
#include <optional>
#include <string>

// A plain item of the exported menu that acts on one event (Join), so that its action knows the event.
class EventMenuItem final : public platform::MenuItem {
public:
    EventMenuItem(const std::string& title, const platform::Selector& action, std::shared_ptr<platform::Event> event);

    const std::shared_ptr<platform::Event>& event() const { return event_; }

private:
    std::shared_ptr<platform::Event> event_;
};
