#include "shell/command_line.h"

#include <gtest/gtest.h>

#include "forms/failure.h"

namespace {

TEST(CommandLine, ModeAndWindowHandle) {
  struct Case {
    const char* arguments;
    const char* mode;
    int32_t handle;
  };
  // clang-format off
  const Case cases[] = {
      {"/p 1234", "/P", 1234},
      {"/P1234", "/P", 1234},
      {"/p &H4D2", "/P", 1234},
      {"/p:1234", "/P", 0},
      {"/P", "/P", 0},
      {"/p -5", "/P", -5},
      {"/p 2147483647", "/P", 2147483647},
      {"/a 5678", "/A", 5678},
      {"/c:1234", "/C", 0},
      {"/c 99", "/C", 99},
      {"/s", "/S", 0},
      {"/S", "/S", 0},
      {"/Saver", "/S", 0},
      {"", "/S", 0},
      {"-s", "-S", 0},
      {"s", "S", 0},
      {"/", "/", 0},
      {" /p 12", " /", 0},
  };
  // clang-format on
  for (const Case& c : cases) {
    EXPECT_EQ(EkranKoruYordam::ModeOf(c.arguments), c.mode) << "arguments \"" << c.arguments << "\"";
    EXPECT_EQ(EkranKoruYordam::ReadWindowHandle(c.arguments), c.handle) << "arguments \"" << c.arguments << "\"";
  }
}

TEST(CommandLine, HandleOutsideThirtyTwoBitsThrows) {
  for (const char* arguments : {"/p 99999999999", "/p 2147483648", "/p -2147483649"}) {
    EXPECT_EQ(EkranKoruYordam::ModeOf(arguments), "/P");
    EXPECT_THROW(EkranKoruYordam::ReadWindowHandle(arguments), forms::Failure) << arguments;
  }
}

}  // namespace
