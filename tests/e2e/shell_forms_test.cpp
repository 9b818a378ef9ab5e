// The saver's windows loaded inside this test program. The preview panel is
// lent to a preview area of this process: Wine draws no window whose
// top-level window belongs to another process, so what the panel draws is
// seen here; shell_test.cpp has the preview in another process's host.
#include <gtest/gtest.h>
#include <windows.h>

#include "forms/app.h"
#include "forms/text.h"
#include "shell/preview_window.h"
#include "shell/screen_saver.h"
#include "shell/settings_window.h"
#include "tests/e2e/host_side.h"
#include "tests/support/win32_test.h"

using namespace testing_support;

namespace {

// Unloads the form however the test leaves, so that no window with the
// saver's caption outlives it.
struct Unloading {
  forms::Form& form;
  ~Unloading() { form.Unload(); }
};

TEST(Start, StoresTheTwipsPerPixelInEveryMode) {
  // Modes that show no window in this program; the test display runs at 96
  // dots per inch, 15 twips to the pixel. Not "/a": in this process it
  // would reach the system's password dialog (Wine loads its own mpr here
  // even when asked for the stand-in by its path).
  for (const char* arguments : {"-s", "s", "/", "/x"}) {
    SCOPED_TRACE(arguments);
    EkranKoruYordam::TwipsPerPixelX = 0;
    EkranKoruYordam::TwipsPerPixelY = 0;
    EkranKoruYordam::StartWith(arguments);
    EXPECT_EQ(EkranKoruYordam::TwipsPerPixelX, 15);
    EXPECT_EQ(EkranKoruYordam::TwipsPerPixelY, 15);
    EXPECT_TRUE(forms::Form::LoadedForms().empty());
  }
}

TEST(PreviewPanel, DrawsItsLabelsOverTheWholePreviewArea) {
  e2e::HostWindow host;
  EkranKoruYordam::TwipsPerPixelX = forms::CInt(forms::Screen::TwipsPerPixelX());
  EkranKoruYordam::TwipsPerPixelY = forms::CInt(forms::Screen::TwipsPerPixelY());
  EkranKoruYordam::HostWindow = static_cast<int32_t>(reinterpret_cast<intptr_t>(host.area));
  shell::FrmÖnizleme& preview = shell::FrmÖnizleme::Instance();
  preview.Load();
  Unloading unloading{preview};
  ASSERT_EQ(GetParent(preview.Picture1.hWnd()), host.area);

  forms::Pixels shot;
  e2e::PanelColours colours;
  PumpUntil(
      [&] {
        shot = CaptureScreen(host.AreaOnScreen());
        colours = e2e::CountPanelColours(shot);
        return colours.red > 20 && colours.white > 20;
      },
      5000);
  SaveCapture(shot, "e2e-preview-panel");
  EXPECT_EQ(colours.previewArea, 0) << "the panel covers the whole preview area";
  EXPECT_GT(colours.black, colours.total * 6 / 10) << "a black panel";
  EXPECT_GT(colours.white, 20) << "the white labels";
  EXPECT_GT(colours.red, 20) << "the red web address";
  // The name, the kind and the version stand above the web address, which
  // begins 1320 twips down and 240 twips in.
  EXPECT_LT(colours.lowestWhiteRow, 1320 / 15);
  EXPECT_GE(colours.highestRedRow, 1320 / 15);
  EXPECT_NEAR(colours.leftmostRedColumn, 240 / 15, 3);
}

// Wine answers no WM_GETICON sent from another process, so the icon is
// asked for here.
TEST(SettingsWindow, CarriesTheProgramIcon) {
  shell::FrmAyarlar& settings = shell::FrmAyarlar::Instance();
  settings.Load();
  Unloading unloading{settings};
  EXPECT_NE(SendMessageW(settings.hWnd(), WM_GETICON, ICON_BIG, 0), 0);
  EXPECT_NE(SendMessageW(settings.hWnd(), WM_GETICON, ICON_SMALL, 0), 0);
}

}  // namespace
