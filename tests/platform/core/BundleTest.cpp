/*
 * Checks the main bundle's identifier, and its executable directory by looking there for a file
 * named BundleTest.
 */
#include <platform/core/Bundle.h>

#include <gtest/gtest.h>

#include <filesystem>

TEST(Bundle, IdentifiesTheApplicationAndFindsItsExecutable)
{
    auto& bundle = platform::Bundle::mainBundle();
    EXPECT_EQ(bundle.bundleIdentifier(), "org.velmora.Velmora");
    EXPECT_TRUE(std::filesystem::exists(bundle.executableDirectory() + "/BundleTest"));
}
