/*
 * Checks where the single-instance lock file is placed and what taking it returns. Each case sets
 * XDG_RUNTIME_DIR, compares the chosen path, then lets several lock objects in this one process
 * take, be refused and take again. A second test puts a symbolic link at the lock's path, where
 * the outcome must be Unavailable with one message, not HeldByAnother.
 */
#include <platform/core/InstanceLock.h>

#include <support/TestEnvironment.h>

#include <gtest/gtest.h>

#include <cstdlib>

using platform::InstanceLock;
using Outcome = InstanceLock::Outcome;

namespace {

class InstanceLockTest : public testing::Test {
protected:
    void TearDown() override { ::unsetenv("XDG_RUNTIME_DIR"); }
};

TEST_F(InstanceLockTest, LivesInTheRuntimeFolderElseInTheConfigFolder)
{
    const std::string runtime = testing_support::makeTemporaryFolder("runtime");
    const std::string config = testing_support::temporaryHome() + "/config/velmora/instance.lock";
    const std::pair<const char*, std::string> cases[] = {
        { runtime.c_str(), runtime + "/velmora.lock" },
        { "relative/runtime", config },
        { "/nonexistent/runtime", config },
        { nullptr, config },
    };
    for (const auto& [variable, path] : cases) {
        if (variable)
            ::setenv("XDG_RUNTIME_DIR", variable, 1);
        else
            ::unsetenv("XDG_RUNTIME_DIR");
        EXPECT_EQ(InstanceLock::path(), path) << (variable ? variable : "unset");

        // Held on the heap so that reset() can release the lock in mid-case. The temporaries below
        // release theirs at the end of their statement, which leaves the config path free for the
        // next case that uses it.
        auto first = std::make_unique<InstanceLock>();
        EXPECT_EQ(first->take(), Outcome::Taken);
        EXPECT_EQ(InstanceLock().take(), Outcome::HeldByAnother);
        first.reset();
        EXPECT_EQ(InstanceLock().take(), Outcome::Taken);
    }
}

TEST_F(InstanceLockTest, ALockFileThatCannotBeHadIsSaidOnceAndLetsTheProgramRun)
{
    const std::string runtime = testing_support::makeTemporaryFolder("blocked");
    testing_support::writeFile(runtime + "/elsewhere", "");
    // The link leads to an ordinary file one level away, so the error expected below means that
    // the link itself is refused, not that its target cannot be opened.
    ASSERT_EQ(::symlink("elsewhere", (runtime + "/velmora.lock").c_str()), 0);
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    testing::internal::CaptureStderr();
    EXPECT_EQ(InstanceLock().take(), Outcome::Unavailable);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
        "velmora: cannot take the single-instance lock " + runtime
            + "/velmora.lock (Too many levels of symbolic links); another Velmora may run\n");
}

} // namespace
