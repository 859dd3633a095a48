// The number formats every screen, printout and file is built from: the entry
// parse, the plain form, the stored text form and the picture templates.
#pragma once

#include <cfloat>
#include <string>
#include <string_view>

namespace kesta {

// Decimal parse of an entry text: blanks are ignored wherever they stand; an
// optional sign, digits with at most one point and an optional exponent ("E"
// or "D", optional sign, digits) are read up to the first character that cannot
// continue the number. Empty text or no leading number gives 0. A number
// beyond double range raises failure 6.
double ParseNumber(std::string_view text);

// Plain form: sign position ("-" or blank), the shortest digits that identify
// the value at its precision (at most 7 significant digits for single, 16 for
// double), exponent form ("E" single, "D" double) when the fixed form would
// need more digit positions than that, and one trailing blank.
std::string PlainNumber(float value);
std::string PlainNumber(double value);

// The plain form without its trailing blank (a leading blank for a value that
// is not negative).
std::string NumberText(float value);
std::string NumberText(double value);

// The stored text form at the full precision of a single, how a computed
// amount is stored back into a text field that is read again (and offered
// there), and how a file writes a number: the shortest digits (at most 9)
// that ParseNumber and Single read back as the very same value, with the sign
// position of NumberText. Up to 7 digit positions it takes the
// fixed form as NumberText does; past them the fixed form only where it needs
// no zero to place the point (123456.78, 12345679), otherwise the exponent form
// ("1.5E+08", "1.2345678E+09"). Where 7 digits give the value back, the text
// is NumberText's.
std::string ExactNumberText(float value);

// Picture form of a template holding one numeric field ("#", ",", ".", "$$",
// trailing "-" or "+", "_" quoting the next character). The value is rounded to
// the field's decimals, halves away from zero, on the exact value it holds: a
// single just short of half a cent shows the cent below, on every screen alike.
// A number too wide for its field is written whole behind kTooWide, and the
// output is then wider than the field.
inline constexpr char kTooWide = '%';
std::string Picture(std::string_view tmpl, float value);
std::string Picture(std::string_view tmpl, double value);

// n blanks (n below 0 gives none).
std::string Blanks(int n);
// `text` without the blanks before and after it, as an answer is taken.
std::string_view WithoutBlanks(std::string_view text);

// Rounds a value to single precision where the system stores it. A result that
// is not finite raises failure 6, so "inf" or "nan" never reaches the data.
// (Every value within single range is simply rounded; the rest is decided
// out of line.)
float SingleOutOfRange(double value);
inline float Single(double value) {
  // False for a NaN too.
  if (value <= static_cast<double>(FLT_MAX) && value >= -static_cast<double>(FLT_MAX)) {
    return static_cast<float>(value);
  }
  return SingleOutOfRange(value);
}

}  // namespace kesta
