// The viewer window shown for real on a 1024x768 screen under Wine: its
// window, the texture it loads, what OpenGL draws, the redraws and the two
// subclasses. One viewer is shown for the whole program, as in a run.
#include <gtest/gtest.h>
#include <windows.h>
#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "assets/resource_ids.h"
#include "forms/app.h"
#include "forms/failure.h"
#include "forms/picture.h"
#include "forms/win32_text.h"
#include "viewer/cursor.h"
#include "viewer/form1.h"
#include "viewer/gl_declarations.h"
#include "viewer/gl_setup.h"
#include "viewer/print_screen.h"
#include "viewer/seams.h"
#include "tests/support/import_patch.h"
#include "tests/support/process.h"
#include "tests/support/win32_test.h"

using namespace testing_support;
using viewer::Form1;

namespace {

int swaps = 0;
std::vector<long long> savedFileSizes;

long long FileSize(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return -1;
  return (static_cast<long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

void WriteFile(const std::string& path, const std::string& content) {
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr) << path;
  std::fwrite(content.data(), 1, content.size(), f);
  std::fclose(f);
}

RECT RectIn(HWND child, HWND parent) {
  RECT rc;
  GetWindowRect(child, &rc);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rc), 2);
  return rc;
}

// The back buffer as OpenGL drew it, top row first.
forms::Pixels ReadBack(int x, int y, int w, int h) {
  forms::Pixels p;
  p.width = w;
  p.height = h;
  std::vector<uint8_t> rows(static_cast<size_t>(w) * h * 3);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(x, 768 - y - h, w, h, 0x80E0 /* GL_BGR_EXT */, GL_UNSIGNED_BYTE, rows.data());
  p.bgr.resize(rows.size());
  for (int r = 0; r < h; ++r)
    std::copy_n(rows.data() + static_cast<size_t>(h - 1 - r) * w * 3, w * 3, p.bgr.data() + static_cast<size_t>(r) * w * 3);
  return p;
}

// The pixel format the set-up asked for; the request goes on to the real
// ChoosePixelFormat.
PIXELFORMATDESCRIPTOR requestedFormat{};
int formatRequests = 0, chosenFormat = 0;
int RecordPixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* pfd) {
  ++formatRequests;
  requestedFormat = *pfd;
  chosenFormat = ChoosePixelFormat(dc, pfd);
  return chosenFormat;
}
// A scale the sphere already has when the set-up runs.
constexpr float kScaleBeforeLoad = 2.5f;
float scaleAfterLoad = 0;

class ViewerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    forms::App::Title = "Orvanta Sanal Tur";
    viewer::seams::holdTour = true;
    viewer::seams::swapped = [] { ++swaps; };
    viewer::seams::pictureSaved = [](const std::string& path) { savedFileSizes.push_back(FileSize(path)); };
    // A texture file left by an earlier run.
    CreateDirectoryA(viewer::kTextureFolder, nullptr);
    WriteFile(viewer::kTextureFile, "left over from an earlier run");
    viewer::seams::choosePixelFormat = RecordPixelFormat;
    Form1::Instance().SphereScale = kScaleBeforeLoad;
    Form1::Instance().Show();
    scaleAfterLoad = Form1::Instance().SphereScale;
    Form1::Instance().SphereScale = 0.6f;  // the start scale, for the tests that follow
    Pump(300);
  }

  Form1& form = Form1::Instance();
};

// ---------------------------------------------------------------- the window

TEST_F(ViewerTest, CoversTheScreenTopMostWithoutBorderCursorOrTaskbarButton) {
  HWND hwnd = form.hWnd();
  RECT rc;
  GetWindowRect(hwnd, &rc);
  EXPECT_EQ(rc.left, 0);
  EXPECT_EQ(rc.top, 0);
  EXPECT_EQ(rc.right, 1024);
  EXPECT_EQ(rc.bottom, 768);
  EXPECT_TRUE(IsWindowVisible(hwnd));
  LONG_PTR style = GetWindowLongPtrW(hwnd, GWL_STYLE), ex = GetWindowLongPtrW(hwnd, GWL_EXSTYLE);
  EXPECT_FALSE(style & (WS_CAPTION | WS_BORDER | WS_THICKFRAME));
  EXPECT_TRUE(ex & WS_EX_TOPMOST);
  EXPECT_TRUE(ex & WS_EX_TOOLWINDOW) << "no taskbar button";
  EXPECT_FALSE(ex & WS_EX_APPWINDOW);
  EXPECT_FALSE(forms::App::TaskVisible());
  CURSORINFO ci{};
  ci.cbSize = sizeof ci;
  ASSERT_TRUE(GetCursorInfo(&ci));
  EXPECT_FALSE(ci.flags & CURSOR_SHOWING);
  EXPECT_EQ(GetFocus(), form.Picture1.hWnd());
  char caption[64];
  GetWindowTextA(hwnd, caption, sizeof caption);
  EXPECT_STREQ(caption, "Orvanta Ekran Koruyucusu");
  RECT picture = RectIn(form.Picture1.hWnd(), hwnd);
  EXPECT_EQ(picture.right - picture.left, 1024);
  EXPECT_EQ(picture.bottom - picture.top, 768);
}

// ---------------------------------------------------------------- the OpenGL set-up

// Read before any lighting key sets state of its own.
TEST_F(ViewerTest, TheSetUpAsksForItsPixelFormatAndLeavesItsOpenGlState) {
  ASSERT_EQ(formatRequests, 1);
  const PIXELFORMATDESCRIPTOR& r = requestedFormat;
  struct Field {
    const char* name;
    unsigned long value, expected;
  };
  // Every field is listed: the request sets these and leaves the rest 0.
  const Field fields[] = {
      {"nSize", r.nSize, 40},
      {"nVersion", r.nVersion, 1},
      {"dwFlags", r.dwFlags, 0x21},  // double buffer, OpenGL; not drawing to a window
      {"iPixelType", r.iPixelType, 0},  // RGBA
      {"cColorBits", r.cColorBits, 24},
      {"cRedBits", r.cRedBits, 0},
      {"cRedShift", r.cRedShift, 0},
      {"cGreenBits", r.cGreenBits, 0},
      {"cGreenShift", r.cGreenShift, 0},
      {"cBlueBits", r.cBlueBits, 0},
      {"cBlueShift", r.cBlueShift, 0},
      {"cAlphaBits", r.cAlphaBits, 0},
      {"cAlphaShift", r.cAlphaShift, 0},
      {"cAccumBits", r.cAccumBits, 0},
      {"cAccumRedBits", r.cAccumRedBits, 0},
      {"cAccumGreenBits", r.cAccumGreenBits, 0},
      {"cAccumBlueBits", r.cAccumBlueBits, 0},
      {"cAccumAlphaBits", r.cAccumAlphaBits, 0},
      {"cDepthBits", r.cDepthBits, 24},
      {"cStencilBits", r.cStencilBits, 0},
      {"cAuxBuffers", r.cAuxBuffers, 0},
      {"iLayerType", static_cast<unsigned long>(r.iLayerType), 0},  // main plane
      {"bReserved", r.bReserved, 0},
      {"dwLayerMask", r.dwLayerMask, 0},
      {"dwVisibleMask", r.dwVisibleMask, 0},
      {"dwDamageMask", r.dwDamageMask, 0},
  };
  for (const Field& f : fields) EXPECT_EQ(f.value, f.expected) << f.name;
  ASSERT_GT(chosenFormat, 0);
  EXPECT_EQ(GetPixelFormat(form.Picture1.hDC()), chosenFormat) << "the chosen format is set";

  GLint shadeModel = 0;
  glGetIntegerv(GL_SHADE_MODEL, &shadeModel);
  EXPECT_EQ(shadeModel, GL_FLAT);
  GLfloat clearColour[4] = {-1, -1, -1, -1};
  glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColour);
  EXPECT_EQ(std::vector<GLfloat>(clearColour, clearColour + 4), (std::vector<GLfloat>{0, 0, 0, 1})) << "opaque black";
  GLdouble clearDepth = -1;
  glGetDoublev(GL_DEPTH_CLEAR_VALUE, &clearDepth);
  EXPECT_EQ(clearDepth, 1.0);
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));

  GLint bound = 0, magnify = 0, minify = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  ASSERT_FALSE(form.TextureNames.empty());
  EXPECT_EQ(static_cast<GLuint>(bound), form.TextureNames[0]);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &magnify);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minify);
  EXPECT_EQ(magnify, GL_LINEAR);
  EXPECT_EQ(minify, GL_LINEAR) << "no mipmaps are made";

  EXPECT_EQ(scaleAfterLoad, kScaleBeforeLoad) << "a scale other than 0 stays";
}

