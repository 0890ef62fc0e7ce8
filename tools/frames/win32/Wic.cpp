/*
 * Gives the Windows decoders their shared access to WIC: a factory for each thread, decoders
 * opened on bytes in memory, conversion to BGRA and the wording of failures. Factory() sets up COM
 * and the imaging factory on a thread's first call, and OpenDecoder and AsBgra go through it.
 * Failed decoder and converter calls come back as an HRESULT, which ReasonOf can turn into text;
 * only a missing COM or factory throws.
 */
#include "Wic.h"

#include <objbase.h>

#include <cstdio>

#include "InputError.h"
#include "platform/win32/SystemText.h"

namespace floater::frames::wic {
namespace {

// COM for this thread, left again when the thread ends; the factory goes first.
class ThreadSession {
  public:
    // S_FALSE, for a thread that has already joined, counts as success too and likewise needs its
    // own CoUninitialize.
    ThreadSession() : joined_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED))) {
        if (!joined_) return;
        void** out = reinterpret_cast<void**>(factory_.out());
        created_ = CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                    IID_IWICImagingFactory, out);
    }
    ThreadSession(const ThreadSession&) = delete;
    ThreadSession& operator=(const ThreadSession&) = delete;
    ~ThreadSession() {
        // Members are destroyed only after this body, which would release the factory after COM
        // had been left, so it is released by hand first.
        factory_.reset();
        if (joined_) CoUninitialize();
    }

    // A failed start is kept in joined_ and created_ and reported here, so each later call on the
    // thread throws the same error without trying to start again.
    IWICImagingFactory& factory() const {
        if (!joined_) throw InputError("COM cannot start on this thread");
        if (!factory_) {
            throw InputError("the Windows Imaging Component cannot start (" + ReasonOf(created_) +
                             ")");
        }
        return *factory_.get();
    }

  private:
    bool joined_;
    HRESULT created_ = E_FAIL;
    ComPtr<IWICImagingFactory> factory_;
};

// Without a container WIC picks the decoder from the stream's content. With one, the decoder is
// created first and then initialised, so a file of another kind fails instead of being read by
// another decoder.
Opened Initialise(const GUID* container, IWICStream& stream) {
    Opened opened;
    IWICImagingFactory& factory = Factory();
    if (container == nullptr) {
        opened.result = factory.CreateDecoderFromStream(
            &stream, nullptr, WICDecodeMetadataCacheOnDemand, opened.decoder.out());
        return opened;
    }
    opened.result = factory.CreateDecoder(*container, nullptr, opened.decoder.out());
    if (SUCCEEDED(opened.result)) {
        opened.result = opened.decoder->Initialize(&stream, WICDecodeMetadataCacheOnDemand);
    }
    // A decoder that was created but not initialised is dropped, so that a decoder in the result
    // means one ready for use.
    if (FAILED(opened.result)) opened.decoder.reset();
    return opened;
}

}  // namespace

IWICImagingFactory& Factory() {
    // Built on the thread's first call and destroyed when the thread ends, so the reference
    // returned must not be kept beyond that or passed to a longer-lived thread.
    thread_local const ThreadSession session;
    return session.factory();
}

std::string ReasonOf(HRESULT result) {
    switch (result) {
        case WINCODEC_ERR_COMPONENTNOTFOUND:
            return "unknown image type";
        case WINCODEC_ERR_BADHEADER:
            return "bad header";
        case WINCODEC_ERR_BADIMAGE:
        case WINCODEC_ERR_FRAMEMISSING:
        case WINCODEC_ERR_STREAMREAD:
        case WINCODEC_ERR_STREAMNOTAVAILABLE:
        case E_FAIL:
            return "damaged or cut short";
        case E_OUTOFMEMORY:
            return "out of memory";
        case WINCODEC_ERR_UNSUPPORTEDPIXELFORMAT:
            return "unsupported pixel format";
        default:
            break;
    }
    // Codes not named above get the system's own text, or failing that the number as eight hex
    // digits, which with 0x and the closing null takes 11 of the 16 characters.
    const std::string text = platform::win32::SystemErrorText(static_cast<DWORD>(result));
    if (!text.empty()) return text;
    char code[16];
    std::snprintf(code, sizeof code, "0x%08lx", static_cast<unsigned long>(result));
    return std::string("error ") + code;
}

Opened OpenDecoder(const GUID* container, std::span<const std::uint8_t> bytes) {
    ComPtr<IWICStream> stream;
    Opened failed;
    failed.result = Factory().CreateStream(stream.out());
    if (FAILED(failed.result)) return failed;
    // WIC only reads from the bytes, whatever the type says.
    auto* data = const_cast<BYTE*>(bytes.data());
    failed.result = stream->InitializeFromMemory(data, static_cast<DWORD>(bytes.size()));
    if (FAILED(failed.result)) return failed;
    // The local stream pointer is released on return; the decoder holds its own reference to the
    // stream, but the bytes underneath remain the caller's to keep.
    return Initialise(container, *stream.get());
}

ComPtr<IWICBitmapSource> AsBgra(IWICBitmapSource& source, HRESULT& result) {
    ComPtr<IWICFormatConverter> converter;
    result = Factory().CreateFormatConverter(converter.out());
    if (SUCCEEDED(result)) {
        result =
            converter->Initialize(&source, GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone,
                                  nullptr, 0, WICBitmapPaletteTypeCustom);
    }
    if (FAILED(result)) return {};
    // The one reference moves from the converter's owner to the base interface's owner, so it is
    // released once. Wrapping get() instead would release it twice.
    IWICFormatConverter* raw = converter.release();
    return ComPtr<IWICBitmapSource>(raw);
}

}  // namespace floater::frames::wic
