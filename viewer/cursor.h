// The viewer's cursor modules: the cursor-position record shared by the
// mouse-move handlers and mouse-look, and small cursor routines.
#pragma once

#include <cstdint>

namespace Fare {

// A cursor position in screen pixels.
struct CursorPoint {
  int32_t x = 0;
  int32_t y = 0;
};

extern CursorPoint CursorPos;  // (0, 0) until the first reading

// Reads the cursor's position into CursorPos.
void UpdateCursorPos();
// Sends the cursor to x, y.
void MoveCursor(const int32_t& x, const int32_t& y);

}  // namespace Fare

namespace FareGösterGizle {
void HideMouseCursor();
void ShowMouseCursor();
}  // namespace FareGösterGizle

namespace FareÖğren {
extern Fare::CursorPoint SampledCursorPos;
int32_t CursorX();  // reads the cursor, then gives its x
int32_t CursorY();  // reads the cursor, then gives its y
}  // namespace FareÖğren
