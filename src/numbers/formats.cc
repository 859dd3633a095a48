// The number forms. Every conversion between a number and its text goes
// through the decimal digit strings of <charconv>, so the results do not
// depend on the locale the console runs in, and every rounding that the
// screens show is done on decimal digits, never in floating arithmetic.
#include "numbers/formats.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

#include "numbers/failure.h"

// Money is single precision and each rounding is part of the result: float
// expressions must be evaluated in float, not in a wider register format.
static_assert(FLT_EVAL_METHOD == 0, "float expressions must be evaluated in float");

namespace kesta {
namespace {

// A finite, non-zero value as decimal digits:
// |value| = digits[0].digits[1]digits[2]... times 10^exponent.
struct Decimal {
  bool negative = false;
  std::string digits;  // significant digits, no leading or trailing zeros
  int exponent = 0;    // decimal exponent of digits[0]
};

// Splits the scientific form written by std::to_chars ("-d.ddde+XX").
Decimal FromScientific(std::string_view text) {
  Decimal d;
  std::size_t i = 0;
  if (i < text.size() && text[i] == '-') {
    d.negative = true;
    ++i;
  }
  for (; i < text.size() && text[i] != 'e'; ++i) {
    if (text[i] != '.') d.digits.push_back(text[i]);
  }
  if (i < text.size()) {
    ++i;  // 'e'
    std::string_view exp = text.substr(i);
    if (!exp.empty() && exp.front() == '+') exp.remove_prefix(1);
    std::from_chars(exp.data(), exp.data() + exp.size(), d.exponent);
  }
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
  return d;
}

template <typename T>
void RequireFinite(T value) {
  if (!std::isfinite(value)) throw Failure{FailureCode::kOverflow};
}

// The shortest digits that read back as the same value of type T.
template <typename T>
Decimal Shortest(T value) {
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
  return FromScientific(std::string_view(buf, res.ptr - buf));
}

// A whole number in base 10^9 limbs, the lowest first, with room for the 767
// digits of the longest exact double below.
class WholeNumber {
 public:
  explicit WholeNumber(std::uint64_t n) {
    do {
      limbs_[size_++] = static_cast<std::uint32_t>(n % kBase);
      n /= kBase;
    } while (n != 0);
  }

  // Multiplies by factor^times, as many factors at a time as stay below 2^32.
  void MultiplyByPower(std::uint32_t factor, int times) {
    while (times > 0) {
      std::uint64_t by = 1;
      for (; times > 0 && by * factor <= UINT32_MAX; --times) by *= factor;
      Multiply(static_cast<std::uint32_t>(by));
    }
  }

  std::string Digits() const {
    char buf[16];
    auto res = std::to_chars(buf, buf + sizeof buf, limbs_[size_ - 1]);
    std::string out(buf, res.ptr);
    for (int i = size_ - 2; i >= 0; --i) {
      res = std::to_chars(buf, buf + sizeof buf, limbs_[i]);
      out.append(kLimbDigits - (res.ptr - buf), '0');
      out.append(buf, res.ptr);
    }
    return out;
  }

 private:
  static constexpr std::uint32_t kBase = 1000000000;
  static constexpr int kLimbDigits = 9;

  void Multiply(std::uint32_t by) {
    std::uint64_t carry = 0;
    for (int i = 0; i < size_; ++i) {
      const std::uint64_t product = std::uint64_t{limbs_[i]} * by + carry;
      limbs_[i] = static_cast<std::uint32_t>(product % kBase);
      carry = product / kBase;
    }
    while (carry != 0) {
      limbs_[size_++] = static_cast<std::uint32_t>(carry % kBase);
      carry /= kBase;
    }
  }

