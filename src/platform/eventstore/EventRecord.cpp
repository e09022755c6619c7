/*
 * Packs an event's details into a compact record and hands them back as views. A record starts out
 * holding offsets: its six texts are appended to one shared string, its links and alarms to a
 * shared list. Once those buffers have stopped growing, attach turns the offsets into pointers,
 * and only then do the accessors work. Copying goes the other way, from an attached record to an
 * unattached one in new buffers.
 */
#include "EventRecord.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <set>

namespace platform {

namespace {

    const std::string noName;
    const std::vector<std::string> noLinks;
    const std::vector<EventAlarm> noAlarms;

    // Zone names, each kept once for the process; names come from files, so only so many.
    constexpr std::size_t zoneNameLimit = 1024;
    // Held for both the lookup and the insertion, so two threads cannot add the same name twice.
    std::mutex zoneNamesMutex;
    std::set<std::string, std::less<>> zoneNames;

    // The pointer returned stays good for the life of the process: a std::set does not move its
    // nodes when it grows, and names are not erased. Once 1024 names are kept, a new one comes
    // back as the empty name, while those already known are still found.
    const std::string* internedZoneName(const std::string& name)
    {
        if (name.empty())
            return &noName;
        std::lock_guard lock(zoneNamesMutex);
        if (auto found = zoneNames.find(name); found != zoneNames.end())
            return &*found;
        if (zoneNames.size() >= zoneNameLimit)
            return &noName;
        return &*zoneNames.insert(name).first;
    }

    bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

    // Only the text is lowered, so the prefix must be given in lower case. The size is checked
    // first because std::equal reads as many characters from the text as the prefix has.
    bool startsWithNoCase(std::string_view text, std::string_view prefix)
    {
        return text.size() >= prefix.size()
            && std::equal(prefix.begin(), prefix.end(), text.begin(),
                [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
    }

    bool isLink(std::string_view word)
    {
        return startsWithNoCase(word, "https://") || startsWithNoCase(word, "http://");
    }

    // The url's place among the texts: a link is kept whole.
    constexpr std::size_t urlText = 4;

} // namespace

std::string EventRecord::cappedText(std::string_view text)
{
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // UTF-8 continuation bytes (10xxxxxx) are not counted, so i stands on the first byte of a
        // character when the limit is passed. A text of exactly 4096 characters is returned
        // unchanged; the 4097th triggers the cut.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && ++characters > textLimit) {
            std::size_t word = i;
            // Goes back to the start of the word that the cut falls in. If the cut falls on a
            // space, no word is split and the text ends there.
            while (word > 0 && !isSpace(text[i]) && !isSpace(text[word - 1]))
                --word;
            // A link is dropped from its first character, any other word is cut at i. A text that
            // is a single overlong link leaves just the ellipsis.
            return std::string(text.substr(0, isLink(text.substr(word)) ? word : i)).append("\u2026");
        }
    }
    return std::string(text);
}

EventRecord EventRecord::of(
    const EventDetails& details, bool cancelled, std::string& texts, std::vector<EventExtras>& extras)
{
    EventRecord record;
    const std::uint32_t begin = static_cast<std::uint32_t>(texts.size());
    record.texts_.begin = begin;
    const std::string* parts[textCount] = { &details.title, details.location ? &*details.location : &noName,
        &details.uid, &details.notes, &details.url, &details.organizer };
    for (std::size_t i = 0; i < textCount; ++i) {
        texts.append(i == urlText ? *parts[i] : cappedText(*parts[i]));
        // Ends count from this record's own start, so they stay right when the texts move to
        // another buffer. With the title "Tea" and the location "Hall" they begin 3, 7, wherever
        // the record lies.
        record.ends_[i] = static_cast<std::uint32_t>(texts.size()) - begin;
    }
    record.hasLocation_ = details.location.has_value();
    record.cancelled_ = cancelled;
    record.contentDigest_ = details.contentDigest;
    record.attendeeCount_ = details.attendeeCount;
    record.timeZoneName_ = internedZoneName(details.timeZoneName);
    if (!details.conferenceURLs.empty() || !details.alarms.empty()) {
        EventExtras more { {}, details.alarms };
        more.conferenceURLs = details.conferenceURLs;
        record.extras_.index = static_cast<std::uint32_t>(extras.size());
        extras.push_back(std::move(more));
    }
    return record;
}

// Needs an attached record, since it reads through the pointers. The copy holds offsets again and
// must be attached to the new buffers.
EventRecord EventRecord::copiedInto(std::string& texts, std::vector<EventExtras>& extras) const
{
    EventRecord copy = *this;
    copy.texts_.begin = static_cast<std::uint32_t>(texts.size());
    // The last end is the length of all six texts together, so one append takes them over.
    texts.append(texts_.at, ends_[textCount - 1]);
    copy.extras_.index = noExtras;
    if (extras_.at) {
        copy.extras_.index = static_cast<std::uint32_t>(extras.size());
        extras.push_back(*extras_.at);
    }
    return copy;
}

void EventRecord::attach(const std::string& texts, const std::vector<EventExtras>& extras)
{
    // Both offsets are read before either pointer is written, as each pair shares its storage. For
    // the same reason a second attach would take a pointer for an offset.
    const std::uint32_t begin = texts_.begin;
    const std::uint32_t index = extras_.index;
    texts_.at = texts.data() + begin;
    extras_.at = index == noExtras ? nullptr : &extras[index];
}

const std::vector<std::string>& EventRecord::conferenceURLs() const
{
    return extras_.at ? extras_.at->conferenceURLs : noLinks;
}

const std::vector<EventAlarm>& EventRecord::alarms() const { return extras_.at ? extras_.at->alarms : noAlarms; }

} // namespace platform
