/*
 * Runs a Python script as a child process and talks to it through a folder and its standard
 * output. The first line printed is the port, which the constructor consumes, so that nextRequest
 * then reads from the lines after it.
 */
#include "CalendarServer.h"

#include "TestEnvironment.h"
#include "Wait.h"

#include <cstdlib>

namespace testing_support {

CalendarServer::CalendarServer()
    : folder_(makeTemporaryFolder("served"))
{
    const std::string script
        = std::string(std::getenv("VELMORA_SOURCE_DIR")) + "/tests/platform/eventstore/network/calendar-server.py";
    process_.start("python3", { QString::fromStdString(script), QString::fromStdString(folder_) });
    // When Python does not start or prints no line in time, port_ stays empty.
    if (process_.waitForStarted() && waitUntil([&] { return process_.canReadLine(); }))
        port_ = process_.readLine().trimmed().toStdString();
}

CalendarServer::~CalendarServer() { stop(); }

std::string CalendarServer::address(const std::string& path, const std::string& credentials) const
{
    return "http://" + credentials + "127.0.0.1:" + port_ + path;
}

void CalendarServer::serve(const std::string& name, const std::string& text) const
{
    writeFile(folder_ + "/" + name, text);
}

std::string CalendarServer::nextRequest()
{
    waitUntil([&] { return process_.canReadLine(); });
    return process_.readLine().trimmed().toStdString();
}

void CalendarServer::stop()
{
    if (process_.state() == QProcess::NotRunning)
        return;
    // Killing only asks for the end; the wait after it lets the process be gone before its
    // QProcess is destroyed.
    process_.kill();
    process_.waitForFinished();
}

} // namespace testing_support