  std::array<std::uint32_t, 90> limbs_{};
  int size_ = 0;
};

// The exact decimal digits of a finite, non-zero binary value, as a picture
// rounds them. A float or a double is a whole number m times 2^e; for e below
// 0 that is m times 5^-e, divided by 10^-e, so its decimal expansion ends, and
// its digits are those of m times 5^-e (or of m times 2^e), worked out in
// whole numbers from the value's bits.
template <typename T>
Decimal Exact(T value) {
  using Bits = std::conditional_t<sizeof(T) == sizeof(std::uint32_t), std::uint32_t, std::uint64_t>;
  static_assert(std::numeric_limits<T>::is_iec559 && sizeof(T) == sizeof(Bits));
  constexpr int kBits = static_cast<int>(sizeof(Bits)) * 8;
  constexpr int kFractionBits = std::numeric_limits<T>::digits - 1;
  constexpr int kExponentBits = kBits - 1 - kFractionBits;
  // The exponent of the last bit of the whole number m.
  constexpr int kBias = (1 << (kExponentBits - 1)) - 1 + kFractionBits;

  const Bits bits = std::bit_cast<Bits>(value);
  const int biased = static_cast<int>((bits >> kFractionBits) & ((Bits{1} << kExponentBits) - 1));
  std::uint64_t m = bits & ((Bits{1} << kFractionBits) - 1);
  int e = 1 - kBias;  // a subnormal value
  if (biased != 0) {
    m |= std::uint64_t{1} << kFractionBits;
    e = biased - kBias;
  }
  while ((m & 1) == 0) {
    m >>= 1;
    ++e;
  }

  WholeNumber n(m);
  if (e >= 0) {
    n.MultiplyByPower(2, e);
  } else {
    n.MultiplyByPower(5, -e);
  }
  Decimal d;
  d.negative = (bits >> (kBits - 1)) != 0;
  d.digits = n.Digits();
  d.exponent = static_cast<int>(d.digits.size()) - 1 + std::min(e, 0);
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
  return d;
}

// The shortest digits, or the value correctly rounded to `precision`
// significant digits when the shortest form needs more.
template <typename T>
Decimal Limited(T value, int precision) {
  Decimal d = Shortest(value);
  if (static_cast<int>(d.digits.size()) <= precision) return d;
  char buf[64];
  auto res =
      std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, precision - 1);
  return FromScientific(std::string_view(buf, res.ptr - buf));
}

// The digits of a single that the entry parse (to double) and the store (to
// single) read back as that very single. The shortest digits identify a
// single read straight into one; read through a double first, as every entry
// and file item is, the shortest digits of one pair of singles (+-7.038531E-26)
// come within a double's rounding of the point halfway to the next single and
// come back as that one. One more digit settles them.
Decimal ReadBackDigits(float value) {
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
  Decimal d = FromScientific(std::string_view(buf, res.ptr - buf));
  for (int n = static_cast<int>(d.digits.size()) + 1;
       n <= 9 && Single(ParseNumber(std::string_view(buf, res.ptr - buf))) != value; ++n) {
    res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, n - 1);
    d = FromScientific(std::string_view(buf, res.ptr - buf));
  }
  return d;
}

// Plain form of non-zero digits: sign position, digits, trailing blank. The
// fixed form stands while it needs at most `limit` digit positions, the
// exponent form ("E" single, "D" double) beyond.
std::string PlainDigits(const Decimal& d, int limit, char letter) {
  const int n = static_cast<int>(d.digits.size());
  const int x = d.exponent;

  std::string out(1, d.negative ? '-' : ' ');
  // Digit positions the fixed form writes.
  const int positions = x >= 0 ? std::max(n, x + 1) : (-x - 1) + n;
  if (positions > limit) {
    out += d.digits[0];
    if (n > 1) {
      out += '.';
      out.append(d.digits, 1);
    }
    out += letter;
    out += x < 0 ? '-' : '+';
    std::string e = std::to_string(x < 0 ? -x : x);
    if (e.size() < 2) e.insert(0, 1, '0');
    out += e;
  } else if (x >= 0) {
    if (n <= x + 1) {
      out += d.digits;
      out.append(x + 1 - n, '0');
    } else {
      out.append(d.digits, 0, x + 1);
      out += '.';
      out.append(d.digits, x + 1);
    }
  } else {
    out += '.';
    out.append(-x - 1, '0');
    out += d.digits;
  }
  out += ' ';
  return out;
}

