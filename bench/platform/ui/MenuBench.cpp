// From the call that opens the status menu to its first painted frame, with a calendar-sized view of
// 53 labels and buttons and the four commands.
#include <common/PaintWatcher.h>

#include <platform/ui/Button.h>
#include <platform/ui/Menu.h>
#include <platform/ui/MenuDelegate.h>
#include <platform/ui/TextField.h>
#include <platform/ui/qt/MenuImpl.h>

#include <QCoreApplication>
#include <QEvent>

#include <benchmark/benchmark.h>

using namespace platform;

namespace {

// Four nested levels of geometry give the layout its work: the cells fill 7 columns and 7 rows,
// from (0, 108) for k = 0 to (126, 12) for k = 48, and their numbers run from 1 to 31 and start
// again, so the last cell reads 18.
std::shared_ptr<View> calendarSizedView()
{
    auto container = std::make_shared<View>(makeRect(0, 0, 160, 150));
    auto calendar = std::make_shared<View>(makeRect(5, -2, 150, 150));
    for (int k = 0; k < 49; ++k) {
        auto cell = std::make_shared<TextField>(makeRect((k % 7) * 21, 108 - (k / 7) * 16, 21, 11));
        cell->setStringValue(std::to_string(k % 31 + 1));
        cell->setFont(Font::systemFontOfSize(9));
        cell->setAlignment(TextAlignment::Right);
        calendar->addSubview(cell);
    }
    // The last button starts at 107 + 2 * 15 = 137 and is 13 wide, so the row ends at the
    // calendar's right edge, 150.
    for (int i = 0; i < 3; ++i) {
        auto button = std::make_shared<Button>(makeRect(107 + i * 15, 132, 13, 13));
        button->setAttributedTitle(AttributedString("\u25CF", { Font::boldSystemFontOfSize(11), {}, {} }));
        button->setBordered(false);
        calendar->addSubview(button);
    }
    auto title = std::make_shared<TextField>(makeRect(5, 131, 70, 16));
    title->setStringValue("Oct 2016");
    calendar->addSubview(title);
    container->addSubview(calendar);
    return container;
}

// The menu is built once, outside the loop, so building the view is not in the measured time.
void popUpToFirstPaint(benchmark::State& state)
{
    Menu menu;
    menu.setMinimumWidth(160);
    menu.addItemWithTitle("cal", std::nullopt, "")->setView(calendarSizedView());
    menu.addItem(MenuItem::separatorItem());
    menu.addItem(MenuItem::separatorItem());
    for (const char* title : { "Preferences...", "Open Calendar...", "Date & Time...", "Quit Velmora" })
        menu.addItemWithTitle(title, Selector("quit"), "");
    PaintWatcher watcher;
    menu.impl().qmenu->installEventFilter(&watcher);
    for (auto _ : state) {
        // Cleared before the menu opens: left true from the last round, it would end the wait
        // before the new frame.
        watcher.painted = false;
        menu.popUpAtScreenPoint(100, 100);
        while (!watcher.painted)
            QCoreApplication::processEvents();
        // Closing is kept out of the time, and its events are handled here so that they do not
        // fall into the next round's measurement.
        state.PauseTiming();
        menu.cancelTracking();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(popUpToFirstPaint)->Unit(benchmark::kMillisecond);

} // namespace
