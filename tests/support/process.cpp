#include "tests/support/process.h"

#include <cwchar>
#include <fstream>
#include <vector>

#include "forms/win32_text.h"
#include "tests/support/win32_test.h"

namespace testing_support {

std::string BuildFolder() {
  char path[MAX_PATH];
  DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string file(path, n);
  return file.substr(0, file.find_last_of('\\'));
}

namespace {

// The caller's environment block with the changes made: a variable of the
// same name (in any case) is replaced, a new one added at the end.
std::wstring EnvironmentBlock(const Environment& changes) {
  std::vector<std::wstring> entries;
  if (wchar_t* block = GetEnvironmentStringsW()) {
    for (const wchar_t* entry = block; *entry; entry += wcslen(entry) + 1) entries.emplace_back(entry);
    FreeEnvironmentStringsW(block);
  }
  for (const auto& [name, value] : changes) {
    const std::wstring prefix = forms::Wide(name) + L"=";
    const std::wstring entry = prefix + forms::Wide(value);
    bool replaced = false;
    for (std::wstring& existing : entries) {
      if (existing.size() >= prefix.size() &&
          CompareStringOrdinal(existing.c_str(), static_cast<int>(prefix.size()), prefix.c_str(),
                               static_cast<int>(prefix.size()), TRUE) == CSTR_EQUAL) {
        existing = entry;
        replaced = true;
      }
    }
    if (!replaced) entries.push_back(entry);
  }
  std::wstring joined;
  for (const std::wstring& entry : entries) joined += entry + L'\0';
  joined += L'\0';
  return joined;
}

}  // namespace

ChildProcess::ChildProcess(const std::string& commandLine, const Environment& changes) {
  STARTUPINFOW si{};
  si.cb = sizeof si;
  std::wstring line = forms::Wide(commandLine);
  std::wstring environment;
  if (!changes.empty()) environment = EnvironmentBlock(changes);
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, changes.empty() ? 0 : CREATE_UNICODE_ENVIRONMENT,
                      changes.empty() ? nullptr : environment.data(), nullptr, &si, &info_))
    info_ = {};
}

ChildProcess::~ChildProcess() {
  if (!info_.hProcess) return;
  if (Running()) {
    TerminateProcess(info_.hProcess, 99);
    WaitForSingleObject(info_.hProcess, 5000);
  }
  CloseHandle(info_.hProcess);
  CloseHandle(info_.hThread);
}

bool ChildProcess::Running() const {
  return info_.hProcess && WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT;
}

bool ChildProcess::WaitForExit(int timeoutMs, DWORD* exitCode) {
  if (!info_.hProcess) return false;
  bool ended = PumpUntil([&] { return !Running(); }, timeoutMs);
  if (ended && exitCode) GetExitCodeProcess(info_.hProcess, exitCode);
  return ended;
}

namespace {
struct Search {
  DWORD pid;
  const char* className;
  const char* caption;
  bool visibleOnly;
  HWND found;
};

BOOL CALLBACK Visit(HWND hwnd, LPARAM lp) {
  auto* s = reinterpret_cast<Search*>(lp);
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  if (pid != s->pid || (s->visibleOnly && !IsWindowVisible(hwnd))) return TRUE;
  char buffer[256];
  if (s->className) {
    GetClassNameA(hwnd, buffer, sizeof buffer);
    if (std::string(buffer) != s->className) return TRUE;
  }
  if (s->caption) {
    GetWindowTextA(hwnd, buffer, sizeof buffer);
    if (std::string(buffer) != s->caption) return TRUE;
  }
  s->found = hwnd;
  return FALSE;
}
}  // namespace

HWND FindProcessWindow(DWORD processId, const char* className, const char* caption, bool visibleOnly) {
  Search s{processId, className, caption, visibleOnly, nullptr};
  EnumWindows(Visit, reinterpret_cast<LPARAM>(&s));
  return s.found;
}

HWND WaitForProcessWindow(DWORD processId, const char* className, const char* caption, int timeoutMs) {
  HWND found = nullptr;
  PumpUntil([&] { return (found = FindProcessWindow(processId, className, caption)) != nullptr; }, timeoutMs);
  return found;
}

std::map<std::string, std::string> ReadReport(const std::string& path) {
  std::map<std::string, std::string> values;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    size_t eq = line.find('=');
    if (eq != std::string::npos) values[line.substr(0, eq)] = line.substr(eq + 1);
  }
  return values;
}

}  // namespace testing_support
