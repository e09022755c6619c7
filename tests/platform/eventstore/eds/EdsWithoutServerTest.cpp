// Without Evolution Data Server, as on most desktops but GNOME's: nothing is said and nothing waits.
#include <support/Wait.h>

#include <platform/eventstore/eds/EdsCalendarSource.h>

#include <gtest/gtest.h>

#include <cstdlib>

TEST(EdsWithoutServerTest, NoServerNoLineAndNoCalendars)
{
    // No session bus at all for this process (its GDBus has not connected to one yet).
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/velmora-test-bus", 1);
    platform::EdsCalendarSource source;
    testing::internal::CaptureStderr();
    source.prepareFetch();
    ASSERT_TRUE(testing_support::waitUntil([&] { return source.isSettled(); }));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_TRUE(source.snapshot());
    EXPECT_TRUE(source.snapshot()->calendars().empty());
}
