#include "IcsComponentSplitter.h"

#include <algorithm>
#include <optional>

namespace platform {

namespace {

    constexpr std::size_t nestingLimit = 16;
    // libical reads a line in time that grows with the square of its length (a second for 3 MiB): a part
    // with a longer line than any calendar needs is skipped, and no line it is handed is longer than a text
    // that fills the store's longest text.
    constexpr std::size_t lineLimit = 1024 * 1024;
    constexpr std::size_t libicalLineLimit = 32 * 1024;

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

    // A property's value starts after the first colon that is not inside a quoted parameter value.
    std::optional<std::string_view> valueOf(std::string_view line)
    {
        bool quoted = false;
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (line[i] == '"')
                quoted = !quoted;
            else if (line[i] == ':' && !quoted)
                return line.substr(i + 1);
        }
        return std::nullopt;
    }

    // Whether the line is a property of that name, with or without parameters (or even a value).
    bool isProperty(std::string_view line, std::string_view name)
    {
        return startsWithNoCase(line, name)
            && (line.size() == name.size() || line[name.size()] == ':' || line[name.size()] == ';');
    }

    // The texts the store shows: a longer one is cut to what the store keeps of it anyway (some thousands of
    // characters), as many bytes holding more characters than that, however written.
    bool isShownText(std::string_view line)
    {
        for (std::string_view name : { "SUMMARY", "LOCATION", "DESCRIPTION", "URL", "UID", "ORGANIZER", "CONFERENCE",
                 "X-GOOGLE-CONFERENCE", "X-WR-CALNAME" }) {
            if (isProperty(line, name))
                return true;
        }
        return false;
    }

    bool isLink(std::string_view line)
    {
        return isProperty(line, "URL") || isProperty(line, "CONFERENCE") || isProperty(line, "X-GOOGLE-CONFERENCE");
    }

    // Cuts a line to the limit, where no character and no escape is split.
    void cutLine(std::string& line)
    {
        std::size_t end = libicalLineLimit;
        while (end > 0 && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80)
            --end;
        std::size_t backslashes = 0;
        while (backslashes < end && line[end - 1 - backslashes] == '\\')
            ++backslashes;
        line.resize(end - backslashes % 2);
    }

    // The calendar's own properties that the store reads: libical parses only those, and none for most files.
    bool namesTheCalendar(std::string_view line)
    {
        return isProperty(line, "X-WR-CALNAME") || isProperty(line, "COLOR")
            || isProperty(line, "X-APPLE-CALENDAR-COLOR");
    }

    // Reads logical lines: libical unfolds continuation lines before it looks at a line, so BEGIN and END
    // are only told from the unfolded text.
    class Splitter {
    public:
        IcsComponentSplitter::Result result;

        void line(std::string& text, bool overlong)
        {
            if (overlong) {
                // Not a calendar's line: the part it is in goes, with one count.
                if (capture_) {
                    ++result.overlongComponents;
                    stack_.resize(captureDepth_);
                    capture_.reset();
                }
                return;
            }
            // As libical reads them: BEGIN and END may carry parameters ("END;X=1:VEVENT"); without a
            // value they would still end whatever is open, so they are left out.
            const std::optional<std::string_view> value = valueOf(text);
            const bool begins = isProperty(text, "BEGIN");
            const bool ends = isProperty(text, "END");
            if ((begins || ends) && !value)
                return;
            if (begins)
                begin(upperName(*value), text);
            else if (ends)
                end(upperName(*value), text);
            else
                property(text, value);
        }

        void finish()
        {
            if (capture_)
                ++result.damagedComponents;
            capture_.reset();
            stack_.clear();
        }

    private:
        void begin(const std::string& name, const std::string& text)
        {
            if (name == "VCALENDAR") {
                result.foundCalendar = true;
                finish();
                stack_.push_back(name);
                return;
            }
            if (stack_.size() >= nestingLimit) {
                // No calendar nests this deep; libical frees such a tree recursively, to the end of the
                // stack.
                dropCapture();
                return;
            }
            const bool opensPart = name == "VEVENT" || name == "VTIMEZONE";
            if (opensPart && capture_) // A part that begins inside another: the outer one never ended.
                dropCapture();
            if (opensPart && !capture_) {
                if (name == "VEVENT")
                    result.foundCalendar = true;
                capture_ = IcsComponentSplitter::Component { name == "VEVENT"
                        ? IcsComponentSplitter::Component::Kind::Event
                        : IcsComponentSplitter::Component::Kind::TimeZone,
                    {}, false };
                captureDepth_ = stack_.size();
            }
            stack_.push_back(name);
            append(text);
        }

        // An END that names no open component is left out: libical would close whatever is open.
        void end(const std::string& name, const std::string& text)
        {
            auto open = std::find(stack_.rbegin(), stack_.rend(), name);
            if (open == stack_.rend())
                return;
            const std::size_t depth = static_cast<std::size_t>(stack_.rend() - open) - 1;
            if (capture_ && depth < captureDepth_)
                dropCapture();
            append(text);
            stack_.resize(depth);
            if (capture_ && depth == captureDepth_) {
                result.components.push_back(std::move(*capture_));
                capture_.reset();
            }
        }

        void property(std::string& text, std::optional<std::string_view> value)
        {
            if (capture_ && text.size() > libicalLineLimit) {
                // Of the long lines only the texts are read, cut; a link is left out rather than cut.
                if (isLink(text))
                    ++result.overlongLinks;
                if (!isShownText(text) || isLink(text))
                    return;
                cutLine(text);
                value = valueOf(text);
            }
            if (capture_) {
                append(text);
                if (stack_.size() == captureDepth_ + 1 && isProperty(text, "LOCATION") && value
                    && value->find_first_not_of(" \t") == std::string_view::npos)
                    capture_->emptyLocation = true;
            } else if (stack_.size() == 1 && stack_.front() == "VCALENDAR" && namesTheCalendar(text)) {
                result.calendarProperties.append(text).append("\n");
            }
        }

        void append(const std::string& text)
        {
            if (capture_)
                capture_->text.append(text).append("\n");
        }

        void dropCapture()
        {
            if (!capture_)
                return;
            ++result.damagedComponents;
            stack_.resize(captureDepth_);
            capture_.reset();
        }

        std::vector<std::string> stack_;
        std::optional<IcsComponentSplitter::Component> capture_;
        std::size_t captureDepth_ = 0;
    };

    std::string_view nextPhysicalLine(std::string_view& text)
    {
        const std::size_t newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        return line;
    }

    bool isContinuation(std::string_view text)
    {
        return !text.empty() && (text.front() == ' ' || text.front() == '\t');
    }

} // namespace

IcsComponentSplitter::Result IcsComponentSplitter::split(std::string_view text)
{
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    Splitter splitter;
    std::string logical;
    bool started = false;
    bool overlong = false;
    while (!text.empty()) {
        const std::string_view physical = nextPhysicalLine(text);
        if (isContinuation(physical) && started) {
            overlong = overlong || logical.size() + physical.size() - 1 > lineLimit;
            if (!overlong)
                logical.append(physical.substr(1));
            continue;
        }
        if (started)
            splitter.line(logical, overlong);
        overlong = physical.size() > lineLimit;
        logical.assign(overlong ? std::string_view() : physical);
        started = true;
    }
    if (started)
        splitter.line(logical, overlong);
    splitter.finish();
    if (!splitter.result.calendarProperties.empty())
        splitter.result.calendarProperties
            = "BEGIN:VCALENDAR\n" + splitter.result.calendarProperties + "END:VCALENDAR\n";
    return std::move(splitter.result);
}

} // namespace platform
