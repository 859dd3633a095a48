// The calculator's stack and its keys, apart from the box that shows them:
// one input line applied to the registers.
#pragma once

#include <string_view>

namespace kesta {

// A typed zero is kept as this mark, which multiply and divide recognise.
inline constexpr float kEnteredZero = 0.000000001f;
// What a division by zero, and any result too large, becomes.
inline constexpr float kCalcLimit = 10000000.0f;

struct CalcRegisters {
  float x = 0;  // shown lowest in the box
  float y = 0;
  float w = 0;
  float t = 0;       // the hidden level below W
  float lastX = 0;   // X before the previous input line, recalled by "W"
  float buffer = 0;  // X at the start of the current input line
};

enum class CalcAction {
  kShow,    // the registers changed: draw them again
  kIgnore,  // nothing to do: read the next line without drawing
  kQuit,    // "Q": close the box
};

// Applies one input line: an empty line duplicates X, a line ending in an
// operation applies it (digits before it are ignored), a number is pushed; a
// negative number is pushed whatever it ends with, except the C, D, E, R, I
// and W keys, which are taken first. On kShow, an X of 1,000,000,000 or more
// has become 10,000,000, as the box shows it.
CalcAction ApplyCalcLine(CalcRegisters& r, std::string_view line);

}  // namespace kesta
