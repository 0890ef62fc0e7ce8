// One owner for each kind of Windows handle the backend holds, so none is freed by hand.
#pragma once

#include "platform/base/UniqueHandle.h"
#include "platform/win32/Windows.h"

namespace floater::platform::win32 {

struct WindowDestroyer {
    void operator()(::HWND window) const noexcept { DestroyWindow(window); }
};
using WindowHandle = UniqueHandle<::HWND, WindowDestroyer>;

struct DcDeleter {
    void operator()(HDC dc) const noexcept { DeleteDC(dc); }
};
using MemoryDc = UniqueHandle<HDC, DcDeleter>;

// A DC of the whole screen, from GetDC(nullptr).
struct ScreenDcReleaser {
    void operator()(HDC dc) const noexcept { ReleaseDC(nullptr, dc); }
};
using ScreenDc = UniqueHandle<HDC, ScreenDcReleaser>;

struct GdiObjectDeleter {
    void operator()(HGDIOBJ object) const noexcept { DeleteObject(object); }
};
using BitmapHandle = UniqueHandle<HBITMAP, GdiObjectDeleter>;

static_assert(kMoveOnly<WindowHandle>);
static_assert(kMoveOnly<MemoryDc>);
static_assert(kMoveOnly<ScreenDc>);
static_assert(kMoveOnly<BitmapHandle>);

}  // namespace floater::platform::win32
