// Stands in for the system's password change (PwdChangePasswordA of mpr) in
// tests: it shows nothing, and writes what it was called with into the file
// named by ORVANTA_MPR_REPORT, one "key=value" line each, a block per call.
#include <windows.h>

#include <cstdint>
#include <cstdio>

extern "C" __declspec(dllexport) DWORD WINAPI PwdChangePasswordA(LPCSTR provider, HWND window, DWORD reserved1,
                                                                 DWORD reserved2) {
  char path[MAX_PATH];
  const DWORD length = GetEnvironmentVariableA("ORVANTA_MPR_REPORT", path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return ERROR_INVALID_PARAMETER;
  FILE* report = std::fopen(path, "a");
  if (!report) return ERROR_CANNOT_MAKE;
  // The handle as a host writes it: its 32-bit value.
  std::fprintf(report, "provider=%s\nwindow=%ld\nreserved1=%lu\nreserved2=%lu\n", provider ? provider : "(none)",
               static_cast<long>(static_cast<int32_t>(reinterpret_cast<intptr_t>(window))),
               static_cast<unsigned long>(reserved1), static_cast<unsigned long>(reserved2));
  std::fclose(report);
  return 0;
}
