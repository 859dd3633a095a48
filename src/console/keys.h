// Keys as the screens see them: an ordinary key is one character; a key
// without a character is a two-character code that starts with NUL, so it
// never equals an answer the system compares with.
#pragma once

#include <string>

namespace kesta::key {

inline const std::string kEnter = "\r";
inline const std::string kBackspace = "\b";
inline const std::string kEscape = "\x1b";
inline const std::string kTab = "\t";
inline const std::string kUp = std::string("\0H", 2);
inline const std::string kDown = std::string("\0P", 2);
inline const std::string kLeft = std::string("\0K", 2);
inline const std::string kRight = std::string("\0M", 2);
inline const std::string kHome = std::string("\0G", 2);
inline const std::string kEnd = std::string("\0O", 2);
inline const std::string kPageUp = std::string("\0I", 2);
inline const std::string kPageDown = std::string("\0Q", 2);
inline const std::string kInsert = std::string("\0R", 2);
inline const std::string kDelete = std::string("\0S", 2);
// Any other key without a character.
inline const std::string kOther = std::string("\0\x7f", 2);

// F1 .. F10.
inline std::string F(int n) { return std::string{'\0', static_cast<char>(';' + (n - 1))}; }
// 1..10 for a function key, 0 for any other key.
inline int FunctionNumber(const std::string& k) {
  if (k.size() != 2 || k[0] != '\0') return 0;
  int n = k[1] - ';' + 1;
  return (n >= 1 && n <= 10) ? n : 0;
}

}  // namespace kesta::key
