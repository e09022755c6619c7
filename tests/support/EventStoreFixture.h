#pragma once

#include <gtest/gtest.h>

#include <string>

namespace testing_support {

// A test of the event store: access to the calendars granted, a folder of its own for calendar files, and
// the store's calendar paths given back to the settings when it ends.
class EventStoreFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Writes a calendar file into the folder and makes it the store's only calendar; returns its path.
    std::string use(const std::string& name, const std::string& text) const;

    std::string folder;
};

} // namespace testing_support
