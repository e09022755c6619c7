// What a month refresh costs in labels: 42 day cells get a text, a colour and a font, then paint.
#include <platform/ui/TextField.h>
#include <platform/ui/qt/WidgetAdoption.h>

#include <QImage>

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

using namespace platform;

namespace {

struct DayGrid {
    std::shared_ptr<View> root = std::make_shared<View>(makeRect(0, 0, 160, 150));
    std::vector<std::shared_ptr<TextField>> cells;
    DayGrid()
    {
        for (int k = 0; k < 42; ++k) {
            // Six rows of seven cells: the last, k = 41, is column 6 of row 5, at x 126 and y 6.
            auto cell = std::make_shared<TextField>(makeRect((k % 7) * 21, 86 - (k / 7) * 16, 21, 11));
            cell->setAlignment(TextAlignment::Right);
            root->addSubview(cell);
            cells.push_back(cell);
        }
    }
    void refresh(int month)
    {
        Font font = Font::systemFontOfSize(9);
        for (int k = 0; k < 42; ++k) {
            // Successive months move each number on by one, so no label is given the text it
            // already has: cell 0 shows 2 for month 1 and 3 for month 2.
            cells[static_cast<std::size_t>(k)]->setStringValue(std::to_string((k + month) % 31 + 1));
            // The remainder is zero for k = 0, 9, 18, 27 and 36, so five cells are gray and the
            // others black.
            cells[static_cast<std::size_t>(k)]->setTextColor(k % 9 ? Color::blackColor() : Color::grayColor());
            cells[static_cast<std::size_t>(k)]->setFont(font);
        }
    }
};

void refreshDayCells(benchmark::State& state)
{
    DayGrid grid;
    int month = 0;
    for (auto _ : state)
        grid.refresh(++month);
}
BENCHMARK(refreshDayCells)->Unit(benchmark::kMicrosecond);

void paintDayCells(benchmark::State& state)
{
    DayGrid grid;
    // The labels are filled once, ahead of the loop, so that only painting is timed.
    grid.refresh(0);
    QWidget* widget = widgetOf(*grid.root);
    // Twice the widget's size in pixels, with a ratio of 2 to match: a widget of 160 by 150 paints
    // into 320 by 300.
    QImage image(widget->size() * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    for (auto _ : state) {
        // Without clearing, the smooth edges of the text would build up over the passes.
        image.fill(Qt::transparent);
        widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(paintDayCells)->Unit(benchmark::kMicrosecond);

} // namespace
