#pragma once

#include <string>

namespace platform {

// The user interface's text for an English source text, in the user's language where a translation is
// installed, else the English text itself. Fixed texts only: never outside text such as event titles.
std::string localizedString(const std::string& english);

} // namespace platform
