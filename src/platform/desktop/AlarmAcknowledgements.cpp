#include "AlarmAcknowledgements.h"

#include <platform/core/FaultLine.h>
#include <platform/core/FileSystem.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QThreadPool>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

namespace platform {

namespace {
    // A record is read up to this size, and written to at most a quarter of it (the acknowledgements due
    // longest ago go first), so that a burst of alarms never makes a record too large to read again. The
    // record forgets what can never be due again long before.
    constexpr std::int64_t recordSizeLimit = 16 << 20;
    constexpr std::size_t writtenSizeLimit = recordSizeLimit / 4;
    // Of an entry beside its key, in the compact form written.
    constexpr std::size_t entryOverhead = 64;

    struct Entry {
        double due = 0;
        std::optional<double> snoozedUntil = std::nullopt;
    };

    // None for a text that is no record, with why in problem.
    std::optional<std::map<std::string, Entry>> parse(const std::string& text, std::string& problem)
    {
        std::map<std::string, Entry> entries;
        QJsonParseError error {};
        const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(text), &error);
        if (!document.isObject()) {
            problem = document.isNull() ? error.errorString().toStdString() : "not a JSON object";
            return std::nullopt;
        }
        const QJsonObject alarms = document.object().value(QStringLiteral("alarms")).toObject();
        for (auto alarm = alarms.begin(); alarm != alarms.end(); ++alarm) {
            const QJsonObject fields = alarm.value().toObject();
            Entry entry { .due = fields.value(QStringLiteral("due")).toDouble() };
            if (fields.contains(QStringLiteral("snoozedUntil")))
                entry.snoozedUntil = fields.value(QStringLiteral("snoozedUntil")).toDouble();
            entries.emplace(alarm.key().toStdString(), entry);
        }
        return entries;
    }

    std::string serialized(const std::map<std::string, Entry>& entries)
    {
        QJsonObject alarms;
        for (const auto& [key, entry] : entries) {
            QJsonObject fields { { QStringLiteral("due"), entry.due } };
            if (entry.snoozedUntil)
                fields.insert(QStringLiteral("snoozedUntil"), *entry.snoozedUntil);
            alarms.insert(QString::fromStdString(key), fields);
        }
        return QJsonDocument(QJsonObject { { QStringLiteral("alarms"), alarms } })
            .toJson(QJsonDocument::Compact)
            .toStdString();
    }

    double lastDue(const Entry& entry) { return std::max(entry.due, entry.snoozedUntil.value_or(entry.due)); }

    // Drops the entries due longest ago until the record fits its size.
    void bound(std::map<std::string, Entry>& entries)
    {
        std::size_t size = 0;
        for (const auto& [key, entry] : entries)
            size += key.size() + entryOverhead;
        if (size <= writtenSizeLimit)
            return;
        std::vector<std::map<std::string, Entry>::iterator> oldestFirst;
        for (auto entry = entries.begin(); entry != entries.end(); ++entry)
            oldestFirst.push_back(entry);
        std::sort(oldestFirst.begin(), oldestFirst.end(),
            [](const auto& a, const auto& b) { return lastDue(a->second) < lastDue(b->second); });
        for (auto entry : oldestFirst) {
            if (size <= writtenSizeLimit)
                break;
            size -= entry->first.size() + entryOverhead;
            entries.erase(entry);
        }
    }

    double unixSeconds(Date date) { return date.timeIntervalSince1970(); }
}

struct AlarmAcknowledgements::Impl {
    std::string path;
    std::map<std::string, Entry> entries;
    // False while a record that could not be read is still in the way: it is never written over.
    bool writable = true;
    // On the writer's thread only.
    bool writeFailing = false;
    // One thread, so that the writes land in the order they were made.
    QThreadPool writer;

