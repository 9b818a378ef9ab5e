// The built saver started as a host starts it ("<path>\orvanta.scr" /p 1234):
// the windows each mode shows, the preview inside a host's window, the
// single-instance rule, and how each mode ends.
#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "assets/resource_ids.h"
#include "forms/picture.h"
#include "tests/e2e/host_side.h"
#include "tests/support/win32_test.h"

using namespace testing_support;
using e2e::Ending;
using e2e::HostWindow;
using e2e::kCaption;
using e2e::Saver;

namespace {

struct CaptionCount {
  const char* caption;
  int n;
};

BOOL CALLBACK CountCaption(HWND hwnd, LPARAM lp) {
  auto* c = reinterpret_cast<CaptionCount*>(lp);
  char text[256] = "";
  GetWindowTextA(hwnd, text, sizeof text);
  if (std::string(text) == c->caption) ++c->n;
  return TRUE;
}

// Every top-level window of any process with the caption, hidden ones too.
int WindowsCaptioned(const char* caption) {
  CaptionCount count{caption, 0};
  EnumWindows(CountCaption, reinterpret_cast<LPARAM>(&count));
  return count.n;
}

forms::Pixels TopLeftPart(const forms::Pixels& picture, int width, int height) {
  forms::Pixels part;
  part.width = width;
  part.height = height;
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = picture.bgr.data() + static_cast<size_t>(y) * picture.width * 3;
    part.bgr.insert(part.bgr.end(), row, row + static_cast<size_t>(width) * 3);
  }
  return part;
}

// The panel fills the preview area from its corner, the saver's own window
// stays hidden, and the panel's procedure answers through the preview
// procedure in front of it.
void ExpectPreviewInHost(const HostWindow& host, HWND panel, const Saver& saver) {
  RECT panelClient{}, areaClient{}, panelWindow{};
  GetClientRect(panel, &panelClient);
  GetClientRect(host.area, &areaClient);
  GetWindowRect(panel, &panelWindow);
  RECT areaOnScreen = host.AreaOnScreen();
  EXPECT_EQ(panelClient.right, areaClient.right);
  EXPECT_EQ(panelClient.bottom, areaClient.bottom);
  EXPECT_EQ(panelWindow.left, areaOnScreen.left);
  EXPECT_EQ(panelWindow.top, areaOnScreen.top);

  EXPECT_EQ(saver.Windows(kCaption, false).size(), 1u) << "the preview window exists";
  EXPECT_TRUE(saver.Windows(nullptr, true).empty()) << "no window of the saver is shown on its own";

  DWORD_PTR code = 0;
  EXPECT_TRUE(SendMessageTimeoutW(panel, WM_GETDLGCODE, 0, 0, SMTO_NORMAL, 10000, &code));
  EXPECT_EQ(code, static_cast<DWORD_PTR>(DLGC_WANTALLKEYS)) << "the picture box's own answer";
}

TEST(SettingsWindow, ShowsTheHelpPictureCentredAndEndsWhenClosed) {
  const forms::Pixels help = forms::LoadPictureResource(IDR_HELP_PICTURE);
  ASSERT_EQ(help.width, 650);
  ASSERT_EQ(help.height, 286);
  for (const char* arguments : {"/c:1234", "/c"}) {
    SCOPED_TRACE(arguments);
    Saver saver(arguments);
    ASSERT_TRUE(saver.Started());
    HWND window = saver.WaitForVisibleWindow(kCaption);
    ASSERT_NE(window, nullptr);

    LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
    EXPECT_EQ(style & WS_CAPTION, WS_CAPTION);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_FALSE(style & WS_THICKFRAME);
    EXPECT_FALSE(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
    EXPECT_TRUE(GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_APPWINDOW) << "a taskbar button";
    EXPECT_EQ(GetWindow(window, GW_OWNER), nullptr);

    RECT client{}, frame{};
    GetClientRect(window, &client);
    GetWindowRect(window, &frame);
    EXPECT_EQ(client.right, 650);
    EXPECT_EQ(client.bottom, 241);
    EXPECT_NEAR((frame.left + frame.right) / 2.0, GetSystemMetrics(SM_CXSCREEN) / 2.0, 1.0);
    EXPECT_NEAR((frame.top + frame.bottom) / 2.0, GetSystemMetrics(SM_CYSCREEN) / 2.0, 1.0);

    // One child: the bordered help picture box, a twip narrower than the window.
    HWND box = GetWindow(window, GW_CHILD);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(GetWindow(box, GW_HWNDNEXT), nullptr);
    EXPECT_TRUE(GetWindowLongPtrW(box, GWL_STYLE) & WS_BORDER);
    RECT boxRect{};
    GetWindowRect(box, &boxRect);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&boxRect), 2);
    EXPECT_EQ(boxRect.left, 0);
    EXPECT_EQ(boxRect.top, 0);
    EXPECT_EQ(boxRect.right, 649);
    EXPECT_EQ(boxRect.bottom, 241);

    // Inside the border: the picture's top-left part at its own size.
    RECT inside = e2e::ScreenRectOfClient(box);
    const int w = inside.right - inside.left, h = inside.bottom - inside.top;
    ASSERT_GT(w, 0);
    ASSERT_LT(h, help.height) << "the picture's lowest rows are cut off";
    const forms::Pixels expected = TopLeftPart(help, w, h);
    double difference = 0;
    PumpUntil([&] { return (difference = MeanDifference(CaptureScreen(inside), expected)) < 2.0; }, 5000);
    EXPECT_LT(difference, 2.0);
    SaveCapture(CaptureScreen(e2e::ScreenRectOfClient(window)),
                std::string("e2e-settings-") + (arguments[2] ? "c1234" : "c"));

    PostMessageW(window, WM_CLOSE, 0, 0);
    Ending ending = saver.WatchUntilExit();
    ASSERT_TRUE(ending.ended);
    EXPECT_EQ(ending.exitCode, 0u);
  }
}

