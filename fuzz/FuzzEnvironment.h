#pragma once

// Gives a fuzzer what the program needs around it: an offscreen QApplication and a private home, so no
// run touches the user's settings or calendars.
void setUpFuzzEnvironment(int* argc, char*** argv);
