#include "viewer/keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace viewer;
using Calls = std::vector<std::string>;

class Recorder : public KeyActions {
 public:
  bool helpVisible = false;
  float left = 0, top = 0, width = 0, height = 0;
  Calls calls;
  bool HelpVisible() override { return helpVisible; }
  void ShowHelp(float l, float t, float w, float h) override {
    left = l, top = t, width = w, height = h;
    helpVisible = true;
    calls.push_back("show help");
  }
  void HideHelp() override {
    helpVisible = false;
    calls.push_back("hide help");
  }
  void ExitSequence() override { calls.push_back("exit"); }
  void QuickRedraw() override { calls.push_back("quick"); }
  void FullRedraw() override { calls.push_back("full"); }
  void SetLighting(Lighting preset) override { calls.push_back("lighting " + std::to_string(int(preset))); }
};

struct Viewer {
  int16_t tourCounter = 123;
  int32_t fieldOfView = 100;
  float sphereScale = 0.6f, rotationX = 0, rotationY = 0, eyeX = 0, eyeY = 0, eyeZ = 18;
  Recorder actions;
  KeyState state{tourCounter, fieldOfView, sphereScale, rotationX, rotationY, eyeX, eyeY, eyeZ, 1024, 768};
  Calls Press(int16_t key) {
    actions.calls.clear();
    tourCounter = 123;
    HandleKey(state, key, actions);
    EXPECT_EQ(tourCounter, 0) << "every key makes the tour rest";
    return actions.calls;
  }
};

TEST(Keys, EachKeyRunsItsCommandAndRedraw) {
  struct Case {
    int16_t key;
    Calls calls;
  };
  const Case cases[] = {
      {key::kF1, {"show help"}},      {key::kF2, {"full"}},           {key::kF9, {"hide help"}},
      {key::kF10, {"exit"}},          {key::kHome, {"quick"}},        {key::kEnd, {"quick"}},
      {key::kPageDown, {"full"}},     {key::kPageUp, {"full"}},       {key::kDown, {"quick"}},
      {key::kUp, {"quick"}},          {key::kRight, {"quick"}},       {key::kLeft, {"quick"}},
      {key::kF3, {"lighting 0"}},     {key::kF4, {"lighting 1"}},     {key::kF5, {"lighting 2"}},
      {key::kF6, {"lighting 3"}},     {key::kF7, {"lighting 4"}},     {key::kF8, {"lighting 5"}},
      {'A', {}},                      {'7', {}},                      {0x10 /* Shift */, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    Viewer v;
    EXPECT_EQ(v.Press(c.key), c.calls);
  }
}

TEST(Keys, ArrowsTurnOneDegreeWithoutLimit) {
  Viewer v;
  for (int i = 0; i < 100; ++i) v.Press(key::kDown);
  EXPECT_FLOAT_EQ(v.rotationX, 100.0f) << "past 90: the view turns over";
  v.Press(key::kUp);
  v.Press(key::kRight);
  v.Press(key::kRight);
  v.Press(key::kLeft);
  EXPECT_FLOAT_EQ(v.rotationX, 99.0f);
  EXPECT_FLOAT_EQ(v.rotationY, 1.0f);
}

TEST(Keys, EscapeShowsTheHelpPictureAndEndsWhileItShows) {
  Viewer v;
  EXPECT_EQ(v.Press(key::kEscape), Calls{"show help"});
  EXPECT_EQ(v.actions.left, 187);
  EXPECT_EQ(v.actions.top, 239);
  EXPECT_EQ(v.actions.width, 650);
  EXPECT_EQ(v.actions.height, 290);
  EXPECT_EQ(v.Press(key::kEscape), Calls{"exit"});
  v.Press(key::kF9);
  EXPECT_EQ(v.Press(key::kEscape), Calls{"show help"});
  EXPECT_EQ(v.Press(key::kF1), Calls{"show help"}) << "F1 places it again; no toggle";

  Viewer small;
  small.state.scaleWidth = 800;
  small.state.scaleHeight = 600;
  small.Press(key::kF1);
  EXPECT_EQ(small.actions.left, 75);
  EXPECT_EQ(small.actions.top, 155);
  Viewer narrow;
  narrow.state.scaleWidth = 600;
  narrow.Press(key::kF1);
  EXPECT_EQ(narrow.actions.left, -25);
}

TEST(Keys, TheScaleStaysWithinItsBounds) {
  Viewer v;
  for (int i = 1; i <= 29; ++i) v.Press(key::kHome);
  EXPECT_LT(v.sphereScale, kLargestScale);
  v.Press(key::kHome);
  EXPECT_EQ(static_cast<double>(v.sphereScale), 9.999990463256836);
  v.Press(key::kHome);
  EXPECT_EQ(v.sphereScale, kLargestScale);

  Viewer w;
  for (int i = 1; i <= 49; ++i) w.Press(key::kEnd);
  EXPECT_GT(w.sphereScale, kSmallestScale);
  w.Press(key::kEnd);
  EXPECT_EQ(static_cast<double>(w.sphereScale), 0.0032099999953061342);

  Viewer f;
  f.Press(key::kF2);
  EXPECT_EQ(f.fieldOfView, 120);
  EXPECT_EQ(f.sphereScale, kSmallestScale);
  f.Press(key::kEnd);
  EXPECT_EQ(f.sphereScale, kSmallestScale);
  f.Press(key::kHome);
  EXPECT_EQ(f.sphereScale, static_cast<float>(kSmallestScale * 1.1));
}

TEST(Keys, PageKeysZoomThreeDegreesWithinTheirBoundsAndLeaveTheEye) {
  Viewer v;
  for (int i = 1; i <= 13; ++i) v.Press(key::kPageUp);
  EXPECT_EQ(v.fieldOfView, 61);
  v.Press(key::kPageUp);
  EXPECT_EQ(v.fieldOfView, 60);
  v.Press(key::kPageUp);
  EXPECT_EQ(v.fieldOfView, 60);

  Viewer w;
  for (int i = 1; i <= 6; ++i) w.Press(key::kPageDown);
  EXPECT_EQ(w.fieldOfView, 118);
  w.Press(key::kPageDown);
  EXPECT_EQ(w.fieldOfView, 120);
  EXPECT_EQ(w.eyeX, 0);
  EXPECT_EQ(w.eyeY, 0);
  EXPECT_EQ(w.eyeZ, 18);

  Viewer far;
  far.eyeX = 5000;
  far.eyeZ = -5000;
  far.Press(key::kPageDown);
  EXPECT_EQ(far.eyeX, 4500);
  EXPECT_EQ(far.eyeZ, -5000);
  far.Press(key::kPageUp);
  EXPECT_EQ(far.eyeZ, -4500);
}

}  // namespace
