// The one way a screen waits for one of a few keys: write the prompt, wait,
// and take only a key the screen offers. Every menu, page prompt and question
// of the system is this loop; the screens differ only in when they write the
// prompt again and in the item that holds the key while they wait.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "console/console.h"

namespace kesta {

// When the prompt is written again.
enum class Redraw {
  kEveryWait,     // before every wait: after a refused key and after an event
                  // (the calculator covers it; F3 resumes the screen)
  kAfterRefusal,  // after a refused key only: an event resumes the same wait
  kAfterEvent,    // after an event only: a refused key is simply ignored
  kOnce,          // never again
};

// What the item named by `keep` holds while the screen waits.
enum class Keep {
  kKeys,       // each key that arrives, refused or not
  kEveryPoll,  // each key, and the empty text after an event
};

struct Choice {
  int row = 0;
  int col = 0;
  std::string_view prompt = {};  // empty: nothing to write
  // The keys taken, each one character ("ENB"); any other key is refused.
  std::string_view keys = {};
  bool lineEnd = false;  // the prompt is written with a line end
  Redraw redraw = Redraw::kEveryWait;
  std::string* keep = nullptr;
  Keep keepAs = Keep::kKeys;
  // Runs for every key that arrives, refused or not, before it is judged.
  std::function<void(const std::string& key)> onKey = {};
};

// Waits for one of `c.keys` and returns it.
std::string Choose(Console& con, const Choice& c);
// The same with a prompt of several lines (or one with a side effect) drawn
// by `draw` wherever the choice writes its prompt.
std::string Choose(Console& con, const Choice& c, const std::function<void()>& draw);

}  // namespace kesta
