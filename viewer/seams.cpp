#include "viewer/seams.h"

namespace viewer::seams {
std::function<int(HDC, const PIXELFORMATDESCRIPTOR*)> choosePixelFormat;
std::optional<int> maxTextureSize;
std::function<void(int step)> beforeSetupStep;
std::function<forms::PictureSize(forms::HeldFile& file)> savePicture;
std::function<void(const std::string& path)> pictureSaved;
std::function<void()> readingBack;
std::function<void()> swapped;
bool holdTour = false;
}  // namespace viewer::seams
