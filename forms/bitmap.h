#ifndef FORMS_BITMAP_H
#define FORMS_BITMAP_H

#include <cstdint>
#include <string>
#include <vector>

namespace forms {

// A decoded picture: top row first, blue-green-red bytes, rows packed with
// no filler (width * height * 3 bytes).
struct Pixels {
  int32_t width = 0, height = 0;
  std::vector<uint8_t> bgr;
};

// The complete file of an uncompressed 24-bit Windows bitmap (bottom row
// first, rows padded to 4 bytes, 96 dpi, no colour table).
std::vector<uint8_t> EncodeBitmap24(const Pixels& picture);

// Writes EncodeBitmap24's file to path; throws forms::Failure when it cannot.
void SaveBitmapFile(const Pixels& picture, const std::string& path);
// The same for packed blue-green-red rows, top row first, held elsewhere.
void SaveBitmapFile(int32_t width, int32_t height, const uint8_t* bgr, const std::string& path);

}  // namespace forms

#endif
