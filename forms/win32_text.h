// UTF-8 text of the system to and from the platform's wide text.
#pragma once

#include <string>

namespace forms {
std::wstring Wide(const std::string& utf8);
std::string Utf8(const std::wstring& wide);
// 8-bit text in the system's code page, as the platform's "A" calls take it.
std::string Ansi(const std::string& utf8);
std::string Utf8FromAnsi(const std::string& ansi);
}  // namespace forms
