#include "console/key_decoder.h"

#include <gtest/gtest.h>

#include "console/keys.h"

namespace kesta {
namespace {

// A description that names a few keys as vt100 does (F9 as ESC O w, a keypad
// key the program has no use for) and lacks the rest.
const std::vector<NamedSequence> kNamed = {
    {"\x1bOP", key::F(1)},
    {"\x1bOw", key::F(9)},
    {"\x1bOA", key::kUp},
    {"\x1bOq", key::kOther},
};

constexpr auto K = DecodedKey::kKey;
constexpr auto X = DecodedKey::kDiscard;
constexpr auto W = DecodedKey::kIncomplete;

struct Case {
  std::string input;
  bool complete;
  DecodedKey::Kind kind;
  size_t length;
  std::string key;
  bool begun = false;  // for an unfinished one: a sequence has plainly begun
};

TEST(DecodeKey, ReadsEachKeyOrSequenceWhole) {
  const Case cases[] = {
      // Ordinary keys, one at a time.
      {"ab", false, K, 1, "a"},
      {"\r", false, K, 1, key::kEnter},
      {"\n", false, K, 1, key::kEnter},
      {"\x7f", false, K, 1, key::kBackspace},
      {"\b", false, K, 1, key::kBackspace},
      {"\x03", false, K, 1, "\x03"},
      // A lone ESC is the Esc key once nothing more follows.
      {"\x1b", false, W, 0, ""},
      {"\x1b", true, K, 1, key::kEscape},
      {"\x1b\x1b[A", false, K, 1, key::kEscape},
      // Named sequences, the longest match, whatever follows.
      {"\x1bOw2", false, K, 3, key::F(9)},
      {"\x1bOq", false, K, 3, key::kOther},
      {"\x1bO", false, W, 0, "", true},
      {"\x1bO", true, X, 2, ""},
      // Common forms the description lacks: the keys they plainly are.
      {"\x1b[20~", false, K, 5, key::F(9)},
      {"\x1b[11~", false, K, 5, key::F(1)},
      {"\x1b[15~", false, K, 5, key::F(5)},
      {"\x1b[17~", false, K, 5, key::F(6)},
      {"\x1b[21~", false, K, 5, key::F(10)},
      {"\x1bOQ", false, K, 3, key::F(2)},
      {"\x1b[1;1P", false, K, 6, key::F(1)},
      {"\x1b[[A", false, K, 4, key::F(1)},
      {"\x1b[[E", false, K, 4, key::F(5)},
      {"\x1b[1~", false, K, 4, key::kHome},
      {"\x1b[4~", false, K, 4, key::kEnd},
      {"\x1b[7~", false, K, 4, key::kHome},
      {"\x1b[8~", false, K, 4, key::kEnd},
      {"\x1b[H", false, K, 3, key::kHome},
      {"\x1bOF", false, K, 3, key::kEnd},
      {"\x1bOM", false, K, 3, key::kEnter},
      // Any other sequence is read whole and discarded.
      {"\x1b[16~", false, X, 5, ""},
      {"\x1b[23~", false, X, 5, ""},
      {"\x1b[[Z", false, X, 4, ""},
      {"\x1b[?1;2c", false, X, 7, ""},
      {"\x1b[<0;10;5M", false, X, 10, ""},
      {"\x1b[2$p", false, X, 5, ""},
      {"\x1b[Z", false, X, 3, ""},
      {"\x1bOl", false, X, 3, ""},
      // With a modifier a common form is another key: Shift-F1, Shift-F2.
      {"\x1b[1;2P", false, X, 6, ""},
      {"\x1b[1;2Q", false, X, 6, ""},
      {"\x1b[15;5~", false, X, 7, ""},
      {"\x1b[1;5A", false, X, 6, ""},
      {"\x1bO2P", false, X, 4, ""},
      // Strings to their BEL or ST, whatever they carry.
      {"\x1b]0;T\ax", false, X, 6, ""},
      {"\x1bP1$r\x1b\\x", false, X, 7, ""},
      {"\x1bXa\a", false, X, 4, ""},
      {"\x1b^a\a", false, X, 4, ""},
      {"\x1b_a;\xc3\xa9\x1b\\", false, X, 8, ""},
      {"\x1b]0;T", false, W, 0, "", true},
      {"\x1b]0;T\x1b", false, W, 0, "", true},
      {"\x1b]0;T", true, X, 5, ""},
      {"\x1b]", true, X, 2, ""},
      {"\x1b]" + std::string(5000, 'a'), false, X, 4096, ""},
      // An X10 mouse report and its three bytes.
      {"\x1b[M !!x", false, X, 6, ""},
      {"\x1b[M\xff\xff\xffx", false, X, 6, ""},
      {"\x1b[M\xff", false, W, 0, "", true},
      {"\x1b[M !", true, X, 5, ""},
      {"\x1bx", false, X, 2, ""},
      {"\x1b\xc3\xa9", false, X, 3, ""},
      // Unfinished: waited for, then discarded whole.
      {"\x1b[20", false, W, 0, "", true},
      {"\x1b[20", true, X, 4, ""},
      {"\x1b[", true, X, 2, ""},
      {"\x1b[1;", false, W, 0, "", true},
      {"\x1b[[", false, W, 0, "", true},
      {"\x1b[" + std::string(300, '1'), false, W, 0, "", true},
      {"\x1b[" + std::string(300, '1') + "~x", false, X, 303, ""},
      // Broken off by a byte that cannot belong to it: that byte is next.
      {"\x1b[1\x03", false, X, 3, ""},
      {"\x1b[2\x1b[A", false, X, 3, ""},
      {"\x1b]0;T\rx", false, X, 5, ""},
      {"\x1b]0;T\x03", false, X, 5, ""},
      {"\x1bP1\x1b[A", false, X, 3, ""},
      {"\x1b[M \x1b[A", false, X, 4, ""},
      // UTF-8 characters are one key each; broken ones one key of their bytes.
      {"\xc3\xa9x", false, K, 2, "\xc3\xa9"},
      {"\xe2\x82\xac", false, K, 3, "\xe2\x82\xac"},
      {"\xf0\x9f\x98\x80", false, K, 4, "\xf0\x9f\x98\x80"},
      {"\xe2\x82", false, W, 0, ""},
      {"\xe2\x82", true, K, 2, "\xe2\x82"},
      {"\xc3"
       "A",
       false, K, 1, "\xc3"},
      {"\xe2\x82"
       "A",
       false, K, 2, "\xe2\x82"},
      {"\x80", false, K, 1, "\x80"},
      {"\xc0\x80", false, K, 1, "\xc0"},
      {"\xed\xa0\x80", false, K, 1, "\xed"},
      {"\xf4\x90\x80\x80", false, K, 1, "\xf4"},
  };
  for (const Case& c : cases) {
    DecodedKey d = DecodeKey(c.input, kNamed, c.complete);
    SCOPED_TRACE(::testing::PrintToString(c.input) + (c.complete ? " complete" : ""));
    EXPECT_EQ(d.kind, c.kind);
    EXPECT_EQ(d.length, c.length);
    EXPECT_EQ(d.key, c.key);
    EXPECT_EQ(d.begun, c.begun);
  }
}

// Bytes as they arrive, in pieces of any size: the keys are the same and no
// character of a sequence is ever a key of its own.
TEST(DecodeKey, AStreamInPiecesGivesTheSameKeys) {
  const std::string stream =
      "A\x1b[20~"
      "B\x1b[1~\x1b[4~\x1bOw\x1b[3~\x1b[3;5~\x1b[[B\x1b[?25h\xc3\xa9"
      "C\x1bOP\x1bz"
      "\x1b]0;T\a\x1bP1$r0m\x1b\\\x1b[M !!\r";
  const std::vector<std::string> want = {"A",        key::F(9), "B",          key::kHome,
                                         key::kEnd,  key::F(9), key::kDelete, key::F(2),
                                         "\xc3\xa9", "C",       key::F(1),    key::kEnter};
  for (size_t piece : {size_t{1}, size_t{2}, size_t{3}, size_t{7}, stream.size()}) {
    std::vector<std::string> got;
    std::string pending;
    for (size_t at = 0; at < stream.size(); at += piece) {
      pending += stream.substr(at, piece);
      for (;;) {
        DecodedKey d = DecodeKey(pending, kNamed, false);
        if (d.kind == DecodedKey::kIncomplete) break;
        if (d.kind == DecodedKey::kKey) got.push_back(d.key);
        pending.erase(0, d.length);
      }
    }
    EXPECT_TRUE(pending.empty()) << "pieces of " << piece;
    EXPECT_EQ(got, want) << "pieces of " << piece;
  }
}

}  // namespace
}  // namespace kesta
