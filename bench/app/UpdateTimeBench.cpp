// One clock tick of the panel title, and one opening of the status menu without events, measured on the
// real program with an offscreen status bar.
#include <app/AppDelegate.h>

#include <platform/core/Application.h>
#include <platform/defaults/UserDefaults.h>
#include <platform/statusbar/StatusBar.h>

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

std::shared_ptr<AppDelegate> launchedDelegate(const QTemporaryDir& home)
{
    platform::UserDefaults::setStandardStorePath((home.path() + "/settings.json").toStdString());
    platform::StatusBar::setSystemStatusBar(std::make_shared<platform::StatusBar>());
    auto delegate = std::make_shared<AppDelegate>();
    platform::Application::sharedApplication().setDelegate(delegate);
    delegate->applicationDidFinishLaunching(platform::Notification {});
    return delegate;
}

void updateTime(benchmark::State& state)
{
    QTemporaryDir home;
    auto delegate = launchedDelegate(home);
    for (auto _ : state)
        delegate->updateTime();
    delegate->applicationWillTerminate(platform::Notification {});
}
BENCHMARK(updateTime)->MeasureProcessCPUTime()->Repetitions(5)->ReportAggregatesOnly(true);

void menuWillOpenWithoutEvents(benchmark::State& state)
{
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
    auto delegate = launchedDelegate(home);
    for (auto _ : state)
        delegate->menuWillOpen(*delegate->menu());
    delegate->applicationWillTerminate(platform::Notification {});
}
BENCHMARK(menuWillOpenWithoutEvents)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
