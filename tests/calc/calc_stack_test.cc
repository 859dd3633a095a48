#include "calc/calc_stack.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "numbers/formats.h"

namespace kesta {
namespace {

TEST(CalcStack, EachKeyMovesTheStackAndTooLargeIsTheLimit) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    float x, y, w;
    const char* shownX;  // X as the box shows it; nullptr: not checked
  };
  const Case kCases[] = {
      // Before "/": X 3, Y 12, W 8, T 7; Y and W move down from W and T.
      {"divide drops the stack", {"7", "8", "12", "3", "/"}, 4, 8, 7, "X        4.000"},
      {"dividing by an entered zero", {"0", "/"}, kCalcLimit, 0, 0, "X%10,000,000.000"},
      {"dividing by zero", {"5", "", "C", "+", "/"}, kCalcLimit, 0, 0, nullptr},
      {"an entered zero survives multiply", {"5", "0", "*"}, kEnteredZero, 0, 0, "X        0.000"},
      {"multiply", {"2.5", "4", "*"}, 10, 0, 0, nullptr},
      {"reciprocal of 0", {"R"}, kCalcLimit, 0, 0, nullptr},
      // 1 / 0.000000001 is 1,000,000,000, which the box cannot show.
      {"reciprocal of an entered zero", {"0", "R"}, kCalcLimit, 0, 0, "X%10,000,000.000"},
      {"I is the reciprocal too", {"4", "I"}, 0.25f, 0, 0, "X        0.250"},
      {"a negative number is pushed exactly", {"8", "-5"}, -5, 8, 0, "X       -5.000"},
      {"minus alone subtracts", {"8", "-5", "-"}, 13, 0, 0, nullptr},
      {"digits before minus are ignored", {"8", "3", "5-"}, 5, 0, 0, nullptr},
      {"digits before plus are ignored", {"8", "3", "5+"}, 11, 0, 0, nullptr},
      {"a negative number ending in Q is pushed", {"-5Q"}, -5, 0, 0, nullptr},
      {"an empty line duplicates a negative X", {"-5", ""}, -5, -5, 0, nullptr},
      {"W brings back X from before the addition", {"2", "3", "+", "W"}, 3, 5, 0, nullptr},
      {"change sign", {"4", "C"}, -4, 0, 0, nullptr},
      {"exchange", {"1", "2", "E"}, 1, 2, 0, nullptr},
      {"roll down", {"1", "2", "3", "D"}, 2, 1, 0, nullptr},
      {"power", {"2", "10", "^"}, 1024, 0, 0, "X    1,024.000"},
      {"a letter that is no command changes nothing", {"4", "A"}, 4, 0, 0, nullptr},
      {"a large number typed becomes the limit", {"12345678"}, kCalcLimit, 0, 0, nullptr},
      {"a product of a billion or more is shown as the limit",
       {"99999", "99999", "*"},
       kCalcLimit,
       0,
       0,
       nullptr},
      // Beyond single precision: the limit, never an infinite amount.
      {"a power too large", {"10", "100", "^"}, kCalcLimit, 0, 0, "X%10,000,000.000"},
      {"a negative number too large", {"-1E39"}, -kCalcLimit, 0, 0, nullptr},
      {"a number beyond any range", {" 1D400"}, kCalcLimit, 0, 0, nullptr},
      {"a negative number beyond any range", {" -1D400"}, -kCalcLimit, 0, 0, nullptr},
      {"a power without a value", {"-8", ".5", "^"}, kCalcLimit, 0, 0, nullptr},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    CalcRegisters r;
    for (const std::string& line : c.lines) ApplyCalcLine(r, line);
    EXPECT_EQ(r.x, c.x);
    EXPECT_EQ(r.y, c.y);
    EXPECT_EQ(r.w, c.w);
    if (c.shownX) {
      EXPECT_EQ(Picture("X########,.###", r.x), c.shownX);
    }
  }
}

TEST(CalcStack, WhatEachLineAsksOfTheBox) {
  struct Case {
    const char* line;
    CalcAction action;
  };
  const Case kCases[] = {
      {"", CalcAction::kShow},    {"5", CalcAction::kShow},    {"+", CalcAction::kShow},
      {"A", CalcAction::kIgnore}, {"5x", CalcAction::kIgnore}, {"Q", CalcAction::kQuit},
      {"3Q", CalcAction::kQuit},  {"-3Q", CalcAction::kShow},
  };
  for (const Case& c : kCases) {
    CalcRegisters r;
    EXPECT_EQ(ApplyCalcLine(r, c.line), c.action) << "[" << c.line << "]";
  }
}

TEST(CalcStack, TheBufferHandsXToLastXOneLineLate) {
  CalcRegisters r;
  ApplyCalcLine(r, "6");
  EXPECT_EQ(r.buffer, 0);
  ApplyCalcLine(r, "A");  // even an ignored line moves the buffer
  EXPECT_EQ(r.buffer, 6);
  EXPECT_EQ(r.lastX, 0);
  ApplyCalcLine(r, "7");
  EXPECT_EQ(r.lastX, 6);
  EXPECT_EQ(r.t, 0);
  ApplyCalcLine(r, "8");
  ApplyCalcLine(r, "9");
  EXPECT_EQ(r.t, 6);  // the hidden level
}

}  // namespace
}  // namespace kesta
