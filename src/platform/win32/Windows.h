// The one way the backend includes the Windows API: wide functions, no min/max macros, and
// only the parts of windows.h the program uses.
#pragma once

#ifndef UNICODE
#define UNICODE
#endif
#ifndef _UNICODE
#define _UNICODE
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif

#include <windows.h>

// The backend interface has a CreateWindow of its own.
#undef CreateWindow
