#include "viewer/texture_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <new>
#include <string>
#include <vector>

#include "forms/bitmap.h"

namespace {

// The largest single allocation made while tracking is on; lets a test see
// that a header's claims are not trusted before the file can back them.
std::atomic<bool> trackAllocations{false};
std::atomic<std::size_t> largestAllocation{0};

}  // namespace

// The replacement pair allocates with malloc and frees with free; the
// compiler cannot see that the two belong together.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t bytes) {
  if (trackAllocations) {
    std::size_t seen = largestAllocation;
    while (bytes > seen && !largestAllocation.compare_exchange_weak(seen, bytes)) {
    }
  }
  if (void* p = std::malloc(bytes == 0 ? 1 : bytes)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using Bytes = std::vector<uint8_t>;

void PutU16(Bytes& b, uint16_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}

void PutU32(Bytes& b, uint32_t v) {
  for (int s = 0; s < 32; s += 8) b.push_back(static_cast<uint8_t>(v >> s));
}

// The 54 header bytes of a bitmap file claiming the given picture.
Bytes Header(int32_t width, int32_t height, uint16_t bitCount, uint32_t coloursUsed = 0) {
  Bytes b = {'B', 'M'};
  PutU32(b, 0);
  PutU32(b, 0);
  PutU32(b, 54);
  PutU32(b, 40);
  PutU32(b, static_cast<uint32_t>(width));
  PutU32(b, static_cast<uint32_t>(height));
  PutU16(b, 1);
  PutU16(b, bitCount);
  PutU32(b, 0);
  PutU32(b, 0);
  PutU32(b, 3780);
  PutU32(b, 3780);
  PutU32(b, coloursUsed);
  PutU32(b, 0);
  return b;
}

Bytes Concat(Bytes head, std::size_t payloadBytes, uint8_t first = 1) {
  for (std::size_t i = 0; i < payloadBytes; ++i) head.push_back(static_cast<uint8_t>(first + i));
  return head;
}

// Reads content back as a file, with the headers this run wrote when given.
viewer::TextureFile ReadFrom(const Bytes& content, const Bytes* writtenHeaders = nullptr) {
  std::FILE* f = std::tmpfile();
  if (f == nullptr) {
    ADD_FAILURE() << "tmpfile() failed";
    return {};
  }
  if (!content.empty()) {
    EXPECT_EQ(std::fwrite(content.data(), 1, content.size(), f), content.size());
  }
  std::rewind(f);
  viewer::TextureFile t = writtenHeaders ? viewer::ReadTextureFile(f, *writtenHeaders) : viewer::ReadTextureFile(f);
  std::fclose(f);
  return t;
}

// Bytes glTexImage2D reads for a width x height picture of 3-byte pixels.
unsigned long long BytesGlReads(const viewer::TextureUpload& plan, int alignment) {
  const unsigned long long row = static_cast<unsigned long long>(plan.width) * 3;
  const unsigned long long aligned = (row + alignment - 1) / alignment * alignment;
  return (static_cast<unsigned long long>(plan.height) - 1) * aligned + row;
}

forms::Pixels Picture(int32_t width, int32_t height) {
  forms::Pixels p{width, height, {}};
  for (int32_t i = 0; i < width * height * 3; ++i) p.bgr.push_back(static_cast<uint8_t>(i * 5 + 3));
  return p;
}

TEST(ReadTextureFile, ReadsBackTheViewersOwnBitmap) {
  const Bytes file = forms::EncodeBitmap24(Picture(4, 3));
  const viewer::TextureFile t = ReadFrom(file);

  EXPECT_EQ(t.info.biSize, 40u);
  EXPECT_EQ(t.info.biWidth, 4);
  EXPECT_EQ(t.info.biHeight, 3);
  EXPECT_EQ(t.info.biPlanes, 1);
  EXPECT_EQ(t.info.biBitCount, 24);
  EXPECT_EQ(t.info.biSizeImage, 36u);
  EXPECT_EQ(t.info.biXPelsPerMeter, 3780);
  EXPECT_EQ(t.info.biYPelsPerMeter, 3780);
  EXPECT_EQ(t.pixels, Bytes(file.begin() + 54, file.end()));

  const viewer::TextureUpload plan = viewer::PlanUpload(t, 1024);
  EXPECT_EQ(plan.width, 4);
  EXPECT_EQ(plan.height, 3);
  EXPECT_EQ(plan.data, t.pixels.data());
}

TEST(ReadTextureFile, HostileFilesNeverLeadToAnUnsafeUpload) {
  struct Case {
    const char* what;
    Bytes content;
    std::size_t pixelBytes;
    bool uploads;
  };
  const Bytes good = Concat(Header(4, 4, 24), 48);
  const Case cases[] = {
      {"proper 4x4", good, 48, true},
      {"trailing bytes after the pixels", Concat(Header(4, 4, 24), 60), 48, true},
      {"1x1", Concat(Header(1, 1, 24), 3), 3, true},
      {"empty file", {}, 0, false},
      {"truncated after 10 bytes", Bytes(good.begin(), good.begin() + 10), 0, false},
      {"truncated in the info header", Bytes(good.begin(), good.begin() + 34), 0, false},
      {"truncated in the pixels", Concat(Header(4, 4, 24), 47), 0, false},
      {"100000 x 100000 overflows", Concat(Header(100000, 100000, 24), 64), 0, false},
      {"40000 x 20000 x 3 overflows", Concat(Header(40000, 20000, 24), 64), 0, false},
      {"16384 x 16384 in a tiny file", Concat(Header(16384, 16384, 24), 64), 0, false},
      {"negative width", Concat(Header(-4, 4, 24), 48), 0, false},
      {"negative height", Concat(Header(4, -4, 24), 48), 0, false},
      {"both negative", Concat(Header(-4, -4, 24), 48), 48, false},
      {"zero width", Concat(Header(0, 4, 24), 48), 0, false},
      {"0 bits", Concat(Header(4, 4, 0), 64), 0, false},
      {"1 bit with 2 colours", Concat(Header(4, 4, 1, 2), 64), 0, false},
      {"4 bits round to 0 bytes", Concat(Header(4, 4, 4), 64), 0, false},
      {"8 bits with 256 colours", Concat(Header(4, 4, 8, 256), 1024 + 16), 16, false},
      {"8 bits, colour table cut short", Concat(Header(4, 4, 8, 256), 1000), 0, false},
      {"8 bits, 0xFFFFFFFF colours", Concat(Header(4, 4, 8, 0xFFFFFFFFu), 4096), 0, false},
      {"12 bits round to 2 bytes", Concat(Header(4, 4, 12), 64), 32, false},
      {"16 bits", Concat(Header(4, 4, 16), 64), 32, false},
      {"20 bits round to 2 bytes", Concat(Header(4, 4, 20), 64), 32, false},
      {"24 bits ignore the colour count", Concat(Header(4, 4, 24, 0xFFFFFFFFu), 48), 48, true},
      {"32 bits", Concat(Header(4, 4, 32), 64), 64, true},
      {"32 bits cut short", Concat(Header(4, 4, 32), 63), 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const viewer::TextureFile t = ReadFrom(c.content);
    EXPECT_EQ(t.pixels.size(), c.pixelBytes);

    const viewer::TextureUpload plan = viewer::PlanUpload(t, 2048);
    EXPECT_EQ(plan.data != nullptr, c.uploads);
    if (plan.data != nullptr) {
      EXPECT_EQ(plan.data, t.pixels.data());
      EXPECT_EQ(plan.width, t.info.biWidth);
      EXPECT_EQ(plan.height, t.info.biHeight);
      EXPECT_LE(BytesGlReads(plan, 4), t.pixels.size());
    } else {
      EXPECT_EQ(plan.width, 0);
      EXPECT_EQ(plan.height, 0);
    }
  }
}

TEST(ReadTextureFile, AllocatesNoMoreThanTheFileHolds) {
  struct Case {
    const char* what;
    Bytes content;
  };
  const Case cases[] = {
      {"proper 4x4", Concat(Header(4, 4, 24), 48)},
      {"16384 x 16384 in a tiny file", Concat(Header(16384, 16384, 24), 64)},
      {"1 x 715827882 in a tiny file", Concat(Header(1, 715827882, 24), 64)},
      {"8 bits with 0xFFFFFFFF colours", Concat(Header(4096, 4096, 8, 0xFFFFFFFFu), 64)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(std::fwrite(c.content.data(), 1, c.content.size(), f), c.content.size());
    std::rewind(f);
    largestAllocation = 0;
    trackAllocations = true;
    const viewer::TextureFile t = viewer::ReadTextureFile(f);
    trackAllocations = false;
    std::fclose(f);
    if (!t.pixels.empty() && largestAllocation == 0) GTEST_SKIP() << "allocations cannot be observed here";
    EXPECT_LE(largestAllocation.load(), std::max<std::size_t>(c.content.size(), 4096));
  }
}

TEST(ReadTextureFile, ShortInfoHeaderLeavesEveryFieldZero) {
  const Bytes content = Concat(Header(4, 4, 24, 7), 48);
  const viewer::TextureFile t = ReadFrom(Bytes(content.begin(), content.begin() + 53));
  const viewer::BitmapInfoHeader& h = t.info;
  EXPECT_EQ(h.biSize, 0u);
  EXPECT_EQ(h.biWidth, 0);
  EXPECT_EQ(h.biHeight, 0);
  EXPECT_EQ(h.biBitCount, 0);
  EXPECT_EQ(h.biClrUsed, 0u);
  EXPECT_EQ(h.biXPelsPerMeter, 0);
}

TEST(ReadTextureFile, PixelsFollowTheColourTableNotTheFileOffset) {
  // bfOffBits says 54, but the pixels are taken after the colour table.
  const viewer::TextureFile t = ReadFrom(Concat(Header(2, 2, 8, 3), 12 + 4, 100));
  ASSERT_EQ(t.pixels.size(), 4u);
  EXPECT_EQ(t.pixels, (Bytes{112, 113, 114, 115}));
}

TEST(ReadTextureFile, NegativeFieldsAreReadAsSigned) {
  const viewer::TextureFile t = ReadFrom(Concat(Header(-3, -2147483647 - 1, 24), 0));
  EXPECT_EQ(t.info.biWidth, -3);
  EXPECT_EQ(t.info.biHeight, -2147483647 - 1);
  EXPECT_TRUE(t.pixels.empty());
}

// ---------------------------------------------------------------- reading back this run's own file

// content with the bytes at the given offset replaced by value's
// little-endian bytes.
Bytes Patched(Bytes content, std::size_t at, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) content[at + i] = static_cast<uint8_t>(value >> (8 * i));
  return content;
}

TEST(ReadTextureFile, ReadsBackOnlyAFileWithTheHeadersThisRunWrote) {
  // A 4 x 3 picture: 12-byte rows, so its pixel block has no filler.
  const Bytes own = forms::EncodeBitmap24(Picture(4, 3));
  const Bytes written = forms::BitmapHeaders24(4, 3);
  ASSERT_EQ(own.size(), 54u + 36u);
  enum Outcome { kReadBack, kOtherHeaders, kPixelsShort };
  struct Case {
    const char* what;
    Bytes content;
    Outcome outcome;
  };
  const Case cases[] = {
      {"the file as written", own, kReadBack},
      {"bytes after the pixels", Concat(own, 7), kReadBack},
      {"another width", Patched(own, 18, 3, 4), kOtherHeaders},
      {"another height", Patched(own, 22, 2, 4), kOtherHeaders},
      {"32 bits, with the pixels to back them", Concat(Patched(own, 28, 32, 2), 12), kOtherHeaders},
      {"8 bits", Patched(own, 28, 8, 2), kOtherHeaders},
      {"another image size field", Patched(own, 34, 35, 4), kOtherHeaders},
      {"another file size field", Patched(own, 2, 91, 4), kOtherHeaders},
      {"another signature", Patched(own, 0, 'X', 1), kOtherHeaders},
      {"another pixel offset", Patched(own, 10, 58, 4), kOtherHeaders},
      {"another resolution", Patched(own, 38, 2835, 4), kOtherHeaders},
      {"a colour count", Patched(own, 46, 2, 4), kOtherHeaders},
      {"truncated in the file header", Bytes(own.begin(), own.begin() + 13), kOtherHeaders},
      {"truncated in the info header", Bytes(own.begin(), own.begin() + 53), kOtherHeaders},
      {"empty", {}, kOtherHeaders},
      {"the headers alone", Bytes(own.begin(), own.begin() + 54), kPixelsShort},
      {"truncated pixels", Bytes(own.begin(), own.end() - 1), kPixelsShort},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const viewer::TextureFile t = ReadFrom(c.content, &written);
    const viewer::TextureUpload plan = viewer::PlanUpload(t, 1024);
    if (c.outcome == kReadBack) {
      EXPECT_EQ(t.pixels, Bytes(own.begin() + 54, own.end()));
      EXPECT_EQ(t.info.biWidth, 4);
      EXPECT_EQ(t.info.biHeight, 3);
      EXPECT_EQ(t.info.biBitCount, 24);
      EXPECT_EQ(plan.data, t.pixels.data());
      continue;
    }
    EXPECT_TRUE(t.pixels.empty());
    EXPECT_EQ(plan.data, nullptr);
    EXPECT_EQ(plan.width, 0);
    if (c.outcome == kOtherHeaders) {
      EXPECT_EQ(t.info.biWidth, 0);
      EXPECT_EQ(t.info.biHeight, 0);
      EXPECT_EQ(t.info.biBitCount, 0);
    }
  }
}

TEST(ReadTextureFile, AForeignHeaderTakesNoMemoryEvenWhenTheFileBacksIt) {
  // 4096 x 4096 at 24 bits: 48 MiB of pixels, made as a file that holds
  // them (mostly unwritten space, as a sparse file gives it cheaply).
  const Bytes foreign = Header(4096, 4096, 24);
  const long pixelBytes = 4096L * 4096 * 3;
  const Bytes written = forms::BitmapHeaders24(2048, 2048);
  auto largestWhileReading = [&](bool withWrittenHeaders) {
    std::FILE* f = std::tmpfile();
    if (f == nullptr) {
      ADD_FAILURE() << "tmpfile() failed";
      return std::size_t{0};
    }
    EXPECT_EQ(std::fwrite(foreign.data(), 1, foreign.size(), f), foreign.size());
    EXPECT_EQ(std::fseek(f, pixelBytes - 1, SEEK_CUR), 0);
    EXPECT_EQ(std::fputc(0, f), 0);
    std::rewind(f);
    largestAllocation = 0;
    trackAllocations = true;
    const viewer::TextureFile t = withWrittenHeaders ? viewer::ReadTextureFile(f, written) : viewer::ReadTextureFile(f);
    trackAllocations = false;
    std::fclose(f);
    EXPECT_EQ(t.pixels.size(), withWrittenHeaders ? 0u : static_cast<std::size_t>(pixelBytes));
    return largestAllocation.load();
  };
  const std::size_t trusting = largestWhileReading(false);
  if (trusting == 0) GTEST_SKIP() << "allocations cannot be observed here";
  EXPECT_GE(trusting, static_cast<std::size_t>(pixelBytes)) << "the header alone decides the buffer";
  EXPECT_LE(largestWhileReading(true), 4096u);
}

// ---------------------------------------------------------------- planning the upload

TEST(PlanUpload, RowAlignmentDecidesWhetherPackedRowsAreEnough) {
  // 5 pixels make 15-byte rows; the file supplies them packed (5*3*3 bytes)
  // while GL with 4-byte alignment reads 16-byte rows.
  const viewer::TextureFile t = ReadFrom(forms::EncodeBitmap24(Picture(5, 3)));
  ASSERT_EQ(t.pixels.size(), 45u);

  const viewer::TextureUpload aligned4 = viewer::PlanUpload(t, 1024, 4);
  EXPECT_EQ(aligned4.data, nullptr);
  EXPECT_EQ(aligned4.width, 0);

  const viewer::TextureUpload aligned1 = viewer::PlanUpload(t, 1024, 1);
  EXPECT_EQ(aligned1.width, 5);
  EXPECT_EQ(aligned1.height, 3);
  EXPECT_EQ(aligned1.data, t.pixels.data());
}

TEST(PlanUpload, HonoursTheMaximumTextureSize) {
  struct Case {
    int32_t width, height, maxTextureSize;
    bool uploads;
  };
  const Case cases[] = {
      {8, 4, 8, true}, {8, 4, 7, false}, {4, 8, 7, false}, {4, 8, 8, true}, {8, 4, 0, true}, {8, 4, -1, true},
  };
  for (const Case& c : cases) {
    const viewer::TextureFile t = ReadFrom(forms::EncodeBitmap24(Picture(c.width, c.height)));
    const viewer::TextureUpload plan = viewer::PlanUpload(t, c.maxTextureSize);
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " max " + std::to_string(c.maxTextureSize));
    EXPECT_EQ(plan.data != nullptr, c.uploads);
    EXPECT_EQ(plan.width, c.uploads ? c.width : 0);
    EXPECT_EQ(plan.height, c.uploads ? c.height : 0);
  }
}

// Sizes near the top of the header's 32-bit fields, with no known limit:
// what GL would read for them lies far past any buffer, and working that
// out must not overflow (this file's arithmetic is built to stop the test
// program on a signed overflow).
TEST(PlanUpload, SizesNearTheLargestHeaderValuesUploadNothing) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  struct Case {
    int32_t width, height;
    int alignment;
  };
  const Case cases[] = {
      {kMax, kMax, 4},     {kMax, kMax, 1},          {kMax, kMax, 8},     {kMax, kMax, kMax},
      {kMax - 1, kMax, 4}, {kMax, kMax - 1, 4},      {kMax - 3, kMax - 3, 4},
      {kMax, 1500000000, 4}, {1 << 30, kMax, 4},     {kMax, 1 << 30, 4},  {kMax, 2, 4},
      {2, kMax, 4},        {kMax, 1, 4},             {1, kMax, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << ", alignment " << c.alignment);
    viewer::TextureFile t;
    t.info.biWidth = c.width;
    t.info.biHeight = c.height;
    t.info.biBitCount = 24;
    t.pixels.assign(4096, 7);
    const viewer::TextureUpload plan = viewer::PlanUpload(t, 0, c.alignment);
    EXPECT_EQ(plan.data, nullptr);
    EXPECT_EQ(plan.width, 0);
    EXPECT_EQ(plan.height, 0);
  }
}

}  // namespace
