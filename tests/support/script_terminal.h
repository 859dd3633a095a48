// The headless terminal: keys come from a script, pauses cost nothing (a
// virtual clock), and what the program showed is kept for inspection. When its
// keys run out it ends the run by throwing ScriptEnd.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/terminal.h"

namespace kesta {

struct ScriptEnd {};

// Builds a key script: Type("30000").Enter().Key(key::F(1)) ...
class KeyScript {
 public:
  KeyScript& Key(std::string k) {
    keys_.push_back(std::move(k));
    return *this;
  }
  // Each character of `text` as a key.
  KeyScript& Type(std::string_view text) {
    for (char c : text) keys_.emplace_back(1, c);
    return *this;
  }
  KeyScript& Enter() { return Key("\r"); }
  // `text` followed by Enter.
  KeyScript& Line(std::string_view text) { return Type(text).Enter(); }
  KeyScript& F(int n) { return Key(std::string{'\0', static_cast<char>(';' + (n - 1))}); }
  const std::vector<std::string>& keys() const { return keys_; }

 private:
  std::vector<std::string> keys_;
};

class ScriptTerminal : public Terminal {
 public:
  explicit ScriptTerminal(const KeyScript& script) : keys_(script.keys()) {}
  explicit ScriptTerminal(std::vector<std::string> keys) : keys_(std::move(keys)) {}

  std::string NextKey(const Screen& screen) override;
  void Show(const Screen& screen) override { shown.push_back(screen.Text()); }
  void Bell() override { ++bells; }
  void Tone(double hertz, double seconds, const Screen&) override {
    tones.push_back(hertz);
    clock += seconds;
  }
  void Pause(double seconds, const Screen& screen) override;

  // How many keys were taken so far.
  size_t taken() const { return next_; }

  // The screen as it stood at every key wait, in order (the last one is the
  // wait at which the script ran out).
  std::vector<std::string> waits;
  // The screen at the start of every pause (messages shown for a moment).
  std::vector<std::string> pauses;
  // The screen at every showing that waits for nothing (before a key wait's
  // own work).
  std::vector<std::string> shown;
  int bells = 0;
  std::vector<double> tones;
  double clock = 0;  // seconds spent in pauses and tones

 private:
  std::vector<std::string> keys_;
  size_t next_ = 0;
};

}  // namespace kesta
