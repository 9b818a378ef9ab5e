// Starting programs as a host does, and watching their windows.
#pragma once

#include <windows.h>

#include <map>
#include <string>

namespace testing_support {

// The folder of the running test program, where the built programs lie.
std::string BuildFolder();

// Variables set for a started program on top of the caller's environment
// (UTF-8 names and values). Under Wine, a child's WINEDLLOVERRIDES comes
// from the caller's Unix environment whatever is set here.
using Environment = std::map<std::string, std::string>;

// A started program; it is killed when the object goes unless it has ended,
// so a failing test leaves no process behind.
class ChildProcess {
 public:
  explicit ChildProcess(const std::string& commandLine, const Environment& changes = {});  // UTF-8
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool Started() const { return info_.hProcess != nullptr; }
  DWORD Id() const { return info_.dwProcessId; }
  HANDLE Handle() const { return info_.hProcess; }
  // Waits for the end; returns false when it has not ended in time.
  bool WaitForExit(int timeoutMs, DWORD* exitCode = nullptr);
  bool Running() const;

 private:
  PROCESS_INFORMATION info_{};
};

// The first top-level window of the process whose class (when given) and
// caption (when given) match; nullptr when there is none.
HWND FindProcessWindow(DWORD processId, const char* className, const char* caption = nullptr,
                       bool visibleOnly = true);
// Waits for such a window while dispatching the caller's messages.
HWND WaitForProcessWindow(DWORD processId, const char* className, const char* caption = nullptr,
                          int timeoutMs = 15000);

// Reads "key=value" lines.
std::map<std::string, std::string> ReadReport(const std::string& path);

}  // namespace testing_support
