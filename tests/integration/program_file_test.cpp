// The built program file: its version record, the icon and pictures it
// carries, the password and registry helpers built into it, and that it
// ships stripped.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "assets/resource_ids.h"
#include "tests/support/process.h"

namespace {

const char* const kProgramFiles[] = {"orvanta.scr", "orvanta.exe"};
// Every image the build makes of the program: the shipped pair, the copy
// beside the stand-ins and the 64-bit build.
const char* const kAllImages[] = {"orvanta.scr", "orvanta.exe", "standins\\orvanta.scr", "x86_64\\orvanta.exe"};

std::string ProgramPath(const char* name) { return testing_support::BuildFolder() + "\\" + name; }

// ---------------------------------------------------------------- the image as a file

class ImageFile {
 public:
  explicit ImageFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    bytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  bool Empty() const { return bytes_.empty(); }

  bool Holds(const std::string& text) const {
    return std::search(bytes_.begin(), bytes_.end(), text.begin(), text.end()) != bytes_.end();
  }

  // Every function imported by name, as "DLL!Function" with the library's
  // name upper-cased.
  std::set<std::string> Imports() const {
    const IMAGE_DATA_DIRECTORY& imports = Directory(IMAGE_DIRECTORY_ENTRY_IMPORT);
    const bool wide = Is64Bit();
    std::set<std::string> names;
    for (DWORD at = imports.VirtualAddress;; at += sizeof(IMAGE_IMPORT_DESCRIPTOR)) {
      const auto& descriptor = At<IMAGE_IMPORT_DESCRIPTOR>(FileOffset(at));
      if (descriptor.Name == 0) break;
      std::string dll = Text(FileOffset(descriptor.Name));
      std::transform(dll.begin(), dll.end(), dll.begin(), [](char c) { return static_cast<char>(std::toupper(c)); });
      DWORD thunk = descriptor.OriginalFirstThunk ? descriptor.OriginalFirstThunk : descriptor.FirstThunk;
      for (;; thunk += wide ? 8 : 4) {
        const ULONGLONG entry = wide ? At<ULONGLONG>(FileOffset(thunk)) : At<DWORD>(FileOffset(thunk));
        if (entry == 0) break;
        const bool byOrdinal = wide ? (entry & IMAGE_ORDINAL_FLAG64) != 0 : (entry & IMAGE_ORDINAL_FLAG32) != 0;
        // By name: a hint of two bytes, then the name.
        if (!byOrdinal) names.insert(dll + "!" + Text(FileOffset(static_cast<DWORD>(entry)) + 2));
      }
    }
    return names;
  }

  const IMAGE_FILE_HEADER& FileHeader() const { return Headers().FileHeader; }

  // The section names as the section table holds them: eight bytes at most,
  // or "/" and the offset of a longer name in the symbol table's strings.
  std::vector<std::string> SectionNames() const {
    std::vector<std::string> names;
    for (int n = 1; n <= FileHeader().NumberOfSections; ++n) {
      const char* name = reinterpret_cast<const char*>(Section(n).Name);
      names.emplace_back(name, strnlen(name, IMAGE_SIZEOF_SHORT_NAME));
    }
    return names;
  }

