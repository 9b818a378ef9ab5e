#include "viewer/tour.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records what the tour asks of the platform, tick by tick.
class Recorder : public viewer::TourActions {
 public:
  uintptr_t active = 0x1234;
  std::vector<std::string> calls;
  void FocusDrawingPicture() override { calls.push_back("focus"); }
  uintptr_t ActiveWindow() override { return active; }
  void EndProgram() override { calls.push_back("end"); }
  void QuickRedraw() override { calls.push_back("quick"); }
  void FullRedraw() override { calls.push_back("full"); }
};

struct Tour {
  int16_t counter = 0;
  int32_t fieldOfView = 100;
  float rotationX = 0, rotationY = 0;
  uintptr_t activeWindow = 0;
  Recorder actions;
  viewer::TourState state{counter, fieldOfView, rotationX, rotationY, activeWindow};

  // Runs one tick and gives what it asked for besides the focus.
  std::vector<std::string> Tick() {
    actions.calls.clear();
    viewer::TourTick(state, actions);
    std::vector<std::string> calls;
    for (auto& c : actions.calls)
      if (c != "focus") calls.push_back(c);
    return calls;
  }
  void TickUntil(int16_t value) {
    while (counter < value) Tick();
  }
};

using Calls = std::vector<std::string>;

TEST(Tour, RestsFor249TicksThenZoomsOutAndBackIn) {
  Tour t;
  EXPECT_EQ(t.Tick(), Calls{});
  EXPECT_EQ(t.counter, 1);
  EXPECT_EQ(t.activeWindow, 0x1234u) << "the first tick arms the check";
  t.TickUntil(249);
  EXPECT_EQ(t.fieldOfView, 100);
  EXPECT_EQ(t.rotationX, 0);
  EXPECT_EQ(t.rotationY, 0);

  struct Step {
    int16_t tick;
    int32_t fieldOfView;
    Calls calls;
  };
  const Step steps[] = {
      {250, 101, {"full"}},          {269, 120, {"full"}}, {270, 120, {"full"}}, {274, 120, {"full"}},
      {275, 119, {"full", "full"}},  // both zoom phases: 120 stays 120, then 119
      {276, 118, {"full"}},          {299, 95, {"full"}},
      {300, 94, {"full", "quick"}},  // the last zoom step, then the first turn
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.tick);
    t.TickUntil(static_cast<int16_t>(s.tick - 1));
    EXPECT_EQ(t.Tick(), s.calls);
    EXPECT_EQ(t.counter, s.tick);
    EXPECT_EQ(t.fieldOfView, s.fieldOfView);
  }
  EXPECT_FLOAT_EQ(t.rotationY, -0.2f);
}

TEST(Tour, ZoomsFromTheFieldOfViewInForce) {
  struct Case {
    int32_t from, at275, at300;
  };
  // At 275 both zoom phases have run: from 60, 86 after the first, 85 after the second.
  const Case cases[] = {{100, 119, 94}, {60, 85, 60}, {120, 119, 94}, {90, 115, 90}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    Tour t;
    t.fieldOfView = c.from;
    t.TickUntil(275);
    EXPECT_EQ(t.fieldOfView, c.at275);
    t.TickUntil(300);
    EXPECT_EQ(t.fieldOfView, c.at300);
  }
}

TEST(Tour, SharedBoundsRunTwoPhasesAndTheCycleWrapsWithoutZooming) {
  Tour t;
  t.TickUntil(599);
  for (int16_t bound : {600, 900, 1200, 1500, 1800, 2100, 2400, 2900}) {
    SCOPED_TRACE(bound);
    t.TickUntil(static_cast<int16_t>(bound - 1));
    EXPECT_EQ(t.Tick(), (Calls{"quick", "quick"}));
  }
  t.TickUntil(3499);
  EXPECT_EQ(t.Tick(), Calls{"quick"});
  EXPECT_EQ(t.counter, 300) << "3500 wraps to 300";
  const int32_t fieldOfView = t.fieldOfView;
  const float rotationY = t.rotationY, rotationX = t.rotationX;
  EXPECT_EQ(t.Tick(), Calls{"quick"});
  EXPECT_EQ(t.counter, 301);
  EXPECT_FLOAT_EQ(t.rotationY, rotationY - 0.2f) << "only phase 3 runs";
  EXPECT_EQ(t.rotationX, rotationX);
  t.TickUntil(3499);
  EXPECT_EQ(t.fieldOfView, fieldOfView) << "the zoom comes again only after an input";
}

