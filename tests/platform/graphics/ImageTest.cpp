/*
 * Draws into images and then inspects their pixels. Between lockFocus and unlockFocus an image
 * receives what is drawn; argbPixels renders the result at a chosen pixel size, and alphaAt reads
 * how opaque one pixel is. Drawing coordinates run upwards, while pixel rows count down from the
 * top, so the tests convert between the two.
 */
#include <platform/graphics/AttributedString.h>
#include <platform/graphics/Image.h>

#include <support/TestEnvironment.h>

#include <QImage>

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Pixels are stored row by row: at width 18, (9, 4) is element 4 * 18 + 9 = 81. The index is not
// checked, so x and y must lie inside the picture.
std::uint32_t alphaAt(const std::vector<std::uint32_t>& pixels, int width, int x, int y)
{
    return pixels[static_cast<std::size_t>(y * width + x)] >> 24;
}

// The day icon as the program draws it: the resource, then the number from 7 points below the top.
std::shared_ptr<Image> numberedIcon(const std::string& day, bool withNumber = true)
{
    auto resource = Image::imageNamed("calendar");
    Size size = resource->size();
    auto icon = std::make_shared<Image>(size);
    icon->lockFocus();
    resource->drawAtPoint({ 0, 0 }, {}, CompositingOperation::SourceOver, 1.0);
    if (withNumber) {
        AttributedString number(day, { Font::menuBarFontOfSize(9), std::nullopt, TextAlignment::Center });
        // With y pointing up, the offset of -7 lowers the top edge of an 18 point rectangle to 11,
        // and its last 7 points hang below the icon.
        number.drawInRect(makeRect(0, -7, size.width, size.height));
    }
    icon->unlockFocus();
    return icon;
}

// The pixels that the number adds to the icon, at a pixel size.
struct NumberInk {
    // The limits start inverted, so the first inked pixel replaces all four. If there is none,
    // right stays at -1, which the caller tests before using the rest.
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
};

NumberInk numberInk(const std::string& day, int pixels)
{
    // The two icons differ only in the number, so comparing them pixel by pixel isolates its ink.
    auto plain = numberedIcon(day, false)->argbPixels(pixels, pixels);
    auto numbered = numberedIcon(day)->argbPixels(pixels, pixels);
    NumberInk ink;
    for (int y = 0; y < pixels; ++y) {
        for (int x = 0; x < pixels; ++x) {
            // The margin of 64 leaves out faint antialiased edges. It also means that a pixel with
            // an alpha of 191 or more in the plain icon never counts.
            if (alphaAt(numbered, pixels, x, y) > alphaAt(plain, pixels, x, y) + 64) {
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
            }
        }
    }
    return ink;
}

} // namespace

TEST(Image, CalendarResourceIsAnEighteenPointGlyphWithAHollowBody)
{
    auto calendar = Image::imageNamed("calendar");
    ASSERT_TRUE(calendar);
    EXPECT_EQ(calendar->size(), (Size { 18, 18 }));
    EXPECT_FALSE(calendar->isTemplate());
    EXPECT_EQ(Image::imageNamed("no-such-image"), nullptr);

    for (int pixels : { 18, 36 }) {
        auto argb = calendar->argbPixels(pixels, pixels);
        ASSERT_EQ(argb.size(), static_cast<std::size_t>(pixels * pixels));
        // Pixels per point: 1 at 18 pixels and 2 at 36, where the point (9, 4) is read at pixel
        // (18, 8).
        int unit = pixels / 18;
        EXPECT_EQ(alphaAt(argb, pixels, 9 * unit, 4 * unit), 255u) << "the band is solid at " << pixels;
        EXPECT_EQ(alphaAt(argb, pixels, 9 * unit, 12 * unit), 0u) << "the body is hollow at " << pixels;
    }
}

