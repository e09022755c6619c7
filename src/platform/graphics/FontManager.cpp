/*
 * Gives a font an added trait through one shared manager; the result is a new value with its other
 * properties kept.
 */
#include "FontManager.h"

namespace platform {

namespace {
    FontManager sharedManager;
}

FontManager& FontManager::sharedFontManager() { return sharedManager; }

Font FontManager::convertFont(const Font& font, FontTrait trait) const
{
    switch (trait) {
    case FontTrait::Italic:
        return font.withItalic(true);
    case FontTrait::Bold:
        return font.withWeight(FontWeight::Bold);
    }
    return font;
}

} // namespace platform
