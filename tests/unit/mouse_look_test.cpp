#include "viewer/mouse_look.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

class Recorder : public viewer::MouseLookActions {
 public:
  std::vector<std::pair<int32_t, int32_t>> moves;
  int redraws = 0, samples = 0;
  void SetCursorPos(int32_t x, int32_t y) override { moves.emplace_back(x, y); }
  void QuickRedraw() override { ++redraws; }
  void UpdateCursorPos() override { ++samples; }
};

struct Look {
  float rotationX = 0, rotationY = 0, lastX = 0, lastY = 0;
  Recorder actions;
  viewer::MouseLookState state{rotationX, rotationY, lastX, lastY, 1920, 1080};
  void Step(int32_t& x, int32_t& y) { viewer::MouseLookStep(state, x, y, actions); }
};

TEST(MouseLook, TheEdgeZoneSendsTheCursorToTheCentre) {
  struct Case {
    int32_t x, y;
    bool recentred;
  };
  const Case cases[] = {
      {4, 500, true},   {5, 500, false},  {1915, 500, false}, {1916, 500, true}, {960, 4, true},
      {960, 5, false},  {960, 1075, false}, {960, 1076, true}, {-3, 500, true},  {960, 2000, true},
      {2, 2, true},  // both edges at once: one move
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    Look l;
    l.lastX = static_cast<float>(c.x);
    l.lastY = static_cast<float>(c.y);
    int32_t x = c.x, y = c.y;
    l.Step(x, y);
    if (c.recentred) {
      ASSERT_EQ(l.actions.moves.size(), 1u);
      EXPECT_EQ(l.actions.moves[0], (std::pair<int32_t, int32_t>{960, 540}));
      EXPECT_EQ(x, 960);
      EXPECT_EQ(y, 540) << "a vertical edge alone sets x to the centre too";
    } else {
      EXPECT_TRUE(l.actions.moves.empty());
      EXPECT_EQ(x, c.x);
      EXPECT_EQ(y, c.y);
    }
    EXPECT_EQ(l.lastX, static_cast<float>(x));
    EXPECT_EQ(l.lastY, static_cast<float>(y));
    EXPECT_EQ(l.actions.redraws, 1);
    EXPECT_EQ(l.actions.samples, 1);
  }
}

TEST(MouseLook, OddSizesRoundTheCentreHalfToEven) {
  for (auto [width, centre] : {std::pair{1023.0, 512}, std::pair{1021.0, 510}}) {
    Look l;
    l.state.scaleWidth = width;
    int32_t x = 0, y = 300;
    l.Step(x, y);
    EXPECT_EQ(x, centre) << width;
  }
}

TEST(MouseLook, EightPixelsTurnOneDegreeAndTheTurnUsesThePositionThatCameIn) {
  Look l;
  l.lastX = 500;
  l.lastY = 500;
  int32_t x = 508, y = 492;
  l.Step(x, y);
  EXPECT_FLOAT_EQ(l.rotationY, 1.0f) << "right makes RotationY grow";
  EXPECT_FLOAT_EQ(l.rotationX, -1.0f) << "up makes RotationX shrink";

  // A step that re-centres still turns by the move that reached the edge.
  int32_t ex = 1918, ey = 492;
  l.Step(ex, ey);
  EXPECT_FLOAT_EQ(l.rotationY, 1.0f + (1918 - 508) / 8.0f);
  EXPECT_EQ(l.lastX, 960.0f);
  EXPECT_EQ(l.lastY, 540.0f);
}

TEST(MouseLook, TheFirstStepOfARunTurnsNothingAndRecentres) {
  Look l;
  int32_t x = 0, y = 0;  // the shared cursor record before any reading
  l.Step(x, y);
  EXPECT_EQ(l.rotationX, 0);
  EXPECT_EQ(l.rotationY, 0);
  EXPECT_EQ(l.actions.moves.size(), 1u);
  EXPECT_EQ(x, 960);
  EXPECT_EQ(y, 540);
}

}  // namespace