TEST(Image, DayNumberSitsInsideTheBodyAtPanelSizes)
{
    for (const std::string day : { "1", "28", "31" }) {
        for (int pixels : { 16, 22, 32 }) {
            // Usually not a whole number: at 16 pixels it is about 0.89, so the band's edge at 6.5
            // points falls at about 5.8 pixels and the ink may start at row 6.
            double scale = pixels / 18.0;
            NumberInk ink = numberInk(day, pixels);
            ASSERT_GE(ink.right, 0) << day << " at " << pixels;
            // Below the band (6.5 points down), inside the side strokes and above the bottom one.
            EXPECT_GE(ink.top, 6.5 * scale) << day << " at " << pixels;
            EXPECT_GE(ink.left, 1 * scale) << day << " at " << pixels;
            EXPECT_LT(ink.right, 17 * scale) << day << " at " << pixels;
            EXPECT_LT(ink.bottom, 17 * scale) << day << " at " << pixels;
            // Centred across the icon.
            EXPECT_LE(std::abs(ink.left - (pixels - 1 - ink.right)), 2) << day << " at " << pixels;
            // Tall enough to read.
            EXPECT_GE(ink.bottom - ink.top + 1, 6 * scale) << day << " at " << pixels;
        }
    }
}

TEST(Image, DrawingIsKeptAndRenderedAfreshAtEachSize)
{
    auto calendar = Image::imageNamed("calendar");
    // Points are y up: drawn 8 points up, the glyph fills the top of a taller image.
    Image tall({ 18, 26 });
    tall.lockFocus();
    calendar->drawAtPoint({ 0, 8 }, {}, CompositingOperation::SourceOver, 1.0);
    tall.unlockFocus();

    for (int scale : { 1, 3 }) {
        auto argb = tall.argbPixels(18 * scale, 26 * scale);
        EXPECT_EQ(alphaAt(argb, 18 * scale, 9 * scale, 4 * scale), 255u) << scale;
        // Row 22 from the top is 4 points above the bottom of the 26 point image, below the
        // glyph's lower edge at 8.
        EXPECT_EQ(alphaAt(argb, 18 * scale, 9 * scale, 22 * scale), 0u) << scale;
    }

    // Drawing a part of an image: the left half of the glyph, at the right.
    Image half({ 18, 18 });
    half.lockFocus();
    // The source's column 0 lands on column 9, so the band at column 4 of the glyph appears at
    // column 13, and column 3 stays empty.
    calendar->drawAtPoint({ 9, 0 }, makeRect(0, 0, 9, 18), CompositingOperation::SourceOver, 1.0);
    half.unlockFocus();
    auto argb = half.argbPixels(18, 18);
    EXPECT_EQ(alphaAt(argb, 18, 3, 4), 0u);
    EXPECT_EQ(alphaAt(argb, 18, 13, 4), 255u);
}

TEST(Image, WhatWasDrawnDoesNotChangeWhenTheSourceChangesLater)
{
    Image source({ 16, 16 });
    Image copy({ 16, 16 });
    copy.lockFocus();
    // The source is still blank here. A copy that only referred to it would show the letters drawn
    // into it further down.
    source.drawAtPoint({ 0, 0 }, {}, CompositingOperation::SourceOver, 1.0);
    copy.unlockFocus();

    source.lockFocus();
    AttributedString("WW", { Font::boldSystemFontOfSize(13), {}, {} }).drawInRect(makeRect(0, 0, 16, 16));
    source.unlockFocus();

    auto drawn = source.argbPixels(16, 16);
    EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(), [](std::uint32_t p) { return p >> 24; }));
    auto copied = copy.argbPixels(16, 16);
    EXPECT_TRUE(std::all_of(copied.begin(), copied.end(), [](std::uint32_t p) { return p == 0; }));
    // Outside lockFocus, drawing goes nowhere.
    AttributedString("WW").drawInRect(makeRect(0, 0, 16, 16));
    EXPECT_EQ(copy.argbPixels(16, 16), copied);
}

TEST(Image, WritesPngAtAScale)
{
    auto icon = numberedIcon("28");
    icon->setTemplate(true);
    EXPECT_TRUE(icon->isTemplate());
    std::string path = testing_support::makeTemporaryFolder("png") + "/icon.png";
    ASSERT_TRUE(icon->writePng(path, 2));
    QImage written(QString::fromStdString(path));
    EXPECT_EQ(written.size(), QSize(36, 36));
    // At scale 2 the 18 points become 36 pixels, and pixel (18, 8) is the point (9, 4) in the
    // solid band.
    EXPECT_EQ(written.convertToFormat(QImage::Format_ARGB32_Premultiplied).pixel(18, 8) >> 24, 255u);
    // A folder that does not exist makes the write return false.
    EXPECT_FALSE(icon->writePng("/nonexistent-folder/icon.png", 1));
}
