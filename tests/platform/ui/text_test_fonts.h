#pragma once
// One font library with the game's fallback chains for all text tests: opening the faces once
// keeps the tests quick.
#include <gtest/gtest.h>

#include "platform/ui/font_library.h"

namespace fw::ui {

inline FontLibrary& TestFonts() {
    static FontLibrary fonts;
    static const bool loaded = fonts.LoadDefaultFonts();
    EXPECT_TRUE(loaded) << "the Noto fonts (fonts-noto-core, fonts-noto-cjk) are not installed";
    return fonts;
}

}  // namespace fw::ui
