/*
 * Checks that system fonts take the desktop's general family with the requested size and weight,
 * and that the shared font manager adds a trait without losing those already there.
 */
#include <platform/graphics/Font.h>
#include <platform/graphics/FontManager.h>

#include <QFontDatabase>
#include <QFontInfo>

#include <gtest/gtest.h>

using namespace platform;

TEST(Font, SystemFontsOfTheDesktop)
{
    Font regular = Font::systemFontOfSize(9);
    // QFontInfo reports the family that was actually matched, which can differ from the one a
    // QFont asks for.
    EXPECT_EQ(
        regular.familyName(), QFontInfo(QFontDatabase::systemFont(QFontDatabase::GeneralFont)).family().toStdString());
    EXPECT_EQ(regular.pointSize(), 9);
    EXPECT_FALSE(regular.isBold());
    EXPECT_TRUE(Font::boldSystemFontOfSize(11).isBold());
    EXPECT_EQ(Font::systemFontOfSize(11, FontWeight::Light).weight(), FontWeight::Light);
    EXPECT_EQ(Font::menuBarFontOfSize(9), regular);
    EXPECT_EQ(Font::systemFontSize(), 13);
    EXPECT_EQ(Font::smallSystemFontSize(), 11);
}

TEST(Font, FontManagerConvertsTraits)
{
    FontManager& manager = FontManager::sharedFontManager();
    Font small = Font::systemFontOfSize(10);
    Font italic = manager.convertFont(small, FontTrait::Italic);
    EXPECT_TRUE(italic.isItalic());
    EXPECT_EQ(italic.pointSize(), 10);
    EXPECT_EQ(italic.weight(), FontWeight::Regular);
    // Starts from the italic font, so the conversion has to keep one trait while adding the other.
    Font boldItalic = manager.convertFont(italic, FontTrait::Bold);
    EXPECT_TRUE(boldItalic.isBold());
    EXPECT_TRUE(boldItalic.isItalic());
    EXPECT_EQ(&manager, &FontManager::sharedFontManager());
}
