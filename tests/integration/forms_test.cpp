// The forms runtime against the real platform: event order, activation,
// pictures on screen, timers, twips, and OpenGL in a child window.
#include <gtest/gtest.h>
#include <windows.h>
#include <GL/gl.h>

#include <cstdio>
#include <string>
#include <vector>

#include "assets/resource_ids.h"
#include "forms/app.h"
#include "forms/bitmap.h"
#include "forms/failure.h"
#include "forms/files.h"
#include "forms/form.h"
#include "forms/gl_surface.h"
#include "forms/picture.h"
#include "forms/win32_text.h"
#include "tests/support/win32_test.h"

using namespace testing_support;

namespace {

// Keeps a log of the events it receives, in the order they arrive, so a test can compare whole
// sequences. The box covers the client area, and its Paint goes into the same log as the form's
// own events.
class RecordingForm : public forms::Form {
 public:
  forms::PictureBox picture{*this, *this, "Picture1"};
  std::vector<std::string> events;

  explicit RecordingForm(forms::WindowState state = forms::WindowState::Maximized) {
    caption = "Kayıt Formu";
    borderStyle = forms::BorderStyle::None;
    windowState = state;
    scaleMode = forms::ScaleMode::Pixel;
    showInTaskbar = false;
    picture.scaleMode = forms::ScaleMode::Pixel;
    picture.Paint = [this] { events.push_back("Paint"); };
  }

 protected:
  // The log says "Load(visible)" if the window can already be seen, so a plain "Load" in an
  // expected list also proves that the form was still hidden.
  void Form_Load() override { events.push_back(IsWindowVisible(hWnd()) ? "Load(visible)" : "Load"); }
  // The event is logged before the box is moved, so a Paint caused by the new size comes after it
  // in the log.
  void Form_Resize() override {
    events.push_back("Resize");
    picture.Move(0, 0, ScaleWidth(), ScaleHeight());
  }
  void Form_Activate() override { events.push_back("Activate"); }
  void Form_Deactivate() override { events.push_back("Deactivate"); }
  // The attempt is logged before the answer is given, so a refused unload leaves an "Unload" too.
  // A non-zero cancel keeps the form loaded.
  void Form_Unload(int16_t& cancel) override {
    events.push_back("Unload");
    cancel = cancelUnload;
  }
  void Form_Terminate() override { events.push_back("Terminate"); }

