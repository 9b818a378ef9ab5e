// Pictures embedded in the program image.
#pragma once

#include <string>

#include "forms/bitmap.h"

namespace forms {

struct PictureSize {
  int32_t width = 0, height = 0;  // pixels
};

// Decodes the embedded JPEG picture with the given resource number.
// Throws forms::Failure when the picture is missing or cannot be decoded.
Pixels LoadPictureResource(int id);
// Decodes the embedded picture into the pixel block that its saved bitmap
// file holds (see SavePictureResource).
BitmapRows LoadPictureResourceAsBitmapRows(int id);
// Decodes the embedded picture and writes it as a 24-bit Windows bitmap
// into a new file at path, and tells the size it wrote. A file that still
// stands at path is not the caller's to overwrite: it is left as it is and
// the save fails.
PictureSize SavePictureResource(int id, const std::string& path);

}  // namespace forms
