#include "shell/command_line.h"

#include "forms/text.h"

namespace EkranKoruYordam {

std::string ModeOf(std::string_view argumentText) {
  std::string mode = forms::UCase(argumentText.substr(0, 2));
  return mode.empty() ? "/S" : mode;
}

int32_t ReadWindowHandle(std::string_view argumentText) {
  const std::string_view rest = argumentText.size() > 2 ? argumentText.substr(2) : std::string_view();
  return forms::CLng(forms::Val(rest));
}

}  // namespace EkranKoruYordam
