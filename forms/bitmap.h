#ifndef FORMS_BITMAP_H
#define FORMS_BITMAP_H

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace forms {

// A decoded picture: top row first, blue-green-red bytes, rows packed with
// no filler (width * height * 3 bytes).
struct Pixels {
  int32_t width = 0, height = 0;
  std::vector<uint8_t> bgr;
};

// A picture as the pixel block of its 24-bit bitmap file holds it: bottom
// row first, blue-green-red, each row padded to a multiple of 4 bytes.
struct BitmapRows {
  int32_t width = 0, height = 0;
  std::vector<uint8_t> bytes;
};

// The complete file of an uncompressed 24-bit Windows bitmap (bottom row
// first, rows padded to 4 bytes, 96 dpi, no colour table).
std::vector<uint8_t> EncodeBitmap24(const Pixels& picture);

// The first 54 bytes of that file for a width x height picture, file header
// and info header, exactly as EncodeBitmap24 and WriteBitmapFile write them.
// Throws forms::Failure for a size no such file can have.
std::vector<uint8_t> BitmapHeaders24(int32_t width, int32_t height);

// The pixel block of that file, for packed blue-green-red rows, top row
// first, held elsewhere.
BitmapRows BitmapRows24(int32_t width, int32_t height, const uint8_t* bgr);

// Writes EncodeBitmap24's file to path (UTF-8), over any file that stands
// there; throws forms::Failure when it cannot.
void SaveBitmapFile(const Pixels& picture, const std::string& path);
// Writes the same file for packed blue-green-red rows, top row first, held
// elsewhere, into a byte stream at its current place; throws
// forms::Failure when the stream takes less than the whole file.
void WriteBitmapFile(int32_t width, int32_t height, const uint8_t* bgr, std::FILE* stream);

}  // namespace forms

#endif
