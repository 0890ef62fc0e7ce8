#include "platform/x11/XftLibrary.h"

#include "platform/posix/SharedLibrary.h"

namespace floater::platform::x11 {

namespace {

XftLibrary Load() {
    constexpr const char* kUser = "the error report";
    posix::SharedLibrary xft("libXft.so.2", kUser);
    posix::SharedLibrary render("libXrender.so.1", kUser);
    XftLibrary functions{};
// The name is written once, so the symbol looked up and the member it fills cannot differ.
#define FLOATER_FIND(library, name) library.Find(#name, functions.name)
    FLOATER_FIND(xft, XftFontOpenName);
    FLOATER_FIND(xft, XftFontClose);
    FLOATER_FIND(xft, XftTextExtentsUtf8);
    FLOATER_FIND(xft, XftDrawCreate);
    FLOATER_FIND(xft, XftDrawDestroy);
    FLOATER_FIND(xft, XftDrawPicture);
    FLOATER_FIND(xft, XftDrawStringUtf8);
    FLOATER_FIND(xft, XftDrawRect);
    FLOATER_FIND(xft, XftColorAllocValue);
    FLOATER_FIND(xft, XftColorFree);
    FLOATER_FIND(render, XRenderFindStandardFormat);
    FLOATER_FIND(render, XRenderCreateSolidFill);
    FLOATER_FIND(render, XRenderCompositeDoublePoly);
    FLOATER_FIND(render, XRenderFreePicture);
#undef FLOATER_FIND
    // Never closed: Xft keeps its fonts with the display and frees them from a hook it
    // registers there, which runs when the connection closes at exit.
    xft.Keep();
    render.Keep();
    return functions;
}

}  // namespace

const XftLibrary& Xft() {
    // A throwing Load() leaves the static unset, so the next box tries again.
    static const XftLibrary functions = Load();
    return functions;
}

}  // namespace floater::platform::x11
