#ifndef VIEWER_TEXTURE_FILE_H
#define VIEWER_TEXTURE_FILE_H

#include <cstdint>
#include <cstdio>
#include <vector>

namespace viewer {

struct BitmapInfoHeader {
  uint32_t biSize = 0;
  int32_t biWidth = 0;
  int32_t biHeight = 0;
  uint16_t biPlanes = 0;
  uint16_t biBitCount = 0;
  uint32_t biCompression = 0;
  uint32_t biSizeImage = 0;
  int32_t biXPelsPerMeter = 0;
  int32_t biYPelsPerMeter = 0;
  uint32_t biClrUsed = 0;
  uint32_t biClrImportant = 0;
};

struct TextureFile {
  BitmapInfoHeader info{};
  std::vector<uint8_t> pixels;
};

// Reads the panorama's temporary bitmap back. Each part of the file is read
// in turn and a part that cannot be read is left empty; nothing throws, and
// no more memory is taken than the file itself can fill.
TextureFile ReadTextureFile(std::FILE* f);

// The same read, for the file that this run wrote with the given 54 header
// bytes: unless the file's own first 54 bytes are exactly those, nothing
// more is read and the result is empty (zero headers, no pixels), so no
// one else's header decides what is read or how much memory is taken. A
// result with pixels holds every pixel byte that those headers call for.
TextureFile ReadTextureFile(std::FILE* f, const std::vector<uint8_t>& writtenHeaders);

struct TextureUpload {
  int32_t width = 0, height = 0;
  const uint8_t* data = nullptr;
};

// What may be handed to glTexImage2D (3 bytes per pixel, rows aligned to
// unpackAlignment) without GL reading past the buffer; {0, 0, nullptr} when
// the file does not hold a usable picture. A maxTextureSize of 0 or less
// means no limit is known.
TextureUpload PlanUpload(const TextureFile& texture, int32_t maxTextureSize, int unpackAlignment = 4);

}  // namespace viewer

#endif
