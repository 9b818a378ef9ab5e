// The screen saver's entry module: what a host asks for on the command line
// (settings, full screen, a preview inside the host's window, a password
// change) and the state the preview keeps while it lives in the host.
#ifndef SHELL_SCREEN_SAVER_H
#define SHELL_SCREEN_SAVER_H

#include <windows.h>

#include <cstdint>
#include <string>

namespace EkranKoruYordam {

// The program's truth values, as its flags store them.
constexpr int16_t True = -1;
constexpr int16_t False = 0;

// The screen's twips per pixel, whole numbers, read at the start.
extern int16_t TwipsPerPixelX;
extern int16_t TwipsPerPixelY;
// The host's window from the command line ("/p 1234", "/a 1234"), as the
// host passes it: a 32-bit handle value.
extern int32_t HostWindow;

// The preview: the host window's client area, whether the preview panel is
// still inside the host, and the panel's own window procedure while the
// preview procedure stands in front of it (0 when none is saved).
extern RECT HostClientRect;
extern int16_t PreviewAttached;
extern LONG_PTR SavedPreviewProc;

// The program's start: chooses the mode from the command line.
void Main();
// The same with the argument text given.
void StartWith(const std::string& argumentText);

// True when no top-level window of any program (hidden ones included)
// carries the caption: the single-instance test of the full-screen mode.
bool CaptionWindowAbsent(const std::string& caption);

// Lets the system's password provider change the screen saver password,
// owned by the host's window.
void ChangePassword();

// Puts the preview procedure in front of the window's own, and back.
void HookPreview(HWND window);
void UnhookPreview(HWND window);
LRESULT CALLBACK PreviewProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

// The host window as a handle: the 32-bit value widened with its sign, as
// the system widens handles.
HWND HostHandle();

}  // namespace EkranKoruYordam

#endif
