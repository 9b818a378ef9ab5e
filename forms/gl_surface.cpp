#include "forms/gl_surface.h"

namespace forms {

namespace {

bool RunningUnderWine() {
  static const bool wine = [] {
    HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version") != nullptr;
  }();
  return wine;
}

// The X11 driver's private escape, as the driver lays out its requests.
constexpr int kX11DriverEscape = 6789;
constexpr int kSetDrawable = 0;
constexpr int kGetDrawable = 1;
constexpr int kIncludeInferiors = 1;

struct GetDrawableReply {
  int code;
  ULONG_PTR drawable;
  ULONG_PTR gl_drawable;
  int pixel_format;
};

struct SetDrawableRequest {
  int code;
  ULONG_PTR drawable;
  int mode;
  RECT dc_rect;
};

// NOTE: Debian's build of Wine 8 gives every device context of a child
// window the X drawable 0, so OpenGL drawn into a child window reaches its
// back buffer but never the screen. Pointing the child's device context at
// its top-level window's drawable, clipped to the child's place, before
// each swap brings the picture back; BeginPaint resets it, hence every time.
// Child windows of the child (the banners) are kept clear by resetting the
// clip region to the window's own visible region.
void PointChildAtTopLevelDrawable(HWND window, HDC dc) {
  HWND top = GetAncestor(window, GA_ROOT);
  if (!top || top == window) return;
  // A window keeps its X drawable for its whole life.
  static HWND knownTop = nullptr;
  static ULONG_PTR knownDrawable = 0;
  if (top != knownTop) {
    HDC topDc = GetDC(top);
    if (!topDc) return;
    int code = kGetDrawable;
    GetDrawableReply reply{};
    int got = ExtEscape(topDc, kX11DriverEscape, sizeof code, reinterpret_cast<LPCSTR>(&code), sizeof reply,
                        reinterpret_cast<LPSTR>(&reply));
    ReleaseDC(top, topDc);
    if (got <= 0 || reply.drawable == 0) return;
    knownTop = top;
    knownDrawable = reply.drawable;
  }

  RECT rc;
  GetClientRect(window, &rc);
  MapWindowPoints(window, top, reinterpret_cast<POINT*>(&rc), 2);
  SetDrawableRequest request{kSetDrawable, knownDrawable, kIncludeInferiors, rc};
  ExtEscape(dc, kX11DriverEscape, sizeof request, reinterpret_cast<LPCSTR>(&request), 0, nullptr);
  SelectClipRgn(dc, nullptr);
}

}  // namespace

BOOL SwapSurfaceBuffers(HWND window, HDC dc) {
  if (RunningUnderWine()) PointChildAtTopLevelDrawable(window, dc);
  return SwapBuffers(dc);
}

}  // namespace forms
