#include "viewer/cursor.h"

#include <windows.h>

namespace {
void Read(Fare::CursorPoint& into) {
  POINT p;
  if (GetCursorPos(&p)) {
    into.x = p.x;
    into.y = p.y;
  }
}
}  // namespace

namespace Fare {
CursorPoint CursorPos;
void UpdateCursorPos() { Read(CursorPos); }
void MoveCursor(const int32_t& x, const int32_t& y) { SetCursorPos(x, y); }
}  // namespace Fare

namespace FareGösterGizle {
void HideMouseCursor() { ShowCursor(FALSE); }
void ShowMouseCursor() { ShowCursor(TRUE); }
}  // namespace FareGösterGizle

namespace FareÖğren {
Fare::CursorPoint SampledCursorPos;
int32_t CursorX() {
  Read(SampledCursorPos);
  return SampledCursorPos.x;
}
int32_t CursorY() {
  Read(SampledCursorPos);
  return SampledCursorPos.y;
}
}  // namespace FareÖğren
