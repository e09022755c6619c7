// Which link of an event is its meeting, and how links are found in text.
#include <events/MeetingLinks.h>
#include <events/TextLinks.h>

#include <platform/desktop/Workspace.h>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace platform;

namespace {

// The four places an event can carry a link, in the order the cases fill them as plain lists. The
// location is optional so that a case can tell an event without one from an event whose location
// is empty.
struct Fields {
    std::vector<std::string> conference;
    std::string url;
    std::optional<std::string> location;
    std::string notes;
};

// Turns a case's fields into a whole event. It always runs for 3600 seconds from Date(0) with a
// null calendar, so two cases can differ in their result only through the four link fields.
Event eventWith(const Fields& fields)
{
    auto details = std::make_shared<EventDetails>();
    details->conferenceURLs = fields.conference;
    details->url = fields.url;
    details->location = fields.location;
    details->notes = fields.notes;
    return Event(details, false, Date(0), Date(3600), nullptr, 0);
}

// Each case gives one event and the link expected of it. A conference property wins over the URL,
// the URL over the location, and the location over the notes, but a place whose link does not
// count is passed over and the next one is tried.
TEST(MeetingLinks, TheFirstLinkThatCountsInConferenceUrlLocationDescriptionOrder)
{
    struct Case {
        const char* what;
        Fields fields;
        // Empty when the event has no meeting at all, which is also what a plain web page or an
        // http link must give.
        std::optional<std::string> link;
    };
    // The place decides how strict the match is. A location that is nothing but one https link
    // counts on any host, with the spaces around it dropped, while a link inside longer text needs
    // a known service. So "Room 4 or" before a Teams link still counts, but an agenda page in the
    // URL with another page in the notes gives nothing.
    const std::vector<Case> cases {
        { "Meet in the description", { {}, "", std::nullopt, "Join: https://meet.google.com/abc-defg-hij." },
            "https://meet.google.com/abc-defg-hij" },
        { "Zoom as the location", { {}, "", "https://us02web.zoom.us/j/8512?pwd=Q1", "" },
            "https://us02web.zoom.us/j/8512?pwd=Q1" },
        { "a plain page is no meeting", { {}, "https://example.org/agenda", "Room 4", "See https://example.org/a" },
            std::nullopt },
        { "the whole location as an https link counts whatever the host",
            { {}, "", " https://meet.example.org/standup ", "" }, "https://meet.example.org/standup" },
        { "a known service within the location", { {}, "", "Room 4 or https://teams.microsoft.com/l/x", "" },
            "https://teams.microsoft.com/l/x" },
        { "a conference property first", { { "https://bbb.example.edu/b/ana" }, "", "https://zoom.us/j/1", "" },
            "https://bbb.example.edu/b/ana" },
        { "a conference property that is no web link is passed over", { { "tel:+15551234" }, "", "", "" },
            std::nullopt },
        { "URL before location", { {}, "https://whereby.com/team", "https://zoom.us/j/1", "" },
            "https://whereby.com/team" },
        { "http is not enough", { {}, "", std::nullopt, "http://zoom.us/j/1" }, std::nullopt },
        { "a host that only ends like a service", { {}, "", std::nullopt, "https://notzoom.us/j/1" }, std::nullopt },
        { "a service's name inside another host", { {}, "", std::nullopt, "https://zoom.us.example.org/j/1" },
            std::nullopt },
        { "Slack: huddles only",
            { {}, "", std::nullopt, "https://app.slack.com/client/T1 https://app.slack.com/huddle/T1/C2" },
            "https://app.slack.com/huddle/T1/C2" },
        { "Discord invites", { {}, "", std::nullopt, "(https://discord.gg/abc)" }, "https://discord.gg/abc" },
        // Hosts as a browser reads them, after IDNA mapping: a full-width solidus ends the host there, so this
        // host is none a browser takes; full-width letters are the letters.
        { "a look-alike of a Zoom host", { {}, "", std::nullopt, "https://evil.example\uFF0F.zoom.us/j/1" },
            std::nullopt },
        { "the same as the conference", { { "https://evil.example\uFF0F.zoom.us/j/1" }, "", "", "" }, std::nullopt },
        { "Zoom in full-width letters", { {}, "", std::nullopt, "https://\uFF5A\uFF4F\uFF4F\uFF4D.us/j/1" },
            "https://\uFF5A\uFF4F\uFF4F\uFF4D.us/j/1" },
        { "Jitsi, Webex, GoTo, BlueJeans, Skype",
            { {}, "", std::nullopt,
                "https://example.org https://meet.jit.si/x https://acme.webex.com/meet/y https://meet.goto.com/1 "
                "https://bluejeans.com/2 https://join.skype.com/3" },
            "https://meet.jit.si/x" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(MeetingLinks::meetingLinkOf(eventWith(c.fields)), c.link) << c.what;
    // The last case above stops at its first meeting link, the Jitsi one, so it says nothing about
    // the services after it. These are asked for one at a time, along with two more hosts.
    for (const char* service : { "https://acme.webex.com/meet/y", "https://meet.goto.com/1", "https://bluejeans.com/2",
             "https://join.skype.com/3", "https://zoomgov.com/j/4", "https://discord.com/channels/5/6" })
        EXPECT_TRUE(MeetingLinks::meetingServiceOf(service)) << service;
}

// A link is offered whole or not at all: never one longer than the desktop's opener can be given.
TEST(MeetingLinks, ALongLinkIsOfferedWholeOrNotAtAll)
{
    // The prefix has 18 characters, so filling up with longestURL - 18 digits gives a link of
    // exactly the longest length allowed.
    const std::string longest = "https://zoom.us/j/" + std::string(Workspace::longestURL - 18, '1');
    // Compares lengths, so a failure prints two numbers instead of two very long strings. No link
    // at all counts as length 0.
    EXPECT_EQ(
        MeetingLinks::meetingLinkOf(eventWith({ {}, longest, std::nullopt, "" })).value_or("").size(), longest.size());
    EXPECT_EQ(MeetingLinks::meetingLinkOf(eventWith({ {}, longest, std::nullopt, "" })), longest);
    // One character over the limit, in the conference, the URL and the location at once: none of
    // the three may be offered, and none may be cut down to fit.
    EXPECT_EQ(
        MeetingLinks::meetingLinkOf(eventWith({ { longest + "1" }, longest + "1", longest + "1", "" })), std::nullopt);
}

// The expected links are listed in the order of the text and compared exactly, so a link too many,
// a link too few or a stray bracket fails.
TEST(TextLinks, FindsWebLinksWithoutTheirSurroundingPunctuation)
{
    struct Case {
        const char* text;
        std::vector<std::string> links;
    };
    // A closing bracket is dropped only when it has no partner inside the link: the one around the
    // whole Wikipedia link goes, the one of "(bar)" stays. A scheme in capitals is kept as
    // written, and a scheme with no host after it, or with a letter stuck in front, is no link.
    const std::vector<Case> cases {
        { "see https://example.org/a, then http://example.org/b.",
            { "https://example.org/a", "http://example.org/b" } },
        { "(https://en.wikipedia.org/wiki/Foo_(bar))", { "https://en.wikipedia.org/wiki/Foo_(bar)" } },
        { "<https://example.org/x>\"https://example.org/y\"", { "https://example.org/x", "https://example.org/y" } },
        { "HTTPS://Example.org/Up", { "HTTPS://Example.org/Up" } },
        { "javascript:alert(1) ftp://example.org file:///etc/passwd https:// xhttps://example.org", {} },
        { "<a href=\"https://evil.example/\">here</a>", { "https://evil.example/" } },
    };
    for (const Case& c : cases) {
        std::vector<std::string> found;
        for (const auto& link : TextLinks::linksIn(c.text))
            found.push_back(link.address);
        EXPECT_EQ(found, c.links) << c.text;
    }
    // The same kind of http link is found in the cases above with the default schemes; asking for
    // https only leaves it out.
    EXPECT_TRUE(TextLinks::linksIn("http://example.org", TextLinks::Schemes::HttpsOnly).empty());
    // The user name and password, the port and the dot that ends the host are all removed and the
    // letters made small, so hosts can be compared as plain strings.
    EXPECT_EQ(TextLinks::hostOf("https://ana:pw@Meet.Google.com.:443/x"), "meet.google.com");
    // "é" is one UTF-16 unit in two bytes, "𝄞" two units in four.
    EXPECT_EQ(TextLinks::utf16Offset("\u00e9\U0001D11Ex", 6), 3u);
}

} // namespace
