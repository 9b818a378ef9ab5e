// Keeps Print Screen and Alt+Print Screen from capturing the viewer: both
// are held as hot keys of the viewer window and swallowed there.
#pragma once

#include <windows.h>

namespace PrnScr {

extern HWND HookedFormWindow;   // the viewer window
extern LONG_PTR SavedFormProc;  // its window procedure before the block

void BlockPrintScreen(HWND window);
LRESULT CALLBACK PrintScreenProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
void UnblockPrintScreen();

}  // namespace PrnScr
