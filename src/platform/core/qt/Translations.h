#pragma once

namespace platform {

// The translation of the interface's texts into the user's language (the first of Locale's preferred
// languages that has one; English is the source and needs none), loaded from the .qm files that are
// installed with the program, or from the build tree it runs in. localizedString and the interface files
// then show the translated texts, in the direction of the language or the region (Locale::isRightToLeft).
class Translations {
public:
    // Replaces a translation installed before: call it again after overriding the locale.
    static void install();
};

} // namespace platform
