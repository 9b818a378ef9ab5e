#include "forms/picture.h"

#include <windows.h>

#include <memory>
#include <utility>

#include "forms/failure.h"

#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STB_IMAGE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace forms {

namespace {

using Decoded = std::unique_ptr<stbi_uc, void (*)(void*)>;

// Decodes to packed blue-green-red rows, top row first, in the decoder's
// own buffer.
Decoded DecodeResource(int id, int& width, int& height) {
  HMODULE module = GetModuleHandleW(nullptr);
  HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(10) /* RT_RCDATA */);
  if (!found) throw Failure("Picture resource not found");
  HGLOBAL loaded = LoadResource(module, found);
  const void* data = loaded ? LockResource(loaded) : nullptr;
  DWORD size = SizeofResource(module, found);
  if (!data || size == 0) throw Failure("Picture resource cannot be read");
  int channels = 0;
  Decoded pixels(stbi_load_from_memory(static_cast<const stbi_uc*>(data), static_cast<int>(size), &width, &height,
                                       &channels, 3),
                 stbi_image_free);
  if (!pixels) throw Failure("Picture cannot be decoded");
  stbi_uc* p = pixels.get();
  for (size_t i = 0, n = static_cast<size_t>(width) * static_cast<size_t>(height); i < n; ++i, p += 3)
    std::swap(p[0], p[2]);
  return pixels;
}

}  // namespace

Pixels LoadPictureResource(int id) {
  int width = 0, height = 0;
  Decoded bgr = DecodeResource(id, width, height);
  Pixels out;
  out.width = width;
  out.height = height;
  out.bgr.assign(bgr.get(), bgr.get() + static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
  return out;
}

BitmapRows LoadPictureResourceAsBitmapRows(int id) {
  int width = 0, height = 0;
  Decoded bgr = DecodeResource(id, width, height);
  return BitmapRows24(width, height, bgr.get());
}

PictureSize SavePictureResource(int id, HeldFile& file) {
  int width = 0, height = 0;
  Decoded bgr = DecodeResource(id, width, height);
  WriteBitmapFile(width, height, bgr.get(), file.Stream());
  return {width, height};
}

}  // namespace forms