TEST_F(ViewerTest, ShowsThePanoramaOnScreen) {
  form.QuickRedraw();
  Pump(100);
  // Draw the same frame again and read it back: the screen must show it.
  glCallList(1);
  glFinish();
  forms::Pixels drawn = ReadBack(0, 0, 1024, 300);
  forms::Pixels shown = CaptureScreen(RECT{0, 0, 1024, 300});
  SaveCapture(CaptureScreen(RECT{0, 0, 1024, 768}), "viewer-start");
  EXPECT_LT(MeanDifference(drawn, shown), 3.0);
  double sum = 0;
  for (uint8_t v : shown.bgr) sum += v;
  EXPECT_GT(sum / shown.bgr.size(), 40.0) << "the panorama, not black";
}

TEST_F(ViewerTest, MediumBannerShowsCentredThenTheBannerTimerHidesIt) {
  // The driver here allows far more than 1024, so the medium banner shows.
  ASSERT_TRUE(form.Foto_Orta_Mesaj.Visible());
  EXPECT_FALSE(form.Foto_Dusuk_Mesaj.Visible());
  for (HWND banner : {form.Foto_Orta_Mesaj.hWnd(), form.Foto_Dusuk_Mesaj.hWnd()}) {
    RECT rc = RectIn(banner, form.Picture1.hWnd());
    EXPECT_EQ(rc.left, 207);
    EXPECT_EQ(rc.top, 344);
    EXPECT_EQ(rc.right - rc.left, 610);
    EXPECT_EQ(rc.bottom - rc.top, 80);
  }
  Pump(100);
  forms::Pixels banner = CaptureScreen(RECT{207, 344, 207 + 610, 344 + 80});
  EXPECT_LT(MeanDifference(banner, forms::LoadPictureResource(IDR_BANNER_MEDIUM)), 2.0)
      << "the banner stays on top of the OpenGL picture";

  form.TourCounter = 77;
  ASSERT_TRUE(PumpUntil([&] { return !form.Foto_Orta_Mesaj.Visible(); }, 8000));
  EXPECT_EQ(form.TourCounter, 77) << "the banner timer does not make the tour rest";
  EXPECT_FALSE(form.Foto_Dusuk_Mesaj.Visible());
  EXPECT_FALSE(form.Timer2.Enabled());
  EXPECT_TRUE(form.Timer1.Enabled());
}

TEST_F(ViewerTest, BannersAreCentredOnEveryResize) {
  HWND hwnd = form.hWnd();
  SetWindowPos(hwnd, nullptr, 0, 0, 800, 600, SWP_NOZORDER | SWP_NOACTIVATE);
  RECT rc = RectIn(form.Foto_Dusuk_Mesaj.hWnd(), form.Picture1.hWnd());
  EXPECT_EQ(rc.left, 95);
  EXPECT_EQ(rc.top, 260);
  rc = RectIn(form.Foto_Orta_Mesaj.hWnd(), form.Picture1.hWnd());
  EXPECT_EQ(rc.left, 95);
  EXPECT_EQ(rc.top, 260);
  RECT picture;
  GetClientRect(form.Picture1.hWnd(), &picture);
  EXPECT_EQ(picture.right, 800);
  EXPECT_EQ(picture.bottom, 600);
  SetWindowPos(hwnd, nullptr, 0, 0, 1024, 768, SWP_NOZORDER | SWP_NOACTIVATE);
  Pump(50);
}

// ---------------------------------------------------------------- the texture

TEST_F(ViewerTest, TheLoadRemovesAnOldTextureFileAndLeavesNoFolder) {
  ASSERT_FALSE(savedFileSizes.empty());
  EXPECT_EQ(savedFileSizes.front(), 12582966) << "the 2048 photo as a 24-bit bitmap";
  EXPECT_FALSE(Exists(viewer::kTextureFile));
  EXPECT_FALSE(Exists(viewer::kTextureFolder));
}

TEST_F(ViewerTest, TheLargestTextureSizeChoosesThePhotoAndTheBanner) {
  struct Case {
    int largest;
    int photo;      // texture width that results, 0 for no image
    bool lowBanner;
    long long fileSize;
  };
  const Case cases[] = {
      {1024, 1024, true, 3145782}, {2048, 2048, false, 12582966}, {4096, 2048, false, 12582966},
      {0, 2048, false, 12582966},  {512, 0, false, 12582966},     {1023, 0, false, 12582966},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.largest);
    form.Foto_Orta_Mesaj.SetVisible(false);
    form.Foto_Dusuk_Mesaj.SetVisible(false);
    viewer::seams::maxTextureSize = c.largest;
    savedFileSizes.clear();
    EXPECT_TRUE(form.LoadGLTextures());
    viewer::seams::maxTextureSize.reset();
    GLint width = -1, bound = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(width, c.photo);
    EXPECT_EQ(static_cast<GLuint>(bound), form.TextureNames.at(0));
    EXPECT_EQ(form.Foto_Dusuk_Mesaj.Visible(), c.lowBanner);
    EXPECT_EQ(form.Foto_Orta_Mesaj.Visible(), !c.lowBanner);
    ASSERT_EQ(savedFileSizes.size(), 1u);
    EXPECT_EQ(savedFileSizes[0], c.fileSize);
    EXPECT_FALSE(Exists(viewer::kTextureFile));
    EXPECT_FALSE(Exists(viewer::kTextureFolder));
  }
}

// The bound texture's level 0 as OpenGL holds it: blue-green-red rows,
// row 0 first, no filler.
std::vector<uint8_t> BoundTextureBgr(int width, int height) {
  std::vector<uint8_t> texture(static_cast<size_t>(width) * height * 3);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, 0x80E0 /* GL_BGR_EXT */, GL_UNSIGNED_BYTE, texture.data());
  return texture;
}

TEST_F(ViewerTest, TextureRowZeroIsThePhotosBottomRow) {
  viewer::seams::maxTextureSize = 1024;
  form.LoadGLTextures();
  viewer::seams::maxTextureSize.reset();
  const std::vector<uint8_t> texture = BoundTextureBgr(1024, 1024);
  forms::Pixels photo = forms::LoadPictureResource(IDR_PANORAMA_1024);
  const size_t row = 1024 * 3;
  for (int y : {0, 100, 511, 1023}) {
    SCOPED_TRACE(y);
    EXPECT_TRUE(std::equal(texture.begin() + y * row, texture.begin() + (y + 1) * row,
                           photo.bgr.begin() + (1023 - y) * row));
  }
}

// ---------------------------------------------------------------- texture round trip failures

// Whether the bound texture is the given embedded photo, row for row, its
// row 0 being the photo's bottom row.
testing::AssertionResult TextureIsThePhoto(int resource) {
  const forms::Pixels photo = forms::LoadPictureResource(resource);
  GLint width = -1, height = -1;
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
  if (width != photo.width || height != photo.height)
    return testing::AssertionFailure() << "the texture is " << width << " x " << height << ", the photo "
                                       << photo.width << " x " << photo.height;
  const std::vector<uint8_t> texture = BoundTextureBgr(width, height);
  const size_t row = static_cast<size_t>(width) * 3;
  for (int y = 0; y < height; ++y) {
    if (!std::equal(texture.begin() + y * row, texture.begin() + (y + 1) * row,
                    photo.bgr.begin() + (height - 1 - y) * row))
      return testing::AssertionFailure() << "texture row " << y << " is not the photo's row " << height - 1 - y;
  }
  return testing::AssertionSuccess();
}

std::string ReadWholeFile(const std::string& path) {
  std::string content;
  if (FILE* f = std::fopen(path.c_str(), "rb")) {
    char buffer[65536];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) content.append(buffer, n);
    std::fclose(f);
  }
  return content;
}

