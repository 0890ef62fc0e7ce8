// The Windows Imaging Component as floater-frames' Windows decoders use it: one owner for
// each COM interface, the imaging factory of the calling thread (each thread that decodes
// joins COM's multithreaded apartment for as long as it runs), and decoders opened on bytes
// in memory.
#pragma once

// windows.h comes in with wincodec.h: the target defines what the program's Windows.h would
// (wide functions, no min/max macros, the lean windows.h).
#include <wincodec.h>

#include <cstdint>
#include <span>
#include <string>

#include "platform/base/UniqueHandle.h"

namespace floater::frames::wic {

struct Release {
    void operator()(IUnknown* object) const noexcept { object->Release(); }
};
template <class Interface>
using ComPtr = platform::UniqueHandle<Interface*, Release>;

// The calling thread's factory; throws InputError when COM or WIC cannot start.
[[nodiscard]] IWICImagingFactory& Factory();

// What a failed WIC call says, in the words the Linux decoders use where they say the same.
[[nodiscard]] std::string ReasonOf(HRESULT result);

// A decoder of `container` (GUID_ContainerFormatGif ...), or of whatever kind the bytes are
// when `container` is null, initialised on the bytes, which must outlive it; the failing
// call's HRESULT where it cannot be made.
struct Opened {
    ComPtr<IWICBitmapDecoder> decoder;
    HRESULT result = S_OK;
};
[[nodiscard]] Opened OpenDecoder(const GUID* container, std::span<const std::uint8_t> bytes);

// The source's pixels as 8-bit BGRA (straight alpha), converted as they are asked for.
[[nodiscard]] ComPtr<IWICBitmapSource> AsBgra(IWICBitmapSource& source, HRESULT& result);

}  // namespace floater::frames::wic
