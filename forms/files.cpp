#include "forms/files.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>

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

HeldFile::HeldFile(const std::string& path) {
  // Read sharing alone: no write, no delete sharing, so another program can
  // neither write the file nor delete it nor rename another file over it
  // while it is held. The right to delete it, held too, turns away every
  // reader that does not share deletion, so none can keep the file from
  // its removal once it is let go. CREATE_NEW: a file standing at the path
  // stays as it is.
  HANDLE file = CreateFileW(Wide(path).c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, FILE_SHARE_READ, nullptr,
                            CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) throw Failure("Cannot create " + path);
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_RDWR | _O_BINARY);
  if (fd < 0) {
    CloseHandle(file);
    throw Failure("Cannot hold " + path);
  }
  stream_ = _fdopen(fd, "r+b");
  if (stream_ == nullptr) {
    _close(fd);  // closes the handle with it
    throw Failure("Cannot hold " + path);
  }
}

HeldFile::~HeldFile() { Close(); }

void HeldFile::Rewind() {
  if (stream_ == nullptr || std::fflush(stream_) != 0 || std::fseek(stream_, 0, SEEK_SET) != 0)
    throw Failure("The held file cannot be read back");
}

void HeldFile::Close() noexcept {
  if (stream_ != nullptr) std::fclose(stream_);
  stream_ = nullptr;
}

}  // namespace forms
