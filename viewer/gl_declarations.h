// Shared declarations of the viewer's OpenGL modules.
#pragma once

#include <cstdint>

namespace GLdeklarace {

// The program's active window, as a handle value, as the tour's first
// check saw it; 0 until then.
extern uintptr_t TourActiveWindow;

}  // namespace GLdeklarace
