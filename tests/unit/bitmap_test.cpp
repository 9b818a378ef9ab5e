#include "forms/bitmap.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "forms/failure.h"

namespace {

uint32_t U32At(const std::vector<uint8_t>& b, std::size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

forms::Pixels Picture(int32_t width, int32_t height) {
  forms::Pixels p;
  p.width = width;
  p.height = height;
  p.bgr.resize(static_cast<std::size_t>(width) * height * 3);
  for (std::size_t i = 0; i < p.bgr.size(); ++i) p.bgr[i] = static_cast<uint8_t>(i * 7 + 1);
  return p;
}

TEST(EncodeBitmap24, WritesHeadersAndBottomRowFirstWithPadding) {
  struct Case {
    forms::Pixels picture;
    std::vector<uint8_t> expected;
  };
  // clang-format off
  const Case cases[] = {
      {{2, 2, {1, 2, 3, 4, 5, 6,      // top row
               7, 8, 9, 10, 11, 12}},  // bottom row
       {'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,                 // file header
        40, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 1, 0, 24, 0,                // size, width, height, planes, bits
        0, 0, 0, 0, 16, 0, 0, 0, 0xC4, 0x0E, 0, 0, 0xC4, 0x0E, 0, 0,     // BI_RGB, image bytes, 3780 per metre
        0, 0, 0, 0, 0, 0, 0, 0,                                          // colours used, important
        7, 8, 9, 10, 11, 12, 0, 0,                                       // bottom row and 2 filler bytes
        1, 2, 3, 4, 5, 6, 0, 0}},                                        // top row
      {{3, 1, {0xAA, 0xBB, 0xCC, 1, 2, 3, 0xFF, 0x00, 0x80}},
       {'B', 'M', 66, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,
        40, 0, 0, 0, 3, 0, 0, 0, 1, 0, 0, 0, 1, 0, 24, 0,
        0, 0, 0, 0, 12, 0, 0, 0, 0xC4, 0x0E, 0, 0, 0xC4, 0x0E, 0, 0,
        0, 0, 0, 0, 0, 0, 0, 0,
        0xAA, 0xBB, 0xCC, 1, 2, 3, 0xFF, 0x00, 0x80, 0, 0, 0}},          // 9 bytes and 3 filler bytes
      {{4, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
       {'B', 'M', 66, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,
        40, 0, 0, 0, 4, 0, 0, 0, 1, 0, 0, 0, 1, 0, 24, 0,
        0, 0, 0, 0, 12, 0, 0, 0, 0xC4, 0x0E, 0, 0, 0xC4, 0x0E, 0, 0,
        0, 0, 0, 0, 0, 0, 0, 0,
        1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},                         // a multiple of 4: no filler
  };
  // clang-format on
  for (const Case& c : cases) {
    EXPECT_EQ(forms::EncodeBitmap24(c.picture), c.expected) << c.picture.width << "x" << c.picture.height;
  }
}

TEST(EncodeBitmap24, PanoramaSizes) {
  struct Case {
    int32_t side;
    std::size_t fileBytes;
  };
  for (const Case& c : {Case{1024, 3145782}, Case{2048, 12582966}}) {
    const forms::Pixels picture = Picture(c.side, c.side);
    const std::vector<uint8_t> file = forms::EncodeBitmap24(picture);
    ASSERT_EQ(file.size(), c.fileBytes);
    EXPECT_EQ(U32At(file, 2), c.fileBytes);
    EXPECT_EQ(U32At(file, 10), 54u);
    EXPECT_EQ(U32At(file, 34), c.fileBytes - 54);
    // The file's first pixel is the picture's bottom-left one.
    const std::size_t bottomLeft = static_cast<std::size_t>(c.side - 1) * c.side * 3;
    EXPECT_EQ(file[54], picture.bgr[bottomLeft]);
    EXPECT_EQ(file[56], picture.bgr[bottomLeft + 2]);
    EXPECT_EQ(file.back(), picture.bgr.back());
  }
}

TEST(EncodeBitmap24, RefusesInconsistentPictures) {
  const forms::Pixels bad[] = {
      {-1, 2, {}},
      {2, -1, {}},
      {2, 2, std::vector<uint8_t>(11)},
      {2, 2, std::vector<uint8_t>(13)},
      {0, 0, std::vector<uint8_t>(3)},
  };
  for (const forms::Pixels& p : bad) {
    EXPECT_THROW(forms::EncodeBitmap24(p), forms::Failure) << p.width << "x" << p.height << " " << p.bgr.size();
  }
}

// The headers and the pixel block that the viewer compares with and falls
// back on are the two parts of the very file that is written.
TEST(EncodeBitmap24, IsItsHeadersFollowedByItsRows) {
  for (const auto& [width, height] : {std::pair{2, 2}, {3, 1}, {4, 1}, {5, 3}, {1, 7}, {64, 64}}) {
    SCOPED_TRACE(testing::Message() << width << "x" << height);
    const forms::Pixels picture = Picture(width, height);
    const std::vector<uint8_t> file = forms::EncodeBitmap24(picture);
    const std::vector<uint8_t> headers = forms::BitmapHeaders24(width, height);
    const forms::BitmapRows rows = forms::BitmapRows24(width, height, picture.bgr.data());
    ASSERT_EQ(headers.size(), 54u);
    EXPECT_EQ(headers, std::vector<uint8_t>(file.begin(), file.begin() + 54));
    EXPECT_EQ(rows.width, width);
    EXPECT_EQ(rows.height, height);
    EXPECT_EQ(rows.bytes, std::vector<uint8_t>(file.begin() + 54, file.end()));
  }
  EXPECT_THROW(forms::BitmapHeaders24(-1, 2), forms::Failure);
  EXPECT_THROW(forms::BitmapHeaders24(2, -1), forms::Failure);
}

std::vector<uint8_t> ReadAll(const std::string& path) {
  std::vector<uint8_t> back;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return back;
  for (int c; (c = std::fgetc(f)) != EOF;) back.push_back(static_cast<uint8_t>(c));
  std::fclose(f);
  return back;
}

TEST(SaveBitmapFile, WritesOverAFileThatStandsThere) {
  const std::string path = std::string(testing::TempDir()) + "orvanta_bitmap_existing.bmp";
  const forms::Pixels picture = Picture(3, 2);
  std::FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fputs("an older screenshot, longer than the new one's 78 bytes .......................", f);
  std::fclose(f);
  forms::SaveBitmapFile(picture, path);
  EXPECT_EQ(ReadAll(path), forms::EncodeBitmap24(picture));
  std::remove(path.c_str());
}

// Into a stream, at its current place: what the stream holds afterwards is
// what stood before it and then the encoded file.
TEST(WriteBitmapFile, WritesTheEncodedFileIntoTheStream) {
  const forms::Pixels picture = Picture(5, 3);
  std::FILE* f = std::tmpfile();
  ASSERT_NE(f, nullptr);
  std::fputs("ahead", f);
  forms::WriteBitmapFile(picture.width, picture.height, picture.bgr.data(), f);
  std::rewind(f);
  std::vector<uint8_t> back;
  for (int c; (c = std::fgetc(f)) != EOF;) back.push_back(static_cast<uint8_t>(c));
  std::fclose(f);
  std::vector<uint8_t> expected{'a', 'h', 'e', 'a', 'd'};
  const std::vector<uint8_t> file = forms::EncodeBitmap24(picture);
  expected.insert(expected.end(), file.begin(), file.end());
  EXPECT_EQ(back, expected);
}

// A stream that takes nothing (opened for reading only), or none at all.
TEST(WriteBitmapFile, FailsWhenTheStreamTakesLessThanTheWholeFile) {
  const forms::Pixels picture = Picture(4, 4);
  const std::string path = std::string(testing::TempDir()) + "orvanta_bitmap_readonly.bmp";
  forms::SaveBitmapFile(picture, path);
  std::FILE* f = std::fopen(path.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  EXPECT_THROW(forms::WriteBitmapFile(picture.width, picture.height, picture.bgr.data(), f), forms::Failure);
  std::fclose(f);
  std::remove(path.c_str());
  EXPECT_THROW(forms::WriteBitmapFile(picture.width, picture.height, picture.bgr.data(), nullptr), forms::Failure);
}

TEST(SaveBitmapFile, WritesTheEncodedBytes) {
  const std::string path = std::string(testing::TempDir()) + "orvanta_bitmap_test.bmp";
  const forms::Pixels picture = Picture(5, 3);
  forms::SaveBitmapFile(picture, path);

  std::vector<uint8_t> back;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  for (int c; (c = std::fgetc(f)) != EOF;) back.push_back(static_cast<uint8_t>(c));
  std::fclose(f);
  std::remove(path.c_str());

  EXPECT_EQ(back, forms::EncodeBitmap24(picture));
}

TEST(SaveBitmapFile, ThrowsWhenTheFileCannotBeCreated) {
  const std::string path = std::string(testing::TempDir()) + "no_such_folder_orvanta/x.bmp";
  EXPECT_THROW(forms::SaveBitmapFile(Picture(1, 1), path), forms::Failure);
}

}  // namespace
