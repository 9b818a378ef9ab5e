// Presenting an OpenGL surface drawn on a picture box.
#pragma once

#include <windows.h>

namespace forms {

// Swaps the front and back buffers of the OpenGL surface on the window's
// device context. Returns what SwapBuffers returns.
BOOL SwapSurfaceBuffers(HWND window, HDC dc);

}  // namespace forms
