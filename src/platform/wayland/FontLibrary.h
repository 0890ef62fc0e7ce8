// fontconfig and FreeType, loaded when the first error box opens. The program does not
// link them: they would be mapped from start-up on in a program that may never show a box.
#pragma once

// For the types and prototypes only; the functions are reached through Fonts().
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace floater::platform::wayland {

// Every function the box uses, named and typed as the headers declare it.
struct FontLibrary {
    decltype(&::FcNameParse) FcNameParse;
    decltype(&::FcPatternAddDouble) FcPatternAddDouble;
    decltype(&::FcConfigSubstitute) FcConfigSubstitute;
    decltype(&::FcDefaultSubstitute) FcDefaultSubstitute;
    decltype(&::FcFontMatch) FcFontMatch;
    decltype(&::FcPatternGetString) FcPatternGetString;
    decltype(&::FcPatternGetDouble) FcPatternGetDouble;
    decltype(&::FcPatternGetInteger) FcPatternGetInteger;
    decltype(&::FcPatternGetBool) FcPatternGetBool;
    decltype(&::FcPatternDestroy) FcPatternDestroy;
    decltype(&::FT_Init_FreeType) FT_Init_FreeType;
    decltype(&::FT_Done_FreeType) FT_Done_FreeType;
    decltype(&::FT_New_Face) FT_New_Face;
    decltype(&::FT_Done_Face) FT_Done_Face;
    decltype(&::FT_Set_Char_Size) FT_Set_Char_Size;
    decltype(&::FT_Get_Char_Index) FT_Get_Char_Index;
    decltype(&::FT_Load_Glyph) FT_Load_Glyph;
    decltype(&::FT_Render_Glyph) FT_Render_Glyph;
};

// Loads both libraries and every function on the first call. Throws EDisplayError naming
// what is missing; the next call tries again. Once it has returned it never throws, and the
// libraries stay loaded for the process's life.
[[nodiscard]] const FontLibrary& Fonts();

}  // namespace floater::platform::wayland
