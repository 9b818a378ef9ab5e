// The built program file: its version record and the icon it carries.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "assets/resource_ids.h"
#include "tests/support/process.h"

namespace {

TEST(ProgramFile, CarriesItsVersionIconAndPictures) {
  for (const char* name : {"orvanta.scr", "orvanta.exe"}) {
    SCOPED_TRACE(name);
    const std::string path = testing_support::BuildFolder() + "\\" + name;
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
    HICON icon = static_cast<HICON>(LoadImageA(image, MAKEINTRESOURCEA(IDI_WINDOW_ICON), IMAGE_ICON, 48, 48, 0));
    ASSERT_NE(icon, nullptr);
    ICONINFO ii{};
    ASSERT_TRUE(GetIconInfo(icon, &ii));
    BITMAP bm{};
    GetObjectA(ii.hbmColor ? ii.hbmColor : ii.hbmMask, sizeof bm, &bm);
    EXPECT_EQ(bm.bmWidth, 48);
    for (int id : {IDR_PANORAMA_1024, IDR_PANORAMA_2048, IDR_BANNER_LOW, IDR_BANNER_MEDIUM, IDR_HELP_PICTURE})
      EXPECT_NE(FindResourceA(image, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(10)), nullptr) << id;
    FreeLibrary(image);
  }
}

}  // namespace
