#include "viewer/gl_setup.h"

#include "forms/app.h"
#include "forms/text.h"
#include "viewer/form1.h"
#include "viewer/seams.h"

namespace GLinicializace {

LONG_PTR SavedWheelProc = 0;

void HookMouseWheel(HWND window) {
  SavedWheelProc = SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(MouseWheelProc));
}

LRESULT CALLBACK MouseWheelProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  if (uMsg == WM_MOUSEWHEEL) {
    // The zoom step's failures stay here; the message goes on regardless.
    forms::IgnoreFailure([&] {
      const int32_t delta = static_cast<int32_t>(static_cast<uint32_t>(wParam));
      viewer::Form1::Instance().scroll_move(delta);
    });
  }
  return CallWindowProcA(reinterpret_cast<WNDPROC>(SavedWheelProc), hWnd, uMsg, wParam, lParam);
}

void UnhookMouseWheel(HWND window) { SetWindowLongPtrA(window, GWLP_WNDPROC, SavedWheelProc); }

void SetupPixelFormat(HDC dc) {
  PIXELFORMATDESCRIPTOR pfd{};
  pfd.nSize = sizeof pfd;
  pfd.nVersion = 1;
  pfd.dwFlags = PFD_DOUBLEBUFFER | PFD_SUPPORT_OPENGL;
  pfd.iPixelType = PFD_TYPE_RGBA;
  pfd.cColorBits = 24;
  pfd.cDepthBits = 24;
  pfd.iLayerType = PFD_MAIN_PLANE;
  const auto& choose = viewer::seams::choosePixelFormat;
  const int16_t format = forms::CInt(choose ? choose(dc, &pfd) : ChoosePixelFormat(dc, &pfd));
  if (format == 0) FatalError("Could not retrieve pixel format!");
  SetPixelFormat(dc, format, &pfd);
}

void FatalError(const std::string& text) {
  forms::MsgBox("Fatal Error: " + text, forms::kOkOnly | forms::kCritical, "Fatal Error In " + forms::App::Title);
  forms::End();
}

void FillGreyRamp(PaletteRecord& record, int colourBits) {
  // A format deeper than 8 bits would ask for more entries than the record
  // holds; the ramp stops at the record's end.
  const int wanted = colourBits >= 0 && colourBits < 31 ? 1 << colourBits : 256;
  const int count = wanted < 256 ? wanted : 256;
  record.palVersion = 0x300;
  record.palNumEntries = static_cast<WORD>(count);
  for (int i = 0; i < count; ++i) {
    record.palPalEntry[i].peRed = static_cast<BYTE>(i);
    record.palPalEntry[i].peGreen = static_cast<BYTE>(i);
    record.palPalEntry[i].peBlue = static_cast<BYTE>(i);
    record.palPalEntry[i].peFlags = 0;
  }
}

void SetupPalette(HDC dc) {
  PIXELFORMATDESCRIPTOR pfd{};
  const int format = GetPixelFormat(dc);
  DescribePixelFormat(dc, format, sizeof pfd, &pfd);
  if (!(pfd.dwFlags & PFD_NEED_PALETTE)) return;
  PaletteRecord record{};
  FillGreyRamp(record, pfd.cColorBits);
  HPALETTE palette = CreatePalette(reinterpret_cast<LOGPALETTE*>(&record));
  if (palette) {
    SelectPalette(dc, palette, FALSE);
    RealizePalette(dc);
  }
}

}  // namespace GLinicializace