    void save()
    {
        if (!writable)
            return;
        bound(entries);
        writer.start([this, text = serialized(entries)] {
            std::optional<std::string> problem = FileSystem::makePrivateFolders(FileSystem::folderOf(path));
            if (!problem)
                problem = FileSystem::replaceFile(path, text, FileAccess::OwnerOnly, LinkHandling::Replaced);
            // Said when writing starts to fail and when it works again, not at every alarm.
            if (problem && !writeFailing)
                reportFault("cannot write the alarm record " + path + ": " + *problem
                    + "; shown alarms are remembered in memory until it can be written");
            else if (!problem && writeFailing)
                reportFault("the alarm record " + path + " can be written again");
            writeFailing = problem.has_value();
        });
    }

    void load()
    {
        FileSystem::Contents contents = FileSystem::readFile(path, recordSizeLimit);
        // Nothing there: no record yet (or no folder for one, which the first write says).
        if (contents.error == ENOENT || contents.error == ENOTDIR)
            return;
        std::string problem = contents.problem;
        if (contents.text) {
            if (auto parsed = parse(*contents.text, problem)) {
                entries = std::move(*parsed);
                return;
            }
        }
        // Whatever is there (a damaged record, or a link to someone's file) is kept, out of the way.
        const std::optional<std::string> aside = FileSystem::moveAside(path);
        const int error = errno;
        writable = aside.has_value();
        reportFault("the alarm record " + path + " is not readable (" + problem + "); "
            + (aside ? "moved it to " + *aside + " and alarms are counted afresh"
                     : "it cannot be moved aside (" + std::string(std::strerror(error))
                        + "), so shown alarms are remembered in memory only"));
    }
};

AlarmAcknowledgements::AlarmAcknowledgements(std::string path)
    : impl_(std::make_unique<Impl>())
{
    impl_->path = std::move(path);
    impl_->writer.setMaxThreadCount(1);
    FileSystem::removeLeftoverTemporaries(impl_->path, LinkHandling::Replaced);
    impl_->load();
}

AlarmAcknowledgements::~AlarmAcknowledgements() { impl_->writer.waitForDone(); }

std::string AlarmAcknowledgements::standardPath()
{
    const char* state = std::getenv("XDG_STATE_HOME");
    const char* home = std::getenv("HOME");
    // A relative or empty XDG_STATE_HOME counts as unset.
    const std::string folder
        = state && state[0] == '/' ? std::string(state) : std::string(home ? home : "") + "/.local/state";
    return folder + "/velmora/alarms.json";
}

// A snoozed key counts too, since snooze() creates an entry; snoozedUntil() tells the two apart.
bool AlarmAcknowledgements::isAcknowledged(const std::string& key) const { return impl_->entries.contains(key); }

std::optional<Date> AlarmAcknowledgements::snoozedUntil(const std::string& key) const
{
    auto found = impl_->entries.find(key);
    if (found == impl_->entries.end() || !found->second.snoozedUntil)
        return std::nullopt;
    return Date::dateWithTimeIntervalSince1970(*found->second.snoozedUntil);
}

void AlarmAcknowledgements::acknowledge(const std::vector<std::pair<std::string, Date>>& alarms)
{
    for (const auto& [key, due] : alarms)
        impl_->entries[key] = Entry { .due = unixSeconds(due) };
    if (!alarms.empty())
        impl_->save();
}

void AlarmAcknowledgements::snooze(const std::string& key, Date until)
{
    // A key without an entry gets one with due 0 here, so the snooze time alone keeps it from
    // being forgotten.
    impl_->entries[key].snoozedUntil = unixSeconds(until);
    impl_->save();
}

void AlarmAcknowledgements::forgetDueBefore(Date date)
{
    const double limit = unixSeconds(date);
    const std::size_t before = impl_->entries.size();
    // With a limit of 1000, due 900 goes when unsnoozed or snoozed until 950, and stays when
    // snoozed until 1200; due 1000 stays, as the comparison is strict.
    std::erase_if(impl_->entries, [limit](const auto& entry) {
        return entry.second.due < limit && entry.second.snoozedUntil.value_or(0) < limit;
    });
    if (impl_->entries.size() != before)
        impl_->save();
}

} // namespace platform