std::string AsText(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// A complete bitmap file of a side x side picture in one grey, with the
// very headers that the viewer's own save writes for a photo of that size.
std::string GreyBitmapFile(int side) {
  forms::Pixels grey{side, side, std::vector<uint8_t>(static_cast<size_t>(side) * side * 3, 0x40)};
  return AsText(forms::EncodeBitmap24(grey));
}

// Ends a texture test: removes what it put at the texture file's path,
// gives the suite its seams back and loads the panorama as the suite had it.
struct TextureCase {
  ~TextureCase() {
    SetFileAttributesA(viewer::kTextureFile, FILE_ATTRIBUTE_NORMAL);
    DeleteFileA(viewer::kTextureFile);
    RemoveDirectoryA(viewer::kTextureFile);
    RemoveDirectoryA(viewer::kTextureFolder);
    viewer::seams::maxTextureSize.reset();
    viewer::seams::savePicture = nullptr;
    viewer::seams::readingBack = nullptr;
    viewer::seams::pictureSaved = [](const std::string& path) { savedFileSizes.push_back(FileSize(path)); };
    Form1::Instance().LoadGLTextures();
  }
  void HideBanners() {
    Form1::Instance().Foto_Orta_Mesaj.SetVisible(false);
    Form1::Instance().Foto_Dusuk_Mesaj.SetVisible(false);
  }
};

TEST_F(ViewerTest, AFolderStandingAtTheTextureFilesPathStaysAndThePhotoShows) {
  TextureCase texture;
  ASSERT_TRUE(CreateDirectoryA(viewer::kTextureFolder, nullptr));
  ASSERT_TRUE(CreateDirectoryA(viewer::kTextureFile, nullptr));
  texture.HideBanners();
  EXPECT_TRUE(form.LoadGLTextures());
  EXPECT_TRUE(TextureIsThePhoto(IDR_PANORAMA_2048));
  EXPECT_TRUE(form.Foto_Orta_Mesaj.Visible());
  const DWORD attributes = GetFileAttributesA(viewer::kTextureFile);
  ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES) << "the folder is still there";
  EXPECT_TRUE(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The command line of the other program, file_intruder, built beside the
// tests.
std::string IntruderCommand(const std::string& arguments) {
  return "\"" + testing_support::BuildFolder() + "\\file_intruder.exe\" " + arguments;
}

// Runs the other program and tells its exit code: 0 when its act on the
// file succeeded, else the system's error code.
DWORD Intrude(const std::string& arguments) {
  testing_support::ChildProcess intruder(IntruderCommand(arguments));
  DWORD code = 0xFFFFFFFFu;
  if (!intruder.Started() || !intruder.WaitForExit(30000, &code)) return 0xFFFFFFFFu;
  return code;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// Someone else's file at the texture file's path, made with the very
// headers the viewer writes and held open by another program without
// delete sharing, as on Windows: it cannot be deleted, only written. None
// of its pixels may show, and it stays as it was.
TEST_F(ViewerTest, AFileAnotherProgramHoldsAtTheTextureFilesPathStaysUnchangedAndIsNeverShown) {
  TextureCase texture;
  const std::string foreign = GreyBitmapFile(1024);
  ASSERT_TRUE(CreateDirectoryA(viewer::kTextureFolder, nullptr));
  WriteFile(viewer::kTextureFile, foreign);
  HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, L"orvanta-test-file-held");
  ASSERT_NE(ready, nullptr);
  {
    testing_support::ChildProcess holder(
        IntruderCommand("hold " + Quoted(viewer::kTextureFile) + " orvanta-test-file-held"));
    ASSERT_TRUE(holder.Started());
    ASSERT_EQ(WaitForSingleObject(ready, 30000), WAIT_OBJECT_0) << "the other program holds the file";
    ASSERT_FALSE(DeleteFileA(viewer::kTextureFile)) << "a held file cannot be deleted";
    viewer::seams::maxTextureSize = 1024;
    texture.HideBanners();
    EXPECT_TRUE(form.LoadGLTextures());
    EXPECT_TRUE(TextureIsThePhoto(IDR_PANORAMA_1024));
    EXPECT_TRUE(form.Foto_Dusuk_Mesaj.Visible());
    EXPECT_FALSE(form.Foto_Orta_Mesaj.Visible());
    EXPECT_TRUE(ReadWholeFile(viewer::kTextureFile) == foreign) << "its content is unchanged";
  }
  CloseHandle(ready);
  EXPECT_TRUE(ReadWholeFile(viewer::kTextureFile) == foreign) << "nothing was written into it meanwhile";
}

// While the load holds the file it wrote, another program can read it but
// can neither open it for writing, nor rename its own picture over it, nor
// delete it; and the texture is this run's photo.
TEST_F(ViewerTest, WhileTheLoadHoldsTheTextureFileNoOtherProgramCanWriteReplaceOrDeleteIt) {
  TextureCase texture;
  char temp[MAX_PATH];
  ASSERT_GT(GetTempPathA(MAX_PATH, temp), 0u);
  const std::string theirs = std::string(temp) + "orvanta-their-picture.bmp";
  WriteFile(theirs, GreyBitmapFile(1024));
  struct Attempt {
    const char* what;
    std::string arguments;
    bool allowed;
    DWORD exitCode = 0xFFFFFFFFu;
  };
  const std::string path = Quoted(viewer::kTextureFile);
  std::vector<Attempt> attempts = {
      {"read it", "read " + path, true},
      {"open it for writing", "write " + path, false},
      {"rename a picture over it", "replace " + path + " " + Quoted(theirs), false},
      {"delete it", "delete " + path, false},
  };
  bool held = false;
  viewer::seams::maxTextureSize = 1024;
  viewer::seams::pictureSaved = [&](const std::string&) {
    held = FileSize(viewer::kTextureFile) == 3145782;
    for (Attempt& attempt : attempts) attempt.exitCode = Intrude(attempt.arguments);
  };
  EXPECT_TRUE(form.LoadGLTextures());
  EXPECT_TRUE(held) << "the whole file stood there while the other program acted";
  for (const Attempt& attempt : attempts) {
    SCOPED_TRACE(attempt.what);
    if (attempt.allowed) {
      EXPECT_EQ(attempt.exitCode, 0u);
    } else {
      // Refused because the file is held, not because it was not found.
      EXPECT_TRUE(attempt.exitCode == ERROR_SHARING_VIOLATION || attempt.exitCode == ERROR_ACCESS_DENIED)
          << attempt.exitCode;
    }
  }
  EXPECT_TRUE(TextureIsThePhoto(IDR_PANORAMA_1024));
  EXPECT_TRUE(Exists(theirs)) << "their picture stayed where it was";
  EXPECT_FALSE(Exists(viewer::kTextureFile));
  EXPECT_FALSE(Exists(viewer::kTextureFolder));
  DeleteFileA(theirs.c_str());
}

// Another program that opens the held file to read it, and would keep it
// open without delete sharing past the load, is turned away: the removal
// after the upload takes the file and its folder all the same.
TEST_F(ViewerTest, NoProgramReadingTheHeldFileCanKeepItFromBeingRemoved) {
  TextureCase texture;
  HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, L"orvanta-test-file-kept");
  ASSERT_NE(ready, nullptr);
  std::unique_ptr<testing_support::ChildProcess> keeper;
  DWORD kept = WAIT_FAILED;
  viewer::seams::maxTextureSize = 1024;
  viewer::seams::pictureSaved = [&](const std::string& path) {
    keeper = std::make_unique<testing_support::ChildProcess>(
        IntruderCommand("keep " + Quoted(path) + " orvanta-test-file-kept"));
    const HANDLE either[] = {ready, keeper->Handle()};
    kept = WaitForMultipleObjects(2, either, FALSE, 30000);
  };
  EXPECT_TRUE(form.LoadGLTextures());
  ASSERT_NE(keeper, nullptr);
  EXPECT_EQ(kept, WAIT_OBJECT_0 + 1) << "the other program ended without holding the file";
  DWORD code = 0;
  ASSERT_TRUE(keeper->WaitForExit(30000, &code));
  EXPECT_EQ(code, static_cast<DWORD>(ERROR_SHARING_VIOLATION));
  EXPECT_FALSE(Exists(viewer::kTextureFile));
  EXPECT_FALSE(Exists(viewer::kTextureFolder));
  EXPECT_TRUE(TextureIsThePhoto(IDR_PANORAMA_1024));
  keeper.reset();
  CloseHandle(ready);
}

// A save that fails part of the way, as on a full disk: whatever it left
// in the file, the photo shows, and the file it began is gone afterwards.
TEST_F(ViewerTest, AFailedSaveShowsThePhotoAndLeavesNoFile) {
  TextureCase texture;
  const std::string grey = GreyBitmapFile(1024);
  struct Case {
    const char* name;
    size_t bytesWritten;
  };
  const Case cases[] = {
      {"nothing written", 0},
      {"stops inside the headers", 30},
      {"stops after the headers", 54},
      {"stops halfway through the pixels", 54 + 1024 * 1024 * 3 / 2},
      {"writes every byte, then reports the failure", grey.size()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    viewer::seams::maxTextureSize = 1024;
    viewer::seams::savePicture = [&](forms::HeldFile& file) -> forms::PictureSize {
      std::fwrite(grey.data(), 1, c.bytesWritten, file.Stream());
      throw forms::Failure("Cannot write the bitmap");
    };
    texture.HideBanners();
    EXPECT_TRUE(form.LoadGLTextures());
    EXPECT_TRUE(TextureIsThePhoto(IDR_PANORAMA_1024));
    EXPECT_TRUE(form.Foto_Dusuk_Mesaj.Visible());
    EXPECT_FALSE(Exists(viewer::kTextureFile));
    EXPECT_FALSE(Exists(viewer::kTextureFolder));
  }
}

// A save that writes something other than the bitmap it claims to have
// written: whatever the file then says, the photo itself shows, never the
// file.
TEST_F(ViewerTest, AFileThatIsNotTheBitmapSavedShowsThePhotoAndNeverCrashes) {
  TextureCase texture;
  auto header = [](int32_t width, int32_t height, uint16_t bits, uint32_t colours) {
    std::string b(54, '\0');
    auto put = [&](size_t at, uint32_t v, int bytes) {
      for (int i = 0; i < bytes; ++i) b[at + i] = static_cast<char>(v >> (8 * i));
    };
    b[0] = 'B';
    b[1] = 'M';
    put(14, 40, 4);
    put(18, static_cast<uint32_t>(width), 4);
    put(22, static_cast<uint32_t>(height), 4);
    put(26, 1, 2);
    put(28, bits, 2);
    put(46, colours, 4);
    return b;
  };
  const std::string ownHeaders = AsText(forms::BitmapHeaders24(2048, 2048));
  struct Case {
    const char* name;
    std::string content;
  };
  const Case cases[] = {
      {"empty", ""},
      {"truncated header", header(2048, 2048, 24, 0).substr(0, 30)},
      {"truncated pixels", header(2048, 2048, 24, 0) + std::string(1000, 'x')},
      {"this run's headers, truncated pixels", ownHeaders + std::string(1000, 'x')},
      {"huge", header(65536, 65536, 24, 0)},
      {"negative", header(-2048, 2048, 24, 0) + std::string(4096, 'x')},
      {"8 bits", header(64, 64, 8, 0) + std::string(64 * 64, 'x')},
      {"colour table past the end", header(16, 16, 1, 0xFFFFFFFFu) + std::string(100, 'x')},
      {"32 bits, more than the upload takes", header(16, 16, 32, 0) + std::string(16 * 16 * 4, 'x')},
      {"sound", header(16, 16, 24, 0) + std::string(16 * 16 * 3, 'x')},
      {"the photo's size, without the size fields", header(2048, 2048, 24, 0) + std::string(2048 * 2048 * 3, 'x')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    viewer::seams::savePicture = [&](forms::HeldFile& file) {
      std::fwrite(c.content.data(), 1, c.content.size(), file.Stream());
      return forms::PictureSize{2048, 2048};
    };
    texture.HideBanners();
    EXPECT_TRUE(form.LoadGLTextures());
    EXPECT_TRUE(TextureIsThePhoto(IDR_PANORAMA_2048));
    EXPECT_TRUE(form.Foto_Orta_Mesaj.Visible());
    EXPECT_FALSE(Exists(viewer::kTextureFile));
  }
}

// The picture takes its road through the file: what the save wrote into
// the held file, as another program reads it there meanwhile, is what the
// texture shows.
TEST_F(ViewerTest, TheTextureIsWhatTheSaveWroteIntoTheHeldFile) {
  TextureCase texture;
  const std::string grey = GreyBitmapFile(1024);
  viewer::seams::maxTextureSize = 1024;
  viewer::seams::savePicture = [&](forms::HeldFile& file) {
    std::fwrite(grey.data(), 1, grey.size(), file.Stream());
    return forms::PictureSize{1024, 1024};
  };
  std::string seenWhileHeld;
  viewer::seams::pictureSaved = [&](const std::string& path) {
    HANDLE f = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(f, INVALID_HANDLE_VALUE);
    std::vector<char> bytes(grey.size() + 1);
    DWORD got = 0;
    ReadFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr);
    CloseHandle(f);
    seenWhileHeld.assign(bytes.data(), got);
  };
  EXPECT_TRUE(form.LoadGLTextures());
  EXPECT_TRUE(seenWhileHeld == grey) << "the file held the saved bitmap, " << seenWhileHeld.size() << " bytes";
  GLint width = -1;
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
  ASSERT_EQ(width, 1024);
  const std::vector<uint8_t> pixels = BoundTextureBgr(1024, 1024);
  EXPECT_TRUE(std::all_of(pixels.begin(), pixels.end(), [](uint8_t v) { return v == 0x40; }));
  EXPECT_FALSE(Exists(viewer::kTextureFile));
}

// A read-back that throws part of the way (no memory for the pixels) still
// lets go of the file: it and its folder are gone afterwards, and the photo
// shows.
TEST_F(ViewerTest, AReadBackThatThrowsLeavesNoFileAndNoFolder) {
  TextureCase texture;
  viewer::seams::maxTextureSize = 1024;
  viewer::seams::readingBack = [] { throw std::bad_alloc(); };
  texture.HideBanners();
  EXPECT_TRUE(form.LoadGLTextures());
  viewer::seams::readingBack = nullptr;
  EXPECT_FALSE(Exists(viewer::kTextureFile));
  EXPECT_FALSE(Exists(viewer::kTextureFolder));
  EXPECT_TRUE(TextureIsThePhoto(IDR_PANORAMA_1024));
}

// Pixels read back whole under this run's own headers that the upload would
// still refuse: the photo shows, never a sphere without an image.
TEST_F(ViewerTest, PixelsTheUploadWouldRefuseShowThePhoto) {
  TextureCase texture;
  struct Case {
    const char* name;
    int largest;   // the driver's largest texture size
    int side;      // the picture the save writes
    int resource;  // the photo that must show
  };
  const Case cases[] = {
      // 1022 pixels make rows of 3066 bytes, which the upload reads at 4
      // bytes' alignment: the rows read back fall short of the image.
      {"rows shorter than the upload's alignment", 0, 1022, IDR_PANORAMA_2048},
      {"larger than the driver takes", 1024, 2048, IDR_PANORAMA_1024},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.largest) viewer::seams::maxTextureSize = c.largest;
    else viewer::seams::maxTextureSize.reset();
    const std::string file = GreyBitmapFile(c.side);
    viewer::seams::savePicture = [&](forms::HeldFile& held) {
      std::fwrite(file.data(), 1, file.size(), held.Stream());
      return forms::PictureSize{c.side, c.side};
    };
    EXPECT_TRUE(form.LoadGLTextures());
    EXPECT_TRUE(TextureIsThePhoto(c.resource));
  }
}

TEST_F(ViewerTest, AFolderHoldingOtherFilesKeepsThem) {
  CreateDirectoryA(viewer::kTextureFolder, nullptr);
  const std::string other = std::string(viewer::kTextureFolder) + "\\notlar.txt";
  WriteFile(other, "keep me");
  form.LoadGLTextures();
  EXPECT_FALSE(Exists(viewer::kTextureFile));
  EXPECT_TRUE(Exists(other));
  EXPECT_EQ(FileSize(other), 7);
  DeleteFileA(other.c_str());
  RemoveDirectoryA(viewer::kTextureFolder);
}

// ---------------------------------------------------------------- orientation

// A texture whose colour tells where it was sampled: red grows with s,
// green with t.
void UploadCoordinateTexture() {
  std::vector<uint8_t> pixels(256 * 256 * 3);
  for (int t = 0; t < 256; ++t)
    for (int s = 0; s < 256; ++s) {
      uint8_t* p = &pixels[(t * 256 + s) * 3];
      p[0] = static_cast<uint8_t>(s);
      p[1] = static_cast<uint8_t>(t);
      p[2] = 0;
    }
  glTexImage2D(GL_TEXTURE_2D, 0, 3, 256, 256, 0, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
}

TEST_F(ViewerTest, TheScreensCentreShowsThePanoramaWhereTheRotationsPointIt) {
  ASSERT_EQ(form.FieldOfView, 100);
  ASSERT_FLOAT_EQ(form.SphereScale, 0.6f);
  ASSERT_EQ(form.EyeZ, 18.0f);
  UploadCoordinateTexture();
  form.FullRedraw();
  // The texture repeats, so right at the seam and at the pole the filter
  // blends both edges; those two are read a little off the centre.
  struct Case {
    float rotationX, rotationY;
    double s, t;  // expected at the centre, -1 where the centre is not read
  };
  const Case cases[] = {
      {0, 0, 0.75, 0.5},      // straight ahead
      {0, 45, 0.875, 0.5},    // a growing RotationY turns the view right
      {0, -90, 0.5, 0.5},
      {45, 0, 0.75, 0.25},    // a growing RotationX turns it down
      {-45, 0, 0.75, 0.75},
      {80, 0, 0.75, 0.0556},
      {0, 90, -1, 0.5},       // the seam
      {90, 0, -1, -1},        // the nadir
  };
  auto sample = [](int x, int y) {
    uint8_t px[3];
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, px);
    return std::make_pair(px[0] / 255.0, px[1] / 255.0);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rotationX << ", " << c.rotationY);
    form.RotationX = c.rotationX;
    form.RotationY = c.rotationY;
    form.QuickRedraw();
    glCallList(1);
    glFinish();
    auto [s, t] = sample(512, 384);
    if (c.s >= 0) {
      EXPECT_NEAR(s, c.s, 0.02);
    }
    if (c.t >= 0) {
      EXPECT_NEAR(t, c.t, 0.02);
    }
    if (c.rotationY == 90) {
      EXPECT_GT(sample(500, 384).first, 0.97) << "left of the seam: the photo's right edge";
      EXPECT_LT(sample(524, 384).first, 0.03) << "right of it: the photo's left edge";
    }
    if (c.rotationX == 90) {
      for (auto [x, y] : {std::pair{472, 384}, {552, 384}, {512, 344}, {512, 424}})
        EXPECT_LT(sample(x, y).second, 0.04) << "around the south pole, t is near 0";
    }
  }
  // Right of the centre lies a larger s: seen from inside, not mirrored.
  form.RotationX = 0;
  form.RotationY = 0;
  form.QuickRedraw();
  glCallList(1);
  glFinish();
  uint8_t left[3], right[3];
  glReadPixels(412, 384, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, left);
  glReadPixels(612, 384, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, right);
  EXPECT_LT(left[0], right[0]);
  // Put the panorama back for the tests that follow.
  form.LoadGLTextures();
  form.FullRedraw();
}

