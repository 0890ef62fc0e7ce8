#include "platform/wayland/FontLibrary.h"

#include "platform/posix/SharedLibrary.h"

namespace floater::platform::wayland {

namespace {

FontLibrary Load() {
    constexpr const char* kUser = "the error report";
    posix::SharedLibrary fontconfig("libfontconfig.so.1", kUser);
    posix::SharedLibrary freetype("libfreetype.so.6", kUser);
    FontLibrary functions{};
// The name is written once, so the symbol looked up and the member it fills cannot differ.
#define FLOATER_FIND(library, name) library.Find(#name, functions.name)
    FLOATER_FIND(fontconfig, FcNameParse);
    FLOATER_FIND(fontconfig, FcPatternAddDouble);
    FLOATER_FIND(fontconfig, FcConfigSubstitute);
    FLOATER_FIND(fontconfig, FcDefaultSubstitute);
    FLOATER_FIND(fontconfig, FcFontMatch);
    FLOATER_FIND(fontconfig, FcPatternGetString);
    FLOATER_FIND(fontconfig, FcPatternGetDouble);
    FLOATER_FIND(fontconfig, FcPatternGetInteger);
    FLOATER_FIND(fontconfig, FcPatternGetBool);
    FLOATER_FIND(fontconfig, FcPatternDestroy);
    FLOATER_FIND(freetype, FT_Init_FreeType);
    FLOATER_FIND(freetype, FT_Done_FreeType);
    FLOATER_FIND(freetype, FT_New_Face);
    FLOATER_FIND(freetype, FT_Done_Face);
    FLOATER_FIND(freetype, FT_Set_Char_Size);
    FLOATER_FIND(freetype, FT_Get_Char_Index);
    FLOATER_FIND(freetype, FT_Load_Glyph);
    FLOATER_FIND(freetype, FT_Render_Glyph);
#undef FLOATER_FIND
    // Never closed: fontconfig keeps its configuration for the process's life.
    fontconfig.Keep();
    freetype.Keep();
    return functions;
}

}  // namespace

const FontLibrary& Fonts() {
    // A throwing Load() leaves the static unset, so the next box tries again.
    static const FontLibrary functions = Load();
    return functions;
}

}  // namespace floater::platform::wayland
