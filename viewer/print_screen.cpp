#include "viewer/print_screen.h"

namespace PrnScr {

HWND HookedFormWindow = nullptr;
LONG_PTR SavedFormProc = 0;

namespace {
constexpr int kAltPrintScreen = 1;
constexpr int kPrintScreen = 2;
}  // namespace

void BlockPrintScreen(HWND window) {
  HookedFormWindow = window;
  RegisterHotKey(HookedFormWindow, kAltPrintScreen, MOD_ALT, VK_SNAPSHOT);
  RegisterHotKey(HookedFormWindow, kPrintScreen, 0, VK_SNAPSHOT);
  SavedFormProc = SetWindowLongPtrA(HookedFormWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(PrintScreenProc));
}

LRESULT CALLBACK PrintScreenProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  if (uMsg == WM_HOTKEY) return 1;
  if (uMsg == WM_DESTROY) UnblockPrintScreen();
  return CallWindowProcA(reinterpret_cast<WNDPROC>(SavedFormProc), hWnd, uMsg, wParam, lParam);
}

void UnblockPrintScreen() { SetWindowLongPtrA(HookedFormWindow, GWLP_WNDPROC, SavedFormProc); }

}  // namespace PrnScr
