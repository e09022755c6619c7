/*
 * Cuts iCalendar text into separate VEVENT and VTIMEZONE texts plus the properties that stand
 * directly in a VCALENDAR, without parsing any values. Each line goes to a handler for BEGIN, END,
 * property or folded continuation; these share a stack of open component names and at most one
 * part being captured. A part is handed out only when its END arrives, and one that is broken off
 * is dropped and counted as damaged. The closing step must run after the last line, or an
 * unfinished part would go uncounted.
 */
#include "IcsComponentSplitter.h"

#include <algorithm>
#include <optional>

namespace platform {

namespace {

    constexpr std::size_t nestingLimit = 16;

    // Only the text is upper-cased, so the prefix must be given in capitals.
    bool startsWithNoCase(std::string_view text, std::string_view prefix)
    {
        if (text.size() < prefix.size())
            return false;
        for (std::size_t i = 0; i < prefix.size(); ++i) {
            char c = text[i];
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
            if (c != prefix[i])
                return false;
        }
        return true;
    }

    std::string upperName(std::string_view text)
    {
        while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
            text.remove_suffix(1);
        std::string name(text);
        for (char& c : name) {
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
        }
        return name;
    }

    // The property's value starts after the first colon that is not inside a quoted parameter value.
    bool hasEmptyValue(std::string_view line)
    {
        // In LOCATION;X="a:b": the colon between the quotes is skipped and the last one starts an
        // empty value. A line with no such colon has no value at all and does not count as empty.
        bool quoted = false;
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (line[i] == '"')
                quoted = !quoted;
            else if (line[i] == ':' && !quoted)
                return line.find_first_not_of(" \t", i + 1) == std::string_view::npos;
        }
        return false;
    }

    bool isLocationLine(std::string_view line)
    {
        return startsWithNoCase(line, "LOCATION") && line.size() > 8 && (line[8] == ':' || line[8] == ';');
    }

    class Splitter {
    public:
        IcsComponentSplitter::Result result;

        void line(std::string_view text)
        {
            if (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
                continuation(text);
                return;
            }
            // A line that is not folded proves the previous property complete. This has to come
            // before END is handled, because that moves the captured part away and the flag could
            // no longer be set on it.
            settleLocation();
            if (startsWithNoCase(text, "BEGIN:"))
                begin(upperName(text.substr(6)), text);
            else if (startsWithNoCase(text, "END:"))
                end(upperName(text.substr(4)), text);
            else
                property(text);
        }

        void finish()
        {
            settleLocation();
            if (capture_)
                ++result.damagedComponents;
            capture_.reset();
            stack_.clear();
        }

    private:
        // Where the latest line went, so that its folded continuations follow it or are dropped
        // with it.
        enum class Destination { None, Capture, Calendar };

        void begin(const std::string& name, std::string_view text)
        {
            // A new calendar closes whatever is still open, even without an END. Its BEGIN line is
            // not stored, since the collected properties get one wrapper of their own at the end.
            if (name == "VCALENDAR") {
                result.foundCalendar = true;
                finish();
                stack_.push_back(name);
                destination_ = Destination::None;
                return;
            }
            if (stack_.size() >= nestingLimit) {
                // No calendar nests this deep; libical would free such a tree recursively, to the end of
                // the stack.
                if (capture_) {
                    ++result.damagedComponents;
                    stack_.resize(captureDepth_);
                    capture_.reset();
                }
                destination_ = Destination::None;
                return;
            }
            const bool opensPart = name == "VEVENT" || name == "VTIMEZONE";
            if (opensPart && capture_) {
                // A part that begins inside another: the outer one never ended.
                ++result.damagedComponents;
                stack_.resize(captureDepth_);
                capture_.reset();
            }
            if (opensPart && !capture_) {
                if (name == "VEVENT")
                    result.foundCalendar = true;
                capture_ = IcsComponentSplitter::Component { name == "VEVENT"
                        ? IcsComponentSplitter::Component::Kind::Event
                        : IcsComponentSplitter::Component::Kind::TimeZone,
                    {}, false };
                // Taken before the push, this is the index of the part's own name in the stack.
                // For a VEVENT in a VCALENDAR it is 1: the stack holds 2 names directly inside the
                // event and 3 inside an alarm.
                captureDepth_ = stack_.size();
            }
            stack_.push_back(name);
            append(text);
        }

        void end(const std::string& name, std::string_view text)
        {
            auto open = std::find(stack_.rbegin(), stack_.rend(), name);
            if (open == stack_.rend()) {
                destination_ = Destination::None;
                return;
            }
            // Index of the innermost open component with this name; names above it are closed
            // along with it. With VCALENDAR, VEVENT and VALARM open, END:VEVENT gives 1, so the
            // event is complete although its alarm never ended.
            const std::size_t depth = static_cast<std::size_t>(stack_.rend() - open) - 1;
            // The END belongs to something outside the part, such as END:VCALENDAR while an event
            // is open, so the part is cut off.
            if (capture_ && depth < captureDepth_) {
                ++result.damagedComponents;
                capture_.reset();
            }
            append(text);
            stack_.resize(depth);
            if (capture_ && depth == captureDepth_) {
                result.components.push_back(std::move(*capture_));
                capture_.reset();
            }
            destination_ = Destination::None;
        }

        void property(std::string_view text)
        {
            if (capture_) {
                append(text);
                // Only a property of the part itself counts, not one of a component nested in it.
                // The value may still follow on a folded line, so this is no more than a
                // candidate.
                if (stack_.size() == captureDepth_ + 1 && isLocationLine(text) && hasEmptyValue(text))
                    locationCandidate_ = true;
            } else if (stack_.size() == 1 && stack_.front() == "VCALENDAR") {
                result.calendarProperties.append(text).append("\n");
                destination_ = Destination::Calendar;
            } else {
                destination_ = Destination::None;
            }
        }

        void continuation(std::string_view text)
        {
            // Folded text that is not blank gives the location a value after all; blank folds
            // leave it empty.
            if (text.find_first_not_of(" \t") != std::string_view::npos)
                locationCandidate_ = false;
            if (destination_ == Destination::Capture && capture_)
                capture_->text.append(text).append("\n");
            else if (destination_ == Destination::Calendar)
                result.calendarProperties.append(text).append("\n");
        }

        void append(std::string_view text)
        {
            if (capture_) {
                capture_->text.append(text).append("\n");
                destination_ = Destination::Capture;
            } else {
                destination_ = Destination::None;
            }
        }

        void settleLocation()
        {
            if (locationCandidate_ && capture_)
                capture_->emptyLocation = true;
            locationCandidate_ = false;
        }

        std::vector<std::string> stack_;
        std::optional<IcsComponentSplitter::Component> capture_;
        std::size_t captureDepth_ = 0;
        Destination destination_ = Destination::None;
        bool locationCandidate_ = false;
    };

} // namespace

IcsComponentSplitter::Result IcsComponentSplitter::split(std::string_view text)
{
    // A leading byte order mark would keep the first BEGIN from being recognized.
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    Splitter splitter;
    while (!text.empty()) {
        std::size_t newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        splitter.line(line);
    }
    splitter.finish();
    // Properties of all calendars in the text end up in one wrapper, which makes them a component
    // that can be parsed alone. With no properties the string stays empty.
    if (!splitter.result.calendarProperties.empty())
        splitter.result.calendarProperties
            = "BEGIN:VCALENDAR\n" + splitter.result.calendarProperties + "END:VCALENDAR\n";
    // A member of a local object is not moved implicitly on return, so without std::move all the
    // collected text would be copied.
    return std::move(splitter.result);
}

} // namespace platform
