// Start-up, frame times and memory of the viewer, each printed beside the
// floor it is measured against, all in one run:
//   viewer_bench --bare           a fresh process's bare OpenGL window: prints
//                                 its creation time (ms) and peak memory (MB)
//   viewer_bench WINDOW_MS MB     the viewer on the 2048 path beside those
#include <windows.h>
#include <GL/gl.h>
#include <psapi.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "assets/resource_ids.h"
#include "forms/app.h"
#include "forms/picture.h"
#include "viewer/form1.h"
#include "viewer/seams.h"

namespace {

using Clock = std::chrono::steady_clock;
Clock::time_point mainStarted;

double MsSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

double PeakMegabytes() {
  PROCESS_MEMORY_COUNTERS pmc{};
  pmc.cb = sizeof pmc;
  GetProcessMemoryInfo(GetCurrentProcess(), &pmc, sizeof pmc);
  return pmc.PeakPagefileUsage / (1024.0 * 1024.0);
}

void Pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

// A plain top-level window with an OpenGL context, as the floor of the
// viewer's own window and context.
struct BareGl {
  HWND hwnd = nullptr;
  HDC dc = nullptr;
  HGLRC rc = nullptr;
  BareGl(int w, int h) {
    WNDCLASSW wc{};
    wc.style = CS_OWNDC;
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"BenchBare";
    RegisterClassW(&wc);
    hwnd = CreateWindowExW(WS_EX_TOOLWINDOW, L"BenchBare", L"bench", WS_POPUP | WS_VISIBLE, 0, 0, w, h, nullptr,
                           nullptr, nullptr, nullptr);
    dc = GetDC(hwnd);
    PIXELFORMATDESCRIPTOR pfd{};
    pfd.nSize = sizeof pfd;
    pfd.nVersion = 1;
    pfd.dwFlags = PFD_DOUBLEBUFFER | PFD_SUPPORT_OPENGL;
    pfd.cColorBits = 24;
    pfd.cDepthBits = 24;
    SetPixelFormat(dc, ChoosePixelFormat(dc, &pfd), &pfd);
    rc = wglCreateContext(dc);
    wglMakeCurrent(dc, rc);
  }
};

template <class F>
double FrameMs(F&& frame, int frames) {
  frame();
  glFinish();
  auto t = Clock::now();
  for (int i = 0; i < frames; ++i) frame();
  glFinish();
  return MsSince(t) / frames;
}

void QuadFrame(HDC dc) {
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glBegin(GL_QUADS);
  glTexCoord2f(0, 0);
  glVertex2f(-1, -1);
  glTexCoord2f(1, 0);
  glVertex2f(1, -1);
  glTexCoord2f(1, 1);
  glVertex2f(1, 1);
  glTexCoord2f(0, 1);
  glVertex2f(-1, 1);
  glEnd();
  SwapBuffers(dc);
}

// The first window and context of a fresh process, as the viewer's are.
void Bare() {
  BareGl gl(1024, 768);
  std::printf("%.1f\n", MsSince(mainStarted));
  Pump();
  std::printf("%.1f\n", PeakMegabytes());
}

void Viewer(double windowMs, double bareMb) {
  // Start-up: main to the first frame drawn with the texture.
  double firstFrameMs = -1;
  bool textured = false;
  viewer::seams::pictureSaved = [&](const std::string&) { textured = true; };
  viewer::seams::swapped = [&] {
    if (textured && firstFrameMs < 0) firstFrameMs = MsSince(mainStarted);
  };
  // The floor's own window takes the activation, which would end the
  // viewer through the tour's check; the benchmark drives the frames itself.
  viewer::seams::holdTour = true;
  viewer::Form1& form = viewer::Form1::Instance();
  form.Show();
  Pump();
  const double peakAfterStart = PeakMegabytes();
  viewer::seams::swapped = nullptr;
  HDC viewerDc = form.Picture1.hDC();
  HGLRC viewerRc = wglGetCurrentContext();

  // Its floor: the bare window measured by the run's first process, and
  // the decode and upload measured here.
  BareGl floor(1024, 768);
  auto t = Clock::now();
  forms::Pixels photo = forms::LoadPictureResource(IDR_PANORAMA_2048);
  const double decodeMs = MsSince(t);
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glEnable(GL_TEXTURE_2D);
  t = Clock::now();
  glTexImage2D(GL_TEXTURE_2D, 0, 3, photo.width, photo.height, 0, 0x80E0, GL_UNSIGNED_BYTE, photo.bgr.data());
  glFinish();
  const double uploadMs = MsSince(t);
  photo.bgr = {};
  const double floorMs = windowMs + decodeMs + uploadMs;
  std::printf("start-up, main to the first textured frame (2048 path): %.1f ms\n", firstFrameMs);
  std::printf("  floor: window and GL context %.1f + JPEG decode %.1f + texture upload %.1f = %.1f ms"
              " -> %.2fx (target 1.15x)\n",
              windowMs, decodeMs, uploadMs, floorMs, firstFrameMs / floorMs);

  // Frames at two screen sizes, beside one textured full-screen quad.
  for (auto [w, h] : {std::pair{1024, 768}, std::pair{1920, 1080}}) {
    wglMakeCurrent(floor.dc, floor.rc);
    SetWindowPos(floor.hwnd, nullptr, 0, 0, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
    Pump();
    glViewport(0, 0, w, h);
    const double quadMs = FrameMs([&] { QuadFrame(floor.dc); }, 40);

    wglMakeCurrent(viewerDc, viewerRc);
    SetWindowPos(form.hWnd(), HWND_TOPMOST, 0, 0, w, h, SWP_NOACTIVATE);
    Pump();
    const double quickMs = FrameMs([&] { form.QuickRedraw(); }, 40);
    const double fullMs = FrameMs([&] { form.FullRedraw(); }, 10);
    std::printf("frames at %dx%d: one textured full-screen quad %.2f ms (the floor)\n", w, h, quadMs);
    std::printf("  quick redraw %.2f ms -> %.2fx (target 1.15x); full redraw %.2f ms -> %.2fx\n", quickMs,
                quickMs / quadMs, fullMs, fullMs / quadMs);
  }
  const double textureMb = 2048.0 * 2048 * 3 / 1048576;
  std::printf("peak memory: viewer %.1f MB, bare OpenGL window %.1f MB: %.1f MB above it"
              " (target: 1.1 x (texture %.1f MB + one pixel buffer %.1f MB) = %.1f MB)\n",
              peakAfterStart, bareMb, peakAfterStart - bareMb, textureMb, textureMb, 2.2 * textureMb);
}

}  // namespace

int main(int argc, char** argv) {
  mainStarted = Clock::now();
  forms::App::Title = "Orvanta Sanal Tur";
  if (argc > 1 && std::strcmp(argv[1], "--bare") == 0)
    Bare();
  else
    Viewer(argc > 1 ? std::atof(argv[1]) : 0, argc > 2 ? std::atof(argv[2]) : 0);
  std::fflush(stdout);
  ExitProcess(0);
}
