// The password settings against the real registry of the test prefix: the
// value reading under its own key, its roots, and the desktop's password
// setting.
#include "shell/password.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using EkranKoruYordam::ReadRegistryValue;

constexpr int32_t kClassesRoot = static_cast<int32_t>(0x80000000u);
constexpr int32_t kCurrentUser = static_cast<int32_t>(0x80000001u);
constexpr int32_t kDynData = static_cast<int32_t>(0x80000006u);

const char kParentPath[] = "Software\\Orvanta Test";
const char kKeyPath[] = "Software\\Orvanta Test\\Password";

// Data as handed to the registry: a buffer, and how many of its bytes are
// counted as the value.
struct Stored {
  std::vector<BYTE> buffer;
  DWORD counted;
};

Stored Bytes(const std::string& text) {
  return {std::vector<BYTE>(text.begin(), text.end()), static_cast<DWORD>(text.size())};
}
// A string value as it is usually stored, with its terminator.
Stored WithNul(const std::string& text) {
  Stored data = Bytes(text);
  data.buffer.push_back(0);
  ++data.counted;
  return data;
}
// A string value stored without a terminator. The registry counts one
// itself when the byte right behind the counted ones is 0, so that byte is
// a known one here, not 0.
Stored WithoutEnd(const std::string& text) {
  Stored data = Bytes(text);
  data.buffer.push_back('#');
  return data;
}
Stored Dword(DWORD value) {
  return {{static_cast<BYTE>(value), static_cast<BYTE>(value >> 8), static_cast<BYTE>(value >> 16),
           static_cast<BYTE>(value >> 24)},
          4};
}

void SetValue(HKEY key, const char* name, DWORD type, const Stored& data) {
  ASSERT_EQ(RegSetValueExA(key, name, 0, type, data.buffer.data(), data.counted), ERROR_SUCCESS) << name;
  // The value holds the counted bytes and nothing more.
  DWORD length = 0;
  ASSERT_EQ(RegQueryValueExA(key, name, nullptr, nullptr, nullptr, &length), ERROR_SUCCESS) << name;
  ASSERT_EQ(length, data.counted) << name;
}

// A key of its own below HKEY_CURRENT_USER, gone again after each test.
class RegistryValues : public ::testing::Test {
 protected:
  void SetUp() override {
    RegDeleteTreeA(HKEY_CURRENT_USER, kKeyPath);
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kKeyPath, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key_, nullptr),
              ERROR_SUCCESS);
  }
  void TearDown() override {
    if (key_) RegCloseKey(key_);
    RegDeleteTreeA(HKEY_CURRENT_USER, kKeyPath);
    RegDeleteKeyA(HKEY_CURRENT_USER, kParentPath);  // only when nothing else is left below it
  }

  // The handle the next opened key gets: freed handles are handed out
  // again, so a key left open by a reading shows as a different value.
  static LONG_PTR NextKeyHandle() {
    HKEY probe = nullptr;
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kKeyPath, 0, KEY_READ, &probe), ERROR_SUCCESS);
    RegCloseKey(probe);
    return reinterpret_cast<LONG_PTR>(probe);
  }

  HKEY key_ = nullptr;
};

TEST_F(RegistryValues, ReadsEachKindOfDataAsText) {
  struct Case {
    const char* name;
    DWORD type;
    Stored data;
    const char* expected;
  };
  const std::string longest(254, 'x');
  const Case cases[] = {
      // Numbers: at least three digits, then only the first three of them.
      {"Zero", REG_DWORD, Dword(0), "000"},
      {"One", REG_DWORD, Dword(1), "001"},
      {"FortyTwo", REG_DWORD, Dword(42), "042"},
      {"Largest three digits", REG_DWORD, Dword(999), "999"},
      {"Four digits", REG_DWORD, Dword(1000), "100"},
      {"Four other digits", REG_DWORD, Dword(1234), "123"},
      // Held in single precision: 1,000,000,000.
      {"Nine nines", REG_DWORD, Dword(999999999), "100"},
      // Unsigned: 4,294,967,295, not -1.
      {"All bits", REG_DWORD, Dword(0xFFFFFFFFu), "429"},
      // Texts lose their last byte, terminator or not.
      {"Text", REG_SZ, WithNul("1"), "1"},
      {"Text without end", REG_SZ, WithoutEnd("10"), "1"},
      {"Longer text", REG_SZ, WithNul("Orvanta 1"), "Orvanta 1"},
      {"Expandable text", REG_EXPAND_SZ, WithNul("%TEMP%"), "%TEMP%"},
      {"Blank text", REG_SZ, WithNul(""), ""},
      {"Empty", REG_SZ, {}, ""},
      {"Bytes", REG_BINARY, Bytes("AB C"), "AB "},
      // 255 bytes fill the buffer; one more is not read at all.
      {"Fills the buffer", REG_BINARY, WithNul(longest), longest.c_str()},
      {"Too long", REG_BINARY, Bytes(longest + "yz"), ""},
  };
  for (const Case& c : cases) SetValue(key_, c.name, c.type, c.data);

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const LONG_PTR freeHandle = NextKeyHandle();
    EXPECT_EQ(ReadRegistryValue(kCurrentUser, kKeyPath, c.name), c.expected);
    EXPECT_EQ(NextKeyHandle(), freeHandle) << "the key stayed open";
  }
  const LONG_PTR freeHandle = NextKeyHandle();
  EXPECT_EQ(ReadRegistryValue(kCurrentUser, kKeyPath, "Missing"), "");
  EXPECT_EQ(NextKeyHandle(), freeHandle) << "the key stayed open";
  EXPECT_EQ(ReadRegistryValue(kCurrentUser, std::string(kKeyPath) + "\\Missing", "One"), "");
  EXPECT_EQ(NextKeyHandle(), freeHandle);
}

