#include "shell/preview_window.h"

#include "assets/resource_ids.h"
#include "viewer/window_caption.h"
#include "forms/text.h"
#include "shell/screen_saver.h"

namespace shell {

namespace {

constexpr char kFontName[] = "Times New Roman";
constexpr int kTurkishCharset = 162;

void SetLabel(forms::Label& label, double left, double top, COLORREF colour, double size, bool bold, bool italic) {
  label.left = left;
  label.top = top;
  label.foreColor = colour;
  label.fontName = kFontName;
  label.fontSize = size;
  label.bold = bold;
  label.italic = italic;
  label.charset = kTurkishCharset;
}

// A whole number of twips from pixels, in the 32-bit arithmetic of the
// program's sizes: a size that does not fit is the load's failure.
int32_t PixelsToTwips(LONG low, LONG high, int16_t twipsPerPixel) {
  const int32_t pixels = forms::CLng(static_cast<double>(high) - static_cast<double>(low));
  return forms::CLng(static_cast<double>(pixels) * twipsPerPixel);
}

}  // namespace

FrmÖnizleme::FrmÖnizleme() {
  caption = viewer::kWindowCaption;
  borderStyle = forms::BorderStyle::None;
  backColor = RGB(0, 0, 0);
  scaleMode = forms::ScaleMode::Twip;
  showInTaskbar = false;
  minButton = false;
  maxButton = false;
  iconResource = IDI_WINDOW_ICON;
  designLeft = 1470;
  designTop = 4710;
  designWidth = 2370;
  designHeight = 2265;

  Picture1.backColor = RGB(0, 0, 0);
  Picture1.border = false;
  Picture1.pictureResource = 0;
  Picture1.scaleMode = forms::ScaleMode::Twip;
  Picture1.Move(120, 0, 2055, 1680);

  const COLORREF white = RGB(255, 255, 255), red = RGB(255, 0, 0);
  SetLabel(Label1[0], 480, 0, white, 14.25, false, false);
  SetLabel(Label1[1], 480, 240, white, 14.25, false, false);
  SetLabel(Label1[2], 0, 0, white, 14.25, true, true);
  SetLabel(Label1[3], 480, 720, white, 9.75, false, false);
  SetLabel(Label1[4], 240, 1320, red, 14.25, true, false);
  SetLabel(Label1[5], 600, 960, white, 9.75, false, false);
}

FrmÖnizleme& FrmÖnizleme::Instance() {
  static FrmÖnizleme form;
  return form;
}

void FrmÖnizleme::Form_Load() {
  using namespace EkranKoruYordam;
  HookPreview(Picture1.hWnd());
  // A handle of no window leaves the rectangle empty: the panel then has
  // no size and the first watch tick ends the preview.
  GetClientRect(HostHandle(), &HostClientRect);
  Picture1.Move(0, 0, PixelsToTwips(HostClientRect.left, HostClientRect.right, TwipsPerPixelX),
                PixelsToTwips(HostClientRect.top, HostClientRect.bottom, TwipsPerPixelY));
  SetParent(Picture1.hWnd(), HostHandle());
  PreviewAttached = True;
}

void FrmÖnizleme::Form_Unload(int16_t& /*cancel*/) { EkranKoruYordam::UnhookPreview(Picture1.hWnd()); }

// The preview ends when the host window is gone or has handed the panel back.
void FrmÖnizleme::Timer1_Timer() {
  using namespace EkranKoruYordam;
  if (!IsWindow(HostHandle()) || PreviewAttached != True) Unload();
}

}  // namespace shell
