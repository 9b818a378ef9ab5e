#include "viewer/gl_declarations.h"

namespace GLdeklarace {
uintptr_t TourActiveWindow = 0;
}  // namespace GLdeklarace
