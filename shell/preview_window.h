// The preview window: never shown itself; its panel, with the name and the
// web address on it, is lent to the host's preview area while the host
// window lives.
#ifndef SHELL_PREVIEW_WINDOW_H
#define SHELL_PREVIEW_WINDOW_H

#include <array>

#include "forms/form.h"

namespace shell {

class FrmÖnizleme : public forms::Form {
 public:
  FrmÖnizleme();

  // The program's one preview window.
  static FrmÖnizleme& Instance();

  forms::Timer Timer1{*this, 400, [this] { Timer1_Timer(); }};  // watches the host
  forms::PictureBox Picture1{*this, *this, "Picture1"};         // the preview panel
  // The labels by index; index 2 sits on the form itself, where nobody
  // sees it.
  std::array<forms::Label, 6> Label1{{
      {Picture1, "Orvanta"},
      {Picture1, ""},
      {*this, ""},
      {Picture1, "Ekran Koruyucu"},
      {Picture1, "orvanta.test"},
      {Picture1, "( Ver.1.0.0.3 )"},
  }};

 protected:
  void Form_Load() override;
  void Form_Unload(int16_t& cancel) override;

 private:
  void Timer1_Timer();
};

}  // namespace shell

#endif
