/*
 * Hands the platform a factory that builds the delegate and enables its reminders.
 */
#include "AppDelegate.h"

#include <platform/main/ApplicationMain.h>

int main(int argc, char** argv)
{
    return platform::applicationMain(argc, argv, [] {
        auto delegate = std::make_shared<AppDelegate>();
        delegate->enableReminders();
        return delegate;
    });
}
