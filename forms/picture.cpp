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

Pixels LoadPictureResource(int id) {
  HMODULE module = GetModuleHandleW(nullptr);
  HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(10) /* RT_RCDATA */);
  if (!found) throw Failure("Picture resource not found");
  HGLOBAL loaded = LoadResource(module, found);
  const void* data = loaded ? LockResource(loaded) : nullptr;
  DWORD size = SizeofResource(module, found);
  if (!data || size == 0) throw Failure("Picture resource cannot be read");

  int width = 0, height = 0, channels = 0;
  std::unique_ptr<stbi_uc, void (*)(void*)> rgb(
      stbi_load_from_memory(static_cast<const stbi_uc*>(data), static_cast<int>(size), &width, &height,
                            &channels, 3),
      stbi_image_free);
  if (!rgb) throw Failure("Picture cannot be decoded");

  Pixels out;
  out.width = width;
  out.height = height;
  size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  out.bgr.resize(count * 3);
  const stbi_uc* src = rgb.get();
  uint8_t* dst = out.bgr.data();
  for (size_t i = 0; i < count; ++i, src += 3, dst += 3) {
    dst[0] = src[2];
    dst[1] = src[1];
    dst[2] = src[0];
  }
  return out;
}

}  // namespace forms
