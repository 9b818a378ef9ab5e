#include "shell/password.h"

#include <windows.h>

#include <cstdio>

#include "forms/failure.h"
#include "forms/text.h"
#include "forms/win32_text.h"
#include "viewer/form1.h"

namespace EkranKoruYordam {

namespace {

using VerifyScreenSavePwdFunction = BOOL(WINAPI*)(HWND hwnd);

// HKEY_CURRENT_USER as the program writes it: a 32-bit value.
constexpr int32_t kCurrentUser = static_cast<int32_t>(0x80000001u);
// The last of the predefined roots the program knows (HKEY_DYN_DATA).
constexpr int32_t kLastRoot = static_cast<int32_t>(0x80000006u);
// The reading buffer: anything longer is not read at all.
constexpr DWORD kBufferSize = 255;



// A number value as the program has always shown it: at least three
// digits, zeros in front.
std::string NumberText(const unsigned char* data) {
  const double value = (data[0] + 256 * data[1] + 65536 * data[2]) + 16777216.0 * data[3];
  const float held = forms::ToSingle(value);
  char text[32];
  std::snprintf(text, sizeof text, "%03.0f", static_cast<double>(held));
  return text;
}

}  // namespace

int16_t VerifyPassword() {
  HWND owner = viewer::Form1::Instance().hWnd();
  // Looked up when asked for: a system without the password provider still
  // shows the saver.
  HMODULE provider = LoadLibraryA("password.cpl");
  FARPROC found = provider ? GetProcAddress(provider, "VerifyScreenSavePwd") : nullptr;
  if (!found) throw forms::Failure("The password provider cannot check the screen saver password");
  auto verify = reinterpret_cast<VerifyScreenSavePwdFunction>(reinterpret_cast<void (*)()>(found));
  return static_cast<int16_t>(verify(owner));
}

bool UsesPassword() {
  return forms::Val(ReadRegistryValue(kCurrentUser, "Control Panel\\Desktop", "ScreenSaveUsePassword")) != 0;
}

std::string ReadRegistryValue(int32_t root, const std::string& keyPath, const std::string& valueName) {
  if (root > kLastRoot) return std::string();

  HKEY key = nullptr;
  HKEY rootKey = reinterpret_cast<HKEY>(static_cast<LONG_PTR>(root));
  if (RegOpenKeyExA(rootKey, forms::Ansi(keyPath).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return std::string();

  DWORD length = kBufferSize;
  std::string buffer(kBufferSize, ' ');
  DWORD type = 0;
  std::string result;
  if (RegQueryValueExA(key, forms::Ansi(valueName).c_str(), nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &length) ==
      ERROR_SUCCESS) {
    if (type == REG_DWORD) buffer = NumberText(reinterpret_cast<const unsigned char*>(buffer.data()));
    // The last byte is taken for a string's terminator whatever the type,
    // so a number keeps three of its digits. Empty data has no last byte
    // to drop: we read it as "".
    if (length > 0) result = forms::Utf8FromAnsi(buffer.substr(0, length - 1));
  }
  RegCloseKey(key);
  return result;
}

}  // namespace EkranKoruYordam
