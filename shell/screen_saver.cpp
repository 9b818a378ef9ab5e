#include "shell/screen_saver.h"

#include "forms/app.h"
#include "forms/failure.h"
#include "forms/form.h"
#include "forms/text.h"
#include "forms/win32_text.h"
#include "shell/command_line.h"
#include "shell/preview_window.h"
#include "shell/settings_window.h"
#include "viewer/form1.h"

namespace EkranKoruYordam {

int16_t TwipsPerPixelX = 0;
int16_t TwipsPerPixelY = 0;
int32_t HostWindow = 0;
RECT HostClientRect = {0, 0, 0, 0};
int16_t PreviewAttached = False;
LONG_PTR SavedPreviewProc = 0;

namespace {

using PwdChangePasswordFunction = DWORD(WINAPI*)(LPCSTR lpcRegkeyname, HWND hwnd, DWORD uiReserved1, DWORD uiReserved2);

}  // namespace

HWND HostHandle() { return reinterpret_cast<HWND>(static_cast<LONG_PTR>(HostWindow)); }

void Main() { StartWith(forms::Command()); }

void StartWith(const std::string& argumentText) {
  TwipsPerPixelX = forms::CInt(forms::Screen::TwipsPerPixelX());
  TwipsPerPixelY = forms::CInt(forms::Screen::TwipsPerPixelY());

  const std::string mode = ModeOf(argumentText);
  if (mode == "/C") {
    shell::FrmAyarlar::Instance().Show();
  } else if (mode == "/S") {
    // One saver on the screen at a time: a window of another instance
    // (its viewer, settings or preview) carries the same caption.
    if (!CaptionWindowAbsent(viewer::kWindowCaption)) return;
    viewer::Form1::Instance().Show();
  } else if (mode == "/P") {
    HostWindow = ReadWindowHandle(argumentText);
    shell::FrmÖnizleme::Instance().Load();
  } else if (mode == "/A") {
    ChangePassword();
  }
}

bool CaptionWindowAbsent(const std::string& caption) { return FindWindowA(nullptr, forms::Ansi(caption).c_str()) == nullptr; }

void ChangePassword() {
  HostWindow = ReadWindowHandle(forms::Command());
  // Looked up when asked for: a system without the password provider still
  // runs every other mode.
  HMODULE provider = LoadLibraryA("mpr.dll");
  FARPROC found = provider ? GetProcAddress(provider, "PwdChangePasswordA") : nullptr;
  if (!found) throw forms::Failure("The password provider cannot change the screen saver password");
  auto change = reinterpret_cast<PwdChangePasswordFunction>(reinterpret_cast<void (*)()>(found));
  change("SCRSAVE", HostHandle(), 0, 0);
}

void HookPreview(HWND window) {
  SavedPreviewProc = SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&PreviewProc));
}

void UnhookPreview(HWND window) {
  if (SavedPreviewProc != 0) {
    SetWindowLongPtrA(window, GWLP_WNDPROC, SavedPreviewProc);
    SavedPreviewProc = 0;
  }
}

LRESULT CALLBACK PreviewProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  if (SavedPreviewProc == 0) return 0;
  if (uMsg == WM_CLOSE) {
    // The host closes its preview: the panel comes home, and it stays a
    // window until the watch timer ends the preview.
    shell::FrmÖnizleme& preview = shell::FrmÖnizleme::Instance();
    SetParent(preview.Picture1.hWnd(), preview.hWnd());
    PreviewAttached = False;
    return 0;
  }
  return CallWindowProcA(reinterpret_cast<WNDPROC>(SavedPreviewProc), hWnd, uMsg, wParam, lParam);
}

}  // namespace EkranKoruYordam
