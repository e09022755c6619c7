#include "FuzzEnvironment.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>

namespace {
std::unique_ptr<QTemporaryDir> home;
// Never destroyed: libFuzzer ends the process with exit(), when Qt's own globals made during the run are
// already gone, and a QApplication destroyed after them crashes.
QApplication* application = nullptr;
}

void setUpFuzzEnvironment(int* argc, char*** argv, FuzzApplication kind)
{
    home = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/velmora-fuzz-XXXXXX");
    std::string path = home->path().toStdString();
    setenv("HOME", path.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (path + "/config").c_str(), 1);
    setenv("XDG_DATA_HOME", (path + "/data").c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("TZ", "Europe/Berlin", 0);
    setenv("LC_ALL", "en_US.UTF-8", 0);
    if (kind == FuzzApplication::Offscreen)
        application = new QApplication(*argc, *argv);
}
