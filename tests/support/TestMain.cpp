// The main of every test executable: a private temporary home, a fixed locale and zone unless the test
// sets its own, and a QApplication (offscreen unless QT_QPA_PLATFORM says otherwise).
#include "TemporaryHome.h"
#include "TestEnvironment.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing_support::TemporaryHome home(
        QDir::tempPath() + "/velmora-test-XXXXXX", testing_support::TemporaryHome::Environment::KeepWhatIsSet);
    testing_support::setTemporaryHome(home.path());

    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    int result = RUN_ALL_TESTS();
    // What the tests left queued (a closed window's release) runs now, while the application is whole.
    QCoreApplication::processEvents();
    return result;
}
