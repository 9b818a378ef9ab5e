#include "viewer/texture_file.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <limits>

namespace viewer {
namespace {

constexpr std::size_t kFileHeaderBytes = 14;
constexpr std::size_t kInfoHeaderBytes = 40;
constexpr std::size_t kColourEntryBytes = 4;

uint16_t U16At(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

uint32_t U32At(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

int32_t I32At(const uint8_t* p) {
  const uint32_t u = U32At(p);
  return u <= static_cast<uint32_t>(std::numeric_limits<int32_t>::max())
             ? static_cast<int32_t>(u)
             : static_cast<int32_t>(u - 0x80000000u) + std::numeric_limits<int32_t>::min();
}

BitmapInfoHeader ParseInfoHeader(const uint8_t* raw) {
  BitmapInfoHeader h;
  h.biSize = U32At(raw + 0);
  h.biWidth = I32At(raw + 4);
  h.biHeight = I32At(raw + 8);
  h.biPlanes = U16At(raw + 12);
  h.biBitCount = U16At(raw + 14);
  h.biCompression = U32At(raw + 16);
  h.biSizeImage = U32At(raw + 20);
  h.biXPelsPerMeter = I32At(raw + 24);
  h.biYPelsPerMeter = I32At(raw + 28);
  h.biClrUsed = U32At(raw + 32);
  h.biClrImportant = U32At(raw + 36);
  return h;
}

BitmapInfoHeader ReadInfoHeader(std::FILE* f) {
  uint8_t raw[kInfoHeaderBytes];
  if (std::fread(raw, 1, sizeof raw, f) != sizeof raw) return BitmapInfoHeader{};
  return ParseInfoHeader(raw);
}

// Bytes left between the current position and the end of the file, or -1
// when the stream cannot tell. The position is left unchanged.
long long BytesLeft(std::FILE* f) {
  const long here = std::ftell(f);
  if (here < 0 || std::fseek(f, 0, SEEK_END) != 0) return -1;
  const long end = std::ftell(f);
  if (std::fseek(f, here, SEEK_SET) != 0 || end < here) return -1;
  return static_cast<long long>(end) - here;
}

// Moves forward by count bytes, or to the end of the file when it is shorter.
void SkipForward(std::FILE* f, unsigned long long count) {
  const long long left = BytesLeft(f);
  if (left < 0) return;
  if (count >= static_cast<unsigned long long>(left))
    std::fseek(f, 0, SEEK_END);
  else
    std::fseek(f, static_cast<long>(count), SEEK_CUR);
}

// biBitCount / 8 rounded half to even: 12 bits count as 2 bytes, 20 bits too.
int32_t BytesPerPixel(uint16_t bitCount) {
  int32_t whole = bitCount / 8;
  const int32_t rest = bitCount % 8;
  if (rest > 4 || (rest == 4 && whole % 2 != 0)) ++whole;
  return whole;
}

bool MultiplyInt32(int32_t a, int32_t b, int32_t& product) {
  const long long wide = static_cast<long long>(a) * b;
  if (wide < std::numeric_limits<int32_t>::min() || wide > std::numeric_limits<int32_t>::max()) return false;
  product = static_cast<int32_t>(wide);
  return true;
}

// Width × height × bytes per pixel as the 32-bit product the file implies;
// 0 when it overflows or comes out negative.
int32_t PixelByteCount(const BitmapInfoHeader& h) {
  int32_t area = 0, bytes = 0;
  if (!MultiplyInt32(h.biWidth, h.biHeight, area)) return 0;
  if (!MultiplyInt32(area, BytesPerPixel(h.biBitCount), bytes)) return 0;
  return bytes < 0 ? 0 : bytes;
}

// The colour table and the pixels, after the headers; the stream stands
// right after the info header.
void ReadPixels(std::FILE* f, TextureFile& result) {
  if (result.info.biBitCount < 24) {
    SkipForward(f, static_cast<unsigned long long>(result.info.biClrUsed) * kColourEntryBytes);
  }

  const int32_t count = PixelByteCount(result.info);
  if (count <= 0) return;
  const long long left = BytesLeft(f);
  if (left < count) return;

  result.pixels.resize(static_cast<std::size_t>(count));
  if (std::fread(result.pixels.data(), 1, result.pixels.size(), f) != result.pixels.size()) result.pixels.clear();
}

}  // namespace

TextureFile ReadTextureFile(std::FILE* f) {
  TextureFile result;
  if (f == nullptr) return result;

  uint8_t fileHeader[kFileHeaderBytes];
  (void)std::fread(fileHeader, 1, sizeof fileHeader, f);

  result.info = ReadInfoHeader(f);
  ReadPixels(f, result);
  return result;
}

TextureFile ReadTextureFile(std::FILE* f, const std::vector<uint8_t>& writtenHeaders) {
  TextureFile result;
  if (f == nullptr || writtenHeaders.size() != kFileHeaderBytes + kInfoHeaderBytes) return result;

  uint8_t headers[kFileHeaderBytes + kInfoHeaderBytes];
  if (std::fread(headers, 1, kFileHeaderBytes, f) != kFileHeaderBytes) return result;
  if (std::fread(headers + kFileHeaderBytes, 1, kInfoHeaderBytes, f) != kInfoHeaderBytes) return result;
  if (!std::equal(std::begin(headers), std::end(headers), writtenHeaders.begin())) return result;

  result.info = ParseInfoHeader(headers + kFileHeaderBytes);
  ReadPixels(f, result);
  return result;
}

TextureUpload PlanUpload(const TextureFile& texture, int32_t maxTextureSize, int unpackAlignment) {
  const int32_t width = texture.info.biWidth;
  const int32_t height = texture.info.biHeight;
  if (width <= 0 || height <= 0 || unpackAlignment <= 0) return {};
  if (maxTextureSize > 0 && (width > maxTextureSize || height > maxTextureSize)) return {};

  // GL reads height - 1 aligned rows and then one packed row. Both row
  // sizes fit 64 bits for any 32-bit width; their product need not, so the
  // rows that the buffer holds are counted by division instead.
  const unsigned long long have = texture.pixels.size();
  const unsigned long long rowBytes = static_cast<unsigned long long>(width) * 3;
  const auto alignment = static_cast<unsigned long long>(unpackAlignment);
  const unsigned long long alignedRow = (rowBytes + alignment - 1) / alignment * alignment;
  if (rowBytes > have) return {};
  const unsigned long long alignedRowsHeld = (have - rowBytes) / alignedRow;
  if (static_cast<unsigned long long>(height) - 1 > alignedRowsHeld) return {};
  return {width, height, texture.pixels.data()};
}

}  // namespace viewer
