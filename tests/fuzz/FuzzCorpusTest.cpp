// Replays every input of the fuzz corpus, the findings that were fixed among them, through the same
// entry points the fuzzers use.
#include <fuzz/FuzzTargets.h>

#include <support/FakeClock.h>

#include <platform/eventstore/network/SubscriptionCache.h>

#include <QDir>
#include <QFile>

#include <filesystem>

#include <gtest/gtest.h>

namespace {

void replay(const char* folder, int (*target)(const std::uint8_t*, std::size_t))
{
    QDir corpus(QString(qgetenv("VELMORA_SOURCE_DIR")) + "/fuzz/corpus/" + folder);
    QStringList inputs = corpus.entryList(QDir::Files);
    ASSERT_FALSE(inputs.isEmpty()) << corpus.path().toStdString();
    for (const QString& name : inputs) {
        QFile file(corpus.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QByteArray data = file.readAll();
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(
            target(reinterpret_cast<const std::uint8_t*>(data.constData()), static_cast<std::size_t>(data.size())), 0);
    }
}

} // namespace

TEST(FuzzCorpus, CalendarFiles) { replay("ics", fuzz::icsIngest); }
TEST(FuzzCorpus, DatePatterns) { replay("pattern", fuzz::datePattern); }
TEST(FuzzCorpus, StoreFiles) { replay("store", fuzz::storeFile); }
TEST(FuzzCorpus, SubscriptionAnswers) { replay("subscription", fuzz::subscriptionAnswer); }

// A harness that never reaches the parser (no calendar access, a file taken as unchanged) passes every
// input; the seed's weekly event must come out.
TEST(FuzzCorpus, TheCalendarHarnessReadsItsInput)
{
    testing_support::ClockGuard guard;
    auto clock = testing_support::FakeClock::install(5.0e8);
    QFile file(QString(qgetenv("VELMORA_SOURCE_DIR")) + "/fuzz/corpus/ics/weekly.ics");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray data = file.readAll();
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(data.constData());
    // Monday and Wednesday of the week from 5 November 2016, in both of the harness's windows.
    EXPECT_EQ(fuzz::icsEventCount(bytes, static_cast<std::size_t>(data.size())), 4u);
    // Inputs one after another, as the fuzzer gives them.
    EXPECT_EQ(fuzz::icsEventCount(bytes, 20), 0u);
    EXPECT_EQ(fuzz::icsEventCount(bytes, static_cast<std::size_t>(data.size())), 4u);
}

// The subscription harness must get as far as a calendar from each way of sending one, and through the cache:
// after an error, what the next input's subscription has is the copy the last good answer left.
TEST(FuzzCorpus, TheSubscriptionHarnessFetchesAndKeepsItsInput)
{
    const struct {
        const char* answer;
        bool cleared;
        std::size_t occurrences;
    } cases[] = {
        { "error.http", true, 0 },
        { "plain.http", true, 2 },
        { "chunked.http", true, 2 },
        { "gzip.http", true, 2 },
        { "deflate-chunked.http", true, 2 },
        { "raw-deflate.http", true, 2 },
        { "http10.http", true, 2 },
        { "error.http", false, 2 },
        { "not-modified.http", false, 2 },
    };
    for (const auto& each : cases) {
        if (each.cleared)
            std::filesystem::remove_all(platform::SubscriptionCache::folder());
        QFile file(QString(qgetenv("VELMORA_SOURCE_DIR")) + "/fuzz/corpus/subscription/" + each.answer);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << each.answer;
        const QByteArray data = file.readAll();
        EXPECT_EQ(fuzz::subscriptionEventCount(
                      reinterpret_cast<const std::uint8_t*>(data.constData()), static_cast<std::size_t>(data.size())),
            each.occurrences)
            << each.answer;
    }
}
