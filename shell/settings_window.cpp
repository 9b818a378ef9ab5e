#include "shell/settings_window.h"

#include "assets/resource_ids.h"
#include "viewer/window_caption.h"

namespace shell {

FrmAyarlar::FrmAyarlar() {
  caption = viewer::kWindowCaption;
  borderStyle = forms::BorderStyle::FixedSingle;
  minButton = false;
  maxButton = false;
  startUpPosition = forms::StartUpPosition::CenterScreen;
  showInTaskbar = true;
  iconResource = IDI_WINDOW_ICON;
  backColor = RGB(255, 255, 255);
  designWidth = 9750;
  designHeight = 3615;

  // A pixel narrower than the window, and the picture at its own size: its
  // right edge and its lowest rows fall outside the box.
  Picture1.backColor = 0x80000005;  // the system's window background
  Picture1.border = true;
  Picture1.pictureResource = IDR_HELP_PICTURE;
  Picture1.Move(0, 0, 9735, 3615);
}

FrmAyarlar& FrmAyarlar::Instance() {
  static FrmAyarlar form;
  return form;
}

}  // namespace shell
