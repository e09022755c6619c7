/*
 * Both tests point a source at a module path meant not to exist. The first has the predicate
 * answer no and counts how often it is asked; the second has it answer yes and follows the failed
 * load through its reading state and standard error.
 */
#include <support/StderrWatch.h>
#include <support/Wait.h>

#include <platform/eventstore/LoadableCalendarSource.h>

#include <gtest/gtest.h>

using platform::LoadableCalendarSource;

namespace {

// The search resumes one character after each match, so overlapping matches count too: "aa" occurs
// twice in "aaa".
std::size_t countOf(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

} // namespace

TEST(LoadableCalendarSourceTest, IsLoadedOnlyOnceAFetchFindsItNeeded)
{
    int asked = 0;
    bool needed = false;
    LoadableCalendarSource source("/nonexistent/velmora/module.so", [&] {
        ++asked;
        return needed;
    });
    // Nothing is asked before the first fetch: calendar access may not be granted yet.
    source.reconsider();
    EXPECT_EQ(asked, 0);
    source.prepareFetch();
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(source.isReading());
    EXPECT_EQ(source.snapshot(), nullptr);
    EXPECT_TRUE(source.pendingCalendars().empty());
    // Once a fetch has happened, reconsidering does ask again, taking the count from 1 to 2.
    source.reconsider();
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(source.isReading());
}

// A module that cannot be loaded (a broken installation) says so once, and its source has no calendars.
TEST(LoadableCalendarSourceTest, AModuleThatCannotBeLoadedIsReportedOnceAndNotTriedAgain)
{
    testing_support::StderrWatch errors;
    LoadableCalendarSource source("/nonexistent/velmora/module.so", [] { return true; });
    source.prepareFetch();
    EXPECT_TRUE(source.isReading()) << "loading";
    ASSERT_TRUE(testing_support::waitUntil([&] { return !source.isReading(); }));
    // With the predicate still answering yes, a forgotten failure would start a second load here.
    source.prepareFetch();
    source.reconsider();
    EXPECT_FALSE(source.isReading());
    EXPECT_EQ(source.loaded(), nullptr);
    EXPECT_EQ(source.snapshot(), nullptr);
    // The match stops at the parenthesis, leaving out the reason that follows.
    EXPECT_EQ(countOf(errors.text(), "velmora: could not load /nonexistent/velmora/module.so ("), 1u) << errors.text();
    EXPECT_EQ(countOf(errors.text(), "its calendars are not shown\n"), 1u) << errors.text();
}
