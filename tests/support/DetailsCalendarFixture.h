#pragma once

#include "CalendarsRead.h"
#include "StoreFixture.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace testing_support {

// The test store with calendar access granted and one calendar, tests/events/fixtures/details.ics (meetings
// with and without links on 2017-03-07), read at 9:55 that day, minutes before its first meeting.
class DetailsCalendarFixture : public StoreFixture {
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        access = std::string(std::getenv("XDG_CONFIG_HOME")) + "/velmora/calendar-access";
        writeFile(access, "granted");
        const char* source = std::getenv("VELMORA_SOURCE_DIR");
        store()->setObject(
            std::vector<std::string> { std::string(source ? source : ".") + "/tests/events/fixtures/details.ics" },
            "calendarPaths");
        clock->set(localTime(2017, 3, 7, 9, 55));
        ASSERT_TRUE(calendarsRead());
    }
    void TearDown() override
    {
        std::remove(access.c_str());
        StoreFixture::TearDown();
    }

    std::string access;
};

} // namespace testing_support
