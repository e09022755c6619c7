#pragma once

#include <memory>
#include <string>
#include <vector>

namespace platform {
class CalendarSource;
}

// The calendar sources beside the files, as the program has them: the store's subscriptions by address,
// and Evolution Data Server's calendars when asked for. Unlike the program, the tool waits for them before
// it renders: at most 10 s for each address and for EDS.
class RenderCalendarSources {
public:
    // False (with a line in error) when EDS was asked for and this build has none.
    bool install(bool eds, std::string& error);
    // Lets the sources read, when calendar access is granted.
    void waitForCalendars();
    ~RenderCalendarSources();

private:
    std::vector<std::shared_ptr<platform::CalendarSource>> sources_;
};