// ---------------------------------------------------------------- redraws

GLint MatrixMode() {
  GLint mode = 0;
  glGetIntegerv(GL_MATRIX_MODE, &mode);
  return mode;
}

TEST_F(ViewerTest, RedrawsSwapAndLeaveTheirMatrixSelected) {
  struct Case {
    const char* name;
    void (Form1::*redraw)();
    int swaps;
    GLint matrix;  // 0: whatever was selected before
  };
  const Case cases[] = {
      {"quick redraw", &Form1::QuickRedraw, 1, GL_MODELVIEW},
      {"full redraw", &Form1::FullRedraw, 2, GL_PROJECTION},
      {"repaint after a full redraw", &Form1::Repaint, 1, GL_PROJECTION},
      {"otoc", &Form1::otoc, 1, GL_MODELVIEW},
      {"repaint after otoc", &Form1::Repaint, 1, GL_MODELVIEW},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    swaps = 0;
    (form.*c.redraw)();
    EXPECT_EQ(swaps, c.swaps);
    EXPECT_EQ(MatrixMode(), c.matrix);
  }
  EXPECT_TRUE(glIsList(1));
}

TEST_F(ViewerTest, ADrawingPictureWithoutHeightNeverFailsAndTheNextSizeSetsTheProjection) {
  form.FullRedraw();
  GLdouble before[16], during[16], after[16];
  glGetDoublev(GL_PROJECTION_MATRIX, before);
  form.Picture1.SetHeight(0);
  swaps = 0;
  form.FullRedraw();
  EXPECT_EQ(swaps, 2);
  glGetDoublev(GL_PROJECTION_MATRIX, during);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(during[i], before[i]) << "the projection stays as it was";

  form.FieldOfView = 80;
  form.Picture1.SetHeight(768);
  form.FullRedraw();
  glGetDoublev(GL_PROJECTION_MATRIX, after);
  const double f = 1 / std::tan(40 * 3.14159265358979 / 180);
  EXPECT_NEAR(after[5], f, 1e-6);
  EXPECT_NEAR(after[0], f / (1024.0 / 768.0), 1e-6);
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_EQ(viewport[2], 1024);
  EXPECT_EQ(viewport[3], 768);

  // A minimised window's Resize event takes the same road.
  ShowWindow(form.hWnd(), SW_SHOWMINNOACTIVE);
  Pump(100);
  ShowWindow(form.hWnd(), SW_SHOWMAXIMIZED);
  Pump(100);
  form.FieldOfView = 100;
  form.FullRedraw();
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_EQ(viewport[2], 1024);
  EXPECT_EQ(viewport[3], 768);
}

