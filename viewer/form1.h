// The viewer window: full screen, top-most, borderless and cursor-less,
// with the OpenGL sphere on its drawing picture.
#pragma once

#include <windows.h>
#include <GL/gl.h>

#include <cstdint>
#include <vector>

#include "forms/form.h"
#include "viewer/window_caption.h"

namespace viewer {

// The temporary texture file and its folder.
extern const char kTextureFolder[];
extern const char kTextureFile[];

class Form1 : public forms::Form {
 public:
  Form1();

  // The program's one viewer window.
  static Form1& Instance();

  // Controls, front first within each container.
  forms::PictureBox Picture2{*this, *this, "Picture2"};  // the help picture
  forms::PictureBox Picture1{*this, *this, "Picture1"};  // the drawing picture
  forms::PictureBox Foto_Orta_Mesaj{*this, Picture1, "Foto_Orta_Mesaj"};
  forms::PictureBox Foto_Dusuk_Mesaj{*this, Picture1, "Foto_Dusuk_Mesaj"};
  forms::PictureBox Foto_Kucuk{*this, Picture1, "Foto_Kucuk"};
  forms::PictureBox Foto_Buyuk{*this, Picture1, "Foto_Buyuk"};
  forms::Label Label1{*this, "F1 = Yardım - F10 Çıkış"};
  forms::Timer Timer1{*this, 1, [this] { Timer1_Timer(); }};     // the tour timer
  forms::Timer Timer2{*this, 5000, [this] { Timer2_Timer(); }};  // the banner timer

  // View state. Angles in degrees; FieldOfView in whole degrees.
  int32_t FieldOfView = 0;
  float SphereScale = 0;
  float RotationX = 0, RotationY = 0, RotationZ = 0;
  float EyeX = 0, EyeY = 0, EyeZ = 0;
  float CentreX = 0, CentreY = 0, CentreZ = 0;
  std::vector<GLuint> TextureNames;
  int16_t TourCounter = 0;  // ticks since load or the last input
  float LastCursorX = 0, LastCursorY = 0;

  // Copies the program into the system folder as a screen-saver file.
  void ekran_koruyucu_yap();
  // The command of one key press on any of the picture boxes.
  void key_isle(const int16_t& KeyCode);
  // One mouse-look step with the cursor position, which it may re-centre.
  void opengl_hareket(int32_t& X, int32_t& Y);

  // OpenGL set-up and the texture.
  void opengl_ayarlar1();
  bool LoadGLTextures();

  // The sphere, the matrices and the redraws.
  void Objekt();
  void Repaint();  // the drawing picture's Paint event
  void otoc();
  void Pohled();
  void kamera();
  void QuickRedraw();
  void FullRedraw();
  void scroll_move(const int32_t& wParam);

  // Puts back the window procedures, shows the cursor and ends the program.
  [[noreturn]] void ExitSequence();

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  void Form_Resize() override;
  void Form_Deactivate() override;
  void Form_Unload(int16_t& cancel) override;
  void Form_Terminate() override;

 private:
  void Timer1_Timer();
  void Timer2_Timer();
  void PictureBox_KeyDown(int16_t& keyCode);
  void PictureBox_MouseMove();
  void SwapDrawingBuffers();
  // The sphere's rotations and scale, as the model-view matrix.
  void LoadModelView();
};

}  // namespace viewer
