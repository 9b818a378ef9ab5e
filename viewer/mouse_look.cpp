#include "viewer/mouse_look.h"

#include "forms/text.h"

namespace viewer {

namespace {

constexpr double kPixelsPerDegree = 8;
constexpr double kEdgeZone = 5;

void Recentre(const MouseLookState& s, int32_t& x, int32_t& y, MouseLookActions& actions) {
  const int32_t cx = forms::CLng(s.scaleWidth / 2);
  const int32_t cy = forms::CLng(s.scaleHeight / 2);
  actions.SetCursorPos(cx, cy);
  x = cx;
  y = cy;
}

}  // namespace

void MouseLookStep(MouseLookState& s, int32_t& x, int32_t& y, MouseLookActions& actions) {
  s.rotationY = forms::ToSingle(s.rotationY + (x - static_cast<double>(s.lastCursorX)) / kPixelsPerDegree);
  s.rotationX = forms::ToSingle(s.rotationX + (y - static_cast<double>(s.lastCursorY)) / kPixelsPerDegree);
  // The far edges are compared in single precision, as the window's size is held.
  if (x < kEdgeZone || x > forms::ToSingle(s.scaleWidth - kEdgeZone)) Recentre(s, x, y, actions);
  if (y < kEdgeZone || y > forms::ToSingle(s.scaleHeight - kEdgeZone)) Recentre(s, x, y, actions);
  s.lastCursorX = forms::ToSingle(x);
  s.lastCursorY = forms::ToSingle(y);
  actions.QuickRedraw();
  actions.UpdateCursorPos();
}

}  // namespace viewer
