// The caption of all three windows of the program, also the single-instance
// key of the screen saver.
#pragma once

namespace viewer {
inline constexpr char kWindowCaption[] = "Orvanta Ekran Koruyucusu";
}  // namespace viewer
