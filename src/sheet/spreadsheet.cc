#include "sheet/spreadsheet.h"

#include "framework/choose.h"
#include "numbers/formats.h"
#include "sheet/column_pass.h"

namespace kesta {

void DrawSheetHeader(Program& p) {
  Console& con = p.console;
  Working& w = p.work();
  Record& r = p.record();
  con.ClearScreen();
  // Where the calculator opens over the sheet.
  PlaceCalculator(w, 19, 65);
  w.sheet.SheetColumn = 1;
  const std::string today = p.platform.Today();
  if (r.LastSaveDate.empty()) r.LastSaveDate = today;
  con.WriteWithinRow(1, 1, "DATE:  " + today + Blanks(6) + r.ClientName);
  con.WriteWithinRow(1, 59, "LAST DATE:  " + r.LastSaveDate);
}

void ProcessSheetColumn(Program& p) { ColumnPass(p).Run(); }

bool FinishSheetColumn(Program& p) {
  Working& w = p.work();
  if (w.sheet.SheetEditMode) return false;
  // F3 during a display pass ends it after this column.
  if (w.sheet.SheetSkipFlag) {
    w.sheet.SheetEditMode = true;
    w.sheet.SheetSkipFlag = false;
  }
  if (w.sheet.SheetColumn < 4 && !w.sheet.SheetEditMode) {
    w.sheet.WithholdingRowOffset = 0;
    w.sheet.SheetColumn = w.sheet.SheetColumn + 1;
    return true;
  }
  return false;
}

std::optional<Place> ShowSheetOptions(Program& p) {
  Console& con = p.console;
  Working& w = p.work();
  const std::string prompt = Blanks(17) + "(P)RINT ANALYSIS  EDIT COLUMN (1-4)  OR (M)ENU";
  const std::string k = Choose(con, {.row = 25,
                                     .col = 1,
                                     .prompt = prompt,
                                     .keys = "1234MP",
                                     .redraw = Redraw::kOnce,
                                     .keep = &w.PageCommand,
                                     .keepAs = Keep::kEveryPoll,
                                     // Whatever the key, the next pass is an
                                     // entry pass of the column it names.
                                     .onKey = [&w](const std::string& key) {
                                       w.sheet.SheetEditMode = true;
                                       // A key is one character: it names 0 to 9.
                                       w.sheet.SheetColumn = static_cast<int>(ParseNumber(key));
                                     }});
  if (k == "M") return Place::kSpreadsheetMenu;
  if (k == "P") return Place::kPrintStep;
  con.WriteAt(25, 1, Blanks(75));
  con.WriteAt(25, 27, "USE (R) TO REDO PRIOR INPUTS");
  return std::nullopt;
}

Place StartAnalysisSheet(Program& p) {
  DrawSheetHeader(p);
  // Column 1 in the pass SheetEditMode names: a display pass normally; an
  // entry pass after F2 during one.
  for (;;) {
    ProcessSheetColumn(p);
    if (FinishSheetColumn(p)) continue;
    if (std::optional<Place> leave = ShowSheetOptions(p)) return *leave;
  }
}

}  // namespace kesta
