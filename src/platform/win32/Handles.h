// One owner for each kind of Windows handle the backend holds, so none is freed by hand.
#pragma once

#include <memory>
#include <type_traits>

#include "platform/win32/Windows.h"

namespace floater::platform::win32 {

struct WindowDestroyer {
    void operator()(::HWND window) const { DestroyWindow(window); }
};
using WindowHandle = std::unique_ptr<std::remove_pointer_t<::HWND>, WindowDestroyer>;

struct DcDeleter {
    void operator()(HDC dc) const { DeleteDC(dc); }
};
using MemoryDc = std::unique_ptr<std::remove_pointer_t<HDC>, DcDeleter>;

struct GdiObjectDeleter {
    void operator()(HGDIOBJ object) const { DeleteObject(object); }
};
using BitmapHandle = std::unique_ptr<std::remove_pointer_t<HBITMAP>, GdiObjectDeleter>;

struct HandleCloser {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using FileHandle = std::unique_ptr<void, HandleCloser>;

static_assert(!std::is_copy_constructible_v<WindowHandle>);

}  // namespace floater::platform::win32
