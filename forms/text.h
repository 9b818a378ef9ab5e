#ifndef FORMS_TEXT_H
#define FORMS_TEXT_H

#include <cstdint>
#include <string>
#include <string_view>

namespace forms {

// Numeric reading of text: blanks, tabs and line feeds are ignored anywhere
// (a carriage return is not), the longest number at the start is taken
// (decimal with optional exponent, &H hex, &O octal), and text without a
// number reads as 0.
double Val(std::string_view text);

// Upper-cases the ASCII letters only, whatever the current locale.
std::string UCase(std::string_view text);

// What follows the program's own name (and the blanks behind it) on a raw
// command line.
std::string ArgumentText(std::string_view commandLine);

// Rounding conversions (half to the even neighbour); throw forms::Failure
// ("Overflow") when the result does not fit.
int16_t CInt(double value);
int32_t CLng(double value);

// Arithmetic is done in double and stored in single precision; this is the
// one place that storing happens.
inline float ToSingle(double value) { return static_cast<float>(value); }

}  // namespace forms

#endif
