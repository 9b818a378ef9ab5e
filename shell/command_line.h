#ifndef SHELL_COMMAND_LINE_H
#define SHELL_COMMAND_LINE_H

#include <cstdint>
#include <string>
#include <string_view>

namespace EkranKoruYordam {

// The mode switch: the first two characters of the argument text, upper-case
// ("/S", "/P", "/C", "/A", ...); no arguments at all means "/S".
std::string ModeOf(std::string_view argumentText);

// The window handle given after the mode switch ("/p 1234"), 0 when none is
// given; throws forms::Failure when the number does not fit 32 bits.
int32_t ReadWindowHandle(std::string_view argumentText);

}  // namespace EkranKoruYordam

#endif