TEST_F(RegistryValues, ReadsBelowThePredefinedRootsOnly) {
  SetValue(key_, "Value", REG_SZ, WithNul("set"));
  EXPECT_EQ(ReadRegistryValue(kCurrentUser, kKeyPath, "Value"), "set");
  EXPECT_EQ(ReadRegistryValue(kClassesRoot, "exefile", ""), "Application");

  // The last root: read where the system keeps it, and where it does not,
  // nothing to read and no failure.
  HKEY dynamic = nullptr;
  if (RegCreateKeyExA(HKEY_DYN_DATA, "Orvanta Test", 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS, nullptr, &dynamic,
                      nullptr) == ERROR_SUCCESS) {
    SetValue(dynamic, "Value", REG_SZ, WithNul("dynamic"));
    RegCloseKey(dynamic);
    EXPECT_EQ(ReadRegistryValue(kDynData, "Orvanta Test", "Value"), "dynamic");
    RegDeleteKeyA(HKEY_DYN_DATA, "Orvanta Test");
  } else {
    std::string text = "not read";
    EXPECT_NO_THROW(text = ReadRegistryValue(kDynData, "Orvanta Test", "Value"));
    EXPECT_EQ(text, "");
  }

  // Handles of keys opened by anyone else are no roots, although the key
  // itself reads fine through them.
  HKEY parent = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kParentPath, 0, KEY_READ, &parent), ERROR_SUCCESS);
  char direct[16] = {};
  DWORD length = sizeof direct;
  ASSERT_EQ(RegGetValueA(parent, "Password", "Value", RRF_RT_REG_SZ, nullptr, direct, &length), ERROR_SUCCESS);
  ASSERT_STREQ(direct, "set");
  const int32_t parentRoot = static_cast<int32_t>(reinterpret_cast<LONG_PTR>(parent));
  ASSERT_GT(parentRoot, 0);
  for (int32_t root : {parentRoot, static_cast<int32_t>(0x80000007u), 0, INT32_MAX}) {
    SCOPED_TRACE(root);
    EXPECT_EQ(ReadRegistryValue(root, "Password", "Value"), "");
  }
  RegCloseKey(parent);
}

// The desktop's own setting, put back as it was after the test.
class DesktopPasswordSetting : public ::testing::Test {
 protected:
  static constexpr const char* kDesktop = "Control Panel\\Desktop";
  static constexpr const char* kName = "ScreenSaveUsePassword";

  void SetUp() override {
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kDesktop, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &desktop_, nullptr),
              ERROR_SUCCESS);
    DWORD length = 0;
    if (RegQueryValueExA(desktop_, kName, nullptr, &savedType_, nullptr, &length) == ERROR_SUCCESS) {
      saved_.resize(length);
      ASSERT_EQ(RegQueryValueExA(desktop_, kName, nullptr, &savedType_, saved_.data(), &length), ERROR_SUCCESS);
      hadValue_ = true;
    }
  }
  void TearDown() override {
    if (!desktop_) return;
    if (hadValue_)
      RegSetValueExA(desktop_, kName, 0, savedType_, saved_.data(), static_cast<DWORD>(saved_.size()));
    else
      RegDeleteValueA(desktop_, kName);
    RegCloseKey(desktop_);
  }

  HKEY desktop_ = nullptr;
  bool hadValue_ = false;
  DWORD savedType_ = 0;
  std::vector<BYTE> saved_;
};

TEST_F(DesktopPasswordSetting, AsksForAPasswordWhenTheSettingIsNotZero) {
  struct Case {
    const char* shown;
    DWORD type;
    Stored data;
    bool expected;
  };
  const Case cases[] = {
      {"\"1\"", REG_SZ, WithNul("1"), true},   {"\"001\"", REG_SZ, WithNul("001"), true},
      {"\" 1\"", REG_SZ, WithNul(" 1"), true}, {"\"2\"", REG_SZ, WithNul("2"), true},
      {"\"0\"", REG_SZ, WithNul("0"), false},  {"\"000\"", REG_SZ, WithNul("000"), false},
      {"\"\"", REG_SZ, WithNul(""), false},    {"\"abc\"", REG_SZ, WithNul("abc"), false},
      {"number 1", REG_DWORD, Dword(1), true}, {"number 0", REG_DWORD, Dword(0), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    SetValue(desktop_, kName, c.type, c.data);
    EXPECT_EQ(EkranKoruYordam::UsesPassword(), c.expected);
  }
  ASSERT_EQ(RegDeleteValueA(desktop_, kName), ERROR_SUCCESS);
  EXPECT_FALSE(EkranKoruYordam::UsesPassword());
}

}  // namespace
