#include <windows.h>

#include "forms/app.h"

namespace {
void Main() {}
}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return forms::Run(Main); }
