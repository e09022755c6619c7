/*
 * Counts settings changes in one process-wide number, starting at 0.
 */
#include "platform/Locale.h"

namespace platform {

namespace {
    unsigned long generation = 0;
}

unsigned long Locale::settingsGeneration() { return generation; }
void Locale::noteSettingsChanged() { ++generation; }

} // namespace platform
