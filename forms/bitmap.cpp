/*
 * Turns packed, top-first pixel rows into a 24-bit bitmap, as a whole file in memory, as headers
 * or pixel block alone, or straight into a stream. Every route takes its sizes from LayoutOf,
 * which also refuses impossible ones, and the in-memory and streamed forms share Headers, so their
 * bytes agree. SaveBitmapFile wraps the streaming route with opening and closing the file.
 */
#include "forms/bitmap.h"

#include <cstdio>
#include <limits>

#include "forms/failure.h"
#ifdef _WIN32
#include "forms/win32_text.h"
#endif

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
  // Lowest byte first, as the format wants it: 54 is written as 36 00 00 00 in hexadecimal.
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>((v >> shift) & 0xFF));
}

void PutI32(std::vector<uint8_t>& out, int32_t v) { PutU32(out, static_cast<uint32_t>(v)); }

}  // namespace

namespace {

struct Layout {
  uint64_t packedRow, paddedRow, imageBytes, fileBytes;
};

Layout LayoutOf(int32_t width, int32_t height) {
  // Must come before the casts below, which would turn a negative size into a huge unsigned one.
  if (width < 0 || height < 0) throw Failure("Bitmap size is negative");
  Layout l{};
  l.packedRow = static_cast<uint64_t>(width) * 3;
  // Rounds up to a multiple of 4: a width of 5 gives 15 bytes and a padded row of 16, while a
  // width of 4 gives 12 and stays at 12.
  l.paddedRow = (l.packedRow + 3) / 4 * 4;
  l.imageBytes = l.paddedRow * static_cast<uint64_t>(height);
  l.fileBytes = kPixelOffset + l.imageBytes;
  // The header records sizes in 32 bits.
  if (l.fileBytes > std::numeric_limits<uint32_t>::max()) throw Failure("Bitmap is too large");
  return l;
}

std::vector<uint8_t> Headers(int32_t width, int32_t height, const Layout& l) {
  std::vector<uint8_t> file;
  file.reserve(kPixelOffset);
  file.push_back('B');
  file.push_back('M');
  PutU32(file, static_cast<uint32_t>(l.fileBytes));
  PutU16(file, 0);
  PutU16(file, 0);
  PutU32(file, kPixelOffset);

  PutU32(file, kInfoHeaderBytes);
  PutI32(file, width);
  PutI32(file, height);
  PutU16(file, 1);   // planes
  PutU16(file, 24);  // bits per pixel
  PutU32(file, 0);   // BI_RGB
  PutU32(file, static_cast<uint32_t>(l.imageBytes));
  PutI32(file, kPelsPerMeter96Dpi);
  PutI32(file, kPelsPerMeter96Dpi);
  PutU32(file, 0);  // colours used
  PutU32(file, 0);  // colours important
  return file;
}

void CheckSize(const Pixels& picture) {
  // A negative side counts as zero here, because SaveBitmapFile calls this before LayoutOf has
  // seen the size.
  const uint64_t packed = static_cast<uint64_t>(picture.width < 0 ? 0 : picture.width) * 3;
  if (picture.bgr.size() != packed * static_cast<uint64_t>(picture.height < 0 ? 0 : picture.height))
    throw Failure("Bitmap pixel data does not match its size");
}

// Appends the pixel block: bottom row first, each row padded with zeros.
void PutRows(std::vector<uint8_t>& out, int32_t height, const uint8_t* bgr, const Layout& l) {
  const auto rowBytes = static_cast<std::size_t>(l.packedRow);
  const auto padding = static_cast<std::size_t>(l.paddedRow - l.packedRow);
  // The test comes before the decrement, so the unsigned index never wraps inside the loop: a
  // height of 2 visits rows 1 and 0, a height of 0 none.
  for (std::size_t row = static_cast<std::size_t>(height); row-- > 0;) {
    const uint8_t* first = bgr + row * rowBytes;
    out.insert(out.end(), first, first + rowBytes);
    out.insert(out.end(), padding, 0);
  }
}

// Opens path (UTF-8) for writing as a byte stream, over any file there.
std::FILE* OpenForWriting(const std::string& path) {
#ifdef _WIN32
  return _wfopen(Wide(path).c_str(), L"wb");
#else
  return std::fopen(path.c_str(), "wb");
#endif
}

}  // namespace

std::vector<uint8_t> EncodeBitmap24(const Pixels& picture) {
  const Layout l = LayoutOf(picture.width, picture.height);
  CheckSize(picture);
  std::vector<uint8_t> file = Headers(picture.width, picture.height, l);
  // Room for the whole file is taken once, so appending the rows does not reallocate and copy the
  // block again.
  file.reserve(static_cast<std::size_t>(l.fileBytes));
  PutRows(file, picture.height, picture.bgr.data(), l);
  return file;
}

std::vector<uint8_t> BitmapHeaders24(int32_t width, int32_t height) {
  return Headers(width, height, LayoutOf(width, height));
}

BitmapRows BitmapRows24(int32_t width, int32_t height, const uint8_t* bgr) {
  const Layout l = LayoutOf(width, height);
  BitmapRows out;
  out.width = width;
  out.height = height;
  out.bytes.reserve(static_cast<std::size_t>(l.imageBytes));
  PutRows(out.bytes, height, bgr, l);
  return out;
}

void WriteBitmapFile(int32_t width, int32_t height, const uint8_t* bgr, std::FILE* stream) {
  const Layout l = LayoutOf(width, height);
  const std::vector<uint8_t> headers = Headers(width, height, l);
  if (stream == nullptr) throw Failure("No file to write the bitmap to");
  // Row by row, bottom row first: the picture is never held twice.
  bool written = std::fwrite(headers.data(), 1, headers.size(), stream) == headers.size();
  const auto rowBytes = static_cast<std::size_t>(l.packedRow);
  const auto padding = static_cast<std::size_t>(l.paddedRow - l.packedRow);
  // Three zeros are enough, since padding to a multiple of 4 adds at most 3 bytes.
  const uint8_t zeros[3] = {0, 0, 0};
  for (std::size_t row = static_cast<std::size_t>(height); written && row-- > 0;) {
    // A row without padding still passes: fwrite of 0 bytes returns 0, which equals padding. The
    // first short write ends the loop.
    written = std::fwrite(bgr + row * rowBytes, 1, rowBytes, stream) == rowBytes &&
              std::fwrite(zeros, 1, padding, stream) == padding;
  }
  if (!written) throw Failure("Cannot write the bitmap");
}

void SaveBitmapFile(const Pixels& picture, const std::string& path) {
  // Checked before the file is opened, since opening empties whatever stands at the path.
  CheckSize(picture);
  std::FILE* f = OpenForWriting(path);
  if (f == nullptr) throw Failure("Cannot create " + path);
  bool written = true;
  try {
    WriteBitmapFile(picture.width, picture.height, picture.bgr.data(), f);
  } catch (...) {
    // The exception is held back so that the stream is closed on this path too; the failure is
    // raised again below, with the path in its text.
    written = false;
  }
  // Closing flushes the last buffered bytes, so a full disk may show only here; its result counts
  // as much as the writes.
  const bool closed = std::fclose(f) == 0;
  if (!written || !closed) throw Failure("Cannot write " + path);
}

}  // namespace forms
