#pragma once

#include <string>

namespace testing_support {

// Makes a file in the folder and waits until the kernel has told of it. The kernel tells every watch of a
// folder of its changes in the order they are made, so by then each watcher of the folder has the changes
// made before waiting to be read, and the event loop's next round hands them over. False when the folder
// cannot be watched or the news did not come before the deadline for hangs.
bool folderChangesTold(const std::string& folder);

} // namespace testing_support
