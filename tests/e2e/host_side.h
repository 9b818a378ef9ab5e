// What a host does with the saver, for the tests: it starts the program as
// "<path>\orvanta.scr" /p 1234, lends it a preview area, and watches its
// windows from outside.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "forms/bitmap.h"
#include "tests/support/process.h"

namespace e2e {

constexpr char kCaption[] = "Orvanta Ekran Koruyucusu";

// The saver beside the test program.
std::wstring SaverPath();
// The folder that holds the stand-ins for the system's password services
// and a copy of the saver.
std::wstring StandinFolder();

// How a started saver ended, as far as it was watched.
struct Ending {
  bool ended = false;
  DWORD exitCode = STILL_ACTIVE;
  bool showedWindow = false;  // a visible top-level window with an area
};

// A saver started with the given argument text.
class Saver : public testing_support::ChildProcess {
 public:
  explicit Saver(const std::string& arguments);
  // The given program file, with the environment changed for it.
  Saver(const std::wstring& program, const std::string& arguments, const testing_support::Environment& changes);

  const std::string& Arguments() const { return arguments_; }

  // Dispatches the caller's messages until the saver ends or the time is up;
  // meanwhile notes whether it showed a window.
  Ending WatchUntilExit(int timeoutMs = 15000);

  // The process's top-level windows with the caption (any caption when
  // null); visible ones only when asked.
  std::vector<HWND> Windows(const char* caption, bool visibleOnly) const;
  // Waits, dispatching the caller's messages, for a visible top-level window
  // with the caption; nullptr when none came.
  HWND WaitForVisibleWindow(const char* caption, int timeoutMs = 15000) const;

 private:
  bool ShowsWindow() const;
  std::string arguments_;
};

// A host's window as a display settings page has it: a visible top-level
// window with a small preview area (the monitor picture) inside, painted in
// its own colour so that what covers it shows.
class HostWindow {
 public:
  static constexpr int kAreaWidth = 152, kAreaHeight = 112;
  static constexpr COLORREF kAreaColour = RGB(0, 128, 0);

  HostWindow();
  ~HostWindow();
  HostWindow(const HostWindow&) = delete;
  HostWindow& operator=(const HostWindow&) = delete;

  void Destroy();
  // Waits for a visible window of the process inside the preview area.
  HWND WaitForPanel(DWORD processId, int timeoutMs = 15000) const;
  RECT AreaOnScreen() const;

  HWND top = nullptr, area = nullptr;
};

// The 32-bit handle value as a host writes it on the command line.
std::string Decimal(HWND window);
std::string Hex(HWND window);

// True when the tests run under Wine.
bool UnderWine();

// While it lives, Wine loads the named library in the given order for every
// program of the saver's file name (orvanta.scr in any folder): "" for no
// load at all (the library is not there for the program), "native" for
// only the library file found on the search path, not Wine's own. Its end
// removes all of the saver's per-program settings.
class SaverDllLoadOrder {
 public:
  SaverDllLoadOrder(const std::wstring& dll, const std::wstring& order);
  ~SaverDllLoadOrder();
  SaverDllLoadOrder(const SaverDllLoadOrder&) = delete;
  SaverDllLoadOrder& operator=(const SaverDllLoadOrder&) = delete;
  bool Set() const { return set_; }

 private:
  bool set_ = false;
};

// Removes Wine's per-program settings of the saver's file name, as a test
// killed while a SaverDllLoadOrder lived leaves them in the prefix.
void ClearSaverAppDefaults();

// An exit code the system gives a process that died of an exception.
bool IsCrashCode(DWORD exitCode);
// The process that owns the window.
DWORD ProcessOf(HWND window);
// The window's client area in screen coordinates.
RECT ScreenRectOfClient(HWND window);

// What the preview panel shows: its colours and where its text lies.
struct PanelColours {
  int total = 0, black = 0, white = 0, red = 0, previewArea = 0;
  int lowestWhiteRow = -1, highestRedRow = -1, leftmostRedColumn = -1;
};
PanelColours CountPanelColours(const forms::Pixels& shot);

}  // namespace e2e