// Plain form at `precision` significant digits.
template <typename T>
std::string Plain(T value, int precision, char letter) {
  RequireFinite(value);
  if (value == 0) return " 0 ";  // also -0.0
  return PlainDigits(Limited(value, precision), precision, letter);
}

// Adds one to a string of decimal digits, growing it on a carry out.
void Increment(std::string& digits) {
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return;
    }
    *it = '0';
  }
  digits.insert(0, 1, '1');
}

// |value| times 10^decimals, rounded half away from zero, as a digit string
// of at least decimals + 1 digits (leading zeros kept up to that length).
std::string ScaledDigits(const Decimal& d, int decimals) {
  const int n = static_cast<int>(d.digits.size());
  const int keep = d.exponent + 1 + decimals;  // digits left of the rounding place
  std::string out;
  if (keep <= 0) {
    // The first digit stands right of the rounding place: only a first digit
    // just right of it can round up to one unit of the last decimal.
    out = (keep == 0 && d.digits[0] >= '5') ? "1" : "0";
  } else {
    out.assign(d.digits, 0, std::min(keep, n));
    out.append(keep - static_cast<int>(out.size()), '0');
    if (keep < n && d.digits[keep] >= '5') Increment(out);
  }
  if (static_cast<int>(out.size()) < decimals + 1) {
    out.insert(0, decimals + 1 - out.size(), '0');
  }
  return out;
}

// One numeric field of a picture template.
struct PictureField {
  std::size_t begin = 0;  // first field character in the template
  std::size_t end = 0;    // one past the last field character (sign excluded)
  bool dollar = false;    // "$$" at the start
  bool commas = false;    // a "," among the integer positions
  bool point = false;     // a "." in the field
  int decimals = 0;       // "#" after the point
  char sign = 0;          // '-' or '+' directly after the field, 0 for none
};

// Whether a field starts at tmpl[i] (a "#", "$$", or "." before a "#").
bool PictureFieldStarts(std::string_view tmpl, std::size_t i) {
  const char c = tmpl[i];
  if (c == '#') return true;
  const bool next = i + 1 < tmpl.size();
  if (c == '$') return next && tmpl[i + 1] == '$';
  if (c == '.') return next && tmpl[i + 1] == '#';
  return false;
}

// The layout of the field that starts at tmpl[begin], read from the template.
PictureField ParsePictureField(std::string_view tmpl, std::size_t begin) {
  PictureField f;
  f.begin = begin;
  std::size_t i = begin;
  if (tmpl[i] == '$') {
    f.dollar = true;
    i += 2;
  }
  for (; i < tmpl.size() && (tmpl[i] == '#' || tmpl[i] == ','); ++i) {
    if (tmpl[i] == ',') f.commas = true;
  }
  if (i < tmpl.size() && tmpl[i] == '.') {
    f.point = true;
    for (++i; i < tmpl.size() && tmpl[i] == '#'; ++i) ++f.decimals;
  }
  f.end = i;
  if (i < tmpl.size() && (tmpl[i] == '-' || tmpl[i] == '+')) f.sign = tmpl[i];
  return f;
}

