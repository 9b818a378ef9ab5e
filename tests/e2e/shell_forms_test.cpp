// The saver's windows loaded inside this test program. The preview panel is
// lent to a preview area of this process: Wine draws no window whose
// top-level window belongs to another process, so what the panel draws is
// seen here; shell_test.cpp has the preview in another process's host.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "forms/app.h"
#include "forms/text.h"
#include "forms/win32_text.h"
#include "shell/preview_window.h"
#include "shell/screen_saver.h"
#include "shell/settings_window.h"
#include "tests/e2e/host_side.h"
#include "tests/support/import_patch.h"
#include "tests/support/win32_test.h"

using namespace testing_support;

namespace {

// Unloads the form however the test leaves, so that no window with the
// saver's caption outlives it.
struct Unloading {
  forms::Form& form;
  ~Unloading() { form.Unload(); }
};

// "/a" in this process: the system's password service would show its
// dialog, so the program's lookup of it finds this stand-in instead.
testing_support::ImportPatch* lookup = nullptr;
int passwordChanges = 0;
DWORD WINAPI StandInPwdChangePassword(LPCSTR, HWND, DWORD, DWORD) {
  ++passwordChanges;
  return 0;
}
FARPROC WINAPI StandInGetProcAddress(HMODULE module, LPCSTR name) {
  if (HIWORD(reinterpret_cast<ULONG_PTR>(name)) != 0 && std::string(name) == "PwdChangePasswordA")
    return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(&StandInPwdChangePassword));
  return lookup->Original<FARPROC(WINAPI*)(HMODULE, LPCSTR)>()(module, name);
}

TEST(Start, StoresTheTwipsPerPixelInEveryMode) {
  testing_support::ImportPatch patch("kernel32.dll", "GetProcAddress",
                                     reinterpret_cast<const void*>(&StandInGetProcAddress));
  lookup = &patch;
  ASSERT_TRUE(patch.Applied());
  // Modes that show no window in this program; the test display runs at 96
  // dots per inch, 15 twips to the pixel.
  for (const char* arguments : {"-s", "s", "/", "/x", "/a 0"}) {
    SCOPED_TRACE(arguments);
    EkranKoruYordam::TwipsPerPixelX = 0;
    EkranKoruYordam::TwipsPerPixelY = 0;
    EkranKoruYordam::StartWith(arguments);
    EXPECT_EQ(EkranKoruYordam::TwipsPerPixelX, 15);
    EXPECT_EQ(EkranKoruYordam::TwipsPerPixelY, 15);
    EXPECT_TRUE(forms::Form::LoadedForms().empty());
  }
  EXPECT_EQ(passwordChanges, 1) << "only \"/a\" asks for the password change";
  lookup = nullptr;
}

// The preview panel lent to a preview area of this process, once it shows
// its labels.
class PreviewPanel : public ::testing::Test {
 protected:
  void SetUp() override {
    EkranKoruYordam::TwipsPerPixelX = forms::CInt(forms::Screen::TwipsPerPixelX());
    EkranKoruYordam::TwipsPerPixelY = forms::CInt(forms::Screen::TwipsPerPixelY());
    EkranKoruYordam::HostWindow = static_cast<int32_t>(reinterpret_cast<intptr_t>(host.area));
    preview.Load();
    ASSERT_EQ(GetParent(preview.Picture1.hWnd()), host.area);
    PumpUntil(
        [&] {
          shot = CaptureScreen(host.AreaOnScreen());
          colours = e2e::CountPanelColours(shot);
          return colours.red > 20 && colours.white > 20;
        },
        5000);
  }
  // No window with the saver's caption outlives the test.
  void TearDown() override { preview.Unload(); }

  e2e::HostWindow host;
  shell::FrmÖnizleme& preview = shell::FrmÖnizleme::Instance();
  forms::Pixels shot;
  e2e::PanelColours colours;
};

