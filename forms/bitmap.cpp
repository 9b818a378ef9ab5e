#include "forms/bitmap.h"

#include <cstdio>
#include <limits>

#include "forms/failure.h"

namespace forms {
namespace {

constexpr uint32_t kFileHeaderBytes = 14;
constexpr uint32_t kInfoHeaderBytes = 40;
constexpr uint32_t kPixelOffset = kFileHeaderBytes + kInfoHeaderBytes;
constexpr int32_t kPelsPerMeter96Dpi = 3780;

void PutU16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v & 0xFF));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>((v >> shift) & 0xFF));
}

void PutI32(std::vector<uint8_t>& out, int32_t v) { PutU32(out, static_cast<uint32_t>(v)); }

}  // namespace

std::vector<uint8_t> EncodeBitmap24(const Pixels& picture) {
  if (picture.width < 0 || picture.height < 0) throw Failure("Bitmap size is negative");
  const uint64_t width = static_cast<uint64_t>(picture.width);
  const uint64_t height = static_cast<uint64_t>(picture.height);
  const uint64_t packedRow = width * 3;
  if (picture.bgr.size() != packedRow * height) throw Failure("Bitmap pixel data does not match its size");

  const uint64_t paddedRow = (packedRow + 3) / 4 * 4;
  const uint64_t imageBytes = paddedRow * height;
  const uint64_t fileBytes = kPixelOffset + imageBytes;
  // The header records sizes in 32 bits.
  if (fileBytes > std::numeric_limits<uint32_t>::max()) throw Failure("Bitmap is too large");

  std::vector<uint8_t> file;
  file.reserve(static_cast<std::size_t>(fileBytes));

  file.push_back('B');
  file.push_back('M');
  PutU32(file, static_cast<uint32_t>(fileBytes));
  PutU16(file, 0);
  PutU16(file, 0);
  PutU32(file, kPixelOffset);

  PutU32(file, kInfoHeaderBytes);
  PutI32(file, picture.width);
  PutI32(file, picture.height);
  PutU16(file, 1);   // planes
  PutU16(file, 24);  // bits per pixel
  PutU32(file, 0);   // BI_RGB
  PutU32(file, static_cast<uint32_t>(imageBytes));
  PutI32(file, kPelsPerMeter96Dpi);
  PutI32(file, kPelsPerMeter96Dpi);
  PutU32(file, 0);  // colours used
  PutU32(file, 0);  // colours important

  const auto rowBytes = static_cast<std::size_t>(packedRow);
  const auto padding = static_cast<std::size_t>(paddedRow - packedRow);
  for (std::size_t row = static_cast<std::size_t>(height); row-- > 0;) {
    auto first = picture.bgr.begin() + static_cast<std::ptrdiff_t>(row * rowBytes);
    file.insert(file.end(), first, first + static_cast<std::ptrdiff_t>(rowBytes));
    file.insert(file.end(), padding, 0);
  }
  return file;
}

void SaveBitmapFile(const Pixels& picture, const std::string& path) {
  const std::vector<uint8_t> file = EncodeBitmap24(picture);
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) throw Failure("Cannot create " + path);
  const bool written = std::fwrite(file.data(), 1, file.size(), f) == file.size();
  const bool closed = std::fclose(f) == 0;
  if (!written || !closed) throw Failure("Cannot write " + path);
}

}  // namespace forms
