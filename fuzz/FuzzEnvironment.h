#pragma once

// What a fuzz target needs around it.
enum class FuzzApplication {
    // An offscreen QApplication, for targets that build views or read calendars.
    Offscreen,
    // None: without an application the settings store watches no file, and the kernel takes tens of
    // milliseconds to close each watch, most of what a store input would cost.
    None,
};

// Gives a fuzzer a private home, so no run touches the user's settings or calendars, and the application
// it asks for.
void setUpFuzzEnvironment(int* argc, char*** argv, FuzzApplication application = FuzzApplication::Offscreen);
