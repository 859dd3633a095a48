#include "console/key_decoder.h"

#include "console/keys.h"

namespace kesta {

namespace {

constexpr char kEsc = '\x1b';
// A string (OSC, DCS, SOS, PM, APC) is read to its end up to this many bytes.
// The reports a terminal sends are far shorter (a title, a colour, a status
// string); a string that never ends must not take the keyboard for good, so
// past this its bytes so far are dropped and reading starts afresh. (The
// terminal bounds the wait for its end in time as well.)
constexpr size_t kLongestString = 4096;
// An X10 mouse report: ESC [ M and three bytes (button, column, row), never
// asked for but read whole all the same.
constexpr size_t kMouseReport = 6;

DecodedKey Key(size_t length, std::string key) {
  return {DecodedKey::kKey, length, std::move(key)};
}
DecodedKey Discard(size_t length) { return {DecodedKey::kDiscard, length, {}}; }
DecodedKey Incomplete(bool begun = false) { return {DecodedKey::kIncomplete, 0, {}, begun}; }

bool IsParameter(unsigned char c) { return c >= 0x30 && c <= 0x3f; }
bool IsIntermediate(unsigned char c) { return c >= 0x20 && c <= 0x2f; }
bool IsFinal(unsigned char c) { return c >= 0x40 && c <= 0x7e; }
bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7f; }
// OSC (ESC ]), DCS (ESC P), SOS (ESC X), PM (ESC ^) and APC (ESC _).
bool IsStringIntroducer(char c) { return c == ']' || c == 'P' || c == 'X' || c == '^' || c == '_'; }
// The bytes after ESC that begin a sequence, not a key with Alt.
bool IsIntroducer(char c) { return c == '[' || c == 'O' || IsStringIntroducer(c); }

// The number a "~" sequence names the key by: its first parameter, -1 when
// there is none.
int KeyNumber(std::string_view params) {
  int n = -1;
  for (char c : params) {
    if (c < '0' || c > '9') break;
    n = (n < 0 ? 0 : n * 10) + (c - '0');
    if (n > 1000) return -1;
  }
  return n;
}

// Whether a common form carries a modifier (Shift, Alt, Ctrl): ESC [ 1 ; 2 P
// is Shift-F1, another key than F1. The modifier is the second parameter of
// ESC [ and the only one of ESC O; 1 (or none) is no modifier.
bool Modified(char introducer, std::string_view params) {
  if (introducer == '[') {
    const size_t semicolon = params.find(';');
    if (semicolon == std::string_view::npos) return false;
    params.remove_prefix(semicolon + 1);
  }
  return !params.empty() && params != "1";
}

// The key a common ESC [ or ESC O sequence stands for (the forms xterm,
// rxvt and their followers send, without a modifier); empty for any other
// sequence.
std::string CommonKey(char introducer, std::string_view params, std::string_view intermediates,
                      char final) {
  if (!intermediates.empty()) return "";
  // Private forms (parameters starting "<", "=", ">" or "?") are reports.
  if (!params.empty() && params[0] > ';') return "";
  if (Modified(introducer, params)) return "";
  switch (final) {
    case 'A':
      return key::kUp;
    case 'B':
      return key::kDown;
    case 'C':
      return key::kRight;
    case 'D':
      return key::kLeft;
    case 'H':
      return key::kHome;
    case 'F':
      return key::kEnd;
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
      return key::F(final - 'P' + 1);
    case 'M':
      return introducer == 'O' ? key::kEnter : "";  // the keypad's Enter
    case '~':
      break;
    default:
      return "";
  }
  if (introducer != '[') return "";
  int n = KeyNumber(params);
  switch (n) {
    case 1:
    case 7:
      return key::kHome;
    case 2:
      return key::kInsert;
    case 3:
      return key::kDelete;
    case 4:
    case 8:
      return key::kEnd;
    case 5:
      return key::kPageUp;
    case 6:
      return key::kPageDown;
    default:
      break;
  }
  if (n >= 11 && n <= 15) return key::F(n - 10);
  if (n >= 17 && n <= 21) return key::F(n - 11);
  return "";
}

// ESC [ or ESC O and what follows: parameters, intermediates, one final byte.
DecodedKey DecodeSequence(std::string_view input, bool complete) {
  const size_t n = input.size();
  const char introducer = input[1];
  // The Linux console's F1 to F5: ESC [ [ A to ESC [ [ E.
  if (introducer == '[' && n >= 3 && input[2] == '[') {
    if (n == 3) return complete ? Discard(3) : Incomplete(true);
    unsigned char f = input[3];
    if (f >= 'A' && f <= 'E') return Key(4, key::F(f - 'A' + 1));
    return Discard(IsFinal(f) ? 4 : 3);
  }
  // An X10 mouse report: its three bytes are values plus 32, so never control
  // characters; one of those breaks it off, as below.
  if (introducer == '[' && n >= 3 && input[2] == 'M') {
    for (size_t i = 3; i < n && i < kMouseReport; ++i) {
      if (IsControl(input[i])) return Discard(i);
    }
    if (n >= kMouseReport) return Discard(kMouseReport);
    return complete ? Discard(n) : Incomplete(true);
  }
  // Parameters and intermediates, however many: only a final byte (or one
  // that cannot belong) ends the sequence.
  size_t i = 2;
  while (i < n && IsParameter(input[i])) ++i;
  const size_t paramsEnd = i;
  while (i < n && IsIntermediate(input[i])) ++i;
  if (i == n) return complete ? Discard(n) : Incomplete(true);
  const unsigned char f = input[i];
  // Broken off by a byte that cannot belong to it (a control character,
  // another ESC): what came so far goes, and that byte is read afresh.
  if (!IsFinal(f)) return Discard(i);
  std::string k = CommonKey(introducer, input.substr(2, paramsEnd - 2),
                            input.substr(paramsEnd, i - paramsEnd), static_cast<char>(f));
  if (k.empty()) return Discard(i + 1);
  return Key(i + 1, std::move(k));
}

// A string: its introducer and everything to its BEL or ST (ESC \), read
// whole and dropped.
DecodedKey DecodeString(std::string_view input, bool complete) {
  const size_t n = input.size() < kLongestString ? input.size() : kLongestString;
  for (size_t i = 2; i < n; ++i) {
    const unsigned char c = input[i];
    if (c == '\a') return Discard(i + 1);
    if (c == kEsc) {
      if (i + 1 == input.size()) break;  // perhaps the start of ST
      // Any other ESC begins something new: the string is broken off there.
      return Discard(input[i + 1] == '\\' ? i + 2 : i);
    }
    // Broken off by a control character, which no report carries: a key
    // typed meanwhile (Enter, Ctrl-C) is read afresh, not swallowed.
    if (IsControl(c)) return Discard(i);
  }
  return complete || n == kLongestString ? Discard(n) : Incomplete(true);
}

// A key that does not start with ESC: a control code, or one character
// (UTF-8 read whole; a broken one is one key of the bytes it had).
DecodedKey DecodeCharacter(std::string_view input, bool complete) {
  const unsigned char c = input[0];
  if (c == '\r' || c == '\n') return Key(1, key::kEnter);
  if (c == 8 || c == 127) return Key(1, key::kBackspace);
  if (c < 0x80) return Key(1, std::string(1, static_cast<char>(c)));
  size_t length = 0;
  // The range of the second byte narrows for some first bytes (no overlong
  // forms, no surrogates, nothing past U+10FFFF).
  unsigned char lo = 0x80, hi = 0xbf;
  if (c >= 0xc2 && c <= 0xdf) {
    length = 2;
  } else if (c >= 0xe0 && c <= 0xef) {
    length = 3;
    if (c == 0xe0) lo = 0xa0;
    if (c == 0xed) hi = 0x9f;
  } else if (c >= 0xf0 && c <= 0xf4) {
    length = 4;
    if (c == 0xf0) lo = 0x90;
    if (c == 0xf4) hi = 0x8f;
  } else {
    return Key(1, std::string(1, static_cast<char>(c)));  // no first byte of a character
  }
  size_t i = 1;
  for (; i < length && i < input.size(); ++i) {
    const unsigned char b = input[i];
    if (b < lo || b > hi) break;
    lo = 0x80;
    hi = 0xbf;
  }
  if (i == input.size() && i < length && !complete) return Incomplete();
  return Key(i, std::string(input.substr(0, i)));
}

}  // namespace

