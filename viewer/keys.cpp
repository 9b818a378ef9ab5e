#include "viewer/keys.h"

#include "forms/text.h"

namespace viewer {

namespace {

constexpr int32_t kWidestView = 120, kNarrowestView = 60, kZoomStep = 3;
constexpr float kEyeLimit = 4500;
constexpr double kHelpHalfWidth = 325, kHelpHalfHeight = 145, kHelpWidth = 650, kHelpHeight = 290;

void ShowHelp(const KeyState& s, KeyActions& actions) {
  actions.ShowHelp(forms::ToSingle(s.scaleWidth / 2 - kHelpHalfWidth), forms::ToSingle(s.scaleHeight / 2 - kHelpHalfHeight),
                   kHelpWidth, kHelpHeight);
}

void Turn(float& angle, double by, KeyActions& actions) {
  angle = forms::ToSingle(angle + by);
  actions.QuickRedraw();
}

}  // namespace

void HandleKey(KeyState& s, int16_t keyCode, KeyActions& actions) {
  s.tourCounter = 0;
  switch (keyCode) {
    case key::kF1:
      ShowHelp(s, actions);
      break;
    case key::kEscape:
      if (actions.HelpVisible())
        actions.ExitSequence();
      else
        ShowHelp(s, actions);
      break;
    case key::kF2:
      s.fieldOfView = kWidestView;
      s.sphereScale = kSmallestScale;
      actions.FullRedraw();
      break;
    case key::kF9:
      actions.HideHelp();
      break;
    case key::kF10:
      actions.ExitSequence();
      break;
    case key::kHome:
      s.sphereScale = forms::ToSingle(s.sphereScale * 1.1);
      if (s.sphereScale > kLargestScale) s.sphereScale = kLargestScale;
      actions.QuickRedraw();
      break;
    case key::kEnd:
      s.sphereScale = forms::ToSingle(s.sphereScale * 0.9);
      if (s.sphereScale < kSmallestScale) s.sphereScale = kSmallestScale;
      actions.QuickRedraw();
      break;
    case key::kPageDown:
      for (float* eye : {&s.eyeX, &s.eyeY, &s.eyeZ})
        if (*eye >= kEyeLimit) *eye = kEyeLimit;
      s.fieldOfView += kZoomStep;
      if (s.fieldOfView > kWidestView) s.fieldOfView = kWidestView;
      actions.FullRedraw();
      break;
    case key::kPageUp:
      for (float* eye : {&s.eyeX, &s.eyeY, &s.eyeZ})
        if (*eye <= -kEyeLimit) *eye = -kEyeLimit;
      s.fieldOfView -= kZoomStep;
      if (s.fieldOfView < kNarrowestView) s.fieldOfView = kNarrowestView;
      actions.FullRedraw();
      break;
    case key::kDown:
      Turn(s.rotationX, 1, actions);
      break;
    case key::kUp:
      Turn(s.rotationX, -1, actions);
      break;
    case key::kRight:
      Turn(s.rotationY, 1, actions);
      break;
    case key::kLeft:
      Turn(s.rotationY, -1, actions);
      break;
    case key::kF4:
      actions.SetLighting(Lighting::Green);
      break;
    case key::kF5:
      actions.SetLighting(Lighting::Red);
      break;
    case key::kF6:
      actions.SetLighting(Lighting::Blue);
      break;
    case key::kF7:
      actions.SetLighting(Lighting::Partial);
      break;
    case key::kF8:
      actions.SetLighting(Lighting::ColourTracking);
      break;
    case key::kF3:
      actions.SetLighting(Lighting::Off);
      break;
    default:
      break;
  }
}

}  // namespace viewer
