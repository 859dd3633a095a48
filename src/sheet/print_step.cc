#include "sheet/print_step.h"

#include "console/forms.h"
#include "shell/choose.h"

namespace kesta {

namespace {

struct NoteField {
  int row;
  const char* prompt;  // written at column 1, so the note starts at column 11
  std::string Record::*note;
};

constexpr NoteField kNotes[] = {
    {12, "  NOTES:  ", &Record::NoteLine1},
    {13, " LINE 2:  ", &Record::NoteLine2},
    {14, " LINE 3:  ", &Record::NoteLine3},
    {15, " LINE 4:  ", &Record::NoteLine4},
};
constexpr int kNoteColumn = 11;
constexpr int kAnswerColumn = 53;
constexpr char kColumnsPrompt[] = "NUMBER OF COLUMNS TO PRINT:  ";
constexpr char kAnswerPrompt[] = "PRINT PAYSTUB ANALYSIS (Y/N)?:  ";

// The six fields in order: the four notes, the number of columns, the answer.
enum PrintField { kNote1, kNote4 = 3, kColumns, kAnswer, kFieldsDone };

class PrintFields {
 public:
  explicit PrintFields(Program& p) : con_(p.console), r_(p.record()), w_(p.work()) {}

  void DrawNotesPage() {
    w_.PrintAnswerPrevious = r_.PrintPaystubAnswer;
    for (int i = 0; i < 4; ++i) w_.NotePrevious[i] = r_.*kNotes[i].note;
    con_.WriteAt(12, 1, kNotes[0].prompt + r_.NoteLine1);
    for (int i = 1; i < 4; ++i) con_.WriteAt(kNotes[i].row, kNoteColumn, r_.*kNotes[i].note);
    con_.WriteAt(17, 24, kColumnsPrompt + w_.PrintColumnsPrevious);
    con_.WriteAt(18, 21, kAnswerPrompt + w_.PrintAnswerPrevious);
  }

  void ReadAll() {
    for (int f = kNote1; f != kFieldsDone;) {
      if (f <= kNote4) {
        f = Note(f);
      } else if (f == kColumns) {
        f = Columns();
      } else {
        f = Answer();
      }
    }
  }

 private:
  // An empty line keeps the note, "." erases it, "R" keeps it and goes back.
  int Note(int i) {
    const NoteField& n = kNotes[i];
    if (i == 0) {
      con_.WriteAt(n.row, 1, Blanks(10) + r_.NoteLine1);
    } else {
      con_.WriteAt(n.row, kNoteColumn, w_.NotePrevious[i]);
    }
    con_.PlaceCursor(n.row, 1);
    const std::string line = con_.ReadLine(n.prompt, true);
    w_.PrintTypedMark[i] = line == "R" ? "R" : "";
    std::string note = line;
    if (line.empty() || line == "R") note = w_.NotePrevious[i];
    if (line == ".") note.clear();
    r_.*n.note = note;
    // The last note keeps offering the text it had when the page was drawn.
    if (i < kNote4) w_.NotePrevious[i] = note;
    con_.WriteAt(n.row, kNoteColumn, Blanks(70));
    con_.WriteAt(n.row, kNoteColumn, note);
    if (w_.PrintTypedMark[i] == "R") return i == 0 ? 0 : i - 1;
    return i + 1;
  }

  // 1 to 4, fractions too; anything else is asked again without a word.
  int Columns() {
    for (;;) {
      con_.WriteAt(17, kAnswerColumn, w_.PrintColumnsPrevious);
      con_.PlaceCursor(17, 24);
      const std::string line = con_.ReadLine(kColumnsPrompt, true);
      w_.PrintTypedMark[kColumns] = line == "R" ? "R" : "";
      r_.PrintColumnsText = (line.empty() || line == "R") ? w_.PrintColumnsPrevious : line;
      const double columns = ParseNumber(r_.PrintColumnsText);
      if (columns < 1 || columns > 4) {
        w_.PrintTypedMark[kColumns] = "";
        continue;
      }
      w_.PrintColumnsPrevious = r_.PrintColumnsText;
      r_.PrintColumns = Single(columns);
      con_.WriteAt(17, kAnswerColumn, r_.PrintColumnsText);
      return w_.PrintTypedMark[kColumns] == "R" ? kNote4 : kAnswer;
    }
  }

  // "Y" or "N"; a refused answer is offered again by the next empty line.
  int Answer() {
    for (;;) {
      con_.WriteAt(18, kAnswerColumn, w_.PrintAnswerPrevious);
      con_.PlaceCursor(18, 21);
      const std::string line = con_.ReadLine(kAnswerPrompt, true);
      w_.PrintTypedMark[kAnswer] = line == "R" ? "R" : "";
      r_.PrintPaystubAnswer = (line.empty() || line == "R") ? w_.PrintAnswerPrevious : line;
      w_.PrintAnswerPrevious = r_.PrintPaystubAnswer;
      if (r_.PrintPaystubAnswer == "Y" || r_.PrintPaystubAnswer == "N") {
        con_.WriteAt(18, kAnswerColumn, r_.PrintPaystubAnswer);
        return w_.PrintTypedMark[kAnswer] == "R" ? kColumns : kFieldsDone;
      }
    }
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
