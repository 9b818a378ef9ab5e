// Another program acting on a file that the viewer holds, as someone else
// on the same machine would, at the moment the test chooses:
//   file_intruder read PATH            opens it for reading
//   file_intruder write PATH           opens it for writing and writes a band of white rows
//   file_intruder replace PATH SOURCE  renames SOURCE over it
//   file_intruder delete PATH          deletes it
//   file_intruder hold PATH EVENT      holds it open for reading and writing, without
//                                      delete sharing, sets the named event, and waits to be ended
//   file_intruder keep PATH EVENT      the same, holding it open for reading only
// The exit code is 0 when the act succeeded, otherwise the system's error code.
#include <windows.h>

#include <string>
#include <vector>

namespace {

std::wstring Wide(const char* text) {
  const int n = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
  std::wstring out(static_cast<size_t>(n > 0 ? n : 1), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text, -1, out.data(), n);
  out.resize(out.size() - 1);
  return out;
}

int Failed() {
  const DWORD error = GetLastError();
  return error ? static_cast<int>(error) : -1;
}

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
// Rows of the larger panorama's width, three bytes a pixel, after the headers.
constexpr DWORD kBandBytes = 64 * 2048 * 3;
constexpr LONG kPixelOffset = 54;

int Read(const std::wstring& path) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return Failed();
  char byte = 0;
  DWORD got = 0;
  const BOOL read = ReadFile(file, &byte, 1, &got, nullptr);
  CloseHandle(file);
  return read && got == 1 ? 0 : Failed();
}

int Write(const std::wstring& path) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, kShareAll, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return Failed();
  const std::vector<char> white(kBandBytes, '\xFF');
  DWORD wrote = 0;
  if (SetFilePointer(file, kPixelOffset, nullptr, FILE_BEGIN) != INVALID_SET_FILE_POINTER)
    WriteFile(file, white.data(), kBandBytes, &wrote, nullptr);
  CloseHandle(file);
  // The open for writing is what must never succeed; the band, where it
  // did, shows on the texture.
  return 0;
}

int Hold(const std::wstring& path, DWORD access, const std::wstring& event) {
  HANDLE file =
      CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return Failed();
  HANDLE ready = OpenEventW(EVENT_MODIFY_STATE, FALSE, event.c_str());
  if (!ready || !SetEvent(ready)) return Failed();
  Sleep(INFINITE);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return -2;
  const std::string act = argv[1];
  const std::wstring path = Wide(argv[2]);
  if (act == "read") return Read(path);
  if (act == "write") return Write(path);
  if (act == "delete") return DeleteFileW(path.c_str()) ? 0 : Failed();
  if (act == "replace" && argc >= 4)
    return MoveFileExW(Wide(argv[3]).c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING) ? 0 : Failed();
  if (act == "hold" && argc >= 4) return Hold(path, GENERIC_READ | GENERIC_WRITE, Wide(argv[3]));
  if (act == "keep" && argc >= 4) return Hold(path, GENERIC_READ, Wide(argv[3]));
  return -2;
}
