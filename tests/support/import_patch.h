// Stands in for one function that the test program imports from a system
// library, for the calls made from the program's own image (the code of
// the saver linked into it): its arguments can be recorded or its result
// chosen where the platform cannot be made to show them. The original is
// put back when the patch goes.
#pragma once

#include <windows.h>

#include <string>

namespace testing_support {

class ImportPatch {
 public:
  // library: as imported ("opengl32.dll", "kernel32.dll"); case does not matter.
  ImportPatch(const char* library, const char* function, const void* replacement);
  ~ImportPatch();
  ImportPatch(const ImportPatch&) = delete;
  ImportPatch& operator=(const ImportPatch&) = delete;

  // False when the program imports no such function.
  bool Applied() const { return slots_ > 0; }
  // The function as the library exports it, to hand calls on to.
  template <typename Function>
  Function Original() const {
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(original_));
  }

 private:
  // Rebinds the slots bound to `from` to `to`; gives how many there were.
  int Replace(const void* from, const void* to);
  std::string library_;
  FARPROC original_ = nullptr;
  const void* replacement_ = nullptr;
  int slots_ = 0;
};

}  // namespace testing_support
