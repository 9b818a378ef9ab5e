#include "viewer/form1.h"

#include <GL/glu.h>

#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

#include "assets/resource_ids.h"
#include "forms/app.h"
#include "forms/failure.h"
#include "forms/files.h"
#include "forms/gl_surface.h"
#include "forms/picture.h"
#include "forms/text.h"
#include "forms/win32_text.h"
#include "viewer/cursor.h"
#include "viewer/gl_declarations.h"
#include "viewer/gl_setup.h"
#include "viewer/keys.h"
#include "viewer/lighting.h"
#include "viewer/mouse_look.h"
#include "viewer/print_screen.h"
#include "viewer/seams.h"
#include "viewer/sphere_mesh.h"
#include "viewer/texture_file.h"
#include "viewer/tour.h"

#ifndef GL_BGR_EXT
#define GL_BGR_EXT 0x80E0
#endif

namespace viewer {

const char kTextureFolder[] = "C:\\quorvel";
const char kTextureFile[] = "C:\\quorvel\\lumivex.com";

namespace {

// The support line of the set-up error box.
constexpr char kSupportTelephone[] = "0 (000) 000 00 00";

constexpr GLuint kSphereList = 1;
constexpr double kBannerHalfWidth = 305, kBannerHalfHeight = 40;
constexpr double kBannerWidth = 610, kBannerHeight = 80;

// Sends the sphere straight to OpenGL.
struct GlSphereSink {
  void BeginStrip() { glBegin(GL_QUAD_STRIP); }
  void Color(float r, float g, float b) { glColor3f(r, g, b); }
  void TexCoord(float s, float t) { glTexCoord2f(s, t); }
  void Vertex(float x, float y, float z) { glVertex3f(x, y, z); }
  void EndStrip() { glEnd(); }
};

}  // namespace

Form1::Form1() {
  caption = kWindowCaption;
  borderStyle = forms::BorderStyle::None;
  windowState = forms::WindowState::Maximized;
  scaleMode = forms::ScaleMode::Pixel;
  showInTaskbar = false;
  iconResource = IDI_WINDOW_ICON;

  Picture2.pictureResource = IDR_HELP_PICTURE;
  Picture2.SetVisible(false);

  Picture1.scaleMode = forms::ScaleMode::Pixel;
  Picture1.hasBackColor = false;  // OpenGL paints every pixel of it
  Picture1.Paint = [this] { Repaint(); };

  Foto_Orta_Mesaj.pictureResource = IDR_BANNER_MEDIUM;
  Foto_Dusuk_Mesaj.pictureResource = IDR_BANNER_LOW;
  Foto_Kucuk.pictureResource = IDR_PANORAMA_1024;
  Foto_Buyuk.pictureResource = IDR_PANORAMA_2048;
  for (forms::PictureBox* box : {&Foto_Orta_Mesaj, &Foto_Dusuk_Mesaj, &Foto_Kucuk, &Foto_Buyuk}) {
    box->scaleMode = forms::ScaleMode::Pixel;
    box->SetVisible(false);
  }

  for (forms::PictureBox* box : {&Picture1, &Picture2, &Foto_Orta_Mesaj, &Foto_Dusuk_Mesaj, &Foto_Kucuk, &Foto_Buyuk}) {
    box->KeyDown = [this](int16_t& keyCode, int16_t& /*shift*/) { PictureBox_KeyDown(keyCode); };
    box->MouseMove = [this](int16_t, int16_t, float, float) { PictureBox_MouseMove(); };
  }

  Label1.left = 8;
  Label1.top = 8;
  Label1.foreColor = RGB(0, 0, 0);
}

Form1& Form1::Instance() {
  static Form1 form;
  return form;
}

// ---------------------------------------------------------------- life cycle

void Form1::Form_Load() {
  SetHeight(0);
  SetWidth(0);
  EyeX = 0;
  EyeY = 0;
  EyeZ = 18;
  FieldOfView = 100;
  opengl_ayarlar1();
  GLinicializace::HookMouseWheel(Picture1.hWnd());
  forms::App::SetTaskVisible(false);
  PrnScr::BlockPrintScreen(hWnd());
  ShowCursor(FALSE);
  Move(0, 0, forms::Screen::Width(), forms::Screen::Height());
}

void Form1::Form_Activate() {
  SetWindowPos(hWnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  Picture1.SetFocus();
}

void Form1::Form_Resize() {
  Picture1.SetWidth(ScaleWidth());
  Picture1.SetHeight(ScaleHeight());
  FullRedraw();
  const double left = ScaleWidth() / 2 - kBannerHalfWidth;
  const double top = ScaleHeight() / 2 - kBannerHalfHeight;
  Foto_Dusuk_Mesaj.Move(left, top, kBannerWidth, kBannerHeight);
  Foto_Orta_Mesaj.Move(left, top, kBannerWidth, kBannerHeight);
}

void Form1::Form_Deactivate() { ExitSequence(); }
void Form1::Form_Unload(int16_t& /*cancel*/) { ExitSequence(); }
void Form1::Form_Terminate() { ExitSequence(); }

void Form1::ExitSequence() {
  GLinicializace::UnhookMouseWheel(Picture1.hWnd());
  PrnScr::UnblockPrintScreen();
  ShowCursor(TRUE);
  forms::End();
}

// ---------------------------------------------------------------- input and the tour

namespace {

// The viewer's platform as the tour, the keys and mouse-look see it.
class Form1Actions : public TourActions, public KeyActions, public MouseLookActions {
 public:
  explicit Form1Actions(Form1& form) : form_(form) {}
  void FocusDrawingPicture() override { form_.Picture1.SetFocus(); }
  uintptr_t ActiveWindow() override { return reinterpret_cast<uintptr_t>(GetActiveWindow()); }
  void EndProgram() override { forms::End(); }
  void QuickRedraw() override { form_.QuickRedraw(); }
  void FullRedraw() override { form_.FullRedraw(); }
  bool HelpVisible() override { return form_.Picture2.Visible(); }
  void ShowHelp(float left, float top, float width, float height) override {
    form_.Picture2.SetLeft(left);
    form_.Picture2.SetTop(top);
    form_.Picture2.SetWidth(width);
    form_.Picture2.SetHeight(height);
    form_.Picture2.SetVisible(true);
  }
  void HideHelp() override { form_.Picture2.SetVisible(false); }
  void ExitSequence() override { form_.ExitSequence(); }
  void SetLighting(Lighting preset) override {
    ApplyLighting(preset);
    form_.otoc();
    form_.Pohled();
  }
  void SetCursorPos(int32_t x, int32_t y) override { ::SetCursorPos(x, y); }
  void UpdateCursorPos() override { Fare::UpdateCursorPos(); }

 private:
  Form1& form_;
};

}  // namespace

void Form1::Timer1_Timer() {
  if (seams::holdTour) return;
  Form1Actions actions(*this);
  TourState state{TourCounter, FieldOfView, RotationX, RotationY, GLdeklarace::TourActiveWindow};
  TourTick(state, actions);
}

void Form1::key_isle(const int16_t& KeyCode) {
  Form1Actions actions(*this);
  KeyState state{TourCounter, FieldOfView, SphereScale, RotationX, RotationY,
                 EyeX,        EyeY,        EyeZ,        ScaleWidth(), ScaleHeight()};
  HandleKey(state, KeyCode, actions);
}

void Form1::opengl_hareket(int32_t& X, int32_t& Y) {
  Form1Actions actions(*this);
  MouseLookState state{RotationX, RotationY, LastCursorX, LastCursorY, ScaleWidth(), ScaleHeight()};
  MouseLookStep(state, X, Y, actions);
}

void Form1::PictureBox_KeyDown(int16_t& keyCode) { key_isle(keyCode); }

void Form1::PictureBox_MouseMove() {
  forms::IgnoreFailure([&] { opengl_hareket(Fare::CursorPos.x, Fare::CursorPos.y); });
  forms::IgnoreFailure([&] { TourCounter = 0; });
}

void Form1::ekran_koruyucu_yap() {
  std::string folder(145, '\0');
  const UINT n = GetSystemDirectoryA(folder.data(), 145);
  // A failed call, or a path longer than the text holds, names no folder.
  if (n == 0 || n > 144) throw forms::Failure("The system folder cannot be read");
  folder.resize(n);
  // The system names its folder in 8-bit system text; the forms runtime's
  // paths are UTF-8.
  const std::string systemFolder = forms::Utf8FromAnsi(folder);
  const std::string name = forms::App::EXEName();
  forms::FileCopy(forms::App::Path() + "\\" + name + ".exe", systemFolder + "\\" + name + ".scr");
}

void Form1::Timer2_Timer() {
  Foto_Orta_Mesaj.SetVisible(false);
  Foto_Dusuk_Mesaj.SetVisible(false);
  Timer2.SetEnabled(false);
  Timer1.SetEnabled(true);
  Picture1.SetFocus();
}

// ---------------------------------------------------------------- OpenGL set-up

void Form1::opengl_ayarlar1() {
  try {
    auto step = [](int n) {
      if (seams::beforeSetupStep) seams::beforeSetupStep(n);
    };
    step(1);
    if (SphereScale == 0) SphereScale = 0.6f;
    step(2);
    RotationX = 0;
    RotationY = 0;
    RotationZ = 0;
    step(3);
    HDC dc = Picture1.hDC();
    if (!dc) throw forms::Failure("The drawing picture has no device context");
    GLinicializace::SetupPixelFormat(dc);
    step(4);
    HGLRC rc = wglCreateContext(dc);
    step(5);
    wglMakeCurrent(dc, rc);
    step(6);
    glClearColor(0, 0, 0, 1);
    glClearDepth(1);
    glShadeModel(GL_FLAT);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_2D);
    step(11);
    LoadGLTextures();
  } catch (...) {
    forms::MsgBox(std::string("Hata Oluştu - ") + kSupportTelephone + " Telefona bildire bildirebilirsiniz?");
    forms::End();
  }
}

bool Form1::LoadGLTextures() {
  using forms::IgnoreFailure;
  GLint largest = 0;
  IgnoreFailure([&] {
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    if (seams::maxTextureSize) largest = *seams::maxTextureSize;
  });
  IgnoreFailure([&] { forms::Kill(kTextureFile); });
  IgnoreFailure([&] { forms::RmDir(kTextureFolder); });
  IgnoreFailure([&] { forms::MkDir(kTextureFolder); });
  forms::PictureBox& photo = largest == 1024 ? Foto_Kucuk : Foto_Buyuk;
  forms::PictureBox& banner = largest == 1024 ? Foto_Dusuk_Mesaj : Foto_Orta_Mesaj;
  // The photo goes through the file under one handle, held from the file's
  // making to the end of the read-back: anyone may make the folder or put
  // a file there first, but nobody can write, replace or delete the file
  // meanwhile, so what is read back is what this run wrote. A file that
  // stands there already is not written at all.
  std::optional<forms::HeldFile> file;
  std::optional<forms::PictureSize> written;
  IgnoreFailure([&] {
    file.emplace(kTextureFile);
    const forms::PictureSize size = seams::savePicture ? seams::savePicture(*file) : photo.SavePicture(*file);
    // Saved only once the system has taken every byte.
    file->Rewind();
    written = size;
  });
  IgnoreFailure([&] { banner.SetVisible(true); });
  if (seams::pictureSaved) seams::pictureSaved(kTextureFile);

  TextureFile texture;
  if (written) {
    IgnoreFailure([&] {
      const std::vector<uint8_t> headers = forms::BitmapHeaders24(written->width, written->height);
      if (seams::readingBack) seams::readingBack();
      texture = ReadTextureFile(file->Stream(), headers);
    });
  }
  // Closed whatever the read did, so that the removal below removes it.
  file.reset();

  // Whatever kept the round trip from carrying a picture the upload takes,
  // the photo itself shows: decoded again into the very rows its file would
  // have held. Pixels that do not back their header upload no image at
  // all, so the driver never reads past the buffer.
  TextureUpload upload = PlanUpload(texture, largest);
  if (upload.data == nullptr) {
    IgnoreFailure([&] {
      forms::BitmapRows rows = photo.PictureAsBitmapRows();
      texture.info = BitmapInfoHeader{};
      texture.info.biWidth = rows.width;
      texture.info.biHeight = rows.height;
      texture.info.biBitCount = 24;
      texture.pixels = std::move(rows.bytes);
    });
    upload = PlanUpload(texture, largest);
  }
  IgnoreFailure([&] {
    TextureNames.assign(1, 0);
    glGenTextures(1, TextureNames.data());
  });
  glBindTexture(GL_TEXTURE_2D, TextureNames.empty() ? 0 : TextureNames[0]);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexImage2D(GL_TEXTURE_2D, 0, 3, upload.width, upload.height, 0, GL_BGR_EXT, GL_UNSIGNED_BYTE, upload.data);
  IgnoreFailure([&] { forms::Kill(kTextureFile); });
  IgnoreFailure([&] { forms::RmDir(kTextureFolder); });
  texture.pixels = {};
  return true;
}

// ---------------------------------------------------------------- drawing

void Form1::Objekt() {
  GlSphereSink sink;
  EmitSphere(sink);
}

void Form1::SwapDrawingBuffers() {
  forms::SwapSurfaceBuffers(Picture1.hWnd(), Picture1.hDC());
  if (seams::swapped) seams::swapped();
}

void Form1::Repaint() {
  glNewList(kSphereList, GL_COMPILE_AND_EXECUTE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  forms::IgnoreFailure([&] { Objekt(); });
  glEndList();
  forms::IgnoreFailure([&] { SwapDrawingBuffers(); });
}

void Form1::LoadModelView() {
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glRotatef(RotationX, 1, 0, 0);
  glRotatef(RotationY, 0, 1, 0);
  glRotatef(RotationZ, 0, 0, 1);
  glScalef(SphereScale, SphereScale, SphereScale);
}

void Form1::otoc() {
  LoadModelView();
  forms::IgnoreFailure([&] { Repaint(); });
}

void Form1::Pohled() {
  glViewport(0, 0, forms::CLng(Picture1.ScaleWidth()), forms::CLng(Picture1.ScaleHeight()));
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  kamera();
}

void Form1::kamera() {
  const double height = Picture1.ScaleHeight();
  if (height == 0) throw forms::Failure("Division by zero");
  gluPerspective(FieldOfView, Picture1.ScaleWidth() / height, 1, 100000);
  gluLookAt(EyeX, EyeY, EyeZ, CentreX, CentreY, CentreZ, 0, 1, 0);
}

void Form1::QuickRedraw() {
  LoadModelView();
  glCallList(kSphereList);
  SwapDrawingBuffers();
}

void Form1::FullRedraw() {
  otoc();
  // A drawing picture without height (the load's collapse, a minimised
  // window) gives the projection no aspect ratio: the projection stays as
  // it was, and the next redraw with a size sets it.
  if (Picture1.ScaleHeight() > 0) Pohled();
  Repaint();
}

void Form1::scroll_move(const int32_t& wParam) {
  if (wParam < 0) {
    FieldOfView += 4;
    if (FieldOfView > 120) FieldOfView = 120;
  } else {
    FieldOfView -= 4;
    if (FieldOfView < 60) FieldOfView = 60;
  }
  FullRedraw();
}

}  // namespace viewer