TEST(SingleInstance, FullScreenModeEndsWhileTheSettingsWindowIsOpen) {
  Saver settings("/c");
  HWND window = settings.WaitForVisibleWindow(kCaption);
  ASSERT_NE(window, nullptr);
  Saver second("/s");
  Ending ending = second.WatchUntilExit();
  ASSERT_TRUE(ending.ended);
  EXPECT_EQ(ending.exitCode, 0u);
  EXPECT_FALSE(ending.showedWindow);
  EXPECT_TRUE(settings.Running());
  PostMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_TRUE(settings.WatchUntilExit().ended);
}

TEST(Preview, FillsTheHostsPreviewAreaAndLeavesItWhenClosed) {
  struct Case {
    const char* name;
    std::string (*handleText)(HWND);
  };
  const Case cases[] = {{"decimal", e2e::Decimal}, {"hex", e2e::Hex}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HostWindow host;
    Saver saver("/p " + c.handleText(host.area));
    ASSERT_TRUE(saver.Started());
    HWND panel = host.WaitForPanel(saver.Id());
    ASSERT_NE(panel, nullptr) << saver.Arguments();
    ExpectPreviewInHost(host, panel, saver);

    // The host closes the preview: the panel is taken back at once and is
    // not destroyed by the close; the saver ends at its next watch.
    std::vector<HWND> previewWindow = saver.Windows(kCaption, false);
    ASSERT_EQ(previewWindow.size(), 1u);
    DWORD_PTR result = 0;
    ASSERT_TRUE(SendMessageTimeoutW(panel, WM_CLOSE, 0, 0, SMTO_NORMAL, 10000, &result));
    // Checked before the saver's next watch tick can end it.
    const bool stillWindow = IsWindow(panel);
    const HWND parent = GetParent(panel);
    EXPECT_EQ(GetWindow(host.area, GW_CHILD), nullptr);
    EXPECT_TRUE(stillWindow) << "the close goes no further than the preview procedure";
    EXPECT_EQ(parent, previewWindow.front()) << "the panel is back in the preview window";

    Ending ending = saver.WatchUntilExit();
    ASSERT_TRUE(ending.ended);
    EXPECT_EQ(ending.exitCode, 0u);
    EXPECT_FALSE(ending.showedWindow);
  }
}

TEST(Preview, KeepsOtherInstancesAwayAndEndsWithTheHostWindow) {
  HostWindow host;
  Saver saver("/p " + e2e::Decimal(host.area));
  HWND panel = host.WaitForPanel(saver.Id());
  ASSERT_NE(panel, nullptr);

  // The preview window's caption is the single-instance key of the full
  // screen mode.
  Saver second("/s");
  Ending refused = second.WatchUntilExit();
  ASSERT_TRUE(refused.ended);
  EXPECT_EQ(refused.exitCode, 0u);
  EXPECT_FALSE(refused.showedWindow);
  EXPECT_EQ(GetWindow(host.area, GW_CHILD), panel) << "the preview goes on";
  EXPECT_TRUE(saver.Running());

  host.Destroy();
  Ending ending = saver.WatchUntilExit();
  ASSERT_TRUE(ending.ended);
  EXPECT_EQ(ending.exitCode, 0u);
  EXPECT_FALSE(ending.showedWindow);
}