 private:
  template <typename T>
  const T& At(size_t offset) const {
    if (offset + sizeof(T) > bytes_.size()) throw std::out_of_range("beyond the end of the file");
    return *reinterpret_cast<const T*>(bytes_.data() + offset);
  }
  std::string Text(size_t offset) const {
    if (offset >= bytes_.size()) throw std::out_of_range("beyond the end of the file");
    return std::string(bytes_.data() + offset, strnlen(bytes_.data() + offset, bytes_.size() - offset));
  }
  const IMAGE_NT_HEADERS32& Headers() const { return At<IMAGE_NT_HEADERS32>(At<IMAGE_DOS_HEADER>(0).e_lfanew); }
  bool Is64Bit() const { return Headers().OptionalHeader.Magic == IMAGE_NT_OPTIONAL_HDR64_MAGIC; }
  const IMAGE_DATA_DIRECTORY& Directory(int index) const {
    const LONG nt = At<IMAGE_DOS_HEADER>(0).e_lfanew;
    return Is64Bit() ? At<IMAGE_NT_HEADERS64>(nt).OptionalHeader.DataDirectory[index]
                     : At<IMAGE_NT_HEADERS32>(nt).OptionalHeader.DataDirectory[index];
  }
  // Sections are numbered from 1.
  const IMAGE_SECTION_HEADER& Section(int number) const {
    const IMAGE_FILE_HEADER& header = Headers().FileHeader;
    if (number < 1 || number > header.NumberOfSections) throw std::out_of_range("no such section");
    const size_t first = At<IMAGE_DOS_HEADER>(0).e_lfanew + offsetof(IMAGE_NT_HEADERS32, OptionalHeader) +
                         header.SizeOfOptionalHeader;
    return At<IMAGE_SECTION_HEADER>(first + sizeof(IMAGE_SECTION_HEADER) * (number - 1));
  }
  size_t FileOffset(DWORD rva) const {
    for (int n = 1; n <= Headers().FileHeader.NumberOfSections; ++n) {
      const IMAGE_SECTION_HEADER& s = Section(n);
      if (rva >= s.VirtualAddress && rva < s.VirtualAddress + std::max(s.Misc.VirtualSize, s.SizeOfRawData))
        return s.PointerToRawData + (rva - s.VirtualAddress);
    }
    throw std::out_of_range("an address in no section");
  }

