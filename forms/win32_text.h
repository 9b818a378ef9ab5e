// UTF-8 text of the system to and from the platform's wide text.
#pragma once

#include <string>

namespace forms {
std::wstring Wide(const std::string& utf8);
std::string Utf8(const std::wstring& wide);
}  // namespace forms
