#include "program/field_step.h"

#include <utility>

#include "forms/forms.h"

namespace kesta {

FieldLine TakeLine(std::string typed, const std::string& previous) {
  FieldLine l;
  l.back = typed == "R";
  l.text = (typed.empty() || l.back) ? previous : typed;
  l.typed = std::move(typed);
  return l;
}

FieldLine ReadField(Console& con, const FieldSpot& spot, std::string_view offered,
                    const std::string& previous) {
  const std::string shown = std::string(offered) + Blanks(spot.blanks);
  const int at = spot.offerCol > 0 ? spot.offerCol : spot.col;
  // Either offer is cut at column 80: a stored text may be longer than its
  // row, and must not run on over the next one.
  con.WriteWithinRow(spot.row, at, shown);
  const int covered = spot.offer == Offer::kCovered ? static_cast<int>(shown.size()) : 0;
  con.PlaceCursor(spot.row, spot.col);
  std::string line = con.ReadLine(spot.prompt, spot.lineEnd, covered);
  if (spot.offer == Offer::kCovered && line.empty()) line = std::string(offered);
  return TakeLine(std::move(line), previous);
}

bool WalkFields(int from, int end, const FieldWalk& walk,
                const std::function<StepEnd(int field, bool forced)>& step) {
  bool forced = false;
  for (int i = from; i != end;) {
    const StepEnd e = step(i, std::exchange(forced, false));
    switch (e.kind) {
      case StepEnd::kOn:
        ++i;
        break;
      case StepEnd::kAgain:
        forced = true;
        break;
      case StepEnd::kTo:
        i = e.to;
        break;
      case StepEnd::kBack:
        if (walk.backTo) {
          i = walk.backTo(i);
        } else if (i > 0) {
          --i;
        } else if (walk.first == FirstBack::kSame) {
          forced = true;
        } else if (walk.first == FirstBack::kOut) {
          return false;
        } else {
          ++i;
        }
        break;
    }
  }
  return true;
}

}  // namespace kesta
