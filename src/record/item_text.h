// The rule for every text that comes in from outside the program (a client
// file, a shared block handed over by a sibling): at most 255 characters, and a
// character that is not printable comes in as a question mark. So nothing read
// reaches the screen or the printer as a control code, and no name, however
// long in the file, can fill a screen line or a saved file.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kesta {

// Characters of one item past this many are read over and dropped.
inline constexpr std::size_t kMaxItemText = 255;

inline bool IsPrintableChar(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  return u >= 32 && u <= 126;
}

// `text` with every character that is not printable as "?", as it may stand
// on the screen or in a message line.
inline std::string Printable(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (!IsPrintableChar(c)) c = '?';
  }
  return out;
}

// Adds one character read from outside to `text` under the rule.
inline void KeepItemChar(std::string& text, char c) {
  if (text.size() < kMaxItemText) text += IsPrintableChar(c) ? c : '?';
}

}  // namespace kesta
