#include "app/main_menu.h"

#include "app/calculator_key.h"
#include "framework/choose.h"
#include "framework/function_keys.h"
#include "sheet/worked_columns.h"

namespace kesta {

namespace {

struct MenuLine {
  int row;
  const char* text;
};

constexpr int kMenuColumn = 21;
constexpr MenuLine kMenuLines[] = {
    {10, "(1)  Federal Tax Analysis & Spreadsheet"},
    {12, "(2)  Quick-calc Taxes & Withholdings"},
    {14, "(3)  List Client Data Files on Disk"},
    {16, "(4)  Finished - Return to KESTA MENU"},
    {21, "Caution:  Program may allow erroneous input"},
};

}  // namespace

Place StartUp(Program& p) {
  p.console.SetKeyboardLocks();
  if (p.record().SuiteEntryFlag != 1) return Place::kEnd;
  if (p.record().ReportReturnFlag == 1) {
    // Back from the report program (or with a kept analysis): the sheet's
    // rows are those it held when the block went.
    HoldHandedBackColumns(p.data);
    return Place::kSpreadsheetMenu;
  }
  return Place::kMainMenu;
}

Place ShowMainMenu(Program& p) {
  Console& con = p.console;
  con.ClearScreen();
  con.WriteAt(7, 21, "FEDERAL 1987 TAX ANALYSIS MENU", true);
  p.data = Data{};
  con.SetKeyboardLocks();
  // The main menu arms only the calculator: F1 to F3 belong to the analysis.
  con.DisableKey(1);
  con.DisableKey(2);
  con.DisableKey(3);
  PlaceCalculator(p.work(), 1, 65);
  ArmCalculator(p);
  p.record().FederalMenuMark = 1;
  for (const MenuLine& line : kMenuLines) con.WriteAt(line.row, kMenuColumn, line.text, true);
  con.WriteAt(25, 1, "Caps Lock must remain on");
  // The label is written before every wait, so it stands again once the
  // calculator box that covers it has closed.
  const std::string k =
      Choose(con, {.row = 1, .col = 62, .prompt = "F9  >  CALCULATOR", .keys = "1234"});
  if (k == "1") {
    p.data = Data{};
    Record& r = p.record();
    r.ClientName = "ANY CLIENT";
    r.AgentName = "ANY GOOD AGENT";
    r.FilingStatus = "J";
    r.ExemptionCount = "2";
    return Place::kSpreadsheetMenu;
  }
  if (k == "2") return Place::kQuickCalcMenu;
  if (k == "3") {
    con.ClearScreen();
    return Place::kFileList;
  }
  return Place::kSuiteHandOver;
}

}  // namespace kesta
