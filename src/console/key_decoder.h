// Turning the bytes a terminal sends into keys. Function keys and cursor keys
// arrive as escape sequences; the terminal description names some of them,
// and a sequence it does not name must still be read whole, so that none of
// its characters is ever taken as typed text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kesta {

// A sequence the terminal description names, and the key it stands for.
struct NamedSequence {
  std::string bytes;
  std::string key;
};

struct DecodedKey {
  enum Kind {
    kKey,         // `key` arrived, made of the first `length` bytes
    kDiscard,     // the first `length` bytes are a sequence that is no key here
    kIncomplete,  // a key has begun; wait for the rest of it
  };
  Kind kind = kIncomplete;
  size_t length = 0;
  std::string key;
  // For kIncomplete: a sequence has plainly begun (ESC [, ESC O or a string's
  // introducer came), so its end is worth a longer wait than a lone ESC.
  bool begun = false;
};

// Decodes the key at the front of `input`. A named sequence (the longest that
// matches) is its key. Any other escape sequence is read whole: ESC [ and
// ESC O with their parameters and intermediates, however many; an X10 mouse
// report (ESC [ M and three bytes); a string (ESC ], ESC P, ESC X, ESC ^,
// ESC _) to its BEL or ST; ESC followed by one key. The common forms of F1 to
// F10, Home, End, the cursor and editing keys give those keys; with a
// modifier (Shift-F1 as ESC [ 1 ; 2 P) they are other keys, and those and
// the rest are discarded. A UTF-8 character is one key of all its bytes;
// Enter and Backspace come in their usual codes. `complete` says that no
// more bytes will follow soon (the wait for them ran out): an unfinished
// sequence is decided now, a lone ESC being the Esc key.
DecodedKey DecodeKey(std::string_view input, const std::vector<NamedSequence>& named,
                     bool complete);

}  // namespace kesta