DecodedKey DecodeKey(std::string_view input, const std::vector<NamedSequence>& named,
                     bool complete) {
  if (input.empty()) return Incomplete();
  if (input[0] != kEsc) return DecodeCharacter(input, complete);

  const std::string* namedKey = nullptr;
  size_t namedLength = 0;
  bool longerNamed = false;
  for (const NamedSequence& s : named) {
    if (s.bytes.empty()) continue;
    if (input.substr(0, s.bytes.size()) == s.bytes) {
      if (s.bytes.size() > namedLength) {
        namedLength = s.bytes.size();
        namedKey = &s.key;
      }
    } else if (s.bytes.size() > input.size() && s.bytes.compare(0, input.size(), input) == 0) {
      longerNamed = true;
    }
  }
  if (longerNamed && !complete) return Incomplete(input.size() >= 2 && IsIntroducer(input[1]));
  if (namedKey != nullptr) return Key(namedLength, *namedKey);

  if (input.size() == 1) return complete ? Key(1, key::kEscape) : Incomplete();
  const char next = input[1];
  // Esc pressed twice: the first is the Esc key.
  if (next == kEsc) return Key(1, key::kEscape);
  if (IsStringIntroducer(next)) return DecodeString(input, complete);
  if (next == '[' || next == 'O') return DecodeSequence(input, complete);
  // ESC before a character is that character with Alt (Meta): no key here.
  DecodedKey rest = DecodeCharacter(input.substr(1), complete);
  if (rest.kind == DecodedKey::kIncomplete) return rest;
  return Discard(1 + rest.length);
}

}  // namespace kesta