// The picture form of the value in one field.
std::string FormatPictureField(const PictureField& f, const Decimal& d) {
  const std::string scaled = ScaledDigits(d, f.decimals);
  const std::string whole = scaled.substr(0, scaled.size() - f.decimals);
  const std::string fraction = scaled.substr(scaled.size() - f.decimals);
  const bool negative = d.negative && scaled.find_first_not_of('0') != std::string::npos;

  std::string integer(whole, std::min(whole.find_first_not_of('0'), whole.size()));
  // Without decimals a digit must stand even for zero.
  const bool optionalZero = integer.empty() && f.decimals > 0;
  if (integer.empty() && !optionalZero) integer = "0";
  if (f.commas) {
    for (int at = static_cast<int>(integer.size()) - 3; at > 0; at -= 3) {
      integer.insert(at, 1, ',');
    }
  }

  std::string prefix;
  if (negative && f.sign == 0) prefix += '-';
  if (f.dollar) prefix += '$';
  std::string tail;
  if (f.point) tail = "." + fraction;

  const std::size_t width = f.end - f.begin;
  std::string number = prefix + integer + tail;
  if (optionalZero && number.size() < width) number = prefix + "0" + tail;
  std::string out;
  if (number.size() > width) {
    // Too wide: the whole number behind a "%", wider than the field.
    out = kTooWide + (optionalZero ? prefix + "0" + tail : number);
  } else {
    out = std::string(width - number.size(), ' ') + number;
  }
  if (f.sign == '-') out += negative ? '-' : ' ';
  if (f.sign == '+') out += negative ? '-' : '+';
  return out;
}

template <typename T>
std::string PictureOf(std::string_view tmpl, T value) {
  RequireFinite(value);
  std::string out;
  bool done = false;  // the one field has been written
  for (std::size_t i = 0; i < tmpl.size();) {
    if (tmpl[i] == '_' && i + 1 < tmpl.size()) {
      out += tmpl[i + 1];
      i += 2;
    } else if (!done && PictureFieldStarts(tmpl, i)) {
      Decimal d;
      if (value != 0) {
        d = Exact(value);
      } else {
        d.digits = "0";
      }
      const PictureField f = ParsePictureField(tmpl, i);
      out += FormatPictureField(f, d);
      i = f.end + (f.sign != 0 ? 1 : 0);
      done = true;
    } else {
      out += tmpl[i];
      ++i;
    }
  }
  // The templates are constants of the program; one without a field is a
  // programming error, not something an agent can cause.
  if (!done) throw std::invalid_argument("picture template without a numeric field");
  return out;
}

// A plain decimal: an optional minus, digits with at most one point among
// them, nothing else. Nearly every entry and every file item is one. Of at
// most 15 digits it is its digits as a whole number over a power of ten, both
// exact in double precision, and the one division rounds correctly, to what
// the general reading below gives: `value` holds it. False for any other text,
// and for a plain decimal of more digits (`plain` tells which).
bool ReadShortDecimal(std::string_view text, double& value, bool& plain) {
  static constexpr double kTens[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                     1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  constexpr int kDigits = 15;
  constexpr std::size_t kLongest = 40;  // far from the ends of double range
  plain = false;
  if (text.empty() || text.size() > kLongest) return false;
  const bool minus = text[0] == '-';
  std::int64_t whole = 0;
  int digits = 0;
  int decimals = -1;  // none until the point
  for (std::size_t i = minus ? 1 : 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      if (++digits <= kDigits) whole = whole * 10 + (c - '0');
      if (decimals >= 0) ++decimals;
    } else if (c == '.' && decimals < 0) {
      decimals = 0;
    } else {
      return false;
    }
  }
  plain = digits > 0;
  if (!plain || digits > kDigits) return false;
  value = static_cast<double>(whole);
  if (decimals > 0) value /= kTens[decimals];
  if (minus) value = -value;
  return true;
}

// The digits of a number in the general reading, with at most one point
// among them, after an optional sign, copied into `clean` (the form
// from_chars reads) from `s` at `i`, which ends past them.
struct Mantissa {
  int digits = 0;
  int magnitude = 0;  // decimal position of the first significant digit, +1
  bool significant = false;
};
Mantissa ReadMantissa(const std::string& s, std::size_t& i, std::string& clean) {
  Mantissa m;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    if (s[i] == '-') clean += '-';
    ++i;
  }
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
    clean += s[i];
    ++m.digits;
    if (s[i] != '0') m.significant = true;
    if (m.significant) ++m.magnitude;
  }
  if (i < s.size() && s[i] == '.') {
    clean += '.';
    for (++i; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
      clean += s[i];
      ++m.digits;
      if (s[i] != '0') m.significant = true;
      if (!m.significant) --m.magnitude;
    }
  }
  return m;
}

