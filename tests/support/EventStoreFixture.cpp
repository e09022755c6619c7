/*
 * Gives each test granted calendar access and a fresh folder, and lets it replace the store's
 * calendar list with one written file until teardown.
 */
#include "EventStoreFixture.h"

#include "TestEnvironment.h"

#include <platform/eventstore/EventStore.h>
#include <platform/eventstore/qt/CalendarAccessRecord.h>

#include <optional>
#include <vector>

namespace testing_support {

void EventStoreFixture::SetUp()
{
    // A failure ends SetUp here: gtest skips the test body but still runs TearDown.
    ASSERT_FALSE(platform::CalendarAccessRecord::record(true));
    folder = makeTemporaryFolder("calendars");
}

void EventStoreFixture::TearDown() { platform::EventStore::overrideCalendarPaths(std::nullopt); }

std::string EventStoreFixture::use(const std::string& name, const std::string& text) const
{
    const std::string path = folder + "/" + name;
    writeFile(path, text);
    platform::EventStore::overrideCalendarPaths(std::vector { path });
    return path;
}

} // namespace testing_support
