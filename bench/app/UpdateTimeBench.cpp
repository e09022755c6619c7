// One clock tick of the panel title, and one opening of the status menu without events, measured on the
// real program with an offscreen status bar.
#include <app/AppDelegate.h>

#include <platform/core/Application.h>
#include <platform/defaults/UserDefaults.h>
#include <platform/statusbar/StatusBar.h>

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// The application keeps its delegate, and the delegate its menu's widgets: both go before the benchmark
// returns, while the application object that draws them is still there.
void release(AppDelegate& delegate)
{
    delegate.applicationWillTerminate(platform::Notification {});
    platform::Application::sharedApplication().setDelegate(nullptr);
    platform::StatusBar::setSystemStatusBar(nullptr);
}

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
    release(*delegate);
}
BENCHMARK(updateTime)->MeasureProcessCPUTime()->Repetitions(5)->ReportAggregatesOnly(true);

void menuWillOpenWithoutEvents(benchmark::State& state)
{
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
    auto delegate = launchedDelegate(home);
    for (auto _ : state)
        delegate->menuWillOpen(*delegate->menu());
    release(*delegate);
}
BENCHMARK(menuWillOpenWithoutEvents)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
