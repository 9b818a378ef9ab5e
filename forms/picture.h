// Pictures embedded in the program image.
#pragma once

#include <string>

#include "forms/bitmap.h"
#include "forms/files.h"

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
// into the held file, and tells the size it wrote.
PictureSize SavePictureResource(int id, HeldFile& file);

}  // namespace forms
