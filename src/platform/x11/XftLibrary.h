// Xft and RENDER, loaded when the first error box opens. The program does not link them:
// with fontconfig, freetype and what those pull in they would be mapped from start-up on
// and cost some 700 KB of resident memory in a program that may never show a box.
#pragma once

// For the types and prototypes only; the functions are reached through Xft().
#include <X11/Xft/Xft.h>
#include <X11/extensions/Xrender.h>

#include "platform/posix/LibraryFunctions.h"

// Every function the box uses, with the library that has it (XftLibrary.cpp opens kXft and
// kRender).
#define FLOATER_XFT_FUNCTIONS(FUNCTION)           \
    FUNCTION(kXft, XftFontOpenName)               \
    FUNCTION(kXft, XftFontClose)                  \
    FUNCTION(kXft, XftTextExtentsUtf8)            \
    FUNCTION(kXft, XftDrawCreate)                 \
    FUNCTION(kXft, XftDrawDestroy)                \
    FUNCTION(kXft, XftDrawPicture)                \
    FUNCTION(kXft, XftDrawStringUtf8)             \
    FUNCTION(kXft, XftDrawRect)                   \
    FUNCTION(kXft, XftColorAllocValue)            \
    FUNCTION(kXft, XftColorFree)                  \
    FUNCTION(kRender, XRenderFindStandardFormat)  \
    FUNCTION(kRender, XRenderCreateSolidFill)     \
    FUNCTION(kRender, XRenderCompositeDoublePoly) \
    FUNCTION(kRender, XRenderFreePicture)

namespace floater::platform::x11 {

struct XftLibrary {
    FLOATER_XFT_FUNCTIONS(FLOATER_FUNCTION_MEMBER)
};

// Loads both libraries and every function on the first call. Throws EDisplayError naming
// the library or function that is missing; the next call tries again. Once it has
// returned, it returns the same functions and never throws: the libraries stay loaded for
// the process's life, for later boxes and for Xft's hook that runs when the display closes.
[[nodiscard]] const XftLibrary& Xft();

}  // namespace floater::platform::x11
