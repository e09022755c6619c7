#include "CalendarLayout.h"

#include <platform/ui/TextField.h>

#include <algorithm>
#include <cmath>

using namespace platform;

namespace {
constexpr int columnCount = 7;
constexpr int rowCount = 6;
// The reference geometry's gaps: title to weekdays, weekdays to the first row, the last row to the bottom.
constexpr double titleGap = 12;
constexpr double weekdayGap = 9;
constexpr double rowGap = 5;
constexpr double bottomMargin = 10;
} // namespace

CalendarLayout::CalendarLayout(Size frameSize, const Metrics& metrics)
    : metrics_(metrics)
    , scale_(metrics.scale)
{
    const double titleBand = std::max(metrics.titleHeight + 1, metrics.buttonSize + 3.5 * scale_);
    weekdayOffset_ = std::max(40 * scale_, std::ceil(titleBand + titleGap * scale_ + metrics.weekdayLineHeight));
    firstRowOffset_ = std::max(60 * scale_, std::ceil(weekdayOffset_ + weekdayGap * scale_ + metrics.dayLineHeight));
    rowStep_ = metrics.dayLineHeight + rowGap * scale_;
    const double height = firstRowOffset_ + (rowCount - 1) * rowStep_ + bottomMargin * scale_;
    const double cell = std::ceil(metrics.widestCellText + 2 * TextField::textInset + scale_);
    // The title, its insets, and the gap and three buttons right of it.
    const double header = std::ceil(
        titleX() + metrics.widestTitle + 2 * TextField::textInset + 3 * buttonGap() + 3 * metrics.buttonSize);
    size_.width = std::max({ std::floor(frameSize.width * scale_), columnCount * cell, header });
    size_.height = std::max(std::floor(frameSize.height * scale_), std::ceil(height));
}

double CalendarLayout::columnWidth() const { return std::floor(size_.width / columnCount); }