TEST_F(PreviewPanel, DrawsItsLabelsOverTheWholePreviewArea) {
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

// The card is laid out for a panel 2055 twips wide with the address 240
// twips in, 1320 twips down; at 15 twips to the pixel the address has
// 121 pixels, and a few of them stay black at its end.
TEST_F(PreviewPanel, WebAddressFitsOnTheCard) {
  constexpr int kCardWidth = 2055 / 15, kAddressLeft = 240 / 15, kAddressTop = 1320 / 15, kMargin = 4;
  const forms::Label& address = preview.Label1[4];
  const std::wstring text = forms::Wide(address.caption);
  SIZE extent{};
  HDC dc = GetDC(preview.Picture1.hWnd());
  HFONT font = address.NewFont(dc);
  HGDIOBJ old = SelectObject(dc, font);
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
  SelectObject(dc, old);
  DeleteObject(font);
  ReleaseDC(preview.Picture1.hWnd(), dc);
  SCOPED_TRACE(address.caption + " is " + std::to_string(extent.cx) + " pixels wide");
  EXPECT_GT(extent.cx, 0);
  EXPECT_LE(kAddressLeft + extent.cx + kMargin, kCardWidth) << "the address fits, with a margin";

  // What the panel draws from the address's top down: the address alone.
  int rightmostRed = -1, rightmostInk = -1;
  for (int y = kAddressTop; y < shot.height; ++y)
    for (int x = 0; x < shot.width; ++x) {
      Rgb p = PixelAt(shot, x, y);
      if (p.r > 180 && p.g < 80 && p.b < 80) rightmostRed = std::max(rightmostRed, x);
      if (std::max({p.r, p.g, p.b}) >= 40) rightmostInk = std::max(rightmostInk, x);
    }
  SaveCapture(shot, "e2e-preview-address");
  ASSERT_GE(rightmostRed, 0) << "the red address";
  EXPECT_NEAR(rightmostRed + 1, kAddressLeft + extent.cx, 3) << "the red line is the measured address";
  EXPECT_LT(rightmostInk + kMargin, kCardWidth) << "black margin after the address, inside the card";
}

// The card's address names a domain kept for examples, so that it leads to
// no real site.
TEST(PreviewCard, WebAddressUsesAReservedDomain) {
  // The host is one of the names kept for examples or lies below one: the
  // top-level "example" and "test", and the three example domains.
  auto reserved = [](std::string host) {
    std::transform(host.begin(), host.end(), host.begin(), [](char c) { return static_cast<char>(std::tolower(c)); });
    for (const std::string name : {"example", "test", "example.com", "example.net", "example.org"}) {
      const std::string below = "." + name;
      if (host == name || (host.size() > below.size() && host.compare(host.size() - below.size(), below.size(), below) == 0))
        return true;
    }
    return false;
  };
  const struct {
    const char* host;
    bool reserved;
  } cases[] = {
      {"orvanta.test", true},   {"www.example.com", true}, {"example.org", true},      {"Orvanta.Example", true},
      {"notexample.com", false}, {"orvantatest", false},   {"orvanta.testing", false}, {"example.com.tr", false},
  };
  for (const auto& c : cases) EXPECT_EQ(reserved(c.host), c.reserved) << c.host;

  const std::string& address = shell::FrmÖnizleme::Instance().Label1[4].caption;
  EXPECT_TRUE(reserved(address)) << address;
  EXPECT_EQ(address.find_first_of(" /:"), std::string::npos) << address << " is a bare host name";
}

// Wine has no "Times New Roman"; the test prefix, like every prefix the
// scripts make, has Wine put "Liberation Serif", whose letters are as wide,
// in its place. Each label of the card is measured with the font it draws
// with.
TEST(PreviewCard, LabelFontsMeasureAsLiberationSerifUnderWine) {
  if (!e2e::UnderWine()) GTEST_SKIP() << "Windows has the font itself";
  const std::wstring sample = L"Orvanta Ekran Koruyucu ( Ver.1.0.0.3 ) \u011f\u00fc\u015f\u0131\u00f6\u00e7\u0130";
  HDC dc = GetDC(nullptr);
  struct Measured {
    std::wstring face, fullName;  // the name asked for; the face's own full name
    SIZE extent{};
    TEXTMETRICW metrics{};
  };
  auto measure = [&](const forms::Label& label) {
    Measured m;
    HFONT font = label.NewFont(dc);
    HGDIOBJ old = SelectObject(dc, font);
    wchar_t face[LF_FACESIZE] = {};
    GetTextFaceW(dc, LF_FACESIZE, face);
    m.face = face;
    if (UINT size = GetOutlineTextMetricsW(dc, 0, nullptr)) {
      std::vector<char> buffer(size);
      auto* otm = reinterpret_cast<OUTLINETEXTMETRICW*>(buffer.data());
      if (GetOutlineTextMetricsW(dc, size, otm))
        m.fullName = reinterpret_cast<const wchar_t*>(buffer.data() + reinterpret_cast<uintptr_t>(otm->otmpFaceName));
    }
    GetTextExtentPoint32W(dc, sample.c_str(), static_cast<int>(sample.size()), &m.extent);
    GetTextMetricsW(dc, &m.metrics);
    SelectObject(dc, old);
    DeleteObject(font);
    return m;
  };
  const auto& labels = shell::FrmÖnizleme::Instance().Label1;
  for (size_t index = 0; index < labels.size(); ++index) {
    const forms::Label& label = labels[index];
    SCOPED_TRACE("Label1(" + std::to_string(index) + "), " + std::to_string(label.fontSize) + " pt" +
                 (label.bold ? " bold" : "") + (label.italic ? " italic" : ""));
    // A copy is registered with no container; it only names the other font.
    forms::Label serif = label;
    serif.fontName = "Liberation Serif";
    const Measured card = measure(label), expected = measure(serif);
    EXPECT_EQ(card.face, L"Times New Roman");
    EXPECT_EQ(card.fullName, expected.fullName) << "the same face";
    EXPECT_NE(card.fullName.find(L"Liberation Serif"), std::wstring::npos);
    EXPECT_EQ(card.extent.cx, expected.extent.cx);
    EXPECT_EQ(card.extent.cy, expected.extent.cy);
    EXPECT_EQ(card.metrics.tmAscent, expected.metrics.tmAscent);
    EXPECT_EQ(card.metrics.tmAveCharWidth, expected.metrics.tmAveCharWidth);
  }
  ReleaseDC(nullptr, dc);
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
