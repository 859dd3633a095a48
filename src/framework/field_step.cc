#include "framework/field_step.h"

#include <algorithm>
#include <utility>

#include "numbers/formats.h"

namespace kesta {

FieldLine TakeLine(std::string typed, const std::string& previous) {
  FieldLine l;
  l.back = typed == "R";
  l.text = (typed.empty() || l.back) ? previous : typed;
  l.typed = std::move(typed);
  return l;
}

namespace {

// One field's row through a step, for the room rule: where the room ends, what
// the row showed beyond it as the typing found it, and the row once the offer
// was written.
class RoomKeeper {
 public:
  // `offerAt`: where the offered text is written.
  RoomKeeper(Console& con, const FieldSpot& spot, int offerAt, std::string_view offered)
      : con_(con), row_(spot.row) {
    const Screen& screen = con.screen();
    entry_ = spot.col + static_cast<int>(spot.prompt.size());
    const int first =
        spot.roomCol > 0 ? spot.roomCol : (spot.offerCol > 0 ? spot.offerCol : entry_);
    last_ = spot.room > 0 ? std::min(first + spot.room - 1, Screen::kCols) : Screen::kCols;
    last_ = std::max(last_, entry_ - 1);
    // Cells before the entry point hold the value only where no prompt is
    // written over them (a sign position).
    valueFirst_ = spot.prompt.empty() ? std::min({first, offerAt, entry_}) : entry_;
    offerAt_ = offerAt;
    offerEnd_ = offered.empty() ? 0 : offerAt + static_cast<int>(offered.size()) - 1;
    found_ = screen.Row(row_);
    scrolls_ = screen.scrolls();
  }

  // Once the offer is written: `cleared` cells from `from` count as blank
  // beyond the room (the offer's blanks, and a covered offer's text; under a
  // plain offer's text the row keeps what stood there before it).
  void Offered(int from, int cleared) {
    for (int c = from; c < from + cleared && c <= Screen::kCols; ++c) found_[c - 1] = ' ';
    offered_ = con_.screen().Row(row_);
  }

  // Before an offer is written: the room is blanked, so that the row shows the
  // offer alone and not what an earlier, longer text (a refused answer, say)
  // left beyond it.
  void ClearRoom() {
    if (entry_ > Screen::kCols) return;
    con_.WriteAt(row_, valueFirst_, Blanks(last_ - valueFirst_ + 1));
  }

  // The cells the first key typed blanks: the room and the `written` cells
  // of the offer, so that whatever stands in the field (an offered text, one
  // a refused answer left) goes as the typing starts.
  Cells Standing(int written) const {
    if (entry_ > Screen::kCols) return {};
    return {valueFirst_, std::max(last_, offerAt_ + written - 1)};
  }

  // After the line: when it, the offered text or the echo did not keep to the
  // room, the row beyond the room is put back as the typing found it and the
  // room keeps the line only when it fits. The cursor stays where the entry
  // left it.
  void LineRead(const std::string& line) {
    Screen& screen = con_.screen();
    // An entry point past the row, or a line end that scrolled: the row is
    // no longer where the field stood.
    if (entry_ > Screen::kCols || screen.scrolls() != scrolls_) return;
    const int columns = last_ - entry_ + 1;
    const size_t fits = static_cast<size_t>(columns);
    const std::string now = screen.Row(row_);
    const bool over = line.size() > fits || offerEnd_ > last_ ||
                      now.compare(last_, std::string::npos, offered_, last_) != 0;
    if (!over) return;
    const int cursorRow = screen.row();
    const int cursorCol = screen.col();
    std::string put = line.size() <= fits ? line : "";
    put.resize(fits, ' ');
    con_.WriteAt(row_, entry_, put + found_.substr(static_cast<size_t>(last_)));
    if (cursorCol <= Screen::kCols) {
      con_.PlaceCursor(cursorRow, cursorCol);
    } else {
      // Waiting to wrap after column 80: the cell there written again.
      con_.PlaceCursor(cursorRow, Screen::kCols);
      con_.Write(std::string(1, screen.At(cursorRow, Screen::kCols)));
    }
  }

 private:
  Console& con_;
  int row_;
  int entry_ = 0;       // where the typing starts
  int valueFirst_ = 0;  // the first column the value stands in
  int offerAt_ = 0;     // where the offered text is written
  int last_ = 0;        // the room's last column
  int offerEnd_ = 0;    // the offered text's last column (0: nothing offered)
  int scrolls_ = 0;
  std::string found_;    // the row as the typing found it
  std::string offered_;  // the row once the offer was written
};

}  // namespace

FieldLine ReadField(Console& con, const FieldSpot& spot, std::string_view offered,
                    const std::string& previous) {
  const std::string shown = std::string(offered) + Blanks(spot.blanks);
  const int at = spot.offerCol > 0 ? spot.offerCol : spot.col;
  RoomKeeper room(con, spot, at, offered);
  if (!shown.empty()) room.ClearRoom();
  // Either offer is cut at column 80: a stored text may be longer than its
  // row, and must not run on over the next one.
  con.WriteWithinRow(spot.row, at, shown);
  const bool coveredOffer = spot.offer == Offer::kCovered;
  const int kept = coveredOffer ? 0 : static_cast<int>(offered.size());
  room.Offered(at + kept, static_cast<int>(shown.size()) - kept);
  con.PlaceCursor(spot.row, spot.col);
  std::string line =
      con.ReadLine(spot.prompt, spot.lineEnd, room.Standing(static_cast<int>(shown.size())));
  room.LineRead(line);
  if (coveredOffer && line.empty()) line = std::string(offered);
  return TakeLine(std::move(line), previous);
}

std::string AskInField(Console& con, const FieldSpot& spot, std::string_view offered) {
  const std::string prompt = std::string(spot.prompt) + "? ";
  FieldSpot asked = spot;
  asked.prompt = prompt;
  asked.offer = Offer::kPlain;
  return std::string(WithoutBlanks(ReadField(con, asked, offered, "").typed));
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
