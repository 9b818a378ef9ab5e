// Stands in for the system's screen saver password provider (password.cpl)
// in tests: it answers what the test told it to and keeps what it was
// asked with, for the test to read back through the functions below.
#include <windows.h>

#include <iterator>

namespace {

LONG answer = 0;
LONG calls = 0;
HWND lastWindow = nullptr;
BOOL lastWindowExisted = FALSE;
wchar_t lastCaption[256] = L"";

}  // namespace

extern "C" {

// The provider's own call: checks the password, owned by the window.
__declspec(dllexport) BOOL WINAPI VerifyScreenSavePwd(HWND window) {
  ++calls;
  lastWindow = window;
  lastWindowExisted = IsWindow(window);
  lastCaption[0] = L'\0';
  if (lastWindowExisted) GetWindowTextW(window, lastCaption, static_cast<int>(std::size(lastCaption)));
  return answer;
}

// What the next calls answer (0 until set).
__declspec(dllexport) void StandinSetAnswer(LONG value) { answer = value; }
// How many calls came, and what the last one brought: its window, whether
// that was a window at the time, and the window's caption then.
__declspec(dllexport) LONG StandinCalls() { return calls; }
__declspec(dllexport) HWND StandinLastWindow() { return lastWindow; }
__declspec(dllexport) BOOL StandinLastWindowExisted() { return lastWindowExisted; }
__declspec(dllexport) const wchar_t* StandinLastCaption() { return lastCaption; }

}  // extern "C"
