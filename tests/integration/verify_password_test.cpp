// The password check with the real viewer window (OpenGL, the temporary
// texture file), against a stand-in for the system's password provider
// (password.cpl) in the stand-in folder, and where there is no provider.
// CTest runs the two suites in processes of their own: the viewer, once
// loaded, stays loaded for the life of the process, and the missing provider
// needs a process that has never had the stand-in folder on its DLL search
// path.
//
// Nothing here dispatches messages while the viewer is loaded: the tour
// timer's check of the active window would end the process. The tour is
// held all the same.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <stdexcept>
#include <string>

#include "forms/failure.h"
#include "shell/password.h"
#include "tests/support/process.h"
#include "viewer/form1.h"
#include "viewer/seams.h"

namespace {

using viewer::Form1;

const std::string kStandinFolder = testing_support::BuildFolder() + "\\standins";

TEST(VerifyPasswordWithoutProvider, LoadsTheViewerThenFailsForWantOfTheProvider) {
  viewer::seams::holdTour = true;
  ASSERT_EQ(GetModuleHandleA("password.cpl"), nullptr);
  ASSERT_FALSE(Form1::Instance().IsLoaded());

  EXPECT_THROW(EkranKoruYordam::VerifyPassword(), forms::Failure);
  // The viewer's window is taken before the provider is asked for.
  EXPECT_TRUE(Form1::Instance().IsLoaded());
  EXPECT_EQ(GetModuleHandleA("password.cpl"), nullptr);
}

// The stand-in provider as the password check loaded it, and what it kept.
class StandinProvider {
 public:
  StandinProvider() : module_(GetModuleHandleA("password.cpl")) {}

  bool Loaded() const { return module_ != nullptr; }
  std::string File() const {
    char path[MAX_PATH] = "";
    GetModuleFileNameA(module_, path, MAX_PATH);
    return path;
  }
  void SetAnswer(LONG value) const { Function<void (*)(LONG)>("StandinSetAnswer")(value); }
  LONG Calls() const { return Function<LONG (*)()>("StandinCalls")(); }
  HWND LastWindow() const { return Function<HWND (*)()>("StandinLastWindow")(); }
  bool LastWindowExisted() const { return Function<BOOL (*)()>("StandinLastWindowExisted")() != FALSE; }
  std::wstring LastCaption() const { return Function<const wchar_t* (*)()>("StandinLastCaption")(); }

 private:
  template <typename F>
  F Function(const char* name) const {
    FARPROC found = GetProcAddress(module_, name);
    if (!found) throw std::runtime_error(std::string("the stand-in has no ") + name);
    return reinterpret_cast<F>(reinterpret_cast<void (*)()>(found));
  }

  HMODULE module_;
};

TEST(VerifyPasswordWithProvider, LoadsTheViewerAndReturnsTheLowHalfOfTheProvidersAnswer) {
  viewer::seams::holdTour = true;
  ASSERT_EQ(GetModuleHandleA("password.cpl"), nullptr);
  ASSERT_FALSE(Form1::Instance().IsLoaded());
  ASSERT_TRUE(SetDllDirectoryA(kStandinFolder.c_str()));

  // The first call: the stand-in answers 0 until it is told otherwise.
  EXPECT_EQ(EkranKoruYordam::VerifyPassword(), 0);
  ASSERT_TRUE(Form1::Instance().IsLoaded());
  const StandinProvider provider;
  ASSERT_TRUE(provider.Loaded());
  ASSERT_EQ(provider.File(), kStandinFolder + "\\password.cpl");
  HWND viewerWindow = Form1::Instance().hWnd();
  EXPECT_EQ(provider.Calls(), 1);
  EXPECT_EQ(provider.LastWindow(), viewerWindow);
  // Loaded, with its caption, before the provider was called.
  EXPECT_TRUE(provider.LastWindowExisted());
  EXPECT_EQ(provider.LastCaption(), L"Orvanta Ekran Koruyucusu");

  struct Case {
    LONG answer;
    int16_t expected;
  };
  const Case cases[] = {
      {0x00000001, 1},  // the password given: 1, not True (-1)
      {0x00070001, 1},
      {0x12340000, 0},
      {0x0001FFFF, -1},
      {static_cast<LONG>(0xFFFF0002u), 2},
      {0x7FFF8000, -32768},
      {0x00017FFF, 32767},
  };
  LONG calls = provider.Calls();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << "0x" << c.answer);
    provider.SetAnswer(c.answer);
    EXPECT_EQ(EkranKoruYordam::VerifyPassword(), c.expected);
    EXPECT_EQ(provider.Calls(), ++calls);
    EXPECT_EQ(provider.LastWindow(), viewerWindow);
  }
  SetDllDirectoryA(nullptr);
}

}  // namespace
