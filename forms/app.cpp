/*
 * Carries the state and start/stop logic that belong to the whole program rather than to one form.
 * Run calls the program's main and then pumps messages while Form::LoadedForms has entries; End
 * and UnhandledFailure leave through ExitProcess instead. SetTaskVisible keeps its flag for forms
 * loaded later, and restyles those already loaded.
 */
#include "forms/app.h"

#include <windows.h>

#include "forms/form.h"
#include "forms/text.h"
#include "forms/win32_text.h"

namespace forms {

namespace App {
std::string Title;

namespace {
bool taskVisible = true;

std::string ModuleFileName() {
  wchar_t buffer[MAX_PATH * 4];
  DWORD n = GetModuleFileNameW(nullptr, buffer, static_cast<DWORD>(std::size(buffer)));
  // Building from the count n turns a failed call (n = 0) into an empty string instead of reading
  // an unfilled buffer.
  return Utf8(std::wstring(buffer, n));
}
}  // namespace

bool TaskVisible() { return taskVisible; }

void SetTaskVisible(bool visible) {
  taskVisible = visible;
  // A window of the tool kind is left out of the task list and the taskbar.
  for (Form* form : Form::LoadedForms()) {
    HWND hwnd = form->hWnd();
    LONG_PTR ex = GetWindowLongPtrW(hwnd, GWL_EXSTYLE);
    // Showing again clears the tool bit only on forms that want a taskbar entry; the others keep
    // the style they have.
    ex = visible ? (form->showInTaskbar ? (ex & ~WS_EX_TOOLWINDOW) : ex) : (ex | WS_EX_TOOLWINDOW);
    SetWindowLongPtrW(hwnd, GWL_EXSTYLE, ex);
  }
}

std::string Path() {
  std::string file = ModuleFileName();
  size_t slash = file.find_last_of("\\/");
  return slash == std::string::npos ? std::string() : file.substr(0, slash);
}

std::string EXEName() {
  std::string file = ModuleFileName();
  size_t slash = file.find_last_of("\\/");
  // For C:\tour\viewer.exe the name is first viewer.exe, then viewer; only the last dot counts.
  std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
  size_t dot = name.find_last_of('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}
}  // namespace App

namespace Screen {
namespace {
int LogPixels(int index) {
  HDC dc = GetDC(nullptr);
  int v = GetDeviceCaps(dc, index);
  ReleaseDC(nullptr, dc);
  // 96 stands in when the device reports nothing usable, which keeps the divisions below from
  // dividing by zero: 1440 / 96 = 15 twips per pixel.
  return v > 0 ? v : 96;
}
}  // namespace

double TwipsPerPixelX() { return 1440.0 / LogPixels(LOGPIXELSX); }
double TwipsPerPixelY() { return 1440.0 / LogPixels(LOGPIXELSY); }
double Width() { return GetSystemMetrics(SM_CXSCREEN) * TwipsPerPixelX(); }
double Height() { return GetSystemMetrics(SM_CYSCREEN) * TwipsPerPixelY(); }
}  // namespace Screen

std::string Command() { return ArgumentText(GetCommandLineA()); }

int MsgBox(const std::string& text, unsigned flags, const std::string& title) {
  const std::string& shown = title.empty() ? App::Title : title;
  return MessageBoxW(GetActiveWindow(), Wide(text).c_str(), Wide(shown).c_str(), flags | MB_SETFOREGROUND);
}

namespace {
std::function<void()>& EndObserver() {
  static std::function<void()> observer;
  return observer;
}
}  // namespace

void OnEnd(std::function<void()> observer) { EndObserver() = std::move(observer); }

void End() {
  if (EndObserver()) EndObserver()();
  ExitProcess(0);
}

void UnhandledFailure() noexcept { ExitProcess(1); }

namespace {
bool running = false;
}  // namespace

bool ProgramRunning() { return running; }

int Run(void (*main)()) {
  running = true;
  try {
    main();
  } catch (...) {
    UnhandledFailure();
  }
  MSG msg;
  // The list is tested before GetMessageW, which would otherwise wait for a message when main left
  // no form loaded.
  while (!Form::LoadedForms().empty() && GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return 0;
}

}  // namespace forms
