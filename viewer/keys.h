// The viewer's keyboard commands: the help picture, the exit, the widest
// view, turning, zoom, the sphere's scale and the lighting presets.
#pragma once

#include <cstdint>

namespace viewer {

enum class Lighting { Off, Green, Red, Blue, Partial, ColourTracking };  // F3, F4 ... F8

class KeyActions {
 public:
  virtual ~KeyActions() = default;
  virtual bool HelpVisible() = 0;
  // Places the help picture box (pixels) and shows it.
  virtual void ShowHelp(float left, float top, float width, float height) = 0;
  virtual void HideHelp() = 0;
  // The viewer exit sequence; a stand-in that returns ends the command.
  virtual void ExitSequence() = 0;
  virtual void QuickRedraw() = 0;
  virtual void FullRedraw() = 0;
  // Sets the preset's lighting state, then loads the model-view matrix with
  // a repaint, then sets the viewport and the projection.
  virtual void SetLighting(Lighting preset) = 0;
};

struct KeyState {
  int16_t& tourCounter;
  int32_t& fieldOfView;  // degrees
  float& sphereScale;
  float& rotationX;      // degrees
  float& rotationY;
  float& eyeX;
  float& eyeY;
  float& eyeZ;
  double scaleWidth;     // the window's inner size in pixels
  double scaleHeight;
};

// Key codes the viewer answers, as the platform numbers its virtual keys.
namespace key {
constexpr int16_t kEscape = 0x1B, kPageUp = 0x21, kPageDown = 0x22, kEnd = 0x23, kHome = 0x24;
constexpr int16_t kLeft = 0x25, kUp = 0x26, kRight = 0x27, kDown = 0x28;
constexpr int16_t kF1 = 0x70, kF2 = 0x71, kF3 = 0x72, kF4 = 0x73, kF5 = 0x74, kF6 = 0x75, kF7 = 0x76,
                  kF8 = 0x77, kF9 = 0x78, kF10 = 0x79;
}  // namespace key

constexpr float kLargestScale = 9.99999f;
constexpr float kSmallestScale = 0.00321f;

// Runs the command of one key press; every key makes the tour rest.
void HandleKey(KeyState& state, int16_t keyCode, KeyActions& actions);

}  // namespace viewer
