/*
 * Copies a calendar database and its companion files into memory, writes them to a temporary
 * folder, opens that copy with SQLite and turns its rows into items. The copy counts only if no
 * file changed between its own read and a last look at all of them; otherwise the whole set is
 * read again, up to a fixed number of attempts. Events are read first and indexed by key, because
 * the rows of the other tables are then attached to them through those indexes. Failures travel
 * upwards as text, and an empty text means success.
 */
#include "ThunderbirdDatabase.h"

#include <platform/core/FileSystem.h>

#include <QTemporaryDir>

#include <sqlite3.h>
#include <sys/stat.h>

#include <cerrno>
#include <map>
#include <memory>

namespace platform {

namespace {

    // Calendar databases of many years stay far below this.
    constexpr std::int64_t databaseLimit = std::int64_t { 512 } << 20;
    // Copies tried before giving up on a database that Thunderbird keeps checkpointing meanwhile.
    constexpr int copyAttempts = 4;
    // Of an event that was deleted while its network calendar was offline, and is only kept until the
    // server is told.
    constexpr int deletedOffline = 4;
    // Single bits of the flags column, tested apart: a value of 520 (512 + 8) sets both.
    constexpr int allDayFlag = 8;
    constexpr int recurrenceIdAllDayFlag = 512;

    // Appended to the original path when reading and to the copy's path when writing, so that
    // SQLite finds each one under the name it expects beside the database.
    const char* const companions[] = { "-wal", "-journal" };

    // Nothing when stat fails, which differs from any real stamp: a file removed since it was read
    // counts as changed.
    std::optional<FileStamp> stampOf(const std::string& path)
    {
        struct stat status;
        if (::stat(path.c_str(), &status) != 0)
            return std::nullopt;
        return FileStamp::of(status);
    }

    // The database and its companions read whole, all of one moment; the problem in words otherwise.
    struct Snapshot {
        // Suffix and raw bytes; the database itself has the empty suffix.
        std::vector<std::pair<std::string, std::string>> files;
        std::string problem;
        bool exists = true;
    };

    Snapshot snapshotOf(const std::string& path)
    {
        for (int attempt = 0; attempt < copyAttempts; ++attempt) {
            Snapshot snapshot;
            std::vector<std::pair<std::string, std::optional<FileStamp>>> stamps;
            FileSystem::Contents database = FileSystem::readFile(path, databaseLimit);
            if (!database.text) {
                // A missing database is no problem, so it leaves with exists false and an empty
                // text. Any other read error ends the attempts at once; only changing files are
                // tried again.
                snapshot.exists = database.error != ENOENT;
                snapshot.problem = snapshot.exists ? database.problem : std::string();
                return snapshot;
            }
            snapshot.files.emplace_back("", std::move(*database.text));
            stamps.emplace_back(path, database.stamp);
            for (const char* companion : companions) {
                FileSystem::Contents contents = FileSystem::readFile(path + companion, databaseLimit);
                // A missing companion is normal. One that is there but cannot be read fails the
                // whole snapshot, since a copy without it could lack committed changes or a needed
                // rollback.
                if (contents.text)
                    snapshot.files.emplace_back(companion, std::move(*contents.text));
                else if (contents.error != ENOENT)
                    return { {}, path + companion + ": " + contents.problem, true };
                stamps.emplace_back(path + companion, contents.stamp);
            }
            // Compared only after the last read: checking each file straight after its own read
            // would miss a checkpoint that moves pages into the database while the -wal is being
            // read.
            bool still = true;
            for (const auto& [file, stamp] : stamps)
                still = still && stampOf(file) == stamp;
            if (still)
                return snapshot;
        }
        return { {}, "it changed all the while it was read", true };
    }

    struct Closer {
        void operator()(sqlite3* database) const { sqlite3_close_v2(database); }
        void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
    };
    using Database = std::unique_ptr<sqlite3, Closer>;
    using Statement = std::unique_ptr<sqlite3_stmt, Closer>;

    std::string textAt(sqlite3_stmt* statement, int column)
    {
        // The text must be asked for before its length, because sqlite3_column_text may convert
        // the value and sqlite3_column_bytes then counts the converted form. NULL becomes an empty
        // string.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
                    : std::string();
    }

