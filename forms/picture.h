// Pictures embedded in the program image.
#pragma once

#include <string>

#include "forms/bitmap.h"

namespace forms {

// Decodes the embedded JPEG picture with the given resource number.
// Throws forms::Failure when the picture is missing or cannot be decoded.
Pixels LoadPictureResource(int id);
// Decodes the embedded picture and writes it as a 24-bit Windows bitmap file.
void SavePictureResource(int id, const std::string& path);

}  // namespace forms
