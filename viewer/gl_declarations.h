// Shared declarations of the viewer's OpenGL modules.
#pragma once

#include <windows.h>

namespace GLdeklarace {

// The program's active window as the tour's first check saw it; 0 until then.
extern HWND TourActiveWindow;

}  // namespace GLdeklarace
