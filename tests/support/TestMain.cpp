// The main of every test executable: a private temporary home, a fixed locale and zone unless the test
// sets its own, and a QApplication (offscreen unless QT_QPA_PLATFORM says otherwise).
#include "TestEnvironment.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    QTemporaryDir home(QDir::tempPath() + "/velmora-test-XXXXXX");
    std::string homePath = home.path().toStdString();
    testing_support::setTemporaryHome(homePath);
    setenv("HOME", homePath.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (homePath + "/config").c_str(), 1);
    setenv("XDG_DATA_HOME", (homePath + "/data").c_str(), 1);
    setenv("XDG_CACHE_HOME", (homePath + "/cache").c_str(), 1);
    setenv("LC_ALL", "en_US.UTF-8", 0);
    setenv("TZ", "America/New_York", 0);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);

    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    int result = RUN_ALL_TESTS();
    // What the tests left queued (a closed window's release) runs now, while the application is whole.
    QCoreApplication::processEvents();
    return result;
}
