#include "tests/support/win32_test.h"

#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace testing_support {

void Pump(int milliseconds) {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  do {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    Sleep(1);
  } while (std::chrono::steady_clock::now() < end);
}

bool PumpUntil(const std::function<bool()>& condition, int timeoutMs) {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= end) return false;
    Pump(5);
  }
  return true;
}

forms::Pixels CaptureScreen(const RECT& area) {
  int w = area.right - area.left, h = area.bottom - area.top;
  HDC screen = GetDC(nullptr);
  HDC mem = CreateCompatibleDC(screen);
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = w;
  bi.bmiHeader.biHeight = -h;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 24;
  void* bits = nullptr;
  HBITMAP bmp = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(mem, bmp);
  BitBlt(mem, 0, 0, w, h, screen, area.left, area.top, SRCCOPY);
  GdiFlush();
  forms::Pixels out;
  out.width = w;
  out.height = h;
  out.bgr.resize(static_cast<size_t>(w) * h * 3);
  size_t row = static_cast<size_t>(w) * 3, stride = (row + 3) & ~size_t{3};
  for (int y = 0; y < h; ++y) std::memcpy(out.bgr.data() + y * row, static_cast<uint8_t*>(bits) + y * stride, row);
  SelectObject(mem, old);
  DeleteObject(bmp);
  DeleteDC(mem);
  ReleaseDC(nullptr, screen);
  return out;
}

void SaveCapture(const forms::Pixels& pixels, const std::string& name) {
  CreateDirectoryA("screenshots", nullptr);
  forms::SaveBitmapFile(pixels, "screenshots\\" + name + ".bmp");
}

Rgb PixelAt(const forms::Pixels& p, int x, int y) {
  const uint8_t* px = p.bgr.data() + (static_cast<size_t>(y) * p.width + x) * 3;
  return {px[2], px[1], px[0]};
}

double MeanDifference(const forms::Pixels& a, const forms::Pixels& b) {
  if (a.width != b.width || a.height != b.height) throw std::invalid_argument("sizes differ");
  double sum = 0;
  for (size_t i = 0; i < a.bgr.size(); ++i) sum += std::abs(int(a.bgr[i]) - int(b.bgr[i]));
  return a.bgr.empty() ? 0 : sum / a.bgr.size();
}

}  // namespace testing_support