TEST_F(ViewerTest, TheWheelZoomsFourDegreesAStepWithinItsLimits) {
  struct Case {
    int from;
    short delta;
    int to;
  };
  const Case cases[] = {
      {100, -120, 104}, {100, 0, 96}, {100, 120, 96}, {100, -240, 104},
      {118, -120, 120}, {120, -120, 120}, {62, 120, 60}, {60, 120, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " " << c.delta);
    form.FieldOfView = c.from;
    swaps = 0;
    form.scroll_move(static_cast<int32_t>(MAKEWPARAM(0, c.delta)));
    EXPECT_EQ(form.FieldOfView, c.to);
    EXPECT_EQ(swaps, 2) << "a full redraw every time";
  }
  form.FieldOfView = 100;
  form.FullRedraw();
}

// ---------------------------------------------------------------- the camera

// 4 x 4 matrices as OpenGL holds them, column after column.
using Matrix = std::array<double, 16>;
using Vector = std::array<double, 3>;

Matrix Identity() {
  Matrix m{};
  m[0] = m[5] = m[10] = m[15] = 1;
  return m;
}

Matrix Multiply(const Matrix& a, const Matrix& b) {
  Matrix r{};
  for (int column = 0; column < 4; ++column)
    for (int row = 0; row < 4; ++row)
      for (int k = 0; k < 4; ++k) r[column * 4 + row] += a[k * 4 + row] * b[column * 4 + k];
  return r;
}

constexpr double kPi = 3.14159265358979323846;

// A perspective with the vertical field of view in degrees.
Matrix Perspective(double fieldOfView, double aspect, double zNear, double zFar) {
  const double f = 1 / std::tan(fieldOfView / 2 * kPi / 180);
  Matrix m{};
  m[0] = f / aspect;
  m[5] = f;
  m[10] = (zFar + zNear) / (zNear - zFar);
  m[11] = -1;
  m[14] = 2 * zFar * zNear / (zNear - zFar);
  return m;
}

Vector Cross(const Vector& a, const Vector& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

Vector Normalised(const Vector& v) {
  const double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  return {v[0] / length, v[1] / length, v[2] / length};
}

// The camera at `eye`, looking at `centre`, with `up` upwards.
Matrix LookAt(const Vector& eye, const Vector& centre, const Vector& up) {
  const Vector f = Normalised({centre[0] - eye[0], centre[1] - eye[1], centre[2] - eye[2]});
  const Vector s = Normalised(Cross(f, up));
  const Vector u = Cross(s, f);
  Matrix turn = Identity(), move = Identity();
  for (int i = 0; i < 3; ++i) {
    turn[i * 4 + 0] = s[i];
    turn[i * 4 + 1] = u[i];
    turn[i * 4 + 2] = -f[i];
    move[12 + i] = -eye[i];
  }
  return Multiply(turn, move);
}

// A turn by `degrees` about the unit axis (x, y, z), counter-clockwise as
// seen from the axis' tip.
Matrix Rotation(double degrees, double x, double y, double z) {
  const double c = std::cos(degrees * kPi / 180), s = std::sin(degrees * kPi / 180), k = 1 - c;
  Matrix m = Identity();
  m[0] = x * x * k + c;
  m[1] = y * x * k + z * s;
  m[2] = x * z * k - y * s;
  m[4] = x * y * k - z * s;
  m[5] = y * y * k + c;
  m[6] = y * z * k + x * s;
  m[8] = x * z * k + y * s;
  m[9] = y * z * k - x * s;
  m[10] = z * z * k + c;
  return m;
}

Matrix Scale(double k) {
  Matrix m = Identity();
  m[0] = m[5] = m[10] = k;
  return m;
}

// OpenGL holds its matrices in single precision: each entry is compared to
// a few parts in a million of its size, or of `unit` for entries near 0.
void ExpectMatrix(GLenum which, const Matrix& expected, double unit) {
  GLdouble actual[16];
  glGetDoublev(which, actual);
  for (int i = 0; i < 16; ++i)
    EXPECT_NEAR(actual[i], expected[i], 2e-6 * std::max(unit, std::abs(expected[i])))
        << (which == GL_PROJECTION_MATRIX ? "projection" : "model-view") << " entry " << i;
}

TEST_F(ViewerTest, AFullRedrawSetsTheViewportAndBothMatricesFromTheViewState) {
  struct Case {
    int fieldOfView;
    float rotationX, rotationY, rotationZ, scale;
    int width, height;  // of the drawing picture
  };
  const Case cases[] = {
      {100, 0, 0, 0, 0.6f, 1024, 768},
      {60, 30, -45, 10, 2.5f, 800, 600},
      {120, 90, 200, -15, 0.00321f, 640, 480},
      {77, -12.5f, 33, 0, 9.99999f, 1024, 300},
      {93, 5, -170, 60, 1, 300, 700},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fieldOfView << " degrees, " << c.width << " x " << c.height);
    form.FieldOfView = c.fieldOfView;
    form.RotationX = c.rotationX;
    form.RotationY = c.rotationY;
    form.RotationZ = c.rotationZ;
    form.SphereScale = c.scale;
    form.Picture1.SetWidth(c.width);
    form.Picture1.SetHeight(c.height);
    form.FullRedraw();

    GLint viewport[4] = {-1, -1, -1, -1};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(std::vector<GLint>(viewport, viewport + 4), (std::vector<GLint>{0, 0, c.width, c.height}));
    // The camera stands 18 units from the sphere's centre, looking at it
    // with +Y up; near plane 1, far plane 100000.
    ExpectMatrix(GL_PROJECTION_MATRIX,
                 Multiply(Perspective(c.fieldOfView, static_cast<double>(c.width) / c.height, 1, 100000),
                          LookAt({0, 0, 18}, {0, 0, 0}, {0, 1, 0})),
                 1);
    ExpectMatrix(GL_MODELVIEW_MATRIX, Multiply(Multiply(Multiply(Rotation(c.rotationX, 1, 0, 0),
                                                                 Rotation(c.rotationY, 0, 1, 0)),
                                                        Rotation(c.rotationZ, 0, 0, 1)),
                                               Scale(c.scale)),
                 c.scale);
  }
  form.FieldOfView = 100;
  form.RotationX = form.RotationY = form.RotationZ = 0;
  form.SphereScale = 0.6f;
  form.Picture1.SetWidth(1024);
  form.Picture1.SetHeight(768);
  form.FullRedraw();
}