    std::optional<std::int64_t> integerAt(sqlite3_stmt* statement, int column)
    {
        // sqlite3_column_int64 gives 0 for NULL, and 0 is also a valid time, the start of 1970.
        if (sqlite3_column_type(statement, column) == SQLITE_NULL)
            return std::nullopt;
        return sqlite3_column_int64(statement, column);
    }

    // Expects the zone in the column right after the time, so every query has to select the two as
    // neighbours.
    std::optional<ThunderbirdDatabase::Time> timeAt(sqlite3_stmt* statement, int column)
    {
        std::optional<std::int64_t> microseconds = integerAt(statement, column);
        if (!microseconds)
            return std::nullopt;
        return ThunderbirdDatabase::Time { *microseconds, textAt(statement, column + 1) };
    }

    // Stored lines are folded as iCalendar folds them.
    std::string unfolded(std::string text)
    {
        // Searches again from the same place, as another fold may now begin there.
        // "EXDATE:2024\r\n 0101" becomes "EXDATE:20240101"; a line break with no space after it
        // stays, which keeps the lines of a component apart.
        for (auto at = text.find("\r\n "); at != std::string::npos; at = text.find("\r\n ", at))
            text.erase(at, 3);
        return text;
    }

    // The rows of one query, each handed to row; the failure in words.
    template <typename Row> std::string eachRow(sqlite3* database, const std::string& query, Row row)
    {
        sqlite3_stmt* prepared = nullptr;
        if (sqlite3_prepare_v2(database, query.c_str(), -1, &prepared, nullptr) != SQLITE_OK)
            return sqlite3_errmsg(database);
        Statement statement(prepared);
        int status;
        while ((status = sqlite3_step(prepared)) == SQLITE_ROW)
            row(prepared);
        // Rows before a failure have already been handed over, so the caller must discard what it
        // gathered. The message is copied before the statement is finalized.
        return status == SQLITE_DONE ? std::string() : sqlite3_errmsg(database);
    }

    // Rows of the tables beside cal_events name their event by calendar, UID and occurrence.
    std::string keyOf(sqlite3_stmt* statement, int first, bool withOccurrence)
    {
        // An event "u1" of calendar "c1" without a recurrence id gives "c1\nu1\n\n", as NULL reads
        // as empty text. The columns must stand in this order from first on.
        std::string key = textAt(statement, first) + '\n' + textAt(statement, first + 1);
        if (withOccurrence)
            key += '\n' + textAt(statement, first + 2) + '\n' + textAt(statement, first + 3);
        return key;
    }

