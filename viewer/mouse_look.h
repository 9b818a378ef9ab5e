// Mouse-look: the view turns one degree for every 8 pixels the cursor
// moves, and a cursor in the window's edge zone is sent back to its centre.
#pragma once

#include <cstdint>

namespace viewer {

class MouseLookActions {
 public:
  virtual ~MouseLookActions() = default;
  virtual void SetCursorPos(int32_t x, int32_t y) = 0;  // screen pixels
  virtual void QuickRedraw() = 0;
  // Reads the cursor's position into the shared cursor record.
  virtual void UpdateCursorPos() = 0;
};

struct MouseLookState {
  float& rotationX;
  float& rotationY;
  float& lastCursorX;  // where the previous step ended
  float& lastCursorY;
  double scaleWidth;   // the window's inner size in pixels
  double scaleHeight;
};

// One mouse-look step with the cursor position x, y (pixels), which it may
// overwrite with the centre.
void MouseLookStep(MouseLookState& state, int32_t& x, int32_t& y, MouseLookActions& actions);

}  // namespace viewer
