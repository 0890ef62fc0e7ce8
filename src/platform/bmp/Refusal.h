// Why the reader refuses a file. The user sees one text for both reasons, the platform's
// "Bitmap image is not valid"; the reason tells a malformed file from a well-formed one in
// a form this reader does not decode.
#pragma once

#include "platform/base/Exceptions.h"

namespace floater::platform::bmp {

enum class Refusal {
    NotValid,      // no bitmap: a wrong signature, an impossible field, contradicting fields
    NotSupported,  // a bitmap in a known form that is not read here (JPEG or PNG inside, ...)
};

class ERefusedBitmap final : public EInvalidGraphic {
  public:
    explicit ERefusedBitmap(Refusal reason) : reason_(reason) {}
    [[nodiscard]] Refusal Reason() const { return reason_; }

  private:
    Refusal reason_;
};

}  // namespace floater::platform::bmp
