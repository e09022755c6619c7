#pragma once

#include <platform/core/Geometry.h>

// Where the calendar's title, buttons, weekday row and day rows go. At the reference desktop font these are
// the standard geometry for the frame given (150 × 150: columns 21 wide, weekdays 40 below the top, the
// first row 60 below it, rows a line and 5 apart); a larger desktop font grows the spacing in proportion,
// and fonts whose lines are taller or whose digits are wider than the reference's grow the frame until the
// sixth row, the widest day or weekday and the widest title beside the buttons fit inside it.
class CalendarLayout {
public:
    // What the fonts in use measure, in points.
    struct Metrics {
        double dayLineHeight;
        double weekdayLineHeight;
        double titleHeight;
        double buttonSize;
        // The widest day number or weekday initial, as the cells write them, in the widest of their fonts.
        double widestCellText;
        // The widest month title of the shown year.
        double widestTitle;
        // The desktop font's size against the reference, at least 1.
        double scale;
    };

    CalendarLayout(platform::Size frameSize, const Metrics& metrics);

    platform::Size size() const { return size_; }
    double columnWidth() const;
    // Down from the top of the view to the bottom of the weekday row and of the first day row.
    double weekdayOffset() const { return weekdayOffset_; }
    double firstRowOffset() const { return firstRowOffset_; }
    double rowStep() const { return rowStep_; }
    // The heights of a day cell, a weekday label and the title: their fonts' lines in the scripts they write.
    double dayLineHeight() const { return metrics_.dayLineHeight; }
    double weekdayLineHeight() const { return metrics_.weekdayLineHeight; }
    double titleHeight() const { return metrics_.titleHeight; }
    double titleX() const { return 5 * scale_; }
    double titleWidth() const { return 70 * scale_; }
    // The space between the navigation buttons, and how far below the top they hang.
    double buttonGap() const { return 2 * scale_; }
    double buttonDrop() const { return 3 * scale_; }
    double scale() const { return scale_; }

private:
    Metrics metrics_;
    double scale_;
    double weekdayOffset_;
    double firstRowOffset_;
    double rowStep_;
    platform::Size size_;
};
