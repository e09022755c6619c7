#pragma once

#include <string>
#include <string_view>

namespace platform {

// Outside text (an event's title, location, notes, a calendar's name) as it may be shown beside other text:
// its explicit direction controls (embeddings, overrides, isolates) dropped, so that a right-to-left
// override cannot draw "evil.exe" as "exe.live", and, where it holds right-to-left text, wrapped in a
// first-strong isolate, so that it cannot reorder what stands next to it. Left-to-right text without
// controls comes back as it is. Call it on each field before it is shown, in rows, tooltips, menus and
// windows alike.
std::string isolatedOutsideText(std::string_view text);

} // namespace platform
