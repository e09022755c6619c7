// The running applications are the well-known names on the user's session bus.
#include <support/BusClient.h>

#include <platform/desktop/Workspace.h>

#include <QDBusConnectionInterface>

#include <gtest/gtest.h>

#include <algorithm>

using namespace platform;
using testing_support::BusClient;

namespace {

// Asks the workspace again on every call, so the checks before and after unregistering each see
// the names of that moment rather than an earlier list.
bool isRunning(const std::string& identifier)
{
    auto applications = Workspace::sharedWorkspace().runningApplications();
    return std::any_of(applications.begin(), applications.end(),
        [&](const RunningApplication& application) { return application.bundleIdentifier() == identifier; });
}

TEST(WorkspaceRunningApplications, ListsTheNamesOtherProcessesOwn)
{
    BusClient helper(QStringLiteral("helper"));
    ASSERT_TRUE(helper.connection().registerService("org.velmora.VelmoraHelper"));
    EXPECT_TRUE(isRunning("org.velmora.VelmoraHelper"));

    for (const auto& application : Workspace::sharedWorkspace().runningApplications()) {
        // The identifier is optional and is dereferenced next, so a missing one has to end the
        // test here.
        ASSERT_TRUE(application.bundleIdentifier());
        // Unique names such as ":1.42" begin with a colon and belong to connections, not to
        // applications.
        EXPECT_NE(application.bundleIdentifier()->front(), ':');
        EXPECT_NE(*application.bundleIdentifier(), "org.freedesktop.DBus");
    }

    helper.connection().unregisterService("org.velmora.VelmoraHelper");
    EXPECT_FALSE(isRunning("org.velmora.VelmoraHelper"));
}

} // namespace
