// The one field entry step of every entry screen: how a field's line is
// offered and read, and how the entry walks from field to field.
//
// The line rule: an empty line keeps the previous text; a line of exactly "R"
// restores the previous text and goes back. Where "R" goes is the walk's: the
// field above; in a first field, which has nothing above, the same field
// again, on, or out to the field the walk itself stands in; or wherever a
// table names per field. A step that refuses what it was given asks for the
// same field again, which is then read whatever the pass.
//
// The room rule: a field has its room on its row, the cells its value stands
// in. An answer longer than the room echoes on over the rest of the row while
// it is typed; once the line is read, the row beyond the room shows again what
// it showed before (another column's value, a frame, nothing), and the room
// keeps only a line that fits it, so the screen writes the stored value there
// as after an ordinary answer. A long offered text is cleared the same way.
// Where the line and the offered text fit the room, nothing changes.
//
// The typing rule: an offered text is written over a blanked room, so it
// shows alone; whatever stands in the field when it is read (the offer and
// its blanks, or with nothing offered an answer given or refused before) is
// blanked by the first character typed, so the row shows only what is typed.
// Enter alone leaves it standing. Cells before the entry point belong to the
// field where no prompt is written over them (an offered number's sign).
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "console/console.h"

namespace kesta {

// How a field offers its previous text at the entry point.
// Either is cut at column 80 and blanked by the first character typed.
enum class Offer {
  // An empty line takes it as if it were typed again, so an offered "R" is
  // the command.
  kCovered,
  // An empty line is simply empty (the field's own rule says what it keeps).
  kPlain,
};

// Where a field is read.
struct FieldSpot {
  int row;
  int col;           // the entry point, where the typing starts
  int blanks = 0;    // written after the offered text
  int offerCol = 0;  // where the offered text stands when not at the entry point
  Offer offer = Offer::kCovered;
  std::string_view prompt = {};  // echoed at the entry point before the typing
  bool lineEnd = false;
  // The room: `room` cells from `roomCol` (by default where the offered text
  // stands, else the entry point); 0 cells: the rest of the row.
  int roomCol = 0;
  int room = 0;
};

// A line read into a field.
struct FieldLine {
  std::string typed;  // as typed; over a covered offer an empty line is the offered text
  std::string text;   // what the field holds now
  bool back = false;  // the line was "R"
};

// The line rule on a line read some other way (a field that reads itself).
FieldLine TakeLine(std::string typed, const std::string& previous);

// Writes `offered` and the spot's blanks, reads a line at the entry point and
// applies the line rule with `previous` (a number field offers its previous
// value in another form than the text an empty line gives back). The room
// rule puts the row right once the line is read.
FieldLine ReadField(Console& con, const FieldSpot& spot, std::string_view offered,
                    const std::string& previous);
inline FieldLine ReadField(Console& con, const FieldSpot& spot, const std::string& previous) {
  return ReadField(con, spot, previous, previous);
}

// A question asked in a field: the spot's prompt and "? ", `offered` written
// as a plain offer, a line read under the room rule; the answer with the
// blanks around it removed, as Console::AskQuestion gives it. No line rule:
// an empty line is empty, "R" an ordinary answer.
std::string AskInField(Console& con, const FieldSpot& spot, std::string_view offered = {});

// What follows a field's step.
struct StepEnd {
  enum Kind {
    kOn,     // the next field
    kBack,   // "R": where the walk's rule says
    kAgain,  // refused: the same field, read whatever the pass
    kTo,     // the field `to` (a step that jumps, or the walk's end)
  };
  Kind kind = kOn;
  int to = 0;

  static StepEnd On() { return {}; }
  static StepEnd Back() { return {kBack}; }
  static StepEnd Again() { return {kAgain}; }
  static StepEnd To(int field) { return {kTo, field}; }
};

// Where "R" in a first field goes; every other field goes to the one above.
enum class FirstBack {
  kSame,  // the same field again, read whatever the pass
  kOn,    // on, as after any other line
  kOut,   // out of the walk, to the field the walk itself stands in
};

struct FieldWalk {
  FirstBack first = FirstBack::kSame;
  // A table that names for each field the field "R" goes to, instead.
  std::function<int(int field)> backTo = nullptr;
};

// Runs `step(field, forced)` from field `from` until the walk reaches `end`;
// `forced` says the field must be read whatever the pass (it was refused, or
// "R" asked for it again). False when "R" took the walk out.
bool WalkFields(int from, int end, const FieldWalk& walk,
                const std::function<StepEnd(int field, bool forced)>& step);

}  // namespace kesta
