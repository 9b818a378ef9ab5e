/*
 * Drives the saver from outside: a child process is started with a built command line, its windows
 * are found by process id, and a window tree of this process plays the host. A preview test passes
 * the area's handle as text in the saver's arguments, then polls the area until a child owned by
 * that process appears. The waits dispatch this thread's messages while they poll, because the
 * host's windows live here. The rest edits Wine's registry settings for the saver's file name and
 * sums up a captured panel by colour.
 */
#include "tests/e2e/host_side.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "forms/win32_text.h"
#include "tests/support/win32_test.h"

namespace e2e {

namespace {
std::wstring TestProgramFolder() { return forms::Wide(testing_support::BuildFolder()); }
}  // namespace

std::wstring SaverPath() { return TestProgramFolder() + L"\\orvanta.scr"; }

std::wstring StandinFolder() { return TestProgramFolder() + L"\\standins"; }

// ---------------------------------------------------------------- Saver

namespace {
// The path is quoted so that a folder with spaces stays one argument; empty arguments leave no
// trailing space.
std::string CommandLine(const std::wstring& program, const std::string& arguments) {
  std::string line = "\"" + forms::Utf8(program) + "\"";
  if (!arguments.empty()) line += " " + arguments;
  return line;
}
}  // namespace

Saver::Saver(const std::string& arguments) : ChildProcess(CommandLine(SaverPath(), arguments)), arguments_(arguments) {}

Saver::Saver(const std::wstring& program, const std::string& arguments, const testing_support::Environment& changes)
    : ChildProcess(CommandLine(program, arguments), changes), arguments_(arguments) {}

namespace {

// EnumWindows hands its callback a single value, so the filter and the result travel together; a
// null caption matches any window.
struct WindowSearch {
  DWORD pid;
  const char* caption;
  bool visibleOnly;
  std::vector<HWND> found;
};

// Returns TRUE for rejected windows too, since FALSE would end the enumeration.
BOOL CALLBACK CollectWindow(HWND hwnd, LPARAM lp) {
  auto* s = reinterpret_cast<WindowSearch*>(lp);
  if (ProcessOf(hwnd) != s->pid || (s->visibleOnly && !IsWindowVisible(hwnd))) return TRUE;
  if (s->caption) {
    char text[256] = "";
    GetWindowTextA(hwnd, text, sizeof text);
    if (std::string(text) != s->caption) return TRUE;
  }
  s->found.push_back(hwnd);
  return TRUE;
}

}  // namespace

std::vector<HWND> Saver::Windows(const char* caption, bool visibleOnly) const {
  WindowSearch search{Id(), caption, visibleOnly, {}};
  EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

bool Saver::ShowsWindow() const {
  for (HWND hwnd : Windows(nullptr, true)) {
    RECT rc{};
    GetWindowRect(hwnd, &rc);
    if (rc.right > rc.left && rc.bottom > rc.top) return true;
  }
  return false;
}

HWND Saver::WaitForVisibleWindow(const char* caption, int timeoutMs) const {
  HWND found = nullptr;
  testing_support::PumpUntil(
      [&] {
        std::vector<HWND> windows = Windows(caption, true);
        found = windows.empty() ? nullptr : windows.front();
        // An ended saver stops the wait early, with no window found.
        return found != nullptr || !Running();
      },
      timeoutMs);
  return found;
}

// A saver that never started yields the default Ending: not ended, exit code STILL_ACTIVE.
Ending Saver::WatchUntilExit(int timeoutMs) {
  Ending ending;
  if (!Started()) return ending;
  ending.ended = testing_support::PumpUntil(
      [&] {
        // Looked at on each poll, before the exit check; a window that opens and closes between
        // two polls goes unnoticed.
        if (ShowsWindow()) ending.showedWindow = true;
        return !Running();
      },
      timeoutMs);
  if (ending.ended) GetExitCodeProcess(Handle(), &ending.exitCode);
  return ending;
}

// ---------------------------------------------------------------- HostWindow

namespace {

constexpr wchar_t kHostClass[] = L"OrvantaTestHost";
constexpr wchar_t kAreaClass[] = L"OrvantaTestPreviewArea";

void RegisterHostClasses() {
  static bool done = false;
  if (done) return;
  done = true;
  WNDCLASSW wc{};
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  wc.lpszClassName = kHostClass;
  RegisterClassW(&wc);
  // RegisterClassW copies the structure, so it is reused for the second class. The brush belongs
  // to the class from then on and must not be deleted here.
  wc.hbrBackground = CreateSolidBrush(HostWindow::kAreaColour);
  wc.lpszClassName = kAreaClass;
  RegisterClassW(&wc);
}

}  // namespace

HostWindow::HostWindow() {
  RegisterHostClasses();
  top = CreateWindowExW(0, kHostClass, L"Ekran Koruyucu Sayfası", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE,
                        560, 300, 320, 260, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  area = CreateWindowExW(0, kAreaClass, L"", WS_CHILD | WS_CLIPCHILDREN | WS_VISIBLE, 80, 40, kAreaWidth, kAreaHeight,
                         top, nullptr, GetModuleHandleW(nullptr), nullptr);
  testing_support::Pump(100);
}

HostWindow::~HostWindow() { Destroy(); }

void HostWindow::Destroy() {
  // Destroying the top window takes its child area along. Both handles are cleared, so the
  // destructor can follow an explicit call.
  if (top) DestroyWindow(top);
  top = area = nullptr;
}

HWND HostWindow::WaitForPanel(DWORD processId, int timeoutMs) const {
  HWND panel = nullptr;
  testing_support::PumpUntil(
      [&] {
        // Looks at the topmost child only; one that fails the test below is reset to null, which
        // keeps the wait going.
        panel = GetWindow(area, GW_CHILD);
        // Moving a window to another parent hides it on the way.
        if (panel && (ProcessOf(panel) != processId || !IsWindowVisible(panel))) panel = nullptr;
        return panel != nullptr;
      },
      timeoutMs);
  return panel;
}

RECT HostWindow::AreaOnScreen() const { return ScreenRectOfClient(area); }

// ---------------------------------------------------------------- helpers

std::string Decimal(HWND window) { return std::to_string(static_cast<int32_t>(reinterpret_cast<intptr_t>(window))); }

// Keeps the low 32 bits, unsigned: handle 0x1A2B becomes "&H1A2B". The longest text is ten
// characters, which fits the buffer.
std::string Hex(HWND window) {
  char text[16];
  std::snprintf(text, sizeof text, "&H%X",
                static_cast<unsigned>(static_cast<uint32_t>(reinterpret_cast<intptr_t>(window))));
  return text;
}

// Wine's ntdll exports this function and Windows' does not; ntdll is loaded in every process, so
// no LoadLibrary is needed.
bool UnderWine() { return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr; }

namespace {
constexpr wchar_t kSaverAppDefaults[] = L"Software\\Wine\\AppDefaults\\orvanta.scr";
constexpr wchar_t kSaverOverrides[] = L"Software\\Wine\\AppDefaults\\orvanta.scr\\DllOverrides";

// Before any case: a leftover of a killed run would change how every saver
// the cases start loads its libraries.
class LeftoverAppDefaults : public testing::Environment {
 public:
  void SetUp() override { ClearSaverAppDefaults(); }
};
// Registered during static initialisation, ahead of the test run; googletest owns the object and
// deletes it.
const testing::Environment* const kLeftoverAppDefaults = testing::AddGlobalTestEnvironment(new LeftoverAppDefaults);
}  // namespace

// Takes the DllOverrides key below along; a key that does not exist only gives an error code,
// which is ignored.
void ClearSaverAppDefaults() { RegDeleteTreeW(HKEY_CURRENT_USER, kSaverAppDefaults); }

SaverDllLoadOrder::SaverDllLoadOrder(const std::wstring& dll, const std::wstring& order) {
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, kSaverOverrides, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) !=
      ERROR_SUCCESS)
    return;
  // The size is in bytes and counts the terminator: "native" is (6 + 1) * 2 = 14, and an empty
  // order still stores 2.
  set_ = RegSetValueExW(key, dll.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(order.c_str()),
                        static_cast<DWORD>((order.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
  RegCloseKey(key);
}

// The key is the tests' alone: removed whole, it leaves nothing in the
// prefix for the scripts to clear.
SaverDllLoadOrder::~SaverDllLoadOrder() { ClearSaverAppDefaults(); }

// Exception codes of error severity start here, such as 0xC0000005 for an access violation;
// STILL_ACTIVE (259) lies far below.
bool IsCrashCode(DWORD exitCode) { return exitCode >= 0xC0000000u; }

DWORD ProcessOf(HWND window) {
  // Stays 0 when the window is already gone, which matches no started saver.
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  return pid;
}

RECT ScreenRectOfClient(HWND window) {
  RECT rc{};
  GetClientRect(window, &rc);
  // The rectangle is converted as two points, its top left and bottom right corners.
  MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&rc), 2);
  return rc;
}

// The colour bands do not overlap, and blended edge pixels may count in the total alone. Rows run
// top down, so the last white row seen is the lowest and the first red one the highest, while the
// leftmost red column needs a comparison: red at (20, 88), then (16, 90), gives row 88 and column
// 16. Positions stay -1 when the colour is absent.
PanelColours CountPanelColours(const forms::Pixels& shot) {
  PanelColours c;
  for (int y = 0; y < shot.height; ++y)
    for (int x = 0; x < shot.width; ++x) {
      testing_support::Rgb p = testing_support::PixelAt(shot, x, y);
      ++c.total;
      if (p.r < 40 && p.g < 40 && p.b < 40) ++c.black;
      if (p.r > 200 && p.g > 200 && p.b > 200) {
        ++c.white;
        c.lowestWhiteRow = y;
      }
      if (p.r > 180 && p.g < 80 && p.b < 80) {
        ++c.red;
        if (c.highestRedRow < 0) c.highestRedRow = y;
        if (c.leftmostRedColumn < 0 || x < c.leftmostRedColumn) c.leftmostRedColumn = x;
      }
      if (p.r == GetRValue(HostWindow::kAreaColour) && p.g == GetGValue(HostWindow::kAreaColour) &&
          p.b == GetBValue(HostWindow::kAreaColour))
        ++c.previewArea;
    }
  return c;
}

}  // namespace e2e
