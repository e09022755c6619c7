#pragma once

#include <QString>

// Starts the velmora program: VELMORA_BIN when set, else the one beside the helper, else the one on PATH.
class VelmoraLauncher final {
public:
    static QString program();
    // False, with one line on standard error, when it could not be started.
    static bool launch();
};
