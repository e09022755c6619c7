// What the panel item costs at each tick of the clock: the title is set every second and changes once a
// minute. Run it under dbus-run-session to include the bus (the item is then exported and its label
// signal sent); without a bus it measures the comparison and the tray icon's share.
#include <platform/graphics/Image.h>
#include <platform/statusbar/StatusBar.h>
#include <platform/statusbar/StatusNotifierHost.h>

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <string>

using namespace platform;

namespace {

struct Panel {
    Panel()
    {
        bar->setHost(&host);
        item = bar->statusItemWithLength(StatusItemVariableLength);
        auto image = std::make_shared<Image>(Size { 16, 16 });
        image->setTemplate(true);
        item->button()->setImage(image);
        item->button()->setImagePosition(ImagePosition::ImageLeft);
        item->button()->setTitle("Fri 2:05 PM");
    }
    ~Panel() { bar->setHost(nullptr); }
    std::shared_ptr<StatusBar> bar = std::make_shared<StatusBar>();
    StatusNotifierHost host;
    std::shared_ptr<StatusItem> item;
};

void sameTitle(benchmark::State& state)
{
    Panel panel;
    for (auto _ : state)
        panel.item->button()->setTitle("Fri 2:05 PM");
}
BENCHMARK(sameTitle);

void newTitle(benchmark::State& state)
{
    Panel panel;
    const std::string titles[] = { "Fri 2:05 PM", "Fri 2:06 PM" };
    std::size_t tick = 0;
    for (auto _ : state) {
        panel.item->button()->setTitle(titles[++tick % 2]);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(newTitle);

void newImage(benchmark::State& state)
{
    Panel panel;
    for (auto _ : state) {
        auto image = std::make_shared<Image>(Size { 16, 16 });
        image->setTemplate(true);
        panel.item->button()->setImage(image);
    }
}
BENCHMARK(newImage);

} // namespace
