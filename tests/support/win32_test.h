// Helpers for tests that drive real windows under Wine.
#pragma once

#include <windows.h>

#include <chrono>
#include <functional>
#include <string>

#include "forms/bitmap.h"

namespace testing_support {

// Dispatches the thread's messages for the given time.
void Pump(int milliseconds);
// Dispatches messages until the condition holds or the time is up.
bool PumpUntil(const std::function<bool()>& condition, int timeoutMs = 5000);

// Reads what the screen shows in the rectangle (screen pixels).
forms::Pixels CaptureScreen(const RECT& area);
// Saves a capture beside the tests, for a person to look at.
void SaveCapture(const forms::Pixels& pixels, const std::string& name);

struct Rgb {
  int r, g, b;
};
Rgb PixelAt(const forms::Pixels& p, int x, int y);
// Mean absolute difference per channel between two pictures of one size.
double MeanDifference(const forms::Pixels& a, const forms::Pixels& b);

}  // namespace testing_support
