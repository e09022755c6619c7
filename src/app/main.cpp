#include "AppDelegate.h"

#include <platform/core/Application.h>

int main(int argc, char** argv)
{
    return platform::applicationMain(argc, argv, [] { return std::make_shared<AppDelegate>(); });
}
