// The settings window: the help picture, nothing to set.
#ifndef SHELL_SETTINGS_WINDOW_H
#define SHELL_SETTINGS_WINDOW_H

#include "forms/form.h"

namespace shell {

class FrmAyarlar : public forms::Form {
 public:
  FrmAyarlar();

  // The program's one settings window.
  static FrmAyarlar& Instance();

  forms::PictureBox Picture1{*this, *this, "Picture1"};  // the help picture
};

}  // namespace shell

#endif
