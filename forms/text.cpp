#include "forms/text.h"

#include <clocale>
#include <cmath>
#include <cstdlib>

#include "forms/failure.h"

namespace forms {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Walks the text as if the blanks were not there.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) { SkipBlanks(); }

  char Peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }

  // The character after the current one, blanks skipped; '\0' at the end.
  char PeekNext() const {
    std::size_t p = pos_ + 1;
    while (p < text_.size() && IsBlank(text_[p])) ++p;
    return p < text_.size() ? text_[p] : '\0';
  }

  void Advance() {
    ++pos_;
    SkipBlanks();
  }

 private:
  void SkipBlanks() {
    while (pos_ < text_.size() && IsBlank(text_[pos_])) ++pos_;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

int DigitValue(char c, int base) {
  int d = -1;
  if (c >= '0' && c <= '9')
    d = c - '0';
  else if (c >= 'A' && c <= 'F')
    d = c - 'A' + 10;
  else if (c >= 'a' && c <= 'f')
    d = c - 'a' + 10;
  return d < base ? d : -1;
}

double ReadInBase(Reader& in, int base) {
  double value = 0;
  for (int d; (d = DigitValue(in.Peek(), base)) >= 0; in.Advance()) value = value * base + d;
  return value;
}

// strtod follows the current C locale's decimal point, while the text always
// uses '.'; the literal is rewritten to whatever the locale expects.
double ParseDecimalLiteral(const std::string& literal) {
  const char* point = std::localeconv()->decimal_point;
  std::string local;
  for (char c : literal) {
    if (c == '.' && point != nullptr && *point != '\0')
      local += point;
    else
      local += c;
  }
  return std::strtod(local.c_str(), nullptr);
}

double ReadDecimal(Reader& in) {
  std::string literal;
  if (in.Peek() == '+' || in.Peek() == '-') {
    literal += in.Peek();
    in.Advance();
  }
  bool anyDigit = false;
  for (; IsDigit(in.Peek()); in.Advance()) {
    literal += in.Peek();
    anyDigit = true;
  }
  if (in.Peek() == '.') {
    literal += '.';
    in.Advance();
    for (; IsDigit(in.Peek()); in.Advance()) {
      literal += in.Peek();
      anyDigit = true;
    }
  }
  if (!anyDigit) return 0;

  if (in.Peek() == 'E' || in.Peek() == 'e') {
    // The exponent only counts when digits follow it; "1e" and "1e+"
    // read as 1.
    Reader probe = in;
    probe.Advance();
    std::string exponent = "e";
    if (probe.Peek() == '+' || probe.Peek() == '-') {
      exponent += probe.Peek();
      probe.Advance();
    }
    if (IsDigit(probe.Peek())) {
      for (; IsDigit(probe.Peek()); probe.Advance()) exponent += probe.Peek();
      literal += exponent;
      in = probe;
    }
  }
  return ParseDecimalLiteral(literal);
}

// Half to the even neighbour, independent of the floating-point rounding mode.
double RoundHalfEven(double value) {
  double whole = std::floor(value);
  double fraction = value - whole;
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
  return whole;
}

double RoundInRange(double value, double lowest, double highest) {
  if (std::isnan(value)) throw Failure("Overflow");
  double rounded = RoundHalfEven(value);
  if (!(rounded >= lowest && rounded <= highest)) throw Failure("Overflow");
  return rounded;
}

}  // namespace

double Val(std::string_view text) {
  Reader in(text);
  if (in.Peek() == '&') {
    char kind = in.PeekNext();
    int base = (kind == 'H' || kind == 'h') ? 16 : (kind == 'O' || kind == 'o') ? 8 : 0;
    if (base == 0) return 0;
    in.Advance();
    in.Advance();
    return ReadInBase(in, base);
  }
  return ReadDecimal(in);
}

std::string UCase(std::string_view text) {
  std::string result(text);
  for (char& c : result) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return result;
}

std::string ArgumentText(std::string_view commandLine) {
  std::size_t pos = 0;
  if (!commandLine.empty() && commandLine[0] == '"') {
    std::size_t close = commandLine.find('"', 1);
    pos = close == std::string_view::npos ? commandLine.size() : close + 1;
  } else {
    pos = commandLine.find_first_of(" \t");
    if (pos == std::string_view::npos) pos = commandLine.size();
  }
  while (pos < commandLine.size() && (commandLine[pos] == ' ' || commandLine[pos] == '\t')) ++pos;
  return std::string(commandLine.substr(pos));
}

int16_t CInt(double value) { return static_cast<int16_t>(RoundInRange(value, -32768.0, 32767.0)); }

int32_t CLng(double value) { return static_cast<int32_t>(RoundInRange(value, -2147483648.0, 2147483647.0)); }

}  // namespace forms