// The exponent after the digits, from `s` at `i`: a letter E or D (either
// case), an optional sign and digits, copied into `clean`. Saturated: only its
// size class matters beyond range. An exponent letter without digits is
// ignored.
int ReadExponent(const std::string& s, std::size_t i, std::string& clean) {
  int exponent = 0;
  if (i >= s.size() || (s[i] != 'E' && s[i] != 'e' && s[i] != 'D' && s[i] != 'd')) return 0;
  std::size_t j = i + 1;
  bool minus = false;
  if (j < s.size() && (s[j] == '+' || s[j] == '-')) {
    minus = s[j] == '-';
    ++j;
  }
  if (j < s.size() && s[j] >= '0' && s[j] <= '9') {
    clean += minus ? "e-" : "e";
    for (; j < s.size() && s[j] >= '0' && s[j] <= '9'; ++j) {
      clean += s[j];
      exponent = std::min(exponent * 10 + (s[j] - '0'), 1000000);
    }
    if (minus) exponent = -exponent;
  }
  return exponent;
}

}  // namespace

double ParseNumber(std::string_view text) {
  double value = 0;
  bool plain = false;
  if (ReadShortDecimal(text, value, plain)) return value;
  if (plain) {
    const auto res = std::from_chars(text.data(), text.data() + text.size(), value);
    if (res.ec == std::errc() && res.ptr == text.data() + text.size()) return value;
  }
  std::string s;
  s.reserve(text.size());
  for (char c : text) {
    if (c != ' ') s += c;
  }

  std::string clean;  // the accepted number in the form from_chars reads
  std::size_t i = 0;
  const Mantissa m = ReadMantissa(s, i, clean);
  if (m.digits == 0) return 0;
  const int exponent = ReadExponent(s, i, clean);

  value = 0;
  const auto res = std::from_chars(clean.data(), clean.data() + clean.size(), value);
  if (res.ec == std::errc::result_out_of_range) {
    // Out of range either way: too large is an overflow, too small is zero.
    if (m.significant && m.magnitude + exponent > 0) throw Failure{FailureCode::kOverflow};
    return 0;
  }
  return value;
}

std::string PlainNumber(float value) { return Plain(value, 7, 'E'); }
std::string PlainNumber(double value) { return Plain(value, 16, 'D'); }

std::string NumberText(float value) {
  std::string s = PlainNumber(value);
  s.pop_back();
  return s;
}

std::string NumberText(double value) {
  std::string s = PlainNumber(value);
  s.pop_back();
  return s;
}

std::string ExactNumberText(float value) {
  RequireFinite(value);
  if (value == 0) return " 0";  // also -0.0
  const Decimal d = ReadBackDigits(value);
  // Up to 7 digit positions as NumberText has them; past that the fixed form
  // only where it needs no zero to place the point.
  std::string s = PlainDigits(d, std::max(7, static_cast<int>(d.digits.size())), 'E');
  s.pop_back();
  return s;
}

std::string Picture(std::string_view tmpl, float value) { return PictureOf(tmpl, value); }
std::string Picture(std::string_view tmpl, double value) { return PictureOf(tmpl, value); }

std::string Blanks(int n) { return std::string(n > 0 ? n : 0, ' '); }

std::string_view WithoutBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

float SingleOutOfRange(double value) {
  if (std::isnan(value)) throw Failure{FailureCode::kOverflow};
  // Round to nearest: from half a float unit past the largest float on, the
  // result would be infinite.
  constexpr double kLimit = 0x1.ffffffp127;
  if (std::fabs(value) >= kLimit) throw Failure{FailureCode::kOverflow};
  if (std::fabs(value) > FLT_MAX) return value > 0 ? FLT_MAX : -FLT_MAX;
  return static_cast<float>(value);
}

}  // namespace kesta
