/*
 * Lays out a stack of rows, one for each zone, and fills them with the readings of a given
 * instant. The rows are built once, top down, with empty text fields; updateClocks then writes
 * their text and rebuilds the readings and plain items beside them, in the order of the rows. A
 * changed list of zones therefore takes a new view. The tooltip's lines are computed on their own
 * from the same clocks and leave what the rows show as it was.
 */
#include "WorldClocksView.h"

#include <platform/core/LocalizedString.h>
#include <platform/graphics/Color.h>
#include <platform/graphics/Font.h>

using namespace platform;

namespace {

// At the reference desktop font.
constexpr double rowHeightAtReference = 30;
constexpr double insetAtReference = 10;
constexpr double timeWidthAtReference = 60;
constexpr double lineHeightAtReference = 15;
constexpr double bottomPaddingAtReference = 4;

// The fields serve as plain labels, without border, background or editing; text too long for its
// frame ends in an ellipsis.
std::shared_ptr<TextField> makeLine(Rect frame, const Font& font, const Color& color, TextAlignment alignment)
{
    auto line = std::make_shared<TextField>(frame);
    line->setBordered(false);
    line->setDrawsBackground(false);
    line->setEditable(false);
    line->setFont(font);
    line->setTextColor(color);
    line->setAlignment(alignment);
    line->setLineBreakMode(LineBreakMode::TruncatingTail);
    return line;
}

} // namespace

WorldClocksView::WorldClocksView(Rect frame)
    : View(frame)
{
    setAccessibilityRole(AccessibilityRole::List);
    setAccessibilityLabel(platform::localizedString("World clocks"));
}

std::shared_ptr<WorldClocksView> WorldClocksView::initWithZones(const std::vector<std::string>& zones, double width)
{
    const double scale = Font::desktopScale();
    const double rowHeight = rowHeightAtReference * scale;
    // At scale 1, two zones give 30 * 2 + 4 = 64 points. The y axis points up, so the first row
    // hangs from 64 and the second from 34, and the second ends at 4, which leaves the padding at
    // the bottom.
    const double height = rowHeight * static_cast<double>(zones.size()) + bottomPaddingAtReference * scale;
    std::shared_ptr<WorldClocksView> view(new WorldClocksView(makeRect(0, 0, width, height)));
    double top = height;
    for (const std::string& zone : zones) {
        view->addRow(zone, top);
        top -= rowHeight;
    }
    return view;
}

void WorldClocksView::addRow(const std::string& zone, double top)
{
    // The geometry grows with the desktop's font, as the fonts do.
    const double scale = Font::desktopScale();
    const double inset = insetAtReference * scale;
    const double timeWidth = timeWidthAtReference * scale;
    const double lineHeight = lineHeightAtReference * scale;
    // The width between the insets, which the place and the time share. At scale 1 a view 240 wide
    // leaves 220: the place spans 10 to 170 and the time 170 to 230.
    const double width = frame().size.width - 2 * inset;
    const Font regular = Font::systemFontOfSize(Font::smallSystemFontSize());
    const Font small = Font::systemFontOfSize(Font::smallSystemFontSize() - 2);
    // Hung from a top of 64 at scale 1, the first line spans 49 to 64 and the detail 36 to 49, two
    // points above the row's lower edge at 34.
    Row row { WorldClock(zone),
        makeLine(makeRect(inset, top - lineHeight, width - timeWidth, lineHeight),
            Font::boldSystemFontOfSize(Font::smallSystemFontSize()), Color::textColor(), TextAlignment::Left),
        makeLine(makeRect(inset + width - timeWidth, top - lineHeight, timeWidth, lineHeight), regular,
            Color::textColor(), TextAlignment::Right),
        makeLine(makeRect(inset, top - 2 * lineHeight + 2, width, lineHeight - 2), small, Color::secondaryLabelColor(),
            TextAlignment::Left) };
    // To a screen reader, one item a zone, named by its whole line.
    row.city->setAccessibilityRole(AccessibilityRole::ListItem);
    // The place's label already speaks the time and the detail, so these two would be read twice.
    row.time->setAccessibilityRole(AccessibilityRole::Ignored);
    row.detail->setAccessibilityRole(AccessibilityRole::Ignored);
    for (const auto& line : { row.city, row.time, row.detail })
        addSubview(line);
    rows_.push_back(std::move(row));
}

void WorldClocksView::updateClocks(Date now)
{
    // Both lists are built anew, so that after the update the index of a row is also the index of
    // its reading and of its plain item.
    readings_.clear();
    plainItems_.clear();
    for (Row& row : rows_) {
        WorldClock::Reading reading = row.clock.readingAt(now);
        row.city->setStringValue(reading.city);
        row.city->setAccessibilityLabel(lineOf(reading));
        row.time->setStringValue(reading.time);
        row.detail->setStringValue(
            reading.dayText.empty() ? reading.difference : reading.dayText + ", " + reading.difference);
        plainItems_.push_back(std::make_shared<MenuItem>(lineOf(reading), std::nullopt, ""));
        // Moved last, since the lines above still read from it.
        readings_.push_back(std::move(reading));
    }
}

std::vector<std::string> WorldClocksView::linesAt(Date now) const
{
    std::vector<std::string> lines;
    for (const Row& row : rows_)
        lines.push_back(lineOf(row.clock.readingAt(now)));
    return lines;
}

std::string WorldClocksView::lineOf(const WorldClock::Reading& reading)
{
    std::string line = reading.city + "  " + reading.time;
    // On the same day as here the middle part drops out: "Paris  11:30 AM (0 h)".
    if (!reading.dayText.empty())
        line += ", " + reading.dayText;
    return line + " (" + reading.difference + ")";
}
