// Field entry of the 1040 pages and the AMT worksheet: one way of drawing a
// page of labelled fields, one way of stepping through them (the page prompt
// is framework/page_prompt.h).
//
// How a screen uses it:
//
//   constexpr EntryField kFields[] = {
//       {5, 1, "  CLIENT'S TOTAL FICA SALARY INCLUDING DEFERRED AMOUNTS:*", &Record::ClientSalary},
//       ...
//   };
//   EntryPage page(p, kFields);            // amounts: picture at 58, entry at 59
//   page.check = [&](size_t i) { ... };    // optional: false reads field i again
//   for (;;) {
//     ...headings...
//     page.DrawFields();                   // label + PlainNumber + Blanks 12 per field
//     page.CopyPrevious();                 // every previous text = field text
//     page.Enter();                        // display or edit pass, "R" rule, checks
//     if (auto to = AskPageExit(p, kPrompt)) return *to;  // "E": draw again, now reading
//   }
//
// The pass reads a field when `reading()` says so (by default exactly when
// PageCommand is "E"; screen 4 also asks for AmtReturnFlag unset, screen 5 for
// any non-empty PageCommand). The predicate is asked again at every field, so
// F3, which empties PageCommand while a field is read, turns the rest of the
// page into a display pass.
//
// A field step (the shared step of framework/field_step.h): when reading, a
// line is read at the entry point over the previous text (a covered offer)
// and the line rule applies. Then in both passes the previous text becomes
// the field text and the field is shown (amounts: the picture "#######,.##-"
// from the show column with a line end; text fields: two blanks and the
// text). A line "R" goes back to the field above (read again when the pass
// reads); in the first field it reads the same field again at once, or, with
// `firstFieldRereads` off (the AMT worksheet), simply moves on. In a display
// pass nothing is read, so a stored "R" is an ordinary text.
//
// Hooks: `before(i, reading)` runs each time entry reaches field i, before its
// step (screen 4 rewrites a label, empties the foreign tax credit's previous
// text, runs its credit computation); `read(i)` replaces the reading itself
// (screen 4's AMT field, which opens the worksheet on "C" by throwing a Jump);
// `show(i)` replaces the display part; `check(i)` runs after the step unless
// the step moved back, and false reads the same field again even in a display
// pass (the filing status letters, the IRA limit; a screen's steps between
// fields go here too and return true).
#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/field_step.h"
#include "framework/program.h"

namespace kesta {

// The amount picture of every 1040 page and the worksheet.
inline constexpr std::string_view kDisplayTemplate = "#######,.##-";

struct EntryField {
  int row;
  int labelCol;
  std::string_view label;
  std::string Record::*text;
  int readBlanks = 12;  // blanks written after the previous text at the entry point
  int shownBlanks = 0;  // text fields: blanks written after the shown text
  // Where the field's previous text is kept when it is a named working item
  // (the filing status's, shared with the quick tax); otherwise the page keeps it.
  std::string Working::*previous = nullptr;
};

enum class FieldForm {
  kAmount,  // shown through the display template
  kText,    // shown as two blanks and the text (screen 1)
};

struct EntryLayout {
  FieldForm form = FieldForm::kAmount;
  int showCol = 58;     // the picture (amounts) or the two blanks and the text
  int entryCol = 59;    // the entry point
  int drawBlanks = 12;  // after the value on a label line
  bool firstFieldRereads = true;
};

// The AMT worksheet's columns: picture and entry both at 51, Blanks 10 on
// the label lines, "R" in a first field only restores it.
inline constexpr EntryLayout kWorksheetLayout{.form = FieldForm::kAmount,
                                              .showCol = 51,
                                              .entryCol = 51,
                                              .drawBlanks = 10,
                                              .firstFieldRereads = false};

class EntryPage {
 public:
  EntryPage(Program& p, std::span<const EntryField> fields, EntryLayout layout = {});

  size_t size() const { return fields_.size(); }
  const EntryField& field(size_t i) const { return fields_[i]; }
  std::string& Text(size_t i);
  // The previous text of field i: what an empty line or "R" gives back.
  std::string& Previous(size_t i);
  // The last line read into field i.
  const std::string& Typed(size_t i) const { return typed_[i]; }

  // The label line of field i: at its row and label column the label directly
  // followed by the value (amounts: PlainNumber of the parsed text; text
  // fields: the text) and the layout's blanks, cut at column 80 (a long
  // stored text keeps every character but never runs into the next row).
  void DrawField(size_t i, bool lineEnd = true);
  void DrawFields();
  // Every field text into its previous text.
  void CopyPrevious();
  // The field steps from field `from` down to the last field.
  void Enter(size_t from = 0);
  // The display part of a step: the picture, or the blanks and the text (cut
  // at column 80).
  void Show(size_t i);
  // Whether the pass reads now.
  bool Reading() const;
  // The ordinary reading of field i (a covered offer at the entry point), for a
  // `read` hook that handles only some fields itself.
  std::string ReadDefault(size_t i);

  std::function<bool()> reading;
  std::function<void(size_t i, bool reading)> before;
  std::function<std::string(size_t i)> read;
  std::function<void(size_t i)> show;
  std::function<bool(size_t i)> check;

 private:
  // Field i: read when the pass reads or `forced`, then shown and checked.
  StepEnd Step(size_t i, bool forced);

  Program& p_;
  std::span<const EntryField> fields_;
  EntryLayout layout_;
  std::vector<std::string> previous_;
  std::vector<std::string> typed_;
};

}  // namespace kesta
