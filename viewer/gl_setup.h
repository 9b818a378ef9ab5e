// The OpenGL set-up helpers of the viewer and the mouse-wheel subclass of
// its drawing picture.
#pragma once

#include <windows.h>

#include <string>

namespace GLinicializace {

extern LONG_PTR SavedWheelProc;  // the drawing picture's procedure before the subclass

void HookMouseWheel(HWND window);
LRESULT CALLBACK MouseWheelProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
void UnhookMouseWheel(HWND window);

// Asks for a double-buffered 24-bit RGBA format with a 24-bit depth buffer.
void SetupPixelFormat(HDC dc);
// Shows the fatal-error box and ends the program.
[[noreturn]] void FatalError(const std::string& text);
// Builds a grey-ramp palette for formats that need one.
void SetupPalette(HDC dc);

// The palette the grey ramp is built in: room for 256 entries.
struct PaletteRecord {
  WORD palVersion;
  WORD palNumEntries;
  PALETTEENTRY palPalEntry[256];
};
// Fills the record for a format of the given colour depth; never more than
// the record's 256 entries.
void FillGreyRamp(PaletteRecord& record, int colourBits);

}  // namespace GLinicializace
