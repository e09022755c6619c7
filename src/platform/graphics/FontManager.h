/*
 * Hands out one shared object that converts fonts to italic or bold.
 */
#pragma once

#include "Font.h"

namespace platform {

enum class FontTrait : unsigned { Italic = 1, Bold = 2 };

class FontManager {
public:
    static FontManager& sharedFontManager();
    Font convertFont(const Font& font, FontTrait trait) const;
};

} // namespace platform
