#include "MeetingLinks.h"

#include "TextLinks.h"

#include <platform/core/URL.h>
#include <platform/desktop/Workspace.h>

#include <string_view>

namespace {

struct MeetingService {
    const char* name;
    // The host, or any host below it.
    std::string_view host;
    // Where the service's meeting links begin on that host, when it serves other pages too.
    std::string_view path;
};

// Add a service here: nothing else knows them.
constexpr MeetingService meetingServices[] = {
    { "Zoom", "zoom.us", "" },
    { "Zoom", "zoom.com", "" },
    { "Zoom", "zoomgov.com", "" },
    { "Google Meet", "meet.google.com", "" },
    { "Microsoft Teams", "teams.microsoft.com", "" },
    { "Microsoft Teams", "teams.live.com", "" },
    { "Webex", "webex.com", "" },
    { "Jitsi", "meet.jit.si", "" },
    { "Jitsi", "8x8.vc", "" },
    { "Whereby", "whereby.com", "" },
    { "GoTo", "gotomeeting.com", "" },
    { "GoTo", "meet.goto.com", "" },
    { "GoTo", "gotomeet.me", "" },
    { "BlueJeans", "bluejeans.com", "" },
    { "Skype", "join.skype.com", "" },
    { "Slack huddles", "app.slack.com", "/huddle/" },
    { "Discord", "discord.gg", "" },
    { "Discord", "discord.com", "/channels/" },
    { "Discord", "discord.com", "/invite/" },
};

bool isHostOrBelow(const std::string& host, std::string_view service)
{
    return host == service
        || (host.size() > service.size() && host.ends_with(service) && host[host.size() - service.size() - 1] == '.');
}

// A link that can be opened: one a browser takes, not longer than a program is given.
bool isOpenable(const std::string& address)
{
    return address.size() <= platform::Workspace::longestURL && !platform::URL::webHostOf(address).empty();
}

// A value that is one https link and nothing else.
std::optional<std::string> wholeLink(const std::string& value)
{
    const auto first = value.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return std::nullopt;
    const std::string_view trimmed
        = std::string_view(value).substr(first, value.find_last_not_of(" \t\r\n") - first + 1);
    auto links = TextLinks::linksIn(trimmed, TextLinks::Schemes::HttpsOnly);
    if (links.size() == 1 && links.front().offset == 0 && links.front().length == trimmed.size()
        && isOpenable(links.front().address))
        return links.front().address;
    return std::nullopt;
}

std::optional<std::string> firstMeetingLinkIn(const std::string& text)
{
    for (const TextLinks::Link& link : TextLinks::linksIn(text, TextLinks::Schemes::HttpsOnly)) {
        if (MeetingLinks::meetingServiceOf(link.address))
            return link.address;
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> MeetingLinks::meetingServiceOf(const std::string& address)
{
    auto links = TextLinks::linksIn(address, TextLinks::Schemes::HttpsOnly);
    if (links.size() != 1 || links.front().address != address || !isOpenable(address))
        return std::nullopt;
    // As the browser will read it: "zoom.us" written otherwise is Zoom, and a host that only looks as if it
    // ended in ".zoom.us" (a full-width solidus before it) is no host at all.
    const std::string host = platform::URL::webHostOf(address);
    const std::string_view path = TextLinks::pathOf(address);
    for (const MeetingService& service : meetingServices) {
        if (isHostOrBelow(host, service.host) && path.starts_with(service.path))
            return service.name;
    }
    return std::nullopt;
}

// A conference property names a meeting by its nature, and so does a location that is nothing but an https
// link: those count whatever the host. Elsewhere only the known services' links do.
std::optional<std::string> MeetingLinks::meetingLinkOf(const platform::Event& event)
{
    for (const std::string& conference : event.conferenceURLs()) {
        if (auto link = wholeLink(conference))
            return link;
    }
    if (auto link = wholeLink(event.url()); link && meetingServiceOf(*link))
        return link;
    if (const auto& location = event.location()) {
        if (auto link = wholeLink(*location))
            return link;
        if (auto link = firstMeetingLinkIn(*location))
            return link;
    }
    return firstMeetingLinkIn(event.notes());
}
