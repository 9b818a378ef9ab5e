#include "viewer/gl_declarations.h"

namespace GLdeklarace {
HWND TourActiveWindow = nullptr;
}  // namespace GLdeklarace
