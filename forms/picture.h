// Pictures embedded in the program image.
#pragma once

#include "forms/bitmap.h"

namespace forms {

// Decodes the embedded JPEG picture with the given resource number.
// Throws forms::Failure when the picture is missing or cannot be decoded.
Pixels LoadPictureResource(int id);

}  // namespace forms
