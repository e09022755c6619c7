#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace testing_support {

// The tests' side of Evolution Data Server on their private session bus: it makes calendars and events as
// GNOME Calendar or Evolution would. The bus starts the services with the tests' temporary home, never
// the user's.
class EdsTestServer {
public:
    static bool installed();

    EdsTestServer();
    ~EdsTestServer();
    EdsTestServer(const EdsTestServer&) = delete;
    EdsTestServer& operator=(const EdsTestServer&) = delete;

    // The registry answered on a bus that starts the services with the temporary home; false on a bus where
    // they ran already (a user's session).
    bool ready() const;

    // A local calendar; its source UID.
    std::string addCalendar(const std::string& name, const std::string& color);
    // Each a VEVENT's lines without its BEGIN and END.
    void addEvents(const std::string& calendar, const std::vector<std::string>& events);
    void addEvent(const std::string& calendar, const std::string& lines) { addEvents(calendar, { lines }); }
    // A VTIMEZONE of the calendar's own, as a program that imports one keeps it.
    void addTimeZone(const std::string& calendar, const std::string& vtimezone);
    void select(const std::string& calendar, bool selected);
    // Ends the calendar factory and the backends it started, as a crash would.
    void stopCalendarFactory();

private:
    struct Connection;
    std::unique_ptr<Connection> connection_;
};

} // namespace testing_support
