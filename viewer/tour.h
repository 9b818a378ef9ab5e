// The scripted tour: counted in ticks of the tour timer, it rests after
// every input, then zooms out and back in, then turns the view in eleven
// phases that repeat.
#pragma once

#include <cstdint>

namespace viewer {

// What a tick does on the platform.
class TourActions {
 public:
  virtual ~TourActions() = default;
  virtual void FocusDrawingPicture() = 0;
  // The active window of the program's thread; 0 when there is none.
  virtual uintptr_t ActiveWindow() = 0;
  // Ends the program at once; a stand-in that returns makes the tick stop.
  virtual void EndProgram() = 0;
  virtual void QuickRedraw() = 0;
  virtual void FullRedraw() = 0;
};

// The view state a tick reads and changes. Degrees; the counter in ticks.
struct TourState {
  int16_t& counter;
  int32_t& fieldOfView;
  float& rotationX;
  float& rotationY;
  uintptr_t& activeWindow;  // the window the first armed check saw; 0 until then
};

constexpr int16_t kTourRestTicks = 250;
constexpr int16_t kTourWrapAt = 3500;
constexpr int16_t kTourWrapTo = 300;

// One tick of the tour timer.
void TourTick(TourState& state, TourActions& actions);

}  // namespace viewer
