#include "viewer/tour.h"

#include "forms/text.h"

namespace viewer {

namespace {

enum class Change { ZoomOut, ZoomIn, TurnY, TurnX };

struct Phase {
  int16_t from, to;  // both included
  Change change;
  double step;       // degrees a tick
};

// Neighbouring phases share their bound, so two run at each shared tick.
constexpr Phase kPhases[] = {
    {250, 275, Change::ZoomOut, 0.6}, {275, 300, Change::ZoomIn, 0.6},  {300, 600, Change::TurnY, -0.2},
    {600, 900, Change::TurnX, -0.2},  {900, 1200, Change::TurnY, 0.1},  {1200, 1500, Change::TurnY, 0.1},
    {1500, 1800, Change::TurnX, -0.2}, {1800, 2100, Change::TurnX, -0.1}, {2100, 2400, Change::TurnY, 0.2},
    {2400, 2900, Change::TurnX, 0.4}, {2900, 3500, Change::TurnY, 0.4},
};

constexpr int32_t kWidestView = 120;
constexpr int32_t kNarrowestView = 60;

void Run(const Phase& phase, TourState& s, TourActions& actions) {
  switch (phase.change) {
    case Change::ZoomOut:
      s.fieldOfView = forms::CLng(s.fieldOfView + phase.step);
      if (s.fieldOfView > kWidestView) s.fieldOfView = kWidestView;
      actions.FullRedraw();
      break;
    case Change::ZoomIn:
      s.fieldOfView = forms::CLng(s.fieldOfView - phase.step);
      if (s.fieldOfView < kNarrowestView) s.fieldOfView = kNarrowestView;
      actions.FullRedraw();
      break;
    case Change::TurnY:
      s.rotationY = forms::ToSingle(static_cast<double>(s.rotationY) + phase.step);
      actions.QuickRedraw();
      break;
    case Change::TurnX:
      s.rotationX = forms::ToSingle(static_cast<double>(s.rotationX) + phase.step);
      actions.QuickRedraw();
      break;
  }
}

}  // namespace

void TourTick(TourState& s, TourActions& actions) {
  actions.FocusDrawingPicture();
  ++s.counter;
  // The first tick that finds an active window arms the check with it;
  // from then on any other active window, or none, ends the program.
  if (s.activeWindow == 0) {
    s.activeWindow = actions.ActiveWindow();
  } else if (actions.ActiveWindow() != s.activeWindow) {
    actions.EndProgram();
    return;
  }
  for (const Phase& phase : kPhases)
    if (s.counter >= phase.from && s.counter <= phase.to) Run(phase, s, actions);
  if (s.counter >= kTourWrapAt) s.counter = kTourWrapTo;
}

}  // namespace viewer
