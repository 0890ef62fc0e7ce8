// Before anything is timed: does each reader make the right picture of each form? A
// library that cannot read a form is left out of that form's timings.
#pragma once

#include <string>

#include "FrameForms.h"

namespace floater::bench {

struct ReaderCheck {
    bool reads = false;        // returned a picture
    bool rightPixels = false;  // and it is the picture the file holds
};

struct FormCheck {
    ReaderCheck ours;
    ReaderCheck stb;
    ReaderCheck sdl;
};

// `path`: the form's file, for the libraries' own file loaders.
FormCheck CheckForm(const FrameForm& form, const std::string& path);

}  // namespace floater::bench