 public:
  int16_t cancelUnload = 0;
};

// Works on its own copy, so the caller's log stays whole. The tests use it to drop "Paint", whose
// count depends on how often the system asks for a redraw.
std::vector<std::string> Without(std::vector<std::string> v, const std::string& event) {
  v.erase(std::remove(v.begin(), v.end(), event), v.end());
  return v;
}

TEST(FormEvents, MaximisedShowRaisesLoadHiddenThenResizeActivatePaint) {
  RecordingForm form;
  form.Show();
  Pump(200);
  // Must stop the test here when it fails: the next check takes begin() + 4, which is past the end
  // of a shorter log.
  ASSERT_GE(form.events.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(form.events.begin(), form.events.begin() + 4),
            (std::vector<std::string>{"Load", "Resize", "Activate", "Paint"}));
  RECT rc;
  GetClientRect(form.hWnd(), &rc);
  EXPECT_EQ(rc.right, GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(rc.bottom, GetSystemMetrics(SM_CYSCREEN));

  form.events.clear();
  form.cancelUnload = 1;
  form.Unload();
  EXPECT_TRUE(form.IsLoaded()) << "a cancelled unload keeps the form";
  form.cancelUnload = 0;
  form.Unload();
  EXPECT_FALSE(form.IsLoaded());
  // Two unloads but one Terminate: the cancelled attempt ends after "Unload", and the second one
  // goes through.
  EXPECT_EQ(Without(form.events, "Paint"), (std::vector<std::string>{"Unload", "Unload", "Terminate"}));
}

TEST(FormEvents, DeactivateOnlyWhenAnotherFormOfTheProgramBecomesActive) {
  RecordingForm first(forms::WindowState::Normal), second(forms::WindowState::Normal);
  first.Show();
  second.Show();
  Pump(100);
  EXPECT_EQ(GetActiveWindow(), second.hWnd());
  // Showing the second form takes the activation from the first, which accounts for the closing
  // "Deactivate".
  EXPECT_EQ(Without(first.events, "Paint"),
            (std::vector<std::string>{"Load", "Resize", "Activate", "Deactivate"}));

  // A window that is no form of the program takes the activation: the
  // form layer raises nothing.
  second.events.clear();
  // The window belongs to the test's own thread, so GetActiveWindow can report it, but its class
  // is the system's STATIC and the form layer does not know it.
  HWND stranger = CreateWindowExW(0, L"STATIC", L"stranger", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr,
                                  nullptr, nullptr);
  SetActiveWindow(stranger);
  Pump(100);
  EXPECT_EQ(GetActiveWindow(), stranger);
  EXPECT_EQ(Without(second.events, "Paint"), std::vector<std::string>{});

  // Back from one form of the program to another: Activate on the one.
  SetActiveWindow(second.hWnd());
  // Cleared between the two activations, so the log holds just what the change from second to
  // first raises.
  first.events.clear();
  SetActiveWindow(first.hWnd());
  Pump(100);
  EXPECT_EQ(Without(first.events, "Paint"), std::vector<std::string>{"Activate"});
  DestroyWindow(stranger);
  first.Unload();
  second.Unload();
}

class PictureForm : public forms::Form {
 public:
  forms::PictureBox picture{*this, *this, "Picture1"};
  PictureForm() {
    caption = "Resim";
    borderStyle = forms::BorderStyle::None;
    scaleMode = forms::ScaleMode::Pixel;
    designLeft = 0;
    designTop = 0;
    // The design size is in twips even though the form's scale mode is pixels: at 15 twips a pixel
    // this makes 800 by 200 pixels. The box's Move below is in pixels.
    designWidth = 800 * 15;
    designHeight = 200 * 15;
    showInTaskbar = false;
    picture.scaleMode = forms::ScaleMode::Pixel;
    picture.pictureResource = IDR_BANNER_MEDIUM;
    picture.backColor = RGB(10, 200, 30);
    // Larger than the 610 by 80 picture, which leaves 90 columns on the right and 40 rows below
    // for the back colour.
    picture.Move(10, 20, 700, 120);
  }
};

TEST(PictureBoxes, DrawTheirPictureUnscaledFromTheTopLeftCorner) {
  PictureForm form;
  form.Show();
  Pump(300);
  forms::Pixels expected = forms::LoadPictureResource(IDR_BANNER_MEDIUM);
  ASSERT_EQ(expected.width, 610);
  ASSERT_EQ(expected.height, 80);
  // The form has no border and stands at the screen's corner, so the box's place in the form, (10,
  // 20), is also its place on the screen.
  forms::Pixels shown = CaptureScreen(RECT{10, 20, 10 + 610, 20 + 80});
  SaveCapture(CaptureScreen(RECT{0, 0, 800, 200}), "forms-picture-box");
  EXPECT_LT(MeanDifference(shown, expected), 1.0);
  // Beyond the picture the box shows its back colour.
  forms::Pixels right = CaptureScreen(RECT{10 + 620, 20 + 5, 10 + 690, 20 + 110});
  // The strip starts 10 pixels right of the picture and stops 10 pixels short of the box's edges.
  // Every seventh pixel each way is enough to find a wrong fill.
  for (int y = 0; y < right.height; y += 7)
    for (int x = 0; x < right.width; x += 7) {
      Rgb p = PixelAt(right, x, y);
      ASSERT_EQ(p.r, 10);
      ASSERT_EQ(p.g, 200);
      ASSERT_EQ(p.b, 30);
    }
  form.Unload();
}

TEST(PictureBoxes, RaiseKeyDownWithTheKeyCodeAndMouseMoveWithThePosition) {
  PictureForm form;
  std::vector<std::pair<int, int>> keys;  // key code, shift state
  std::vector<std::pair<float, float>> moves;
  form.picture.KeyDown = [&](int16_t& key, int16_t& shift) { keys.emplace_back(key, shift); };
  form.picture.MouseMove = [&](int16_t, int16_t, float x, float y) { moves.emplace_back(x, y); };
  form.Show();
  Pump(100);
  // SendInput names no window: the keys go to whichever has the keyboard focus, so the box must
  // have it before the first press.
  form.picture.SetFocus();
  ASSERT_EQ(GetFocus(), form.picture.hWnd());
  auto press = [](WORD vk, DWORD flags) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    in.ki.dwFlags = flags;
    SendInput(1, &in, sizeof in);
  };
  press(VK_F2, 0);
  press(VK_F2, KEYEVENTF_KEYUP);
  press(VK_SHIFT, 0);
  press(VK_HOME, 0);
  press(VK_HOME, KEYEVENTF_KEYUP);
  press(VK_SHIFT, KEYEVENTF_KEYUP);
  press(VK_F10, 0);  // a system key: it still reaches KeyDown
  press(VK_F10, KEYEVENTF_KEYUP);
  Pump(200);
  // Releases add no entry. Shift counts as down in its own press and in the Home press, while F10
  // comes after its release and has state 0 again.
  const std::vector<std::pair<int, int>> expected = {{VK_F2, 0}, {VK_SHIFT, 1}, {VK_HOME, 1}, {VK_F10, 0}};
  EXPECT_EQ(keys, expected);

  SetCursorPos(10 + 40, 20 + 30);
  Pump(200);
  ASSERT_FALSE(moves.empty());
  // The last entry is compared because the pointer may raise more than one move on its way into
  // the box.
  EXPECT_EQ(moves.back(), (std::pair<float, float>{40, 30})) << "pixels inside the box";
  form.Unload();
}

// Both timers add to the same count, so a tick of the one with interval 0 would show as a wrong
// total.
class TimerForm : public forms::Form {
 public:
  int ticks = 0;
  forms::Timer timer{*this, 20, [this] {
                       if (++ticks == 5) timer.SetEnabled(false);
                     }};
  forms::Timer off{*this, 0, [this] { ++ticks; }};
};

TEST(Timers, RunFromTheLoadAndStopWhenSwitchedOff) {
  TimerForm form;
  form.Load();
  // Five ticks of 20 ms need about 100 ms; the long limit is for a slow machine. The form is
  // loaded but not shown, so the timers must run without a visible window.
  EXPECT_TRUE(PumpUntil([&] { return form.ticks >= 5; }, 3000));
  // Time for about ten more ticks, had the timer not been stopped at the fifth.
  Pump(200);
  EXPECT_EQ(form.ticks, 5) << "a timer switched off ticks no more; interval 0 never ticks";
  form.Unload();
}

// The watcher switches the long timer on while it already runs, as the
// viewer's banner timer does with the tour timer.
class RunningTimerForm : public forms::Form {
 public:
  // Declared before the timers whose handlers append to it, so it is built before them and
  // destroyed after them.
  std::string order;
  forms::Timer slow{*this, 3000, [this] {
                      order += 'S';
                      slow.SetEnabled(false);
                    }};
  forms::Timer watcher{*this, 2000, [this] {
                         order += 'W';
                         slow.SetEnabled(true);
                         if (order.size() >= 3) watcher.SetEnabled(false);
                       }};
};

TEST(Timers, SwitchingARunningTimerOnKeepsItsCountdown) {
  RunningTimerForm form;
  form.Load();
  // Kept: the slow timer ticks at 3000 ms, halfway between the watcher's
  // ticks at 2000 and 4000. Restarted at 2000 it would tick only at 5000,
  // after the watcher's second: "WWS". A second either way.
  EXPECT_TRUE(PumpUntil([&] { return form.order.size() >= 3; }, 15000));
  // Just the first three letters count, as the watcher's last tick switches the slow timer on
  // again and it may add another.
  EXPECT_EQ(form.order.substr(0, 3), "WSW");
  form.Unload();
}

class DialogForm : public forms::Form {
 public:
  DialogForm() {
    caption = "Ayarlar";
    borderStyle = forms::BorderStyle::FixedSingle;
    minButton = maxButton = false;
    startUpPosition = forms::StartUpPosition::CenterScreen;
    // At 15 twips a pixel, 9750 by 3615 twips is 650 by 241 pixels. The design size is that of the
    // client area, without caption and frame.
    designWidth = 9750;
    designHeight = 3615;
    backColor = RGB(255, 255, 255);
  }
};

TEST(Twips, TopLevelFormsArePlacedAndSizedInTwips) {
  ASSERT_EQ(forms::Screen::TwipsPerPixelX(), 15.0) << "the test display runs at 96 dots per inch";
  EXPECT_EQ(forms::Screen::Width(), GetSystemMetrics(SM_CXSCREEN) * 15.0);
  DialogForm form;
  form.Load();
  RECT client, window;
  GetClientRect(form.hWnd(), &client);
  GetWindowRect(form.hWnd(), &window);
  EXPECT_EQ(client.right, 650);
  EXPECT_EQ(client.bottom, 241);
  LONG_PTR style = GetWindowLongPtrW(form.hWnd(), GWL_STYLE);
  EXPECT_FALSE(style & WS_THICKFRAME);
  EXPECT_FALSE(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
  EXPECT_TRUE(GetWindowLongPtrW(form.hWnd(), GWL_EXSTYLE) & WS_EX_APPWINDOW);
  EXPECT_NEAR((window.left + window.right) / 2.0, GetSystemMetrics(SM_CXSCREEN) / 2.0, 1.0);

  // Unlike the design size, Move sets the outer window: 1500, 3000, 4500 and 1500 twips become
  // left 100, top 200, width 300 and height 100 pixels.
  form.Move(1500, 3000, 4500, 1500);
  GetWindowRect(form.hWnd(), &window);
  EXPECT_EQ(window.left, 100);
  EXPECT_EQ(window.top, 200);
  EXPECT_EQ(window.right - window.left, 300);
  EXPECT_EQ(window.bottom - window.top, 100);
  EXPECT_EQ(form.Width(), 4500.0);
  // A size of zero cannot remove the caption and frame, so the check below allows the caption's
  // height and 8 pixels more.
  form.SetHeight(0);
  form.SetWidth(0);
  GetWindowRect(form.hWnd(), &window);
  EXPECT_LE(window.bottom - window.top, GetSystemMetrics(SM_CYCAPTION) + 8) << "collapsed to the frame";
  form.Unload();
}

TEST(Application, KnowsItsFileAndCommandLine) {
  EXPECT_EQ(forms::App::EXEName(), "integration_forms");
  std::string path = forms::App::Path();
  EXPECT_FALSE(path.empty());
  EXPECT_NE(path.back(), '\\');
  // Path gives the folder without a closing backslash and EXEName the name without its extension,
  // so both are added to reach the running program's file.
  std::string full = path + "\\" + forms::App::EXEName() + ".exe";
  EXPECT_NE(GetFileAttributesA(full.c_str()), INVALID_FILE_ATTRIBUTES) << full;
  // The test runner passes no arguments of its own unless asked to.
  EXPECT_EQ(forms::Command().find("integration_forms"), std::string::npos);
}

// OpenGL drawn on a child window must reach the screen, and a GDI child of
// that window must stay on top of it.
class GlChildForm : public forms::Form {
 public:
  forms::PictureBox surface{*this, *this, "Surface"};
  // The second argument is the container: this box lies inside the surface, and its position
  // counts from the surface's corner. On the screen it covers x 60 to 120 and y 50 to 90.
  forms::PictureBox overlay{*this, surface, "Overlay"};
  GlChildForm() {
    caption = "GL";
    borderStyle = forms::BorderStyle::None;
    scaleMode = forms::ScaleMode::Pixel;
    designWidth = 400 * 15;
    designHeight = 300 * 15;
    showInTaskbar = false;
    surface.hasBackColor = false;
    surface.scaleMode = forms::ScaleMode::Pixel;
    surface.Move(40, 30, 300, 200);
    overlay.backColor = RGB(0, 0, 255);
    overlay.Move(20, 20, 60, 40);
  }
};

TEST(OpenGlInAChildWindow, ShowsItsColoursWithTheGdiGrandchildOnTop) {
  GlChildForm form;
  // Loaded but not yet shown, so that the window and its device context exist and OpenGL is ready
  // before the first Paint.
  form.Load();
  HDC dc = form.surface.hDC();
  PIXELFORMATDESCRIPTOR pfd{};
  pfd.nSize = sizeof pfd;
  pfd.nVersion = 1;
  pfd.dwFlags = PFD_DOUBLEBUFFER | PFD_SUPPORT_OPENGL;
  pfd.cColorBits = 24;
  pfd.cDepthBits = 24;
  int format = ChoosePixelFormat(dc, &pfd);
  ASSERT_NE(format, 0);
  // Has to come before wglCreateContext, which needs a device context with a pixel format. Windows
  // lets a window's format be set once.
  ASSERT_TRUE(SetPixelFormat(dc, format, &pfd));
  HGLRC rc = wglCreateContext(dc);
  ASSERT_NE(rc, nullptr);
  ASSERT_TRUE(wglMakeCurrent(dc, rc));
  // No matrix is set, so coordinates run from -1 to 1 with y upwards: the green quad from -1 to 0
  // fills the lower 100 of 200 rows, and the red clear colour stays above it. The handler refers
  // to the test's locals, so the form must be unloaded before they go.
  form.surface.Paint = [&] {
    glViewport(0, 0, 300, 200);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glColor3f(0, 1, 0);
    glBegin(GL_QUADS);
    glVertex2f(-1, -1);
    glVertex2f(1, -1);
    glVertex2f(1, 0);
    glVertex2f(-1, 0);
    glEnd();
    // The drawing is made in the back buffer and reaches the screen with this swap.
    forms::SwapSurfaceBuffers(form.surface.hWnd(), dc);
  };
  form.Show();
  Pump(300);
  // Forces one more OpenGL frame while the overlay is already on screen, so the capture shows
  // whether a redraw of the surface paints over it.
  InvalidateRect(form.surface.hWnd(), nullptr, FALSE);
  Pump(300);
  forms::Pixels shot = CaptureScreen(RECT{0, 0, 400, 300});
  SaveCapture(shot, "forms-gl-child");
  // The sample at (290, 70) lies right of the overlay, which ends at x 120; the one for the
  // grandchild, at (90, 70), lies inside it.
  Rgb top = PixelAt(shot, 40 + 250, 30 + 40);      // upper half: the clear colour
  Rgb bottom = PixelAt(shot, 40 + 150, 30 + 170);  // lower half: the quad
  Rgb grandchild = PixelAt(shot, 40 + 50, 30 + 40);
  EXPECT_GT(top.r, 200);
  EXPECT_LT(top.g, 50);
  EXPECT_GT(bottom.g, 200);
  EXPECT_LT(bottom.r, 50);
  EXPECT_EQ(grandchild.b, 255) << "the GDI grandchild is drawn over the OpenGL picture";
  EXPECT_EQ(grandchild.r, 0);
  wglMakeCurrent(nullptr, nullptr);
  wglDeleteContext(rc);
  form.Unload();
}

// ---------------------------------------------------------------- files

// Reads as another program may while a file is held: sharing everything.
std::string FileText(const std::wstring& path) {
  std::string text;
  // An open fails unless it shares the access that other handles already have, so reading a file
  // held for writing needs FILE_SHARE_WRITE here.
  HANDLE f = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, 0, nullptr);
  // A marker instead of an empty string, so a file that cannot be opened is not taken for an empty
  // one.
  if (f == INVALID_HANDLE_VALUE) return "(none)";
  char buffer[256];
  DWORD got = 0;
  while (ReadFile(f, buffer, sizeof buffer, &got, nullptr) && got > 0) text.append(buffer, got);
  CloseHandle(f);
  return text;
}

// The runtime's paths are UTF-8: a folder named with Turkish letters is the
// folder the system shows under that name, for every file operation.
TEST(Files, Utf8PathsNameTheFilesTheSystemShows) {
  // The same three letters twice, as UTF-8 bytes here and as UTF-16 units below. The runtime gets
  // the first form and the system calls check with the second.
  const std::string folder = "C:\\orvanta-dosya-\xc4\x9f\xc3\xbc\xc5\x9f";  // "ğüş"
  const std::wstring wideFolder = L"C:\\orvanta-dosya-\u011f\u00fc\u015f";
  // Clears what an interrupted run left. The files go first, because RemoveDirectoryW takes only
  // an empty folder.
  for (const wchar_t* name : {L"\\ekran.bmp", L"\\tut.bin"}) DeleteFileW((wideFolder + name).c_str());
  RemoveDirectoryW(wideFolder.c_str());
  forms::MkDir(folder);
  EXPECT_NE(GetFileAttributesW(wideFolder.c_str()), INVALID_FILE_ATTRIBUTES);
  const forms::Pixels picture{2, 1, {1, 2, 3, 4, 5, 6}};
  forms::SaveBitmapFile(picture, folder + "\\ekran.bmp");
  const std::vector<uint8_t> encoded = forms::EncodeBitmap24(picture);
  EXPECT_EQ(FileText(wideFolder + L"\\ekran.bmp"), std::string(encoded.begin(), encoded.end()));
  {
    // The inner block ends the hold before Kill has to remove the file.
    forms::HeldFile held(folder + "\\tut.bin");
    std::fputs("tutuldu", held.Stream());
    // fputs may leave the text in the stream's buffer; the rewind brings it to the file, where the
    // separate handle in FileText can read it.
    held.Rewind();
    EXPECT_EQ(FileText(wideFolder + L"\\tut.bin"), "tutuldu");
  }
  forms::Kill(folder + "\\ekran.bmp");
  forms::Kill(folder + "\\tut.bin");
  forms::RmDir(folder);
  EXPECT_EQ(GetFileAttributesW(wideFolder.c_str()), INVALID_FILE_ATTRIBUTES);
}

// What is written through the held file reads back through it; meanwhile
// nobody opens it for writing, a file that stands is never made anew, and
// once let go the file can be removed.
TEST(Files, AHeldFileIsOnlyEverWrittenThroughItsOwnHandle) {
  char temp[MAX_PATH];
  ASSERT_GT(GetTempPathA(MAX_PATH, temp), 0u);
  const std::string path = std::string(temp) + "orvanta-held.bin";
  const std::wstring widePath = forms::Wide(path);
  // A leftover file would make the constructor below throw, since a held file is made only where
  // none stands.
  DeleteFileW(widePath.c_str());
  forms::HeldFile file(path);
  ASSERT_NE(file.Stream(), nullptr);
  std::fputs("yazildi", file.Stream());
  // A C stream needs a repositioning between writing and reading, and this one also puts the read
  // at the first byte.
  file.Rewind();
  // One byte more than the seven letters, left zero, ends the string for the comparison.
  char back[8] = {};
  EXPECT_EQ(std::fread(back, 1, 7, file.Stream()), 7u);
  EXPECT_STREQ(back, "yazildi");

  // This open shares everything itself, so the sharing violation must come from what the held
  // handle refuses to others.
  HANDLE writer = CreateFileW(widePath.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, 0, nullptr);
  EXPECT_EQ(writer, INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
  if (writer != INVALID_HANDLE_VALUE) CloseHandle(writer);
  EXPECT_THROW(forms::HeldFile again(path), forms::Failure);

  file.Close();
  EXPECT_EQ(file.Stream(), nullptr);
  // Tried again after Close: now no handle is in the way, so the failure comes from the file's
  // existence and not from sharing.
  EXPECT_THROW(forms::HeldFile again(path), forms::Failure) << "a file that stands is never made anew";
  EXPECT_EQ(FileText(widePath), "yazildi") << "and stays as it was";
  // Removes the test's file and also shows that Close let go of it.
  EXPECT_TRUE(DeleteFileW(widePath.c_str()));
}

}  // namespace
