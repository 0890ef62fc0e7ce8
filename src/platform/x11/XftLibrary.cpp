#include "platform/x11/XftLibrary.h"

#include <dlfcn.h>

#include <string>

#include "platform/base/Exceptions.h"

namespace floater::platform::x11 {

namespace {

std::string LastLoadError() {
    const char* text = dlerror();
    return text != nullptr ? text : "no reason given";
}

// A library opened with dlopen; closed again unless Keep() is called, so a load that fails
// half-way leaves nothing behind.
class SharedLibrary {
  public:
    explicit SharedLibrary(const char* name)
        : name_(name), handle_(dlopen(name, RTLD_NOW | RTLD_LOCAL)) {
        if (handle_ == nullptr) {
            throw EDisplayError("the error report cannot load " + name_ + ": " + LastLoadError());
        }
    }
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;
    SharedLibrary(SharedLibrary&&) = delete;
    SharedLibrary& operator=(SharedLibrary&&) = delete;
    ~SharedLibrary() {
        if (handle_ != nullptr) dlclose(handle_);
    }

    template <class Function>
    void Find(const char* symbol, Function& function) const {
        dlerror();  // a null address is an error only when dlerror() says so
        void* const address = dlsym(handle_, symbol);
        const char* const error = dlerror();
        if (address == nullptr || error != nullptr) {
            throw EDisplayError("the error report finds no " + std::string(symbol) + " in " +
                                name_ + ": " + (error != nullptr ? error : "it is null"));
        }
        function = reinterpret_cast<Function>(address);
    }

    void Keep() { handle_ = nullptr; }

  private:
    std::string name_;
    void* handle_;
};

XftLibrary Load() {
    SharedLibrary xft("libXft.so.2");
    SharedLibrary render("libXrender.so.1");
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
