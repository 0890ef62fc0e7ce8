// A library opened with dlopen, for what the program maps only when it is first needed.
// Closed again unless Keep() is called, so a load that fails half-way leaves nothing behind.
#pragma once

#include <dlfcn.h>

#include <string>

#include "platform/base/Exceptions.h"
#include "platform/base/NonCopyable.h"
#include "platform/base/UniqueHandle.h"

namespace floater::platform::posix {

using LibraryHandle = UniqueHandle<void*, FreeWith<dlclose>>;
static_assert(kMoveOnly<LibraryHandle>);

class SharedLibrary : NonCopyable {
  public:
    // `user` names what needs the library, for the error's text. Throws EDisplayError.
    SharedLibrary(const char* name, const char* user)
        : name_(name), user_(user), handle_(dlopen(name, RTLD_NOW | RTLD_LOCAL)) {
        if (!handle_) {
            const char* text = dlerror();
            throw EDisplayError(user_ + " cannot load " + name_ + ": " +
                                (text != nullptr ? text : "no reason given"));
        }
    }
    ~SharedLibrary() = default;

    template <class Function>
    void Find(const char* symbol, Function& function) const {
        dlerror();  // a null address is an error only when dlerror() says so
        void* const address = dlsym(handle_.get(), symbol);
        const char* const error = dlerror();
        if (address == nullptr || error != nullptr) {
            throw EDisplayError(user_ + " finds no " + std::string(symbol) + " in " + name_ + ": " +
                                (error != nullptr ? error : "it is null"));
        }
        function = reinterpret_cast<Function>(address);
    }

    // Leaves the library loaded for the process's life.
    void Keep() { (void)handle_.release(); }

  private:
    std::string name_;
    std::string user_;
    LibraryHandle handle_;
};

}  // namespace floater::platform::posix
