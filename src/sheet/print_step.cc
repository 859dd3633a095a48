#include "sheet/print_step.h"

#include "framework/choose.h"
#include "framework/field_step.h"
#include "numbers/formats.h"

namespace kesta {

namespace {

// The six fields of the notes page, in order: the four notes, the number of
// columns, the paystub answer. Each stands on its row with its prompt; the
// value stands from `valueCol`, the typing after the prompt. "R" goes one
// field back (the first note reads itself again).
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
    w_.printStep.PrintAnswerPrevious = r_.PrintPaystubAnswer;
    for (int i = 0; i <= kLastNote; ++i) w_.printStep.NotePrevious[i] = r_.*kFields[i].item;
    con_.WriteWithinRow(12, 1, kFields[0].prompt + r_.NoteLine1);
    for (int i = 1; i <= kLastNote; ++i) {
      con_.WriteWithinRow(kFields[i].row, kNoteColumn, r_.*kFields[i].item);
    }
    con_.WriteWithinRow(17, 24, kColumnsPrompt + w_.printStep.PrintColumnsPrevious);
    con_.WriteWithinRow(18, 21, kAnswerPrompt + w_.printStep.PrintAnswerPrevious);
  }

  void ReadAll() {
    WalkFields(0, kFieldCount, {.first = FirstBack::kSame},
               [this](int f, bool) { return Step(f); });
  }

 private:
  std::string& Previous(int f) {
    switch (kFields[f].kind) {
      case PrintKind::kNote:
        return w_.printStep.NotePrevious[f];
      case PrintKind::kColumns:
        return w_.printStep.PrintColumnsPrevious;
      case PrintKind::kAnswer:
        break;
    }
    return w_.printStep.PrintAnswerPrevious;
  }

  // The field's step: the previous text offered, a line read, the text
  // stored, checked and shown.
  StepEnd Step(int f) {
    const PrintField& field = kFields[f];
    std::string& text = r_.*field.item;
    // The first note's prompt columns are cleared before its text is offered.
    if (f == 0) con_.WriteAt(field.row, 1, Blanks(kNoteColumn - 1));
    const FieldLine l = ReadField(con_,
                                  {.row = field.row,
                                   .col = field.promptCol,
                                   .offerCol = field.valueCol,
                                   .offer = Offer::kPlain,
                                   .prompt = field.prompt,
                                   .lineEnd = true},
                                  Previous(f));
    w_.printStep.PrintTypedMark[f] = l.back ? "R" : "";
    text = l.text;
    // Only a typed "." erases: a stored "." is an ordinary note.
    if (field.kind == PrintKind::kNote && l.typed == ".") text.clear();
    if (!Accept(f, text)) return StepEnd::Again();
    if (field.kind == PrintKind::kNote) con_.WriteAt(field.row, field.valueCol, Blanks(70));
    con_.WriteWithinRow(field.row, field.valueCol, text);
    return l.back ? StepEnd::Back() : StepEnd::On();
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
  p.work().printStep.PrintColumnsPrevious = "1";
  con.WriteAt(4, 30, "turn printer on");
  con.WriteAt(6, 12, "* You may append four lines of notes to your analysis");
  con.WriteAt(8, 19, "use a period to erase an existing note");
  con.WriteAt(10, 1, kReportRuler);
  p.work().printStep.PrintPromptKey = "";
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
                                       .keep = &p.work().printStep.PrintPromptKey,
                                       .keepAs = Keep::kEveryPoll});
    if (k == "M") return Place::kSpreadsheetMenu;
    if (k == "C") return Place::kReportHandOver;
  }
}

}  // namespace kesta
