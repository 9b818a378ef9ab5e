// Places where a test can stand in for the platform inside the viewer's
// set-up. The program itself never sets them.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>

#include "forms/picture.h"

namespace viewer::seams {

// Stands in for ChoosePixelFormat when set.
extern std::function<int(HDC, const PIXELFORMATDESCRIPTOR*)> choosePixelFormat;
// Stands in for the driver's largest texture size when set.
extern std::optional<int> maxTextureSize;
// Runs before each numbered step of the OpenGL set-up; may throw.
extern std::function<void(int step)> beforeSetupStep;
// Stands in for saving the chosen photo into the temporary texture file
// when set: it gets the file as the load holds it, tells the size it
// wrote, and throws as a failed save does.
extern std::function<forms::PictureSize(forms::HeldFile& file)> savePicture;
// Runs once the panorama has been written to the temporary texture file,
// while the load still holds it.
extern std::function<void(const std::string& path)> pictureSaved;
// Runs as the read-back of the temporary texture file begins, while the
// load holds it; may throw, as a read that finds no memory does.
extern std::function<void()> readingBack;
// Runs after every buffer swap of the drawing picture.
extern std::function<void()> swapped;
// Keeps the tour timer's ticks from running the tour (and its check of the
// active window), for tests that drive the view themselves.
extern bool holdTour;

}  // namespace viewer::seams