TEST(CommandLine, ModesWithNothingToShowEndWithoutAWindow) {
  // A window handle that no window has any more.
  HWND gone = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(gone, nullptr);
  DestroyWindow(gone);
  ASSERT_FALSE(IsWindow(gone));

  // "/a" is not among them: it would reach the system's password dialog;
  // PasswordMode has it with a stand-in.
  enum class Code { Zero, NonZero };
  struct Case {
    std::string arguments;
    Code code;
  };
  const Case cases[] = {
      {"-s", Code::Zero},  // no mode of the saver
      {"s", Code::Zero},
      {"/", Code::Zero},
      {"/x", Code::Zero},
      {"/p 0", Code::Zero},  // a preview with no host: ends at its first watch
      {"/p", Code::Zero},
      {"/p " + e2e::Decimal(gone), Code::Zero},
      {"/p 99999999999", Code::NonZero},  // a handle no 32-bit value holds
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    Saver saver(c.arguments);
    ASSERT_TRUE(saver.Started());
    Ending ending = saver.WatchUntilExit();
    ASSERT_TRUE(ending.ended);
    EXPECT_FALSE(ending.showedWindow);
    EXPECT_FALSE(e2e::IsCrashCode(ending.exitCode)) << std::hex << ending.exitCode;
    if (c.code == Code::Zero) {
      EXPECT_EQ(ending.exitCode, 0u);
    } else {
      EXPECT_NE(ending.exitCode, 0u);
    }
  }
}

std::string FileText(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(PasswordMode, AsksThePasswordServiceToChangeTheSaversPasswordOwnedByTheHostWindow) {
  if (!e2e::UnderWine()) GTEST_SKIP() << "puts the stand-in in front through Wine's load order";
  char temp[MAX_PATH];
  ASSERT_GT(GetTempPathA(MAX_PATH, temp), 0u);
  const std::string report = std::string(temp) + "orvanta-mpr-report.txt";
  // NOTE: Wine ships its own mpr and loads it before any native mpr.dll,
  // also one in the program's own folder: a saver started from the stand-in
  // folder with Wine's default load order reaches Wine's mpr and writes no
  // report. "mpr=n" in the child's WINEDLLOVERRIDES does not help under
  // Wine 8: a process started by a Wine process gets the variable from its
  // parent's Unix environment, which replaces the value in the environment
  // block given to CreateProcess. Wine's per-program load order does it:
  // "native" for mpr under AppDefaults\orvanta.scr, for as long as the
  // cases run. It holds for every orvanta.scr of the prefix, so the saver
  // in the build folder, with no mpr.dll beside it, would find no mpr
  // meanwhile; only this test program starts the saver, one case at a time.
  e2e::SaverDllLoadOrder standin(L"mpr", L"native");
  ASSERT_TRUE(standin.Set());
  const std::wstring program = e2e::StandinFolder() + L"\\orvanta.scr";

  struct Case {
    const char* arguments;
    const char* window;  // the parent window's handle as the service gets it
  };
  const Case cases[] = {
      {"/a 1234", "1234"},
      {"/A", "0"},  // nothing after the switch: no parent window
      {"/a &H4D2", "1234"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    DeleteFileA(report.c_str());
    Saver saver(program, c.arguments, {{"ORVANTA_MPR_REPORT", report}});
    ASSERT_TRUE(saver.Started());
    Ending ending = saver.WatchUntilExit();
    ASSERT_TRUE(ending.ended);
    EXPECT_EQ(ending.exitCode, 0u);
    EXPECT_FALSE(ending.showedWindow);
    // One call: the provider, the parent window, both reserved values 0.
    EXPECT_EQ(FileText(report), std::string("provider=SCRSAVE\nwindow=") + c.window + "\nreserved1=0\nreserved2=0\n");
  }
  DeleteFileA(report.c_str());
}

// The load order's end takes the saver's whole per-program key with it, an
// empty one too: the scripts clear a prefix only where a killed run left it.
TEST(PasswordMode, LeavesNoPerProgramKeyOfTheSaverBehind) {
  {
    e2e::SaverDllLoadOrder order(L"mpr", L"native");
    ASSERT_TRUE(order.Set());
  }
  HKEY key = nullptr;
  EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Wine\\AppDefaults\\orvanta.scr", 0, KEY_READ, &key),
            ERROR_FILE_NOT_FOUND);
  if (key) RegCloseKey(key);
}

TEST(PasswordMode, FailsWithoutACrashWhereThePasswordProviderIsMissing) {
  if (!e2e::UnderWine()) GTEST_SKIP() << "takes the library away through Wine's per-program load order";
  e2e::SaverDllLoadOrder noProvider(L"mpr", L"");
  ASSERT_TRUE(noProvider.Set());
  Saver saver("/a 1234");
  Ending ending = saver.WatchUntilExit();
  ASSERT_TRUE(ending.ended);
  EXPECT_NE(ending.exitCode, 0u) << "the missing provider is the mode's failure";
  EXPECT_FALSE(e2e::IsCrashCode(ending.exitCode)) << std::hex << ending.exitCode;
  EXPECT_FALSE(ending.showedWindow);
}

TEST(FullScreen, NoArgumentsShowTheViewerOnceAndAnotherStartEnds) {
  Saver first("");
  ASSERT_TRUE(first.Started());
  HWND viewer = first.WaitForVisibleWindow(kCaption, 30000);
  ASSERT_NE(viewer, nullptr) << "an empty command line shows the viewer";
  Pump(500);
  SaveCapture(CaptureScreen(RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}), "e2e-viewer");

  Saver second("/s");
  Ending refused = second.WatchUntilExit();
  ASSERT_TRUE(refused.ended);
  EXPECT_EQ(refused.exitCode, 0u);
  EXPECT_FALSE(refused.showedWindow);
  EXPECT_EQ(WindowsCaptioned(kCaption), 1);
  EXPECT_TRUE(first.Running());

  PostMessageW(viewer, WM_CLOSE, 0, 0);
  Ending ending = first.WatchUntilExit();
  ASSERT_TRUE(ending.ended);
  EXPECT_EQ(ending.exitCode, 0u);
}

}  // namespace

