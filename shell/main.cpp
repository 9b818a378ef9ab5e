#include <windows.h>

#include "forms/app.h"
#include "shell/screen_saver.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  forms::App::Title = "Orvanta Sanal Tur";
  return forms::Run(EkranKoruYordam::Main);
}
