// A program that shows the viewer as the saver does, with the seams a test
// asks for on its command line, and writes what it finds at the program's
// end into a report file:
//   --report FILE          where to write the report
//   --fail-pixel-format    ChoosePixelFormat finds nothing
//   --fail-step N          the OpenGL set-up's step N fails
//   --second-form-after MS another form of the program takes the activation
//   --install              makes the installation copy instead of showing
//   --sphere-scale S       the sphere's scale before the viewer loads
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "forms/app.h"
#include "forms/failure.h"
#include "forms/form.h"
#include "viewer/form1.h"
#include "viewer/gl_setup.h"
#include "viewer/print_screen.h"
#include "viewer/seams.h"

namespace {

std::string reportPath;
int secondFormAfter = 0;
bool install = false;
float sphereScale = 0;

class SecondForm : public forms::Form {
 public:
  SecondForm() {
    caption = "İkinci";
    designWidth = 3000;
    designHeight = 2000;
  }
};

int CursorCount() {
  int count = ShowCursor(FALSE) + 1;
  ShowCursor(TRUE);
  return count;
}

void WriteReport() {
  if (reportPath.empty()) return;
  viewer::Form1& form = viewer::Form1::Instance();
  HWND picture = form.Picture1.hWnd();
  HWND window = form.IsLoaded() ? form.hWnd() : nullptr;
  std::FILE* f = std::fopen(reportPath.c_str(), "w");
  if (!f) return;
  std::fprintf(f, "wheel_hooked=%d\n", GLinicializace::SavedWheelProc != 0);
  std::fprintf(f, "wheel_restored=%d\n",
               picture && GetWindowLongPtrA(picture, GWLP_WNDPROC) == GLinicializace::SavedWheelProc);
  std::fprintf(f, "print_screen_hooked=%d\n", PrnScr::HookedFormWindow != nullptr);
  std::fprintf(f, "form_restored=%d\n", window && GetWindowLongPtrA(window, GWLP_WNDPROC) == PrnScr::SavedFormProc);
  std::fprintf(f, "cursor_count=%d\n", CursorCount());
  std::fprintf(f, "task_visible=%d\n", forms::App::TaskVisible());
  RECT rc{};
  if (window) GetWindowRect(window, &rc);
  std::fprintf(f, "width=%ld\n", rc.right - rc.left);
  std::fprintf(f, "tour_counter=%d\n", form.TourCounter);
  std::fprintf(f, "sphere_scale=%.9g\n", static_cast<double>(form.SphereScale));
  std::fclose(f);
}

void CALLBACK ShowSecondForm(HWND, UINT, UINT_PTR id, DWORD) {
  static SecondForm second;
  KillTimer(nullptr, id);
  second.Show();
}

void Main() {
  if (install) {
    viewer::Form1::Instance().ekran_koruyucu_yap();
    return;
  }
  forms::OnEnd(WriteReport);
  viewer::Form1::Instance().SphereScale = sphereScale;
  viewer::Form1::Instance().Show();
  if (secondFormAfter > 0) SetTimer(nullptr, 0, static_cast<UINT>(secondFormAfter), ShowSecondForm);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  forms::App::Title = "Orvanta Sanal Tur";
  for (int i = 1; i < __argc; ++i) {
    std::string arg = __argv[i];
    std::string next = i + 1 < __argc ? __argv[i + 1] : "";
    if (arg == "--report") {
      reportPath = next;
      ++i;
    } else if (arg == "--fail-pixel-format") {
      viewer::seams::choosePixelFormat = [](HDC, const PIXELFORMATDESCRIPTOR*) { return 0; };
    } else if (arg == "--fail-step") {
      static int failing = std::atoi(next.c_str());
      viewer::seams::beforeSetupStep = [](int step) {
        if (step == failing) throw forms::Failure("set-up step fails");
      };
      ++i;
    } else if (arg == "--sphere-scale") {
      sphereScale = static_cast<float>(std::atof(next.c_str()));
      ++i;
    } else if (arg == "--install") {
      install = true;
    } else if (arg == "--second-form-after") {
      secondFormAfter = std::atoi(next.c_str());
      ++i;
    }
  }
  return forms::Run(Main);
}
