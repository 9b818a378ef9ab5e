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
// and info header, exactly as EncodeBitmap24 and SaveBitmapFile write them.
// Throws forms::Failure for a size no such file can have.
std::vector<uint8_t> BitmapHeaders24(int32_t width, int32_t height);

// The pixel block of that file, for packed blue-green-red rows, top row
// first, held elsewhere.
BitmapRows BitmapRows24(int32_t width, int32_t height, const uint8_t* bgr);

// What SaveBitmapFile does with a file that already stands at its path.
enum class ExistingFile {
  Replace,  // writes over it
  Refuse,   // leaves it as it is and fails: only a new file is written
};

// Writes EncodeBitmap24's file to path; throws forms::Failure when it cannot.
void SaveBitmapFile(const Pixels& picture, const std::string& path);
// The same for packed blue-green-red rows, top row first, held elsewhere.
// While the file is written, nobody else can open it for writing.
void SaveBitmapFile(int32_t width, int32_t height, const uint8_t* bgr, const std::string& path,
                    ExistingFile existing = ExistingFile::Replace);

}  // namespace forms

#endif
