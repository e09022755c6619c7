#pragma once

// The first fetch starts watching the calendar files, and the watch takes a first look of its own on a
// worker thread: measurements wait for it, running the event loop, so they see the store at rest.
void waitForCalendarWatch();
