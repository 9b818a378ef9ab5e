#include "forms/text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>

#include "forms/failure.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(Val, ReadsTheNumberAtTheStartOfTheText) {
  struct Case {
    const char* text;
    double expected;
  };
  const Case cases[] = {
      {"1234", 1234},
      {" 12 ", 12},
      {"\t-3.5", -3.5},
      {"\n42", 42},
      {"1\n2\t3", 123},
      // A carriage return is no blank: it ends the number like any other
      // character that cannot continue it.
      {"\r\n42", 0},
      {"4\r2", 4},
      {"+7", 7},
      {"1 2 3", 123},
      {"- 5", -5},
      {"1.5e3", 1500},
      {"2E-2", 0.02},
      {"1 . 5 e 2", 150},
      {".5", 0.5},
      {"-.25", -0.25},
      {"5.", 5},
      {"0.1", 0.1},
      {"0.3", 0.3},
      {"9007199254740993", 9007199254740992.0},
      {"1.7976931348623157e308", std::numeric_limits<double>::max()},
      {"12abc", 12},
      {"1.2.3", 1.2},
      {"1,5", 1},
      {"1e", 1},
      {"1e+", 1},
      {"1ex", 1},
      {"3e2e1", 300},
      {"&H4D2", 1234},
      {"&h1f", 31},
      {"&H 4D2", 1234},
      {"& H4D2", 1234},
      {"&HFFFFFFFF", 4294967295.0},
      {"&H10G", 16},
      {"&O17", 15},
      {"&o8", 0},
      {"&O78", 7},
      {"&H", 0},
      {"&G1", 0},
      {"&", 0},
      {":1234", 0},
      {"", 0},
      {"   ", 0},
      {"abc", 0},
      {".", 0},
      {"-", 0},
      {"--5", 0},
      {"+-5", 0},
      {"1e400", kInf},
      {"-1e400", -kInf},
      {"1e-400", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(forms::Val(c.text), c.expected) << "Val(\"" << c.text << "\")";
  }
}

TEST(Val, DecimalPointIsAPointWhateverTheLocale) {
  // Some systems name the German locale differently; when none exists the
  // "C" locale is tested, which must give the same result anyway.
  const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
  for (const char* name : {"de_DE.UTF-8", "de_DE", "German_Germany.1252"}) {
    if (std::setlocale(LC_NUMERIC, name) != nullptr) break;
  }
  const double comma = forms::Val("1,5");
  const double point = forms::Val("2.75");
  std::setlocale(LC_NUMERIC, saved.c_str());
  EXPECT_EQ(comma, 1);
  EXPECT_EQ(point, 2.75);
}

TEST(UCase, ChangesAsciiLettersOnly) {
  EXPECT_EQ(forms::UCase("abc xyz /p"), "ABC XYZ /P");
  EXPECT_EQ(forms::UCase("MiXeD09_{}`@[~"), "MIXED09_{}`@[~");
  EXPECT_EQ(forms::UCase("i"), "I");
  EXPECT_EQ(forms::UCase("\xc3\xa7\xc4\xb1\xe9\xff"), "\xc3\xa7\xc4\xb1\xe9\xff");
  EXPECT_EQ(forms::UCase(""), "");
}

TEST(UCase, DoesNotFollowTheLocale) {
  const std::string saved = std::setlocale(LC_CTYPE, nullptr);
  for (const char* name : {"tr_TR.ISO-8859-9", "tr_TR.UTF-8", "tr_TR", "Turkish_Turkey.1254"}) {
    if (std::setlocale(LC_CTYPE, name) != nullptr) break;
  }
  const std::string upper = forms::UCase("istanbul \xfd\xe7");
  std::setlocale(LC_CTYPE, saved.c_str());
  EXPECT_EQ(upper, "ISTANBUL \xfd\xe7");
}

TEST(ArgumentText, SkipsTheProgramNameAndTheBlanksAfterIt) {
  struct Case {
    const char* commandLine;
    const char* expected;
  };
  const Case cases[] = {
      {"\"C:\\a b\\orvanta.scr\" /s", "/s"},
      {"orvanta.scr   /p 1234", "/p 1234"},
      {"orvanta.scr", ""},
      {"\"x.scr\"/S", "/S"},
      {"orvanta.scr /c:5678  ", "/c:5678  "},
      {"orvanta.scr\t \t/a 12", "/a 12"},
      {"\"C:\\a b\\orvanta.scr\"", ""},
      {"\"unterminated name /s", ""},
      {"C:\\x\\orvanta.scr /p \"1 2\"", "/p \"1 2\""},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(forms::ArgumentText(c.commandLine), c.expected) << "command line: " << c.commandLine;
  }
}

struct RoundingCase {
  double value;
  int32_t expected;
};

TEST(CInt, RoundsHalfToEven) {
  // clang-format off
  const RoundingCase cases[] = {
      {7.5, 8}, {6.5, 6}, {1.5, 2}, {0.5, 0}, {-0.5, 0}, {-2.5, -2}, {-3.5, -4},
      {100.6, 101}, {-0.6, -1}, {2.4999999, 2}, {0.0, 0},
      {32767.4, 32767}, {32766.5, 32766},
      {-32768.0, -32768}, {-32768.5, -32768}, {-32767.5, -32768},
  };
  // clang-format on
  for (const RoundingCase& c : cases) {
    EXPECT_EQ(forms::CInt(c.value), c.expected) << "CInt(" << c.value << ")";
  }
}

TEST(CLng, RoundsHalfToEven) {
  const RoundingCase cases[] = {
      {7.5, 8},
      {6.5, 6},
      {-2.5, -2},
      {100.6, 101},
      {0.5, 0},
      {2147483646.5, 2147483646},
      {2147483647.4, 2147483647},
      {-2147483648.0, std::numeric_limits<int32_t>::min()},
      {-2147483648.5, std::numeric_limits<int32_t>::min()},
      {-2147483647.5, std::numeric_limits<int32_t>::min()},
  };
  for (const RoundingCase& c : cases) {
    EXPECT_EQ(forms::CLng(c.value), c.expected) << "CLng(" << c.value << ")";
  }
}

TEST(Conversions, OverflowThrowsFailure) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (double v : {32767.5, 32768.0, -32768.6, -32769.0, 1e10, kInf, -kInf, nan}) {
    EXPECT_THROW(forms::CInt(v), forms::Failure) << "CInt(" << v << ")";
  }
  for (double v : {2147483647.5, 2147483648.0, -2147483648.6, -2147483649.0, 1e300, kInf, -kInf, nan}) {
    EXPECT_THROW(forms::CLng(v), forms::Failure) << "CLng(" << v << ")";
  }
  try {
    forms::CInt(40000);
    ADD_FAILURE() << "CInt(40000) did not throw";
  } catch (const forms::Failure& f) {
    EXPECT_STREQ(f.what(), "Overflow");
  }
}

}  // namespace