    std::string readItems(sqlite3* database, std::vector<ThunderbirdDatabase::Item>& items)
    {
        std::map<std::string, std::size_t> byOccurrence;
        std::map<std::string, std::size_t> byEvent;
        // The test for NULL is needed: in SQL, NULL != 4 is not true, so events without a journal
        // value would be dropped.
        std::string problem = eachRow(database,
            "SELECT cal_id, id, recurrence_id, recurrence_id_tz, title, ical_status, flags, event_start, "
            "event_start_tz, event_end, event_end_tz, last_modified FROM cal_events "
            "WHERE offline_journal IS NULL OR offline_journal != "
                + std::to_string(deletedOffline) + " ORDER BY rowid",
            [&](sqlite3_stmt* row) {
                ThunderbirdDatabase::Item item;
                item.calendar = textAt(row, 0);
                item.uid = textAt(row, 1);
                item.recurrenceId = timeAt(row, 2);
                item.title = textAt(row, 4);
                item.status = textAt(row, 5);
                const std::int64_t flags = integerAt(row, 6).value_or(0);
                item.allDay = flags & allDayFlag;
                item.recurrenceIdIsDate = flags & recurrenceIdAllDayFlag;
                item.start = timeAt(row, 7);
                item.end = timeAt(row, 9);
                item.lastModified = integerAt(row, 11);
                // Positions, not pointers, since the vector still grows; this is the slot that the
                // push below fills. The key is built after timeAt has read the column, because
                // turning the integer into text makes its column type unreliable. For a repeated
                // key the later row wins.
                byOccurrence[keyOf(row, 0, true)] = items.size();
                // Recurrence rows name no occurrence, so they must reach the event itself and not
                // one of its changed occurrences.
                if (!item.recurrenceId)
                    byEvent[keyOf(row, 0, false)] = items.size();
                items.push_back(std::move(item));
            });
        if (!problem.empty())
            return problem;
        auto itemOf = [&](const std::map<std::string, std::size_t>& index, const std::string& key) {
            auto found = index.find(key);
            // Null for rows whose event was not read, such as those of an event filtered out
            // above; the callers skip them. The pointer holds because nothing is added to items
            // any more.
            return found == index.end() ? nullptr : &items[found->second];
        };
        problem = eachRow(database,
            "SELECT cal_id, item_id, recurrence_id, recurrence_id_tz, key, value FROM cal_properties ORDER BY rowid",
            [&](sqlite3_stmt* row) {
                // Values stored as NULL, numbers or blobs are skipped.
                if (auto* item = itemOf(byOccurrence, keyOf(row, 0, true));
                    item && sqlite3_column_type(row, 5) == SQLITE_TEXT)
                    item->properties.emplace_back(textAt(row, 4), textAt(row, 5));
            });
        if (problem.empty())
            problem = eachRow(database, "SELECT cal_id, item_id, icalString FROM cal_recurrence ORDER BY rowid",
                [&](sqlite3_stmt* row) {
                    if (auto* item = itemOf(byEvent, keyOf(row, 0, false)))
                        item->recurrence.push_back(unfolded(textAt(row, 2)));
                });
        // Both tables have the same columns, so one query serves them, with a member pointer
        // choosing the list to fill. After a failure the remaining tables are not read.
        for (const auto& [table, lines] : { std::pair { "cal_attendees", &ThunderbirdDatabase::Item::attendees },
                 std::pair { "cal_alarms", &ThunderbirdDatabase::Item::alarms } }) {
            if (problem.empty())
                problem = eachRow(database,
                    std::string("SELECT cal_id, item_id, recurrence_id, recurrence_id_tz, icalString FROM ") + table
                        + " ORDER BY rowid",
                    [&, lines = lines](sqlite3_stmt* row) {
                        if (auto* item = itemOf(byOccurrence, keyOf(row, 0, true)))
                            (item->*lines).push_back(unfolded(textAt(row, 4)));
                    });
        }
        return problem;
    }

} // namespace

ThunderbirdDatabase::Contents ThunderbirdDatabase::read(const std::string& path)
{
    Contents contents;
    Snapshot snapshot = snapshotOf(path);
    contents.exists = snapshot.exists;
    // No files and no problem means that the database does not exist.
    if (!snapshot.problem.empty() || snapshot.files.empty()) {
        contents.problem = snapshot.problem;
        return contents;
    }
    // Declared before the connection, so it is destroyed after it: the database is closed before
    // its folder is deleted.
    QTemporaryDir folder;
    if (!folder.isValid()) {
        contents.problem = "no private folder for its copy (" + folder.errorString().toStdString() + ")";
        return contents;
    }
    const std::string copy = folder.filePath("calendar.sqlite").toStdString();
    for (const auto& [suffix, text] : snapshot.files) {
        if (std::optional<std::string> failure
            = FileSystem::replaceFile(copy + suffix, text, FileAccess::OwnerOnly, LinkHandling::Replaced)) {
            contents.problem = "its copy cannot be written (" + *failure + ")";
            return contents;
        }
    }
    // Frees the bytes, up to 512 MiB for each file, before the rows take memory of their own.
    snapshot.files.clear();
    sqlite3* opened = nullptr;
    // Writable because SQLite may have to recover the -wal or roll back the journal in the copy.
    // Without the create flag, a missing copy is an error instead of a new empty database.
    const int status = sqlite3_open_v2(copy.c_str(), &opened, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    // Owned before the status is checked: SQLite usually returns a handle even when opening fails,
    // and it has to be closed. It is null when there was no memory for one, hence the message by
    // status code below.
    Database database(opened);
    if (status != SQLITE_OK) {
        contents.problem = opened ? sqlite3_errmsg(opened) : sqlite3_errstr(status);
        return contents;
    }
    contents.problem = readItems(database.get(), contents.items);
    // All or nothing: a failure in a later table would otherwise leave events without their
    // recurrence or alarms.
    if (!contents.problem.empty())
        contents.items.clear();
    return contents;
}

} // namespace platform
