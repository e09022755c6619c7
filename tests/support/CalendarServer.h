#pragma once

#include <QProcess>

#include <string>

namespace testing_support {

// The tests' calendar server on 127.0.0.1 (tests/platform/eventstore/network/calendar-server.py), serving the
// files of a folder of its own; a NAME.mode file beside NAME.ics makes it answer otherwise (see the script).
class CalendarServer {
public:
    CalendarServer();
    ~CalendarServer();

    // http://[credentials]127.0.0.1:PORT/path
    std::string address(const std::string& path, const std::string& credentials = "") const;
    void serve(const std::string& name, const std::string& text) const;
    // The next line of its log, "GET /path STATUS"; it may come after the answer itself. Empty when none came.
    std::string nextRequest();
    bool hasRequestLine() { return process_.canReadLine(); }
    const std::string& port() const { return port_; }
    void stop();

private:
    std::string folder_;
    std::string port_;
    QProcess process_;
};

} // namespace testing_support
