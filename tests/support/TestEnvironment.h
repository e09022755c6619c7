#pragma once

#include <string>

namespace testing_support {

// The temporary home of this test process: HOME, XDG_CONFIG_HOME, XDG_DATA_HOME and XDG_CACHE_HOME all
// point below it, so no test touches the user's files.
const std::string& temporaryHome();
void setTemporaryHome(const std::string& path);

// A fresh empty folder below the temporary home.
std::string makeTemporaryFolder(const std::string& name);

// Writes text to a file, creating its folders.
void writeFile(const std::string& path, const std::string& text);
std::string readFile(const std::string& path);

} // namespace testing_support
