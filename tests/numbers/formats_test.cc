#include "numbers/formats.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iomanip>
#include <limits>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "numbers/failure.h"
#include "support/picture_templates.h"

namespace kesta {
namespace {

constexpr float kFloatInf = std::numeric_limits<float>::infinity();
constexpr double kDoubleInf = std::numeric_limits<double>::infinity();
constexpr float kFloatNan = std::numeric_limits<float>::quiet_NaN();
constexpr double kDoubleNan = std::numeric_limits<double>::quiet_NaN();

// The failure a call raises, none when it returns normally.
template <typename Fn>
std::optional<FailureCode> FailureCodeOf(Fn fn) {
  try {
    fn();
  } catch (const Failure& f) {
    return f.code;
  }
  return std::nullopt;
}

// ---------------------------------------------------------------- ParseNumber

struct ParseCase {
  const char* text;
  double expected;
};

constexpr ParseCase kParseCases[] = {
    {"", 0},
    {"123", 123},
    {"1 2 3", 123},  // blanks inside the digits
    {" - 5", -5},    // blanks between sign and digits
    {"  42  ", 42},
    {"+7", 7},
    {"-", 0},    // a minus sign alone
    {"ABC", 0},  // letters
    {"$5", 0},
    {".", 0},
    {"E5", 0},     // an exponent with no number before it
    {"1,500", 1},  // the comma stops the number
    {".5", 0.5},
    {"-.25", -0.25},
    {"0.1", 0.1},
    {"1234.56", 1234.56},
    {"12.34.5", 12.34},  // a second point stops the number
    {"3X4", 3},
    {"1E3", 1000},
    {"1e3", 1000},
    {"2D2", 200},
    {"2d-2", 0.02},
    {"1.5E+2", 150},
    {"1 E 2", 100},  // blanks are ignored in the exponent too
    {"1E", 1},       // an exponent letter without digits is ignored
    {"1E+", 1},
    {"1E-X", 1},
    {"7D", 7},
    {"1E-400", 0},  // below double range is zero, not a failure
    {"4.9E-324", 4.9e-324},
    {"1.7976931348623157E308", DBL_MAX},
    {"00012.5000", 12.5},
};

TEST(ParseNumberTest, ReadsTheLeadingNumber) {
  for (const ParseCase& c : kParseCases) {
    EXPECT_EQ(ParseNumber(c.text), c.expected) << "text \"" << c.text << "\"";
  }
}

// A plain decimal (digits, one point, a minus) is read as correctly rounded
// as any other: a whole number of up to 15 digits over a power of ten, or the
// general reading beyond that. The reference is the C library's reading.
TEST(ParseNumberTest, APlainDecimalIsCorrectlyRounded) {
  std::vector<std::string> texts = {"0.1",
                                    "0.3",
                                    "-0.7",
                                    "123456789012345",
                                    "1234567890123456",
                                    "12345678901234567890.5",
                                    ".5",
                                    "5.",
                                    "-0",
                                    "0.000000000000001",
                                    "999999999999999.",
                                    "4080.0002",
                                    "0.20019531",
                                    "2583.33"};
  unsigned seed = 12345;
  const auto next = [&seed] { return seed = seed * 1103515245 + 12345; };
  for (int i = 0; i < 20000; ++i) {
    const int digits = 1 + static_cast<int>(next() % 17);
    std::string t = next() % 3 == 0 ? "-" : "";
    const int point = static_cast<int>(next() % (digits + 1));
    for (int d = 0; d < digits; ++d) {
      if (d == point) t += '.';
      t += static_cast<char>('0' + next() % 10);
    }
    texts.push_back(t);
  }
  for (const std::string& t : texts) {
    const double got = ParseNumber(t);
    const double want = std::strtod(t.c_str(), nullptr);
    EXPECT_EQ(got, want) << t;
    EXPECT_EQ(std::signbit(got), std::signbit(want)) << t;
  }
}

TEST(ParseNumberTest, NumberBeyondDoubleRangeIsAnOverflow) {
  const std::string kTexts[] = {
      "1E400", "-1E400", "1D309", "1e99999999999999999999", std::string(400, '9'), "0.001E312"};
  for (const std::string& text : kTexts) {
    EXPECT_EQ(FailureCodeOf([&] { ParseNumber(text); }), FailureCode::kOverflow) << text;
  }
}

// ---------------------------------------------------------------- PlainNumber

struct PlainFloatCase {
  float value;
  const char* expected;
};

const PlainFloatCase kPlainFloatCases[] = {
    {0.0f, " 0 "},
    {-0.0f, " 0 "},
    {0.5f, " .5 "},
    {-0.5f, "-.5 "},
    {0.25f, " .25 "},
    {0.1f, " .1 "},
    {-3.0f, "-3 "},
    {100.0f, " 100 "},
    {1234.5f, " 1234.5 "},
    {123456.7f, " 123456.7 "},
    {1234567.0f, " 1234567 "},  // seven positions: still fixed
    {9999999.0f, " 9999999 "},
    {1e7f, " 1E+07 "},  // eight positions
    {1e8f, " 1E+08 "},
    {-1e20f, "-1E+20 "},
    {12345678.0f, " 1.234568E+07 "},  // rounded to seven digits
    {16777216.0f, " 1.677722E+07 "},
    {1234567.5f, " 1234568 "},  // eight shortest digits rounded to seven
    {1.00000012f, " 1 "},       // 1 + 2^-23: seven digits are all "1.000000"
    {0.0001f, " .0001 "},
    {1e-7f, " .0000001 "},  // six zeros and one digit: seven positions
    {1e-8f, " 1E-08 "},
    {1.5e-8f, " 1.5E-08 "},
    {1.234567e-5f, " 1.234567E-05 "},
    {FLT_MAX, " 3.402823E+38 "},
    {1e-45f, " 1E-45 "},  // the smallest single value
};

TEST(PlainNumberTest, SinglePrecision) {
  for (const PlainFloatCase& c : kPlainFloatCases) {
    EXPECT_EQ(PlainNumber(c.value), c.expected) << "value " << c.value;
  }
}

struct PlainDoubleCase {
  double value;
  const char* expected;
};

const PlainDoubleCase kPlainDoubleCases[] = {
    {0.0, " 0 "},
    {-0.0, " 0 "},
    {0.1, " .1 "},
    {-2.5, "-2.5 "},
    {1.0 / 3.0, " .3333333333333333 "},
    {2.0 / 3.0, " .6666666666666666 "},
    {0.1 + 0.2, " .3 "},  // .30000000000000004 rounded to sixteen digits
    {1234567.891, " 1234567.891 "},
    {1e15, " 1000000000000000 "},  // sixteen positions
    {1e16, " 1D+16 "},
    {123456789012345678.0, " 1.234567890123457D+17 "},
    {1e-20, " 1D-20 "},
    {-1e300, "-1D+300 "},  // three exponent digits when needed
};

TEST(PlainNumberTest, DoublePrecision) {
  for (const PlainDoubleCase& c : kPlainDoubleCases) {
    EXPECT_EQ(PlainNumber(c.value), c.expected) << "value " << c.value;
  }
}

TEST(NumberTextTest, PlainFormWithoutTrailingBlank) {
  EXPECT_EQ(NumberText(1234.5f), " 1234.5");
  EXPECT_EQ(NumberText(-3.0f), "-3");
  EXPECT_EQ(NumberText(0.0f), " 0");
  EXPECT_EQ(NumberText(1e8f), " 1E+08");
  EXPECT_EQ(NumberText(0.25), " .25");
  EXPECT_EQ(NumberText(-1e16), "-1D+16");
}

// Shortest "%g" digits that read back as the same float (an oracle independent
// of the conversion under test).
int ShortestFloatDigits(float f) {
  char buf[64];
  for (int p = 1; p < 9; ++p) {
    std::snprintf(buf, sizeof buf, "%.*g", p, static_cast<double>(f));
    if (std::strtof(buf, nullptr) == f) return p;
  }
  return 9;
}

int ShortestDoubleDigits(double d) {
  char buf[64];
  for (int p = 1; p < 17; ++p) {
    std::snprintf(buf, sizeof buf, "%.*g", p, d);
    if (std::strtod(buf, nullptr) == d) return p;
  }
  return 17;
}

double RoundedTo(double value, int digits) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*g", digits, value);
  return std::strtod(buf, nullptr);
}

// The text stored back into a field reads back as the shortest form of the
// single value, or as the value rounded to seven digits when that form needs
// more; a value with a short form survives storing and reading unchanged.
TEST(NumberTextTest, ReadsBackAsTheShortestFormOfASingleValue) {
  std::mt19937 random(19870415);
  std::uniform_int_distribution<std::uint32_t> bits;
  std::uniform_int_distribution<std::int64_t> cents(-100000000000, 100000000000);
  int shortValues = 0;
  for (int i = 0; i < 4000; ++i) {
    float f;
    if (i % 2 == 0) {
      const std::uint32_t pattern = bits(random);
      std::memcpy(&f, &pattern, sizeof f);
      if (!std::isfinite(f)) continue;
    } else {
      f = static_cast<float>(static_cast<double>(cents(random)) / 100.0);
    }
    const int digits = ShortestFloatDigits(f);
    const double back = ParseNumber(NumberText(f));
    ASSERT_EQ(back, RoundedTo(f, digits < 7 ? digits : 7)) << NumberText(f);
    if (digits <= 7) {
      ++shortValues;
      ASSERT_EQ(Single(back), f) << NumberText(f);
    }
  }
  EXPECT_GT(shortValues, 1000);  // the check above really ran on many values
}

TEST(NumberTextTest, ReadsBackAsTheShortestFormOfADoubleValue) {
  std::mt19937_64 random(1040);
  std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
  std::uniform_int_distribution<int> exponent(-80, 80);
  for (int i = 0; i < 3000; ++i) {
    const double d = std::ldexp(mantissa(random), exponent(random));
    const int digits = ShortestDoubleDigits(d);
    ASSERT_EQ(ParseNumber(NumberText(d)), RoundedTo(d, digits < 16 ? digits : 16)) << NumberText(d);
  }
}

// -------------------------------------------------------------------- Picture

struct PictureFloatCase {
  const char* tmpl;
  float value;
  const char* expected;
};

const PictureFloatCase kPictureFloatCases[] = {
    // Amount column of the 1040 pages.
    {"#######,.##-", -1234.5f, "   1,234.50-"},
    {"#######,.##-", 1234.5f, "   1,234.50 "},
    {"#######,.##-", -0.004f, "       0.00 "},  // rounds to zero: not negative
    {"#######,.##-", -0.125f, "       0.13-"},  // half a cent away from zero
    // The single nearest -0.005 is -0.004999999888...: short of half a cent.
    {"#######,.##-", -0.005f, "       0.00 "},
    {"######,.##", 1234.5f, "  1,234.50"},
    {"######,.##", -20.0f, "    -20.00"},  // the sign takes a position
    {"######,", 1234.4f, "  1,234"},
    {"######,", 1234567.0f, "%1,234,567"},  // the comma counts as a position
    {"#######,", 123456.0f, " 123,456"},
    {"#######,", 1234567.0f, "%1,234,567"},
    {"###", 12.0f, " 12"},
    {"###", -12.0f, "-12"},
    {"###", -123.0f, "%-123"},
    {"###", 1234.0f, "%1234"},
    {"###", 999.5f, "%1000"},  // rounding carries into a new digit
    {"###", 0.5f, "  1"},
    {"###", 0.4f, "  0"},
    {"###", -0.4f, "  0"},
    {"###", -0.5f, " -1"},
    // The whole number the single holds.
    {"###", 1e30f, "%1000000015047466219876688855040"},
    // Dollar sign immediately left of the first digit, after a minus sign.
    {"$$#######,.##", 5.0f, "        $5.00"},
    {"$$#######,.##", -5.0f, "       -$5.00"},
    // 1234567.875 exactly, rounded from the value, not from its shortest form
    // 1234567.9.
    {"$$#######,.##", 1234567.875f, "$1,234,567.88"},
    {"$$#####,", 1234.4f, "  $1,234"},
    {"$$#####,", -1234.0f, " -$1,234"},
    {"$$#####,", 123456.0f, "$123,456"},
    {"$$#####,", 1234567.0f, "%$1,234,567"},
    // A point and no decimals.
    {"############,.", 1234.6f, "        1,235."},
    {"############,.", 0.4f, "            0."},
    {"#######   ", 3.0f, "      3   "},
    {"###.#_%", 28.06f, " 28.1%"},
    {"######,.##_I_T", 5000.0f, "  5,000.00IT"},
    {"######,.##_S_T", 1.5f, "      1.50ST"},
    {"######,.##_A_D", -20.0f, "    -20.00AD"},
    {"######,.##_O_V", 1234567.0f, "%1,234,567.00OV"},
    {"######,.##+", 0.0f, "      0.00+"},
    {"######,.##+", 2.5f, "      2.50+"},
    {"######,.##+", -2.5f, "      2.50-"},
    // Calculator registers.
    {"X########,.###", 10000000.0f, "X%10,000,000.000"},
    {"X########,.###", 1e-9f, "X        0.000"},
    {"X########,.###", -5.0f, "X       -5.000"},
    {"Y########,.###", 9999999.0f, "Y9,999,999.000"},  // exactly the field width
    {"W########,.###", 1234.5f, "W    1,234.500"},
    // Result lines.
    {"NET TAX TO BE PREPAID IS:############,.", 1234.5f, "NET TAX TO BE PREPAID IS:        1,235."},
    {"NET TAX TO BE PREPAID IS:############,.", -1234.5f,
     "NET TAX TO BE PREPAID IS:       -1,235."},
    {"NET TAX IS ######,.##", 2345.67f, "NET TAX IS   2,345.67"},
    {"GROSS TAX IS ######,.##", 0.5f, "GROSS TAX IS       0.50"},
    {"AND REGULAR BRACKET: ##.#_%", 28.0f, "AND REGULAR BRACKET: 28.0%"},
    {"AND EFFECTIVE BRACKET: ##.#_%", 15.25f, "AND EFFECTIVE BRACKET: 15.3%"},
    {"ADJUSTED GROSS INCOME IS:########,.##", 123456.78f, "ADJUSTED GROSS INCOME IS:  123,456.78"},
    {"ADJUSTED GROSS INCOME IS:########,.##", 1234567.5f, "ADJUSTED GROSS INCOME IS:1,234,567.50"},
    {"ADJUSTED GROSS INCOME IS: #######,.##", 1234567.5f,
     "ADJUSTED GROSS INCOME IS: %1,234,567.50"},
    // Percent fields and their overflow.
    {"##.#_%", 28.0f, "28.0%"},
    {"##.#_%", 100.0f, "%100.0%"},
    // Rounded on the value the single holds, which may lie just short of the
    // half its shortest form shows: 1.005f is 1.00499999523..., 2.675f is
    // 2.67499995232..., 9.995f is 9.99499988556...; 0.05f is 0.0500000007...
    {"#.##", 1.005f, "1.00"},
    {"#.##", 2.675f, "2.67"},
    {"##.##", 9.995f, " 9.99"},
    {"##.#", 0.05f, " 0.1"},
    // Salaries typed 1234.5649, 1234.5651 and 14728.0049, and an adjusted
    // gross income of 66000.0549 less 1,000 (65000.0546875), as singles.
    {"######,.##", 1234.56494140625f, "  1,234.56"},
    {"######,.##", 1234.5651f, "  1,234.57"},
    {"#######,.##-", 14728.0049f, "  14,728.00 "},
    {"ADJUSTED GROSS INCOME IS: #######,.##", 65000.0546875f,
     "ADJUSTED GROSS INCOME IS:   65,000.05"},
    {"######,.##", 4982.96484375f, "  4,982.96"},
    {"######,.##", 2000.125f, "  2,000.13"},  // a true half
    // A zero before the point only when a position is free for it.
    {"#.##", 0.5f, "0.50"},
    {".##", 0.5f, ".50"},
    {".##", 0.995f, "%1.00"},
    // Literal characters around the field.
    {"_###", 5.0f, "# 5"},
    {"-##", 5.0f, "- 5"},
    {"## -", -5.0f, "-5 -"},  // "-" not directly after the field
};

TEST(PictureTest, SinglePrecision) {
  for (const PictureFloatCase& c : kPictureFloatCases) {
    EXPECT_EQ(Picture(c.tmpl, c.value), c.expected)
        << "template \"" << c.tmpl << "\" value " << c.value;
  }
}

struct PictureDoubleCase {
  const char* tmpl;
  double value;
  const char* expected;
};

const PictureDoubleCase kPictureDoubleCases[] = {
    {"#.##", 1.005, "1.00"},    // 1.00499999999999989...: short of the half
    {"##.##", 0.125, " 0.13"},  // an exact half
    {"######,.##", 1234.565, "  1,234.57"},
    {"X########,.###", 1234567.891, "X1,234,567.891"},
    {"############,.", 1e15, "%1,000,000,000,000,000."},
    {"#######,.##-", -0.001, "       0.00 "},
};

TEST(PictureTest, DoublePrecision) {
  for (const PictureDoubleCase& c : kPictureDoubleCases) {
    EXPECT_EQ(Picture(c.tmpl, c.value), c.expected)
        << "template \"" << c.tmpl << "\" value " << c.value;
  }
}

// The decimals of a template's field.
int DecimalsOf(const std::string& tmpl) {
  const std::size_t point = tmpl.find(".#");
  if (point == std::string::npos) return 0;
  const std::size_t end = tmpl.find_first_not_of('#', point + 1);
  return static_cast<int>((end == std::string::npos ? tmpl.size() : end) - point - 1);
}

// `value` rounded to `decimals` places, halves away from zero, worked out on
// its exact decimal expansion: the C library writes a binary value exactly
// when asked for as many places as it has (a double has at most 1074).
double RoundedExactly(double value, int decimals) {
  std::string text(1500, '\0');
  text.resize(std::snprintf(text.data(), text.size(), "%.1074f", std::fabs(value)));
  const std::size_t point = text.find('.');
  std::string digits = text.substr(0, point) + text.substr(point + 1, decimals);
  if (text[point + 1 + decimals] >= '5') {
    std::size_t i = digits.size();
    while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
    if (i == 0) {
      digits.insert(0, 1, '1');
    } else {
      ++digits[i - 1];
    }
  }
  digits.insert(digits.size() - decimals, 1, '.');
  const double rounded = std::strtod(digits.c_str(), nullptr);
  return value < 0 ? -rounded : rounded;
}

// Amounts whose rounding place is tried: the half of the template's last
// place just above each (so 1234.565 for two decimals, 1234.5 for none), and
// the same below zero.
constexpr double kAmountsNearHalves[] = {0,        0.1,      1.23,      12.3,      1234.56,
                                         2000.12,  4982.96,  14728.0,   65000.05,  99999.99,
                                         123456.7, 999999.9, 1234567.8, 9999999.9, 33554431};

// Each single (or double) on both sides of every half: the one nearest to it
// and its two neighbours, through every template, against the exact rounding.
template <typename T>
void ExpectExactRoundingAtEveryTemplate() {
  for (const char* tmpl : testing::kProgramTemplates) {
    const int decimals = DecimalsOf(tmpl);
    const double unit = std::pow(10.0, -decimals);
    for (double amount : kAmountsNearHalves) {
      for (double sign : {1.0, -1.0}) {
        const double half = sign * (std::floor(amount / unit) * unit + unit / 2);
        const T nearest = static_cast<T>(half);
        const T inf = std::numeric_limits<T>::infinity();
        for (T value : {std::nextafter(nearest, -inf), nearest, std::nextafter(nearest, inf)}) {
          const std::string expected = Picture(tmpl, RoundedExactly(value, decimals));
          ASSERT_EQ(Picture(tmpl, value), expected)
              << "template \"" << tmpl << "\" value " << std::setprecision(20) << value;
        }
      }
    }
  }
}

TEST(PictureTest, RoundsTheSinglesExactValueAtEveryTemplate) {
  ExpectExactRoundingAtEveryTemplate<float>();
}

TEST(PictureTest, RoundsTheDoublesExactValueAtEveryTemplate) {
  ExpectExactRoundingAtEveryTemplate<double>();
}

// A template is a constant of the program: one without a field is a
// programming error, not an amount shown as nothing.
TEST(PictureTest, TemplateWithoutFieldIsRefused) {
  EXPECT_THROW(Picture("NO FIELD", 1.0f), std::invalid_argument);
  EXPECT_THROW(Picture("$5,.", 1.0), std::invalid_argument);
}

// ------------------------------------------------------ Non-finite and Single

TEST(NumberFormsTest, NonFiniteValueIsAnOverflowInEveryForm) {
  for (float f : {kFloatInf, -kFloatInf, kFloatNan}) {
    EXPECT_EQ(FailureCodeOf([&] { PlainNumber(f); }), FailureCode::kOverflow);
    EXPECT_EQ(FailureCodeOf([&] { NumberText(f); }), FailureCode::kOverflow);
    EXPECT_EQ(FailureCodeOf([&] { Picture("#######,.##-", f); }), FailureCode::kOverflow);
  }
  for (double d : {kDoubleInf, -kDoubleInf, kDoubleNan}) {
    EXPECT_EQ(FailureCodeOf([&] { PlainNumber(d); }), FailureCode::kOverflow);
    EXPECT_EQ(FailureCodeOf([&] { NumberText(d); }), FailureCode::kOverflow);
    EXPECT_EQ(FailureCodeOf([&] { Picture("#######,.##-", d); }), FailureCode::kOverflow);
  }
}

struct SingleCase {
  double value;
  float expected;
};

const SingleCase kSingleCases[] = {
    {0.1, 0.1f},
    {0.1 + 0.2, 0.3f},
    {-1234.56, -1234.56f},
    {1e-50, 0.0f},  // underflow is zero
    {static_cast<double>(FLT_MAX), FLT_MAX},
    {0x1.fffffefp127, FLT_MAX},  // past the largest, rounds back to it
    {-0x1.fffffefp127, -FLT_MAX},
};

TEST(SingleTest, RoundsToSinglePrecision) {
  for (const SingleCase& c : kSingleCases) {
    EXPECT_EQ(Single(c.value), c.expected) << "value " << c.value;
  }
}

TEST(SingleTest, ResultBeyondSingleRangeIsAnOverflow) {
  for (double d :
       {0x1.ffffffp127, -0x1.ffffffp127, 1e39, -1e300, kDoubleInf, -kDoubleInf, kDoubleNan}) {
    EXPECT_EQ(FailureCodeOf([&] { Single(d); }), FailureCode::kOverflow) << "value " << d;
  }
}

// --------------------------------------------------------------------- Blanks

TEST(BlanksTest, NBlanksAndNoneForACountBelowOne) {
  struct Case {
    int n;
    const char* expected;
  };
  constexpr Case kCases[] = {{-3, ""}, {0, ""}, {1, " "}, {5, "     "}};
  for (const Case& c : kCases) {
    EXPECT_EQ(Blanks(c.n), c.expected) << "n " << c.n;
  }
}

}  // namespace
}  // namespace kesta
