// fontconfig and FreeType, loaded when the first error box opens. The program does not
// link them: they would be mapped from start-up on in a program that may never show a box.
#pragma once

// For the types and prototypes only; the functions are reached through Fonts().
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include "platform/posix/LibraryFunctions.h"

// Every function the box uses, with the library that has it (FontLibrary.cpp opens
// kFontconfig and kFreetype).
#define FLOATER_FONT_FUNCTIONS(FUNCTION)       \
    FUNCTION(kFontconfig, FcNameParse)         \
    FUNCTION(kFontconfig, FcPatternAddDouble)  \
    FUNCTION(kFontconfig, FcConfigSubstitute)  \
    FUNCTION(kFontconfig, FcDefaultSubstitute) \
    FUNCTION(kFontconfig, FcFontMatch)         \
    FUNCTION(kFontconfig, FcPatternGetString)  \
    FUNCTION(kFontconfig, FcPatternGetDouble)  \
    FUNCTION(kFontconfig, FcPatternGetInteger) \
    FUNCTION(kFontconfig, FcPatternGetBool)    \
    FUNCTION(kFontconfig, FcPatternDestroy)    \
    FUNCTION(kFreetype, FT_Init_FreeType)      \
    FUNCTION(kFreetype, FT_Done_FreeType)      \
    FUNCTION(kFreetype, FT_New_Face)           \
    FUNCTION(kFreetype, FT_Done_Face)          \
    FUNCTION(kFreetype, FT_Set_Char_Size)      \
    FUNCTION(kFreetype, FT_Get_Char_Index)     \
    FUNCTION(kFreetype, FT_Load_Glyph)         \
    FUNCTION(kFreetype, FT_Render_Glyph)

namespace floater::platform::wayland {

struct FontLibrary {
    FLOATER_FONT_FUNCTIONS(FLOATER_FUNCTION_MEMBER)
};

// Loads both libraries and every function on the first call. Throws EDisplayError naming
// what is missing; the next call tries again. Once it has returned it never throws, and the
// libraries stay loaded for the process's life.
[[nodiscard]] const FontLibrary& Fonts();

}  // namespace floater::platform::wayland