// What single ticks change, phase by phase: the angle each phase turns,
// its step, and the redraw it ends with. At a shared bound both phases run,
// the earlier one first.
TEST(Tour, EachTickInsideAPhaseTurnsItsAngleByItsStep) {
  enum Axis { X, Y };
  struct Turn {
    Axis axis;
    double step;
  };
  struct Case {
    int16_t tick;
    std::vector<Turn> turns;
  };
  const Case cases[] = {
      {301, {{Y, -0.2}}},
      {450, {{Y, -0.2}}},
      {600, {{Y, -0.2}, {X, -0.2}}},
      {750, {{X, -0.2}}},
      {900, {{X, -0.2}, {Y, 0.1}}},
      {1050, {{Y, 0.1}}},
      {1200, {{Y, 0.1}, {Y, 0.1}}},
      {1350, {{Y, 0.1}}},
      {1500, {{Y, 0.1}, {X, -0.2}}},
      {1650, {{X, -0.2}}},
      {1800, {{X, -0.2}, {X, -0.1}}},
      {1950, {{X, -0.1}}},
      {2100, {{X, -0.1}, {Y, 0.2}}},
      {2250, {{Y, 0.2}}},
      {2400, {{Y, 0.2}, {X, 0.4}}},
      {2650, {{X, 0.4}}},
      {2900, {{X, 0.4}, {Y, 0.4}}},
      {3200, {{Y, 0.4}}},
      {3500, {{Y, 0.4}}},
  };
  Tour t;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tick);
    t.TickUntil(static_cast<int16_t>(c.tick - 1));
    // Each step is added in double precision and stored in single.
    float x = t.rotationX, y = t.rotationY;
    for (const Turn& turn : c.turns) {
      float& angle = turn.axis == X ? x : y;
      angle = static_cast<float>(static_cast<double>(angle) + turn.step);
    }
    const int32_t fieldOfView = t.fieldOfView;
    EXPECT_EQ(t.Tick(), Calls(c.turns.size(), "quick"));
    EXPECT_EQ(t.rotationX, x);
    EXPECT_EQ(t.rotationY, y);
    EXPECT_EQ(t.fieldOfView, fieldOfView) << "the turning phases leave the zoom alone";
  }
  // The zoom phases turn nothing.
  Tour z;
  z.TickUntil(259);
  EXPECT_EQ(z.Tick(), Calls{"full"});
  EXPECT_EQ(z.fieldOfView, 111);
  z.TickUntil(284);
  EXPECT_EQ(z.Tick(), Calls{"full"});
  EXPECT_EQ(z.fieldOfView, 109);
  EXPECT_EQ(z.rotationX, 0);
  EXPECT_EQ(z.rotationY, 0);
}

TEST(Tour, TurnsByTheNominalSumsInEachPass) {
  Tour t;
  t.TickUntil(3499);
  t.Tick();
  EXPECT_NEAR(t.rotationY, 300.6, 0.01);
  EXPECT_NEAR(t.rotationX, 49.9, 0.01);
  const float y = t.rotationY, x = t.rotationX;
  t.TickUntil(3499);
  t.Tick();
  EXPECT_NEAR(t.rotationY - y, 300.8, 0.02);
  EXPECT_NEAR(t.rotationX - x, 49.9, 0.02);
}

TEST(Tour, AnInputMakesItRestThenZoomFromWhereItIs) {
  Tour t;
  t.TickUntil(2000);
  const float y = t.rotationY, x = t.rotationX;
  t.counter = 0;  // a key or a mouse move
  for (int i = 1; i <= 249; ++i) ASSERT_EQ(t.Tick(), Calls{}) << i;
  EXPECT_EQ(t.rotationY, y);
  EXPECT_EQ(t.rotationX, x);
  t.fieldOfView = 104;  // the wheel turned meanwhile
  EXPECT_EQ(t.Tick(), Calls{"full"});
  EXPECT_EQ(t.fieldOfView, 105);
}

TEST(Tour, TheActiveWindowCheckEndsTheProgramBeforeAnyPhase) {
  Tour t;
  t.actions.active = 0;
  t.Tick();
  EXPECT_EQ(t.activeWindow, 0u) << "no active window leaves the check unarmed";
  t.actions.active = 0x77;
  t.Tick();
  EXPECT_EQ(t.activeWindow, 0x77u);
  t.TickUntil(260);
  struct Case {
    uintptr_t active;
    Calls calls;
  };
  const Case cases[] = {{0x77, {"full"}}, {0x88, {"end"}}, {0, {"end"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.active);
    t.actions.active = c.active;
    const int32_t fieldOfView = t.fieldOfView;
    Calls calls = t.Tick();
    EXPECT_EQ(calls, c.calls);
    if (c.calls == Calls{"end"}) {
      EXPECT_EQ(t.fieldOfView, fieldOfView);
    }
  }
  EXPECT_EQ(t.actions.calls.front(), "focus") << "the focus comes before the check";
}

}  // namespace
