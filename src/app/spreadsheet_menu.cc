#include "app/spreadsheet_menu.h"

#include "app/calculator_key.h"
#include "framework/choose.h"
#include "framework/function_keys.h"
#include "framework/menu_rows.h"
#include "numbers/formats.h"

namespace kesta {

namespace {

struct MenuLine {
  int row;
  const char* text;
};

constexpr int kMenuColumn = 25;

// The lines above the save line; the keyboard locks are set between the
// title and the first choice.
constexpr MenuLine kTitle = {4, "TAX ANALYSIS & SPREADSHEET MENU"};
constexpr MenuLine kUpperLines[] = {
    {7, "(1)  ENTER data (form 1040)"},
    {9, "(2)  EDIT spreadsheet"},
    {11, "(3)  PRINT spreadsheet"},
};
// From the save line on: the part the resume points redraw. The blanks after
// the save and retrieve lines cover the file prompts and disk messages.
const std::string kSaveLine = "(4)  SAVE spreadsheet" + Blanks(26);
const std::string kRetrieveLine = "(5)  RETRIEVE spreadsheet" + Blanks(26);
constexpr MenuLine kLowerLines[] = {
    {17, "(6)  CLEAR|RETURN to FEDERAL MENU"},
    {20, "F1 TO RECALL THIS MENU AT ANY TIME"},
    {21, "F2 FOR SKIP AND REFILL SPREADSHEET"},
    {22, "F3 SKIPS TO BOTTOM OF CURRENT PAGE"},
};

void DrawFrom(Console& con, int row) {
  if (row <= kSaveRow) con.WriteAt(kSaveRow, kMenuColumn, kSaveLine, true);
  con.WriteAt(kRetrieveRow, kMenuColumn, kRetrieveLine, true);
  for (const MenuLine& line : kLowerLines) con.WriteAt(line.row, kMenuColumn, line.text, true);
}

Place TakeMenuKeys(Program& p) {
  Console& con = p.console;
  Working& w = p.work();
  // While the menu waits there is no choice.
  w.MenuChoice = SpreadsheetChoice::kNone;
  const std::string k = Choose(con, {.keys = "123456"});
  w.MenuChoice = static_cast<SpreadsheetChoice>(k[0] - '0');
  switch (w.MenuChoice) {
    case SpreadsheetChoice::kEnter:
    case SpreadsheetChoice::kEdit:
      con.ClearScreen();
      w.PageCommand = "";
      return w.MenuChoice == SpreadsheetChoice::kEnter ? Place::kScreenOne : Place::kSpreadsheet;
    case SpreadsheetChoice::kPrint:
      return Place::kPrintStep;
    case SpreadsheetChoice::kSave:
    case SpreadsheetChoice::kRetrieve:
      // The file operation writes its prompt over the menu picture.
      return Place::kClientFile;
    case SpreadsheetChoice::kClear:
    case SpreadsheetChoice::kNone:
      break;
  }
  return Place::kMainMenu;
}

}  // namespace

Place ShowSpreadsheetMenu(Program& p) {
  Console& con = p.console;
  Working& w = p.work();
  con.ClearScreen();
  w.PageCommand = "";
  p.errors = ErrorHandler::kFile;

  ArmMenuKeys(p);
  w.sheet.SheetColumn = 1;
  w.sheet.SheetEditMode = false;
  PlaceCalculator(w, 1, 65);
  ArmCalculator(p);

  con.WriteAt(1, 62, "F9  >  CALCULATOR");
  con.WriteAt(kTitle.row, kMenuColumn, kTitle.text, true);
  con.SetKeyboardLocks();
  for (const MenuLine& line : kUpperLines) con.WriteAt(line.row, kMenuColumn, line.text, true);
  DrawFrom(con, kSaveRow);
  return TakeMenuKeys(p);
}

Place ResumeMenuAtSave(Program& p) {
  DrawFrom(p.console, kSaveRow);
  return TakeMenuKeys(p);
}

Place ResumeMenuAtRetrieve(Program& p) {
  DrawFrom(p.console, kRetrieveRow);
  return TakeMenuKeys(p);
}

}  // namespace kesta