namespace {

struct ChildSearch {
  int left, top, width, height;
  HWND found = nullptr;
};

// A visible child window at the given place on the screen.
BOOL CALLBACK FindChildAt(HWND child, LPARAM lp) {
  auto* s = reinterpret_cast<ChildSearch*>(lp);
  RECT rc;
  GetWindowRect(child, &rc);
  if (IsWindowVisible(child) && rc.left == s->left && rc.top == s->top && rc.right - rc.left == s->width &&
      rc.bottom - rc.top == s->height)
    s->found = child;
  return TRUE;
}

HWND VisibleChildAt(HWND top, int left, int top_, int width, int height) {
  ChildSearch s{left, top_, width, height};
  EnumChildWindows(top, FindChildAt, reinterpret_cast<LPARAM>(&s));
  return s.found;
}

TEST(FullScreen, TheViewerCoversTheScreenWithThePanoramaAndShowsItsBannerForFiveSeconds) {
  Saver saver("/s");
  ASSERT_TRUE(saver.Started());
  HWND viewer = saver.WaitForVisibleWindow(kCaption, 30000);
  ASSERT_NE(viewer, nullptr);
  Pump(500);
  RECT rc;
  GetWindowRect(viewer, &rc);
  EXPECT_EQ(rc.left, 0);
  EXPECT_EQ(rc.top, 0);
  EXPECT_EQ(rc.right, GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(rc.bottom, GetSystemMetrics(SM_CYSCREEN));
  const LONG_PTR style = GetWindowLongPtrW(viewer, GWL_STYLE), ex = GetWindowLongPtrW(viewer, GWL_EXSTYLE);
  EXPECT_FALSE(style & (WS_CAPTION | WS_BORDER | WS_THICKFRAME));
  EXPECT_TRUE(ex & WS_EX_TOPMOST);
  EXPECT_TRUE(ex & WS_EX_TOOLWINDOW) << "no taskbar button";
  EXPECT_FALSE(ex & WS_EX_APPWINDOW);

  // The medium-quality banner, centred on the 1024x768 screen, over the
  // panorama that OpenGL draws around it.
  ASSERT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
  HWND banner = VisibleChildAt(viewer, 207, 344, 610, 80);
  ASSERT_NE(banner, nullptr);
  forms::Pixels screen = CaptureScreen(RECT{0, 0, 1024, 768});
  SaveCapture(screen, "e2e-viewer-banner");
  forms::Pixels shown = CaptureScreen(RECT{207, 344, 207 + 610, 344 + 80});
  EXPECT_LT(MeanDifference(shown, forms::LoadPictureResource(IDR_BANNER_MEDIUM)), 2.0);
  forms::Pixels sky = CaptureScreen(RECT{0, 0, 1024, 300});
  double sum = 0;
  for (uint8_t v : sky.bgr) sum += v;
  EXPECT_GT(sum / sky.bgr.size(), 40.0) << "the panorama, not black";

  EXPECT_TRUE(PumpUntil([&] { return !IsWindowVisible(banner); }, 9000)) << "hidden about five seconds after the load";
  EXPECT_TRUE(saver.Running());
  PostMessageW(viewer, WM_CLOSE, 0, 0);
  Ending ending = saver.WatchUntilExit();
  ASSERT_TRUE(ending.ended);
  EXPECT_EQ(ending.exitCode, 0u);
}

}  // namespace
