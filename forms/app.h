// The application and screen objects of the forms runtime, message boxes,
// ending the program, and the rules for failures.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace forms {

namespace App {
// The program's title, as message boxes show it when they are given none.
extern std::string Title;
// Whether the program is listed in the system's task list.
bool TaskVisible();
void SetTaskVisible(bool visible);
// The folder that holds the running program file, without a trailing "\".
std::string Path();
// The running program file's name without its extension.
std::string EXEName();
}  // namespace App

namespace Screen {
// The screen's size in twips and its twips per pixel (1440 / dots per inch).
double Width();
double Height();
double TwipsPerPixelX();
double TwipsPerPixelY();
}  // namespace Screen

// The command line's argument text: everything after the program's own name
// and the blanks behind it.
std::string Command();

// Message box button and icon flags, as the platform numbers them.
constexpr unsigned kOkOnly = 0x0;
constexpr unsigned kCritical = 0x10;
// Shows a modal message box; an empty title shows the application title.
int MsgBox(const std::string& text, unsigned flags = kOkOnly, const std::string& title = "");

// Ends the program at once: no further event of any form runs.
[[noreturn]] void End();
// Lets a test see the program's state at the moment it ends.
void OnEnd(std::function<void()> observer);

// Runs one step whose failure is to be ignored: a failing step is skipped
// and the caller goes on with the next one.
template <class Step>
void IgnoreFailure(Step&& step) noexcept {
  try {
    step();
  } catch (...) {
  }
}

// A failure that no caller handled: the program ends with a non-zero code.
[[noreturn]] void UnhandledFailure() noexcept;

// Entry for the program: calls main, then runs the message loop while any
// form is loaded. Returns the process exit code.
int Run(void (*main)());
// True once Run has called the program's main: from then on the program
// ends when its last form unloads.
bool ProgramRunning();

}  // namespace forms