// ---------------------------------------------------------------- subclasses

std::vector<std::pair<HWND, UINT>> sentMessages;
LRESULT CALLBACK RecordSent(int code, WPARAM wp, LPARAM lp) {
  if (code == HC_ACTION) {
    auto* cwp = reinterpret_cast<CWPSTRUCT*>(lp);
    sentMessages.emplace_back(cwp->hwnd, cwp->message);
  }
  return CallNextHookEx(nullptr, code, wp, lp);
}

TEST_F(ViewerTest, TheWheelProcedureZoomsAndHandsEveryMessageOn) {
  HWND picture = form.Picture1.hWnd();
  EXPECT_EQ(GetWindowLongPtrA(picture, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(GLinicializace::MouseWheelProc));
  ASSERT_NE(GLinicializace::SavedWheelProc, 0);

  HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, RecordSent, nullptr, GetCurrentThreadId());
  sentMessages.clear();
  form.FieldOfView = 100;
  form.TourCounter = 123;
  LRESULT wheel = SendMessageW(picture, WM_MOUSEWHEEL, MAKEWPARAM(0, -120), MAKELPARAM(500, 400));
  // The picture's own procedure hands an unused wheel message to its parent.
  bool reachedParent = false;
  for (auto& m : sentMessages) reachedParent |= m.first == form.hWnd() && m.second == WM_MOUSEWHEEL;
  UnhookWindowsHookEx(hook);
  EXPECT_EQ(form.FieldOfView, 104);
  EXPECT_EQ(form.TourCounter, 123) << "a turn of the wheel does not make the tour rest";
  EXPECT_TRUE(reachedParent);
  EXPECT_EQ(wheel, 0);
  // Other messages pass unchanged, with the earlier procedure's result.
  EXPECT_EQ(SendMessageW(picture, WM_GETDLGCODE, 0, 0), DLGC_WANTALLKEYS);

  // A zoom step that cannot set the projection stays inside the procedure.
  form.Picture1.SetHeight(0);
  SendMessageW(picture, WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
  EXPECT_EQ(form.FieldOfView, 100);
  form.Picture1.SetHeight(768);
  form.FullRedraw();
}

void Key(WORD vk, bool up) {
  INPUT in{};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = vk;
  in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  SendInput(1, &in, sizeof in);
}

// Presses Print Screen with the given modifier and returns the hot keys that
// reached the viewer window, with what its procedure answered.
std::vector<std::pair<WPARAM, LRESULT>> PressPrintScreen(WORD modifier, HWND viewerWindow) {
  if (modifier) Key(modifier, false);
  Key(VK_SNAPSHOT, false);
  Key(VK_SNAPSHOT, true);
  if (modifier) Key(modifier, true);
  std::vector<std::pair<WPARAM, LRESULT>> hotKeys;
  auto end = GetTickCount() + 500;
  while (GetTickCount() < end) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_HOTKEY && msg.hwnd == viewerWindow) {
        hotKeys.emplace_back(msg.wParam, DispatchMessageW(&msg));
      } else {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
      }
    }
    Sleep(5);
  }
  return hotKeys;
}

