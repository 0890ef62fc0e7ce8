// Xft and RENDER, loaded when the first error box opens. The program does not link them:
// with fontconfig, freetype and what those pull in they would be mapped from start-up on
// and cost some 700 KB of resident memory in a program that may never show a box.
#pragma once

// For the types and prototypes only; the functions are reached through Xft().
#include <X11/Xft/Xft.h>
#include <X11/extensions/Xrender.h>

namespace floater::platform::x11 {

// Every function the box uses, named and typed as the headers declare it, so a call reads
// like the direct one and a signature cannot drift from the library's.
struct XftLibrary {
    decltype(&::XftFontOpenName) XftFontOpenName;
    decltype(&::XftFontClose) XftFontClose;
    decltype(&::XftTextExtentsUtf8) XftTextExtentsUtf8;
    decltype(&::XftDrawCreate) XftDrawCreate;
    decltype(&::XftDrawDestroy) XftDrawDestroy;
    decltype(&::XftDrawPicture) XftDrawPicture;
    decltype(&::XftDrawStringUtf8) XftDrawStringUtf8;
    decltype(&::XftDrawRect) XftDrawRect;
    decltype(&::XftColorAllocValue) XftColorAllocValue;
    decltype(&::XftColorFree) XftColorFree;
    decltype(&::XRenderFindStandardFormat) XRenderFindStandardFormat;
    decltype(&::XRenderCreateSolidFill) XRenderCreateSolidFill;
    decltype(&::XRenderCompositeDoublePoly) XRenderCompositeDoublePoly;
    decltype(&::XRenderFreePicture) XRenderFreePicture;
};

// Loads both libraries and every function on the first call. Throws EDisplayError naming
// the library or function that is missing; the next call tries again. Once it has
// returned, it returns the same functions and never throws: the libraries stay loaded for
// the process's life, for later boxes and for Xft's hook that runs when the display closes.
[[nodiscard]] const XftLibrary& Xft();

}  // namespace floater::platform::x11
