#include "support/script_terminal.h"

namespace kesta {

std::string ScriptTerminal::NextKey(const Screen& screen) {
  waits.push_back(screen.Text());
  if (next_ >= keys_.size()) throw ScriptEnd{};
  return keys_[next_++];
}

void ScriptTerminal::Pause(double seconds, const Screen& screen) {
  pauses.push_back(screen.Text());
  clock += seconds;
}

}  // namespace kesta