TEST_F(ViewerTest, PrintScreenReachesTheViewerAsAHotKeyAndIsSwallowed) {
  HWND hwnd = form.hWnd();
  EXPECT_EQ(PrnScr::HookedFormWindow, hwnd);
  EXPECT_EQ(GetWindowLongPtrA(hwnd, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(PrnScr::PrintScreenProc));
  struct Case {
    const char* name;
    WORD modifier;
    int hotKeyId;  // 0: none arrives
  };
  const Case cases[] = {{"Print Screen", 0, 2}, {"Alt+Print Screen", VK_MENU, 1}, {"Ctrl+Print Screen", VK_CONTROL, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto hotKeys = PressPrintScreen(c.modifier, hwnd);
    if (c.hotKeyId == 0) {
      EXPECT_TRUE(hotKeys.empty());
    } else {
      ASSERT_EQ(hotKeys.size(), 1u);
      EXPECT_EQ(hotKeys[0].first, static_cast<WPARAM>(c.hotKeyId));
      EXPECT_EQ(hotKeys[0].second, 1) << "answered by the block itself";
    }
  }
  EXPECT_TRUE(IsWindowVisible(hwnd));
}

void Press(WORD vk) {
  Key(vk, false);
  Key(vk, true);
  Pump(150);
}

TEST_F(ViewerTest, KeysOnTheDrawingPictureRunTheirCommands) {
  form.Picture1.SetFocus();  // as every tour tick does
  ASSERT_EQ(GetFocus(), form.Picture1.hWnd());
  form.TourCounter = 77;
  Press(VK_F1);
  EXPECT_EQ(form.TourCounter, 0) << "every key makes the tour rest";
  ASSERT_TRUE(form.Picture2.Visible());
  RECT help = RectIn(form.Picture2.hWnd(), form.hWnd());
  EXPECT_EQ(help.left, 187);
  EXPECT_EQ(help.top, 239);
  EXPECT_EQ(help.right - help.left, 650);
  EXPECT_EQ(help.bottom - help.top, 290);
  form.QuickRedraw();
  Pump(100);
  forms::Pixels shown = CaptureScreen(RECT{187, 239, 187 + 650, 239 + 286});
  SaveCapture(CaptureScreen(RECT{0, 0, 1024, 768}), "viewer-help");
  EXPECT_LT(MeanDifference(shown, forms::LoadPictureResource(IDR_HELP_PICTURE)), 2.0)
      << "the help picture stays in front of the turning view";
  Press(VK_F9);
  EXPECT_FALSE(form.Picture2.Visible());

  const float rotationY = form.RotationY;
  Press(VK_RIGHT);
  EXPECT_FLOAT_EQ(form.RotationY, rotationY + 1);
  form.FieldOfView = 100;
  Press(VK_PRIOR);  // Page Up
  EXPECT_EQ(form.FieldOfView, 97);
  Press(VK_NEXT);
  EXPECT_EQ(form.FieldOfView, 100);
}

// A key or a mouse move reaches the viewer through whichever picture box
// the platform gives it to; the hidden boxes have windows too.
TEST_F(ViewerTest, EveryPictureBoxHandsItsKeysAndMouseMovesToTheViewer) {
  struct Case {
    const char* name;
    forms::PictureBox& box;
  };
  const Case cases[] = {
      {"Picture1", form.Picture1},
      {"Picture2", form.Picture2},
      {"Foto_Orta_Mesaj", form.Foto_Orta_Mesaj},
      {"Foto_Dusuk_Mesaj", form.Foto_Dusuk_Mesaj},
      {"Foto_Kucuk", form.Foto_Kucuk},
      {"Foto_Buyuk", form.Foto_Buyuk},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HWND box = c.box.hWnd();
    ASSERT_NE(box, nullptr);

    form.TourCounter = 33;
    const float beforeKey = form.RotationY;
    SendMessageW(box, WM_KEYDOWN, VK_RIGHT, 1);
    EXPECT_EQ(form.TourCounter, 0) << "the key makes the tour rest";
    EXPECT_EQ(form.RotationY, static_cast<float>(beforeKey + 1.0)) << "Right arrow: one degree";

    // The step takes the position the step before it read: 24 pixels right
    // of where that step ended and 8 above, far from every edge.
    form.LastCursorX = 500;
    form.LastCursorY = 400;
    Fare::CursorPos = {524, 392};
    ASSERT_TRUE(SetCursorPos(300, 200));
    form.TourCounter = 44;
    const float rotationX = form.RotationX, rotationY = form.RotationY;
    SendMessageW(box, WM_MOUSEMOVE, 0, MAKELPARAM(7, 9));
    EXPECT_EQ(form.TourCounter, 0) << "the move makes the tour rest";
    EXPECT_EQ(form.RotationY, static_cast<float>(rotationY + 3.0)) << "24 pixels right: 3 degrees";
    EXPECT_EQ(form.RotationX, static_cast<float>(rotationX - 1.0)) << "8 pixels up: 1 degree";
    EXPECT_EQ(form.LastCursorX, 524.0f);
    EXPECT_EQ(form.LastCursorY, 392.0f);
    EXPECT_EQ(Fare::CursorPos.x, 300) << "the cursor as the step leaves it, for the next step";
    EXPECT_EQ(Fare::CursorPos.y, 200);
  }
  // Back to the centre, with the moves that the cursor's travel raises run.
  SetCursorPos(512, 384);
  Pump(200);
  form.RotationX = form.RotationY = 0;
  form.LastCursorX = 512;
  form.LastCursorY = 384;
  Fare::CursorPos = {512, 384};
  form.FullRedraw();
}

TEST_F(ViewerTest, TheMouseTurnsTheViewAndMakesTheTourRest) {
  // Each step works with the position the step before it read, so a move
  // shows at the next mouse event.
  SetCursorPos(2, 300);  // into the edge zone
  Pump(200);
  SetCursorPos(3, 300);
  Pump(200);
  POINT p;
  GetCursorPos(&p);
  EXPECT_EQ(p.x, 512) << "sent back to the centre";
  EXPECT_EQ(p.y, 384);
  EXPECT_EQ(form.LastCursorX, 512.0f);
  EXPECT_EQ(form.LastCursorY, 384.0f);

  form.TourCounter = 55;
  const float rotationX = form.RotationX, rotationY = form.RotationY;
  SetCursorPos(512 + 80, 384);
  Pump(200);
  EXPECT_EQ(form.TourCounter, 0);
  EXPECT_EQ(form.RotationY, rotationY) << "the move is read, not yet applied";
  SetCursorPos(512 + 80, 384 - 16);
  Pump(200);
  EXPECT_FLOAT_EQ(form.RotationY, rotationY + 10) << "80 pixels to the right: 10 degrees";
  EXPECT_EQ(form.RotationX, rotationX);
  SetCursorPos(512 + 81, 384 - 16);
  Pump(200);
  EXPECT_FLOAT_EQ(form.RotationX, rotationX - 2) << "16 pixels up: 2 degrees";
}

TEST_F(ViewerTest, TheTourTimerRunsTheTourOnTheViewer) {
  form.FieldOfView = 100;
  form.TourCounter = 240;
  viewer::seams::holdTour = false;
  // One message at a time, so the tour stops at the very tick it reaches.
  MSG msg;
  for (int n = 0; form.TourCounter < 250 && n < 100000 && GetMessageW(&msg, nullptr, 0, 0) > 0; ++n) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  viewer::seams::holdTour = true;
  EXPECT_EQ(form.TourCounter, 250);
  EXPECT_EQ(form.FieldOfView, 101) << "the tour's first zoom step";
  EXPECT_EQ(GLdeklarace::TourActiveWindow, reinterpret_cast<uintptr_t>(form.hWnd())) << "the check is armed with the viewer";
  form.FieldOfView = 100;
  form.FullRedraw();
}

TEST_F(ViewerTest, LightingPresetsSetTheirOpenGlStateAndShowIt) {
  auto light = [](GLenum what) {
    std::vector<GLfloat> c(4);
    glGetLightfv(GL_LIGHT0, what, c.data());
    return c;
  };
  using Colour = std::vector<GLfloat>;
  auto mean = [](const forms::Pixels& p) {
    double sum[3] = {0, 0, 0};
    for (size_t i = 0; i < p.bgr.size(); i += 3)
      for (int c = 0; c < 3; ++c) sum[c] += p.bgr[i + c];
    const double n = p.bgr.size() / 3.0;
    return Rgb{int(sum[2] / n), int(sum[1] / n), int(sum[0] / n)};
  };
  struct Case {
    int16_t key;
    Colour ambient, diffuse;
    int dominant;  // 0 red, 1 green, 2 blue on screen
  };
  const Case cases[] = {
      {0x73, {0, 11, 0, 0}, {0, 100, 0, 0}, 1},
      {0x74, {11, 0, 0, 0}, {100, 0, 0, 0}, 0},
      {0x75, {0, 0, 25, 5}, {0, 0, 100, 5}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    swaps = 0;
    form.key_isle(c.key);
    EXPECT_EQ(swaps, 1) << "the preset shows at once";
    EXPECT_EQ(MatrixMode(), GL_PROJECTION);
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_TRUE(glIsEnabled(GL_LIGHT0));
    EXPECT_TRUE(glIsEnabled(GL_LIGHT1));
    EXPECT_EQ(light(GL_AMBIENT), c.ambient);
    EXPECT_EQ(light(GL_DIFFUSE), c.diffuse);
    Pump(50);
    Rgb m = mean(CaptureScreen(RECT{0, 0, 1024, 300}));
    int channel[3] = {m.r, m.g, m.b};
    for (int other = 0; other < 3; ++other) {
      if (other != c.dominant) {
        EXPECT_GT(channel[c.dominant], channel[other] + 40);
      }
    }
  }
  form.key_isle(0x77);  // F8
  EXPECT_TRUE(glIsEnabled(GL_COLOR_MATERIAL));
  EXPECT_TRUE(glIsEnabled(GL_BLEND));
  EXPECT_TRUE(glIsEnabled(GL_NORMALIZE));
  EXPECT_TRUE(glIsEnabled(GL_LINE_SMOOTH));
  GLfloat width = 0, shininess = 0;
  glGetFloatv(GL_LINE_WIDTH, &width);
  glGetMaterialfv(GL_FRONT, GL_SHININESS, &shininess);
  EXPECT_EQ(width, 0.5f);
  EXPECT_EQ(shininess, 128.0f);
  EXPECT_EQ(light(GL_SPECULAR), (Colour{0.8f, 0, 0, 0}));
  form.key_isle(0x72);  // F3
  EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
  EXPECT_FALSE(glIsEnabled(GL_LIGHT0));
  EXPECT_FALSE(glIsEnabled(GL_LIGHT1));
  EXPECT_TRUE(glIsEnabled(GL_COLOR_MATERIAL)) << "what F8 set beyond the lights stays";
  EXPECT_TRUE(glIsEnabled(GL_BLEND));
}

// The front material's ambient colour that F8 hands over never shows in
// OpenGL's state: colour tracking takes it over right after. So the calls
// are recorded as they leave the program.
struct MaterialCall {
  GLenum face, name;
  std::vector<GLfloat> values;
};
std::vector<MaterialCall> materialCalls;
using MaterialFunction = void(APIENTRY*)(GLenum, GLenum, const GLfloat*);
MaterialFunction originalMaterial = nullptr;
void APIENTRY RecordMaterial(GLenum face, GLenum name, const GLfloat* values) {
  const int count = name == GL_SHININESS ? 1 : 4;  // one value, or a colour
  materialCalls.push_back({face, name, std::vector<GLfloat>(values, values + count)});
  originalMaterial(face, name, values);
}

// The state F8 sets beyond the lights, which F3 leaves in force.
void ExpectColourTrackingState() {
  for (GLenum cap : {GL_COLOR_MATERIAL, GL_TEXTURE_2D, GL_NORMALIZE, GL_LINE_SMOOTH, GL_BLEND})
    EXPECT_TRUE(glIsEnabled(cap)) << "capability 0x" << std::hex << cap;
  struct Query {
    const char* name;
    GLenum query;
    GLint expected;
  };
  const Query queries[] = {
      {"colour tracking's faces", GL_COLOR_MATERIAL_FACE, GL_FRONT_AND_BACK},
      {"colour tracking's colours", GL_COLOR_MATERIAL_PARAMETER, GL_AMBIENT_AND_DIFFUSE},
      {"front polygon mode", GL_POLYGON_MODE, GL_FILL},  // front first
      {"shade model", GL_SHADE_MODEL, GL_FLAT},
      {"blend source", GL_BLEND_SRC, GL_SRC_ALPHA},
      {"blend destination", GL_BLEND_DST, GL_ONE_MINUS_SRC_ALPHA},
      {"smooth line hint", GL_LINE_SMOOTH_HINT, GL_DONT_CARE},
  };
  for (const Query& q : queries) {
    GLint value[4] = {-1, -1, -1, -1};
    glGetIntegerv(q.query, value);
    EXPECT_EQ(value[0], q.expected) << q.name;
  }
  GLfloat width = 0, shininess[4] = {-1, -1, -1, -1};
  glGetFloatv(GL_LINE_WIDTH, &width);
  glGetMaterialfv(GL_FRONT, GL_SHININESS, shininess);
  EXPECT_EQ(width, 0.5f);
  EXPECT_EQ(shininess[0], 128.0f);
}

// Each preset's state read back, after the test has put every piece of it
// elsewhere: what reads back as the preset's value, the preset set.
TEST_F(ViewerTest, EveryLightingPresetSetsAllTheStateItNames) {
  using Colour = std::array<GLfloat, 4>;
  struct Light {
    Colour value;
    int settled;  // the components that are fixed, from the first
  };
  struct Case {
    const char* name;
    int16_t key;
    bool lit;
    Light ambient, diffuse, specular;
  };
  const Case cases[] = {
      {"F4", 0x73, true, {{0, 11, 0, 0}, 4}, {{0, 100, 0, 0}, 4}, {{0, 0, 0, 0}, 4}},
      {"F5", 0x74, true, {{11, 0, 0, 0}, 4}, {{100, 0, 0, 0}, 4}, {{0, 0, 0, 0}, 4}},
      {"F6", 0x75, true, {{0, 0, 25, 5}, 4}, {{0, 0, 100, 5}, 4}, {{0, 0, 0, 5}, 4}},
      {"F7", 0x76, true, {{55, 255}, 2}, {{1000, 1000}, 2}, {{1000, 1000}, 2}},
      {"F8", 0x77, true, {{0}, 1}, {{0}, 1}, {{0.8f, 0}, 2}},
      {"F3", 0x72, false, {{}, 0}, {{}, 0}, {{}, 0}},
  };
  const GLenum lights[] = {GL_LIGHTING, GL_LIGHT0, GL_LIGHT1};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const GLfloat elsewhere[4] = {-7, -7, -7, -7};
    for (GLenum colour : {GL_AMBIENT, GL_DIFFUSE, GL_SPECULAR}) glLightfv(GL_LIGHT0, colour, elsewhere);
    for (GLenum cap : lights) c.lit ? glDisable(cap) : glEnable(cap);
    if (c.key == 0x77) {
      glDisable(GL_COLOR_MATERIAL);
      glColorMaterial(GL_BACK, GL_DIFFUSE);
      const GLfloat shininess = 5;
      glMaterialfv(GL_FRONT, GL_SHININESS, &shininess);
      glPolygonMode(GL_FRONT, GL_LINE);
      glShadeModel(GL_SMOOTH);
      for (GLenum cap : {GL_TEXTURE_2D, GL_NORMALIZE, GL_LINE_SMOOTH, GL_BLEND}) glDisable(cap);
      glBlendFunc(GL_ONE, GL_ZERO);
      glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
      glLineWidth(3);
    }
    materialCalls.clear();
    {
      testing_support::ImportPatch patch("opengl32.dll", "glMaterialfv", reinterpret_cast<const void*>(&RecordMaterial));
      ASSERT_TRUE(patch.Applied());
      originalMaterial = patch.Original<MaterialFunction>();
      swaps = 0;
      form.key_isle(c.key);
    }
    EXPECT_EQ(swaps, 1) << "otoc repaints once; nothing after Pohled";
    EXPECT_EQ(MatrixMode(), GL_PROJECTION) << "Pohled comes last";
    for (GLenum cap : lights) EXPECT_EQ(glIsEnabled(cap) == GL_TRUE, c.lit) << "capability 0x" << std::hex << cap;
    struct Read {
      const char* name;
      GLenum colour;
      const Light& light;
    };
    for (const Read& r : {Read{"ambient", GL_AMBIENT, c.ambient}, Read{"diffuse", GL_DIFFUSE, c.diffuse},
                          Read{"specular", GL_SPECULAR, c.specular}}) {
      Colour value{};
      glGetLightfv(GL_LIGHT0, r.colour, value.data());
      for (int i = 0; i < r.light.settled; ++i) EXPECT_EQ(value[i], r.light.value[i]) << r.name << " component " << i;
    }
    if (c.key == 0x77) {
      ExpectColourTrackingState();
      ASSERT_EQ(materialCalls.size(), 2u);
      EXPECT_EQ(materialCalls[0].face, static_cast<GLenum>(GL_FRONT));
      EXPECT_EQ(materialCalls[0].name, static_cast<GLenum>(GL_AMBIENT));
      EXPECT_EQ(materialCalls[0].values[0], 2.0f);
      EXPECT_EQ(materialCalls[0].values[1], 3.0f);
      EXPECT_EQ(materialCalls[1].face, static_cast<GLenum>(GL_FRONT));
      EXPECT_EQ(materialCalls[1].name, static_cast<GLenum>(GL_SHININESS));
      EXPECT_EQ(materialCalls[1].values[0], 128.0f);
    } else {
      EXPECT_TRUE(materialCalls.empty()) << "only F8 touches the material";
    }
    if (c.key == 0x72) ExpectColourTrackingState();
  }
}

// The system folder as a stand-in reports it: 8-bit system text and the
// count it gives, with the buffer size it was asked with.
std::string standInFolder;
UINT standInCount = 0, askedSize = 0;
UINT WINAPI StandInSystemDirectory(LPSTR buffer, UINT size) {
  askedSize = size;
  std::memcpy(buffer, standInFolder.data(), std::min<size_t>(standInFolder.size() + 1, size));
  return standInCount;
}

TEST_F(ViewerTest, TheInstallationCopyLandsInTheSystemFolder) {
  char folder[MAX_PATH];
  GetSystemDirectoryA(folder, MAX_PATH);
  const std::string target = std::string(folder) + "\\integration_viewer.scr";
  DeleteFileA(target.c_str());
  form.ekran_koruyucu_yap();
  const std::string source = forms::App::Path() + "\\integration_viewer.exe";
  EXPECT_TRUE(Exists(target));
  EXPECT_TRUE(Exists(source)) << "the program file stays where it is";
  EXPECT_EQ(FileSize(target), FileSize(source));
  DeleteFileA(target.c_str());
}

TEST_F(ViewerTest, TheInstallationCopyNamesASystemFolderWithLettersBeyondAscii) {
  // "C:\Sistem Klasörü", in UTF-8 here; the system hands it over in its
  // own 8-bit code page.
  const std::string utf8Folder = "C:\\Sistem Klas\xC3\xB6r\xC3\xBC";
  const std::wstring wideFolder = L"C:\\Sistem Klas\u00F6r\u00FC";
  ASSERT_EQ(forms::Utf8FromAnsi(forms::Ansi(utf8Folder)), utf8Folder) << "the system code page holds these letters";
  ASSERT_TRUE(CreateDirectoryW(wideFolder.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);
  const std::wstring target = wideFolder + L"\\integration_viewer.scr";
  DeleteFileW(target.c_str());

  testing_support::ImportPatch patch("kernel32.dll", "GetSystemDirectoryA",
                                     reinterpret_cast<const void*>(&StandInSystemDirectory));
  ASSERT_TRUE(patch.Applied());
  standInFolder = forms::Ansi(utf8Folder);
  standInCount = static_cast<UINT>(standInFolder.size());
  form.ekran_koruyucu_yap();
  EXPECT_EQ(askedSize, 145u) << "a path of at most 144 characters fits";
  EXPECT_NE(GetFileAttributesW(target.c_str()), INVALID_FILE_ATTRIBUTES);
  DeleteFileW(target.c_str());

  // A failed call, or a path longer than the text holds, names no folder:
  // the copy fails rather than landing somewhere else.
  for (UINT count : {0u, 145u, 300u}) {
    SCOPED_TRACE(count);
    standInCount = count;
    EXPECT_THROW(form.ekran_koruyucu_yap(), forms::Failure);
  }
  RemoveDirectoryW(wideFolder.c_str());
}

TEST(PaletteRecord, TheGreyRampNeverRunsPastItsEntries) {
  struct Case {
    int bits, entries;
  };
  const Case cases[] = {{1, 2}, {4, 16}, {8, 256}, {16, 256}, {24, 256}, {32, 256}, {0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bits);
    struct {
      GLinicializace::PaletteRecord record;
      unsigned char guard[64];
    } memory;
    std::fill(std::begin(memory.guard), std::end(memory.guard), 0xAB);
    GLinicializace::FillGreyRamp(memory.record, c.bits);
    EXPECT_EQ(memory.record.palVersion, 0x300);
    EXPECT_EQ(memory.record.palNumEntries, c.entries);
    const PALETTEENTRY& last = memory.record.palPalEntry[c.entries - 1];
    EXPECT_EQ(last.peRed, c.entries - 1);
    EXPECT_EQ(last.peBlue, c.entries - 1);
    for (unsigned char g : memory.guard) ASSERT_EQ(g, 0xAB);
  }
  // Called on the viewer's own surface, which needs no palette.
  GLinicializace::SetupPalette(Form1::Instance().Picture1.hDC());
}

// Runs last: the block is installed a second time, on a window of the test.
int destroyedSeen = 0;
LONG_PTR procDuringDestroy = 0;
LRESULT CALLBACK Recording(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_DESTROY) {
    ++destroyedSeen;
    procDuringDestroy = GetWindowLongPtrA(hwnd, GWLP_WNDPROC);
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

TEST_F(ViewerTest, ZzDestroyingTheBlockedWindowPutsItsProcedureBackAndHandsTheMessageOn) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = Recording;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "RecordingWindow";
  RegisterClassA(&wc);
  HWND window = CreateWindowA("RecordingWindow", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  PrnScr::BlockPrintScreen(window);
  ASSERT_EQ(GetWindowLongPtrA(window, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(PrnScr::PrintScreenProc));
  DestroyWindow(window);
  EXPECT_EQ(destroyedSeen, 1);
  EXPECT_EQ(procDuringDestroy, reinterpret_cast<LONG_PTR>(Recording));
}

}  // namespace