  std::vector<char> bytes_;
};

// ---------------------------------------------------------------- the icon group

// The icon group resource as the resource compiler writes it: a directory
// of entries packed to two bytes, each naming one RT_ICON resource.
#pragma pack(push, 2)
struct GroupIconDirectory {
  WORD reserved;
  WORD type;  // 1: icons
  WORD count;
};
struct GroupIconEntry {
  BYTE width, height;  // 0 stands for 256
  BYTE colourCount, reserved;
  WORD planes, bitCount;
  DWORD bytesInResource;
  WORD iconId;
};
#pragma pack(pop)
static_assert(sizeof(GroupIconDirectory) == 6 && sizeof(GroupIconEntry) == 14, "the packed layout");

struct ResourceBytes {
  const BYTE* data = nullptr;
  DWORD size = 0;
};

ResourceBytes FindResourceBytes(HMODULE image, int id, LPCSTR type) {
  HRSRC found = FindResourceA(image, MAKEINTRESOURCEA(id), type);
  if (!found) return {};
  HGLOBAL loaded = LoadResource(image, found);
  return {static_cast<const BYTE*>(LockResource(loaded)), SizeofResource(image, found)};
}

uint32_t BigEndian32(const BYTE* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

// The group of the window icon lists a 48x48 image, and the image it names
// is itself 48x48: a bitmap (whose height counts the colour and the mask
// rows, twice the icon's) or a PNG.
void ExpectIconGroupWith48x48Image(HMODULE image) {
  const ResourceBytes group = FindResourceBytes(image, IDI_WINDOW_ICON, MAKEINTRESOURCEA(14) /* RT_GROUP_ICON */);
  ASSERT_NE(group.data, nullptr) << "no icon group";
  ASSERT_GE(group.size, sizeof(GroupIconDirectory));
  GroupIconDirectory directory;
  std::memcpy(&directory, group.data, sizeof directory);
  EXPECT_EQ(directory.type, 1);
  ASSERT_EQ(group.size, sizeof directory + directory.count * sizeof(GroupIconEntry));
  std::vector<GroupIconEntry> entries(directory.count);
  std::memcpy(entries.data(), group.data + sizeof directory, entries.size() * sizeof(GroupIconEntry));

  auto entry = std::find_if(entries.begin(), entries.end(),
                            [](const GroupIconEntry& e) { return e.width == 48 && e.height == 48; });
  ASSERT_NE(entry, entries.end()) << "the group lists no 48x48 image";
  const ResourceBytes icon = FindResourceBytes(image, entry->iconId, MAKEINTRESOURCEA(3) /* RT_ICON */);
  ASSERT_NE(icon.data, nullptr) << "the 48x48 entry names no icon image";
  EXPECT_EQ(icon.size, entry->bytesInResource);
  const BYTE kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (icon.size >= 24 && std::memcmp(icon.data, kPngSignature, 8) == 0) {
    ASSERT_EQ(std::memcmp(icon.data + 12, "IHDR", 4), 0);
    EXPECT_EQ(BigEndian32(icon.data + 16), 48u);
    EXPECT_EQ(BigEndian32(icon.data + 20), 48u);
  } else {
    ASSERT_GE(icon.size, sizeof(BITMAPINFOHEADER));
    BITMAPINFOHEADER header;
    std::memcpy(&header, icon.data, sizeof header);
    EXPECT_EQ(header.biSize, sizeof(BITMAPINFOHEADER));
    EXPECT_EQ(header.biWidth, 48);
    EXPECT_EQ(header.biHeight, 96);
  }
}

// ---------------------------------------------------------------- the tests

TEST(ProgramFile, CarriesItsVersionIconAndPictures) {
  for (const char* name : kProgramFiles) {
    SCOPED_TRACE(name);
    const std::string path = ProgramPath(name);
    DWORD ignored = 0;
    DWORD size = GetFileVersionInfoSizeA(path.c_str(), &ignored);
    ASSERT_GT(size, 0u);
    std::vector<char> info(size);
    ASSERT_TRUE(GetFileVersionInfoA(path.c_str(), 0, size, info.data()));
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueA(info.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
    EXPECT_EQ(fixed->dwFileVersionMS, 0x00010000u);
    EXPECT_EQ(fixed->dwFileVersionLS, 0x00000003u);
    EXPECT_EQ(fixed->dwProductVersionMS, 0x00010000u);
    EXPECT_EQ(fixed->dwProductVersionLS, 0x00000003u);
    for (const char* key : {"FileVersion", "ProductVersion"}) {
      char* text = nullptr;
      ASSERT_TRUE(VerQueryValueA(info.data(), (std::string("\\StringFileInfo\\041F04B0\\") + key).c_str(),
                                 reinterpret_cast<void**>(&text), &length));
      EXPECT_STREQ(text, "1.00.0003");
    }

    HMODULE image = LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(image, nullptr);
    ExpectIconGroupWith48x48Image(image);
    for (int id : {IDR_PANORAMA_1024, IDR_PANORAMA_2048, IDR_BANNER_LOW, IDR_BANNER_MEDIUM, IDR_HELP_PICTURE})
      EXPECT_NE(FindResourceA(image, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(10)), nullptr) << id;
    FreeLibrary(image);
  }
}

// No start-up path calls the password and registry helpers, and they are
// in the program all the same. A stripped image names no function of its
// own, so they show by what only they ask of the system: the registry
// calls of the value reading, and the provider and function names that the
// password check looks up. The desktop key and value names are not in the
// image as texts: the compiler writes such short texts with immediate
// stores.
TEST(ProgramFile, CarriesThePasswordAndRegistryHelpers) {
  for (const char* name : kAllImages) {
    SCOPED_TRACE(name);
    const ImageFile image(ProgramPath(name));
    ASSERT_FALSE(image.Empty());
    for (const char* text : {"password.cpl", "VerifyScreenSavePwd"}) EXPECT_TRUE(image.Holds(text)) << text;
    const std::set<std::string> imports = image.Imports();
    EXPECT_TRUE(imports.count("USER32.DLL!FindWindowA")) << "the import table was read";
    for (const char* call : {"ADVAPI32.DLL!RegOpenKeyExA", "ADVAPI32.DLL!RegQueryValueExA", "ADVAPI32.DLL!RegCloseKey"})
      EXPECT_TRUE(imports.count(call)) << call;
  }
}

// The program ships stripped: no symbol table, and no debug sections,
// whether named in full (".debug_info") or, as the linker writes names
// longer than eight characters, "/" and an offset into the symbol table's
// strings.
TEST(ProgramFile, CarriesNoSymbolTableOrDebugSections) {
  for (const char* name : kAllImages) {
    SCOPED_TRACE(name);
    const ImageFile image(ProgramPath(name));
    ASSERT_FALSE(image.Empty());
    EXPECT_EQ(image.FileHeader().PointerToSymbolTable, 0u);
    EXPECT_EQ(image.FileHeader().NumberOfSymbols, 0u);
    const std::vector<std::string> sections = image.SectionNames();
    EXPECT_NE(std::find(sections.begin(), sections.end(), ".text"), sections.end()) << "the section table was read";
    for (const std::string& section : sections) {
      const bool longName = section.size() > 1 && section[0] == '/' &&
                            section.find_first_not_of("0123456789", 1) == std::string::npos;
      EXPECT_FALSE(longName || section.rfind(".debug", 0) == 0) << section;
    }
  }
}

}  // namespace
