#include "sheet/print_step.h"

#include "forms/forms.h"
#include "program/choose.h"

namespace kesta {

namespace {

// The six fields of the notes page, in order: the four notes, the number of
// columns, the paystub answer. Each stands on its row with its prompt; the
// value stands from `valueCol`. "R" goes one field back (the first note reads
// itself again); an empty line or "R" keeps the previous text.
enum class PrintKind {
  kNote,     // "." erases the note; the last note keeps offering the text of the drawing
  kColumns,  // 1 to 4, fractions too; anything else is asked again without a word
  kAnswer,   // "Y" or "N"; a refused answer is offered again by the next empty line
};

struct PrintField {
  int row;
  int promptCol;
  const char* prompt;
  int valueCol;
  PrintKind kind;
  std::string Record::*item;
};

constexpr char kColumnsPrompt[] = "NUMBER OF COLUMNS TO PRINT:  ";
constexpr char kAnswerPrompt[] = "PRINT PAYSTUB ANALYSIS (Y/N)?:  ";
constexpr int kNoteColumn = 11;
constexpr int kAnswerColumn = 53;

constexpr PrintField kFields[] = {
    {12, 1, "  NOTES:  ", kNoteColumn, PrintKind::kNote, &Record::NoteLine1},
    {13, 1, " LINE 2:  ", kNoteColumn, PrintKind::kNote, &Record::NoteLine2},
    {14, 1, " LINE 3:  ", kNoteColumn, PrintKind::kNote, &Record::NoteLine3},
    {15, 1, " LINE 4:  ", kNoteColumn, PrintKind::kNote, &Record::NoteLine4},
    {17, 24, kColumnsPrompt, kAnswerColumn, PrintKind::kColumns, &Record::PrintColumnsText},
    {18, 21, kAnswerPrompt, kAnswerColumn, PrintKind::kAnswer, &Record::PrintPaystubAnswer},
};
constexpr int kFieldCount = 6;
constexpr int kLastNote = 3;

class PrintFields {
 public:
  explicit PrintFields(Program& p) : con_(p.console), r_(p.record()), w_(p.work()) {}

  void DrawNotesPage() {
    w_.PrintAnswerPrevious = r_.PrintPaystubAnswer;
    for (int i = 0; i <= kLastNote; ++i) w_.NotePrevious[i] = r_.*kFields[i].item;
    con_.WriteAt(12, 1, kFields[0].prompt + r_.NoteLine1);
    for (int i = 1; i <= kLastNote; ++i) {
      con_.WriteAt(kFields[i].row, kNoteColumn, r_.*kFields[i].item);
    }
    con_.WriteAt(17, 24, kColumnsPrompt + w_.PrintColumnsPrevious);
    con_.WriteAt(18, 21, kAnswerPrompt + w_.PrintAnswerPrevious);
  }

  void ReadAll() {
    for (int f = 0; f != kFieldCount;) f = Step(f);
  }

 private:
  std::string& Previous(int f) {
    switch (kFields[f].kind) {
      case PrintKind::kNote:
        return w_.NotePrevious[f];
      case PrintKind::kColumns:
        return w_.PrintColumnsPrevious;
      case PrintKind::kAnswer:
        break;
    }
    return w_.PrintAnswerPrevious;
  }

  // The field's step: the previous text offered, a line read, the text
  // stored, checked and shown; the next field.
  int Step(int f) {
    const PrintField& field = kFields[f];
    std::string& text = r_.*field.item;
    for (;;) {
      // The first note's prompt columns are cleared before its text is offered.
      if (f == 0) con_.WriteAt(field.row, 1, Blanks(kNoteColumn - 1));
      con_.WriteAt(field.row, field.valueCol, Previous(f));
      con_.PlaceCursor(field.row, field.promptCol);
      const std::string line = con_.ReadLine(field.prompt, true);
      w_.PrintTypedMark[f] = line == "R" ? "R" : "";
      text = (line.empty() || line == "R") ? Previous(f) : line;
      // Only a typed "." erases: a stored "." is an ordinary note.
      if (field.kind == PrintKind::kNote && line == ".") text.clear();
      if (!Accept(f, text)) continue;
      if (field.kind == PrintKind::kNote) con_.WriteAt(field.row, field.valueCol, Blanks(70));
      con_.WriteAt(field.row, field.valueCol, text);
      if (w_.PrintTypedMark[f] == "R") return f == 0 ? 0 : f - 1;
      return f + 1;
    }
  }

  // The field's rule on the stored text: false asks again. The previous text
  // is renewed here, where each field renews it.
  bool Accept(int f, const std::string& text) {
    switch (kFields[f].kind) {
      case PrintKind::kNote:
        if (f < kLastNote) Previous(f) = text;
        return true;
      case PrintKind::kColumns: {
        const double columns = ParseNumber(text);
        if (columns < 1 || columns > 4) return false;
        Previous(f) = text;
        r_.PrintColumns = Single(columns);
        return true;
      }
      case PrintKind::kAnswer:
        Previous(f) = text;
        return text == "Y" || text == "N";
    }
    return false;
  }

  Console& con_;
  Record& r_;
  Working& w_;
};

}  // namespace

Place PrepareReportPrint(Program& p) {
  Console& con = p.console;
  con.ClearScreen();
  p.record().PrintPaystubAnswer = "Y";
  p.work().PrintColumnsPrevious = "1";
  con.WriteAt(4, 30, "turn printer on");
  con.WriteAt(6, 12, "* You may append four lines of notes to your analysis");
  con.WriteAt(8, 19, "use a period to erase an existing note");
  con.WriteAt(10, 1, kReportRuler);
  p.work().PrintPromptKey = "";
  PrintFields fields(p);
  for (;;) {
    // "E" at the continue prompt comes back here without clearing the screen.
    fields.DrawNotesPage();
    fields.ReadAll();
    const std::string k = Choose(con, {.row = 21,
                                       .col = 17,
                                       .prompt = "(C)ONTINUE  (E)DIT NOTES  (M) TO RETURN TO MENU",
                                       .keys = "CEM",
                                       .lineEnd = true,
                                       .keep = &p.work().PrintPromptKey,
                                       .keepAs = Keep::kEveryPoll});
    if (k == "M") return Place::kSpreadsheetMenu;
    if (k == "C") return Place::kReportHandOver;
  }
}

}  // namespace kesta
