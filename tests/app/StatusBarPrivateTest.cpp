/*
 * Exercises the by-name route to a status item against a bar whose two operations can be
 * registered together, singly or not at all. The registered handlers append their argument lists
 * to vectors, which the tests read after the call, so operations have to be offered before the
 * item is asked for. With both present the item goes through creation and insertion; otherwise, or
 * when creation yields null, one ordinary item of the asked length must end up in the bar.
 */
#include <app/StatusBarPrivate.h>

#include <support/StoreFixture.h>

#include <gtest/gtest.h>

using namespace platform;

namespace {

// A status bar that offers the by-name operations a test asks for, and records their calls.
struct PrioritisingBar {
    std::shared_ptr<StatusBar> bar = std::make_shared<StatusBar>();
    std::vector<std::vector<InvocationValue>> creations;
    std::vector<std::vector<InvocationValue>> insertions;
    bool creationYieldsItem = true;

    void offer(bool creation, bool insertion)
    {
        // Both handlers capture this, so the struct must stay in place and outlive every call made
        // through the bar.
        if (creation)
            bar->registerOperation(StatusBarPrivate::creationSelector(), MethodSignature { 4 },
                [this](const std::vector<InvocationValue>& arguments) -> InvocationValue {
                    creations.push_back(arguments);
                    // A typed null pointer, so the caller receives the item alternative holding
                    // nothing instead of an empty value.
                    if (!creationYieldsItem)
                        return std::shared_ptr<StatusItem>();
                    // Only the length at index 0 is used; the item joins the bar's own list, which
                    // lets a later removal be observed.
                    return bar->statusItemWithLength(std::get<double>(arguments.at(0)));
                });
        if (insertion)
            bar->registerOperation(StatusBarPrivate::insertionSelector(), MethodSignature { 4 },
                [this](const std::vector<InvocationValue>& arguments) -> InvocationValue {
                    insertions.push_back(arguments);
                    // Nothing is put back into the bar here, which is why the list is empty at the
                    // end of the first test.
                    return {};
                });
    }
};

} // namespace

TEST(StatusBarPrivate, UsesBothOperationsWhenTheBarOffersThem)
{
    PrioritisingBar test;
    test.offer(true, true);
    auto item = StatusBarPrivate::statusItemWithLength(test.bar, -1.0, 2147483645);
    ASSERT_TRUE(item);
    ASSERT_EQ(test.creations.size(), 1u);
    EXPECT_EQ(std::get<double>(test.creations[0].at(0)), -1.0);
    EXPECT_EQ(std::get<std::int64_t>(test.creations[0].at(1)), 2147483645);
    ASSERT_EQ(test.insertions.size(), 1u);
    EXPECT_EQ(std::get<std::shared_ptr<StatusItem>>(test.insertions[0].at(0)), item);
    EXPECT_EQ(std::get<std::int64_t>(test.insertions[0].at(1)), 2147483645);
    EXPECT_TRUE(test.bar->statusItems().empty()) << "the created item was removed before it was inserted again";
}

TEST(StatusBarPrivate, FallsBackToThePublicCall)
{
    struct Case {
        bool creation, insertion, yieldsItem;
    } cases[] = { { false, false, true }, { true, false, true }, { false, true, true }, { true, true, false } };
    for (const auto& c : cases) {
        PrioritisingBar test;
        test.creationYieldsItem = c.yieldsItem;
        test.offer(c.creation, c.insertion);
        auto item = StatusBarPrivate::statusItemWithLength(test.bar, -1.0, 2147483645);
        ASSERT_TRUE(item);
        EXPECT_EQ(item->length(), -1.0);
        EXPECT_EQ(test.bar->statusItems().size(), 1u);
        EXPECT_TRUE(test.insertions.empty());
        // Only the fourth case offers both, so it alone records a creation; its null result then
        // leads to the public call.
        EXPECT_EQ(test.creations.size(), c.creation && c.insertion ? 1u : 0u)
            << "the creation operation runs only when both are offered";
    }
}

TEST(StatusBarPrivate, PositionedRelativeToAddsThePriorities)
{
    PrioritisingBar test;
    test.offer(true, true);
    StatusBarPrivate::statusItemWithLength(test.bar, 20.0, 3, 4);
    ASSERT_EQ(test.creations.size(), 1u);
    // The two priorities arrive as one sum: 3 + 4 = 7.
    EXPECT_EQ(std::get<std::int64_t>(test.creations[0].at(1)), 7);
    EXPECT_EQ(std::get<double>(test.creations[0].at(0)), 20.0);
}
