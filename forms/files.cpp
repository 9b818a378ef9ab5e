#include "forms/files.h"

#include <windows.h>

#include "forms/failure.h"
#include "forms/win32_text.h"

namespace forms {

namespace {
void Check(BOOL ok, const char* what) {
  if (!ok) throw Failure(std::string(what) + " failed");
}
}  // namespace

void Kill(const std::string& file) { Check(DeleteFileW(Wide(file).c_str()), "Kill"); }
void RmDir(const std::string& folder) { Check(RemoveDirectoryW(Wide(folder).c_str()), "RmDir"); }
void MkDir(const std::string& folder) { Check(CreateDirectoryW(Wide(folder).c_str(), nullptr), "MkDir"); }
void FileCopy(const std::string& source, const std::string& target) {
  Check(CopyFileW(Wide(source).c_str(), Wide(target).c_str(), FALSE), "FileCopy");
}

}  // namespace forms
