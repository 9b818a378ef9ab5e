// The OpenGL state of the viewer's lighting presets.
#pragma once

#include "viewer/keys.h"

namespace viewer {

// Sets the lights, materials and blending that the preset names; what a
// preset does not name stays as the presets before it left it.
void ApplyLighting(Lighting preset);

}  // namespace viewer
