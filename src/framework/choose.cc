#include "framework/choose.h"

namespace kesta {

std::string Choose(Console& con, const Choice& c) {
  return Choose(con, c, [&] {
    if (!c.prompt.empty()) con.WriteAt(c.row, c.col, c.prompt, c.lineEnd);
  });
}

std::string Choose(Console& con, const Choice& c, const std::function<void()>& draw) {
  draw();
  for (;;) {
    std::string k = con.PollKey();
    const bool event = k.empty();
    if (c.keep && (!event || c.keepAs == Keep::kEveryPoll)) *c.keep = k;
    if (!event && c.onKey) c.onKey(k);
    if (k.size() == 1 && c.keys.find(k[0]) != std::string_view::npos) return k;
    const bool again =
        c.redraw == Redraw::kEveryWait ||
        (event ? c.redraw == Redraw::kAfterEvent : c.redraw == Redraw::kAfterRefusal);
    if (again) draw();
  }
}

}  // namespace kesta
