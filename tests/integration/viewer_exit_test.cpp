// How the viewer ends: its exit sequence from the exit events, and the two
// error boxes of the OpenGL set-up. Each case runs the viewer in a program
// of its own, since every way out ends the process.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "tests/support/process.h"
#include "tests/support/win32_test.h"

using namespace testing_support;

namespace {

constexpr char kCaption[] = "Orvanta Ekran Koruyucusu";

std::string HostCommand(const std::string& report, const std::string& args) {
  return "\"" + BuildFolder() + "\\viewer_host.exe\" --report " + report + " " + args;
}

std::string ReportFile(const std::string& name) {
  std::string path = BuildFolder() + "\\viewer-exit-" + name + ".txt";
  DeleteFileA(path.c_str());
  return path;
}

void Press(WORD vk) {
  INPUT in[2] = {};
  in[0].type = in[1].type = INPUT_KEYBOARD;
  in[0].ki.wVk = in[1].ki.wVk = vk;
  in[1].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(2, in, sizeof in[0]);
  Pump(300);
}

struct ExitCase {
  const char* name;
  const char* args;
  // What the test does to the shown viewer.
  void (*act)(HWND viewer);
};

const ExitCase kExitCases[] = {
    {"unload", "", [](HWND viewer) { PostMessageA(viewer, WM_CLOSE, 0, 0); }},
    {"deactivate", "--second-form-after 1500", [](HWND) {}},
    {"exit-key", "", [](HWND) { Press(VK_F10); }},
    {"escape-twice", "",
     [](HWND) {
       Press(VK_ESCAPE);  // shows the help picture
       Press(VK_ESCAPE);
     }},
};

TEST(ViewerExitSequence, PutsBackTheProceduresShowsTheCursorOnceAndEnds) {
  for (const ExitCase& c : kExitCases) {
    SCOPED_TRACE(c.name);
    std::string report = ReportFile(c.name);
    ChildProcess viewer(HostCommand(report, c.args));
    ASSERT_TRUE(viewer.Started());
    HWND window = WaitForProcessWindow(viewer.Id(), nullptr, kCaption);
    ASSERT_NE(window, nullptr);
    Pump(500);  // a user acts once the viewer has settled
    c.act(window);
    DWORD code = 1234;
    ASSERT_TRUE(viewer.WaitForExit(20000, &code));
    EXPECT_EQ(code, 0u);
    auto values = ReadReport(report);
    EXPECT_EQ(values["wheel_hooked"], "1");
    EXPECT_EQ(values["wheel_restored"], "1");
    EXPECT_EQ(values["print_screen_hooked"], "1");
    EXPECT_EQ(values["form_restored"], "1");
    EXPECT_EQ(values["cursor_count"], "0") << "hidden once at load, shown once at the end";
    EXPECT_EQ(values["task_visible"], "0");
  }
}

TEST(ViewerEnds, AtOnceWithoutTheExitSequenceWhenAnotherProgramTakesTheActivation) {
  std::string report = ReportFile("other-program");
  ChildProcess viewer(HostCommand(report, ""));
  ASSERT_TRUE(viewer.Started());
  HWND window = WaitForProcessWindow(viewer.Id(), nullptr, kCaption);
  ASSERT_NE(window, nullptr);
  Pump(500);  // the tour's first ticks arm its check
  EXPECT_TRUE(viewer.Running());
  HWND mine = CreateWindowExA(WS_EX_TOPMOST, "STATIC", "another program", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100,
                              nullptr, nullptr, nullptr, nullptr);
  SetForegroundWindow(mine);
  DWORD code = 1234;
  ASSERT_TRUE(viewer.WaitForExit(20000, &code));
  EXPECT_EQ(code, 0u);
  auto values = ReadReport(report);
  EXPECT_EQ(values["wheel_hooked"], "1");
  EXPECT_EQ(values["wheel_restored"], "0") << "nothing is put back";
  EXPECT_EQ(values["form_restored"], "0");
  EXPECT_EQ(values["cursor_count"], "-1") << "the cursor is not shown again";
  DestroyWindow(mine);
}

TEST(ViewerSetUp, GivesTheSphereItsStartScaleOnlyWhenItHasNone) {
  struct Case {
    const char* given;
    float after;
  };
  const Case cases[] = {{"0", 0.6f}, {"2.5", 2.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    std::string report = ReportFile(std::string("scale-") + c.given);
    ChildProcess viewer(HostCommand(report, std::string("--sphere-scale ") + c.given));
    ASSERT_TRUE(viewer.Started());
    HWND window = WaitForProcessWindow(viewer.Id(), nullptr, kCaption);
    ASSERT_NE(window, nullptr);
    PostMessageA(window, WM_CLOSE, 0, 0);
    ASSERT_TRUE(viewer.WaitForExit(20000));
    auto values = ReadReport(report);
    ASSERT_EQ(values.count("sphere_scale"), 1u);
    EXPECT_EQ(std::stof(values["sphere_scale"]), c.after);
  }
}

TEST(InstallationCopy, FailsWhenNoProgramFileOfThatNameEndsInExe) {
  // Run from demo.scr with no demo.exe beside it: the copy has no source.
  const std::string folder = BuildFolder() + "\\install-test";
  CreateDirectoryA(folder.c_str(), nullptr);
  const std::string saver = folder + "\\demo.scr";
  ASSERT_TRUE(CopyFileA((BuildFolder() + "\\viewer_host.exe").c_str(), saver.c_str(), FALSE));
  DeleteFileA((folder + "\\demo.exe").c_str());
  ChildProcess install("\"" + saver + "\" --install");
  ASSERT_TRUE(install.Started());
  DWORD code = 0;
  ASSERT_TRUE(install.WaitForExit(20000, &code));
  EXPECT_NE(code, 0u) << "the failed copy ends the program as a failure";
  char system[MAX_PATH];
  GetSystemDirectoryA(system, MAX_PATH);
  EXPECT_EQ(GetFileAttributesA((std::string(system) + "\\demo.scr").c_str()), INVALID_FILE_ATTRIBUTES);
  DeleteFileA(saver.c_str());
  RemoveDirectoryA(folder.c_str());
}

// The visible text of a message box, its title and whether it shows an icon.
struct BoxContents {
  std::string title, text;
  bool icon = false;
};

BOOL CALLBACK ReadChild(HWND child, LPARAM lp) {
  auto* box = reinterpret_cast<BoxContents*>(lp);
  char cls[64];
  GetClassNameA(child, cls, sizeof cls);
  if (std::string(cls) == "Static" && IsWindowVisible(child)) {
    LONG_PTR style = GetWindowLongPtrA(child, GWL_STYLE);
    if ((style & SS_TYPEMASK) == SS_ICON) {
      box->icon |= SendMessageW(child, STM_GETICON, 0, 0) != 0;
    } else {
      wchar_t text[512];
      int n = GetWindowTextW(child, text, 512);
      if (n > 0) {
        int bytes = WideCharToMultiByte(CP_UTF8, 0, text, n, nullptr, 0, nullptr, nullptr);
        std::string utf8(static_cast<size_t>(bytes), '\0');
        WideCharToMultiByte(CP_UTF8, 0, text, n, utf8.data(), bytes, nullptr, nullptr);
        box->text += utf8;
      }
    }
  }
  return TRUE;
}

BoxContents ReadBox(HWND box) {
  BoxContents contents;
  wchar_t title[256];
  int n = GetWindowTextW(box, title, 256);
  int bytes = WideCharToMultiByte(CP_UTF8, 0, title, n, nullptr, 0, nullptr, nullptr);
  contents.title.assign(static_cast<size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, title, n, contents.title.data(), bytes, nullptr, nullptr);
  EnumChildWindows(box, ReadChild, reinterpret_cast<LPARAM>(&contents));
  return contents;
}

struct BoxCase {
  const char* name;
  const char* args;
  const char* title;
  const char* text;
  bool icon;
};

const BoxCase kBoxCases[] = {
    {"pixel-format", "--fail-pixel-format", "Fatal Error In Orvanta Sanal Tur",
     "Fatal Error: Could not retrieve pixel format!", true},
    {"context", "--fail-step 4", "Orvanta Sanal Tur",
     "Hata Oluştu - 0 (000) 000 00 00 Telefona bildire bildirebilirsiniz?", false},
    {"texture", "--fail-step 11", "Orvanta Sanal Tur",
     "Hata Oluştu - 0 (000) 000 00 00 Telefona bildire bildirebilirsiniz?", false},
};

TEST(SetUpErrorBoxes, ShowTheirTextAndEndTheProgramBeforeAnythingIsInstalled) {
  for (const BoxCase& c : kBoxCases) {
    SCOPED_TRACE(c.name);
    std::string report = ReportFile(c.name);
    ChildProcess viewer(HostCommand(report, c.args));
    ASSERT_TRUE(viewer.Started());
    HWND box = WaitForProcessWindow(viewer.Id(), "#32770");
    ASSERT_NE(box, nullptr);
    BoxContents contents = ReadBox(box);
    EXPECT_EQ(contents.title, c.title);
    EXPECT_EQ(contents.text, c.text);
    EXPECT_EQ(contents.icon, c.icon);
    EXPECT_EQ(FindProcessWindow(viewer.Id(), nullptr, kCaption), nullptr) << "the viewer never shows";

    PostMessageA(box, WM_COMMAND, IDOK, 0);
    DWORD code = 1234;
    ASSERT_TRUE(viewer.WaitForExit(20000, &code));
    EXPECT_EQ(code, 0u);
    auto values = ReadReport(report);
    EXPECT_EQ(values["wheel_hooked"], "0");
    EXPECT_EQ(values["print_screen_hooked"], "0");
    EXPECT_EQ(values["cursor_count"], "0") << "the cursor was never hidden";
    EXPECT_EQ(values["task_visible"], "1");
    EXPECT_EQ(values["width"], "0") << "the form was collapsed and never stretched over the screen";
  }
}

}  // namespace
