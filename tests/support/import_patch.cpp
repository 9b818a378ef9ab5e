#include "tests/support/import_patch.h"

#include <cstring>

namespace testing_support {

namespace {

template <typename T>
T* At(HMODULE image, DWORD rva) {
  return reinterpret_cast<T*>(reinterpret_cast<BYTE*>(image) + rva);
}

// Calls fn(slot) for every import address slot of the image that the loader
// bound to `address`, in the import tables of `library`.
template <typename Fn>
void ForEachSlot(const char* library, const void* address, Fn fn) {
  HMODULE image = GetModuleHandleA(nullptr);
  auto* dos = reinterpret_cast<IMAGE_DOS_HEADER*>(image);
  auto* nt = At<IMAGE_NT_HEADERS>(image, static_cast<DWORD>(dos->e_lfanew));
  const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  if (dir.VirtualAddress == 0) return;
  for (auto* d = At<IMAGE_IMPORT_DESCRIPTOR>(image, dir.VirtualAddress); d->Name != 0; ++d) {
    if (_stricmp(At<char>(image, d->Name), library) != 0) continue;
    for (auto* slot = At<IMAGE_THUNK_DATA>(image, d->FirstThunk); slot->u1.Function != 0; ++slot)
      if (reinterpret_cast<const void*>(slot->u1.Function) == address) fn(slot);
  }
}

}  // namespace

ImportPatch::ImportPatch(const char* library, const char* function, const void* replacement)
    : library_(library), replacement_(replacement) {
  HMODULE module = LoadLibraryA(library);
  original_ = module ? GetProcAddress(module, function) : nullptr;
  if (!original_) return;
  slots_ = Replace(reinterpret_cast<const void*>(original_), replacement_);
}

ImportPatch::~ImportPatch() {
  if (slots_ > 0) Replace(replacement_, reinterpret_cast<const void*>(original_));
}

int ImportPatch::Replace(const void* from, const void* to) {
  int replaced = 0;
  ForEachSlot(library_.c_str(), from, [&](IMAGE_THUNK_DATA* slot) {
    ++replaced;
    DWORD old = 0;
    VirtualProtect(&slot->u1.Function, sizeof slot->u1.Function, PAGE_READWRITE, &old);
    slot->u1.Function = reinterpret_cast<ULONG_PTR>(to);
    VirtualProtect(&slot->u1.Function, sizeof slot->u1.Function, old, &old);
  });
  return replaced;
}

}  // namespace testing_support
